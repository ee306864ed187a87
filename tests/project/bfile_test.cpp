#include "project/bfile.h"
#include "project/file_system.h"
#include "project/project.h"
#include "project/project_fixture.h"
#include "support/scripted_message_box.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <type_traits>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

using testing_support::readFile;
using testing_support::ScriptedMessageBox;
using testing_support::TempFolder;
using testing_support::writeFile;

namespace {

std::uint32_t le32(const std::string& bytes, std::size_t at) {
    std::uint32_t v = 0;
    for (int i = 3; i >= 0; --i) v = (v << 8) | static_cast<unsigned char>(bytes[at + i]);
    return v;
}

std::string le32Bytes(std::uint32_t v) {
    std::string out(4, '\0');
    for (int i = 0; i < 4; ++i) out[i] = static_cast<char>(v >> (8 * i));
    return out;
}

// A header as the format lays it out: path, zeros to 260, offset 512, count, length, 240 reserved zeros.
std::string header(const std::string& path, std::uint32_t count, std::uint32_t length) {
    std::string h = path;
    h.resize(260, '\0');
    h += le32Bytes(512) + le32Bytes(count) + le32Bytes(length);
    h.resize(512, '\0');
    return h;
}

std::string doubles(std::initializer_list<double> values) {
    std::string out;
    for (double v : values) out.append(reinterpret_cast<const char*>(&v), sizeof v);
    return out;
}

class RecordFiles : public ::testing::Test {
protected:
    RecordFiles() : fs(nullptr) { fs.SetProjectInfo("", dir.path() + "/", "", 0); }
    std::string path(const std::string& name) const { return dir.path() + "/" + name; }

    TempFolder dir;
    FileSystem fs;
};

TEST_F(RecordFiles, NamesGetTheBinExtensionOnTheFileNameOnly) {
    struct Case {
        const char* name;
        const char* file;
    };
    for (const Case& c : {Case{"NT1", "NT1.BIN"}, Case{"FEDIS.tmp", "FEDIS.BIN"}, Case{"a.b.c", "a.b.BIN"}}) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(fs.recordFilePath(c.name), path(c.file));
    }
    FileSystem dotted(nullptr);
    dotted.SetProjectInfo("", dir.path() + "/data.v2/", "", 0);
    EXPECT_EQ(dotted.recordFilePath("EVEC"), dir.path() + "/data.v2/EVEC.BIN");
}

TEST_F(RecordFiles, HeaderCountAndZeroFilledGapByteForByte) {
    ScriptedMessageBox boxes;
    const int slot = fs.ccreat("FEDIS", 24);
    ASSERT_EQ(slot, 0);
    // Created: the header alone, count 0.
    EXPECT_EQ(readFile(path("FEDIS.BIN")), header(path("FEDIS.BIN"), 0, 24));

    const std::string record = doubles({1.5, -2.25, 1e300});
    ASSERT_EQ(fs.cwrite(slot, record.data(), 5), 1);
    EXPECT_EQ(fs.records(slot), 5u);
    // Only a close writes the count into the header.
    EXPECT_EQ(le32(readFile(path("FEDIS.BIN")), 264), 0u);
    ASSERT_EQ(fs.cclose(slot), 1);

    const std::string expected = header(path("FEDIS.BIN"), 5, 24) + std::string(4 * 24, '\0') + record;
    EXPECT_EQ(readFile(path("FEDIS.BIN")), expected);

    long count = -1;
    const int again = fs.copen("FEDIS", &count);
    ASSERT_NE(again, -1);
    EXPECT_EQ(count, 5);
    char buffer[24];
    for (unsigned long n = 1; n <= 4; ++n) {
        std::memset(buffer, 0x7f, sizeof buffer);
        EXPECT_EQ(fs.cread(again, buffer, sizeof buffer, n), 1);
        EXPECT_EQ(std::string(buffer, 24), std::string(24, '\0'));
    }
    EXPECT_EQ(fs.cread(again, buffer, sizeof buffer, 5), 1);
    EXPECT_EQ(std::string(buffer, 24), record);
    EXPECT_TRUE(boxes.shown().empty());
}

TEST_F(RecordFiles, ReadsOutsideTheCountGiveZerosAndNoMessage) {
    ScriptedMessageBox boxes;
    const int slot = fs.ccreat("NT3", 16);
    const std::string record = doubles({3.0, 4.0});
    ASSERT_EQ(fs.cwrite(slot, record.data(), 1), 1);
    double rowA[2], rowB[2];
    double* rows[] = {rowA, rowB};
    for (unsigned long n : {0ul, 2ul, 99ul}) {
        SCOPED_TRACE(n);
        char buffer[16];
        std::memset(buffer, 0x55, sizeof buffer);
        EXPECT_EQ(fs.cread(slot, buffer, sizeof buffer, n), -1);
        EXPECT_EQ(std::string(buffer, 16), std::string(16, '\0'));
    }
    // A matrix whose shape is not the record length reads as zeros too.
    rowA[0] = rowA[1] = rowB[0] = rowB[1] = 9;
    EXPECT_EQ(fs.matread(slot, rows, 2, 2, 1), -1);
    EXPECT_EQ(rowA[0] + rowA[1] + rowB[0] + rowB[1], 0.0);
    EXPECT_TRUE(boxes.shown().empty());
    // The right shape reads the record row after row.
    EXPECT_EQ(fs.matread(slot, rows, 1, 2, 1), 1);
    EXPECT_EQ(rowA[0], 3.0);
    EXPECT_EQ(rowA[1], 4.0);
}

TEST_F(RecordFiles, BadHandlesAndRecordZeroAreReported) {
    ScriptedMessageBox boxes;
    const int slot = fs.ccreat("NT4", 8);
    const double x = 1;
    double row[1];
    double* rows[] = {row};
    struct Case {
        const char* what;
        int result;
        std::string text;
    };
    const std::string full = path("NT4.BIN");
    const std::vector<Case> cases = {
        {"write record 0", fs.cwrite(slot, &x, 0), "Negative Record in File " + full},
        {"seek record 0", fs.sqseek(slot, 0), "Negative Record in File " + full},
        {"matrix write record 0", fs.matwrite(slot, rows, 1, 1, 0), "Negative Record in File " + full},
        {"matrix write wrong shape", fs.matwrite(slot, rows, 1, 2, 1), "Attempting to Write to File " + full},
        {"no slot", fs.cwrite(-1, &x, 1), "File Operation On A Negative File Number"},
        {"free slot", fs.sqrewind(7), "File Operation On A Closed File Handle"},
    };
    ASSERT_EQ(boxes.shown().size(), cases.size());
    for (std::size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(cases[i].what);
        EXPECT_EQ(cases[i].result, -1);
        EXPECT_EQ(boxes.shown()[i].text, cases[i].text);
    }
}

TEST_F(RecordFiles, CreatingAnExistingFileTruncatesItToTheHeader) {
    const int slot = fs.ccreat("FER", 8);
    const double x[3] = {1, 2, 3};
    ASSERT_EQ(fs.sqwrite(slot, x, 3), 1);
    ASSERT_EQ(fs.cclose(slot), 1);
    const int again = fs.ccreat("FER", 8);
    EXPECT_EQ(fs.records(again), 0u);
    EXPECT_EQ(readFile(path("FER.BIN")).size(), 512u);
}

TEST_F(RecordFiles, AnOpenPathIsRefusedUntilClosed) {
    ScriptedMessageBox boxes;
    const int slot = fs.ccreat("COMBS", 8);
    const double x[2] = {5, 6};
    ASSERT_EQ(fs.sqwrite(slot, x, 2), 1);
    long count = -1;
    EXPECT_EQ(fs.copen("COMBS", &count), -1);
    EXPECT_EQ(count, 0);
    // Nor is it created anew under the slot that holds it.
    EXPECT_EQ(fs.ccreat("COMBS", 8), -1);
    EXPECT_EQ(fs.records(slot), 2u);
    EXPECT_EQ(readFile(path("COMBS.BIN")).size(), 512u + 16);
    EXPECT_EQ(boxes.shown().size(), 2u);
    ASSERT_EQ(fs.cclose(slot), 1);
    EXPECT_EQ(fs.cclose(slot), -1); // a second close is silent
    EXPECT_EQ(boxes.shown().size(), 2u);
    EXPECT_NE(fs.copen("COMBS", &count), -1);
    EXPECT_EQ(count, 2);
    // A missing file is no error of its own: the caller reports it.
    EXPECT_EQ(fs.copen("MISSING", &count), -1);
    EXPECT_EQ(boxes.shown().size(), 2u);
}

TEST_F(RecordFiles, SequentialCursorAndCount) {
    const int slot = fs.ccreat("NT5", 8);
    const double three[3] = {1, 2, 3};
    ASSERT_EQ(fs.sqrewind(slot), 1);
    ASSERT_EQ(fs.sqwrite(slot, three, 3), 1);
    EXPECT_EQ(fs.sqtable(slot), 4u);
    EXPECT_EQ(fs.records(slot), 3u);

    const int matrix = fs.ccreat("NT6", 8);
    double a[6] = {1, 2, 3, 4, 5, 6}, b[6] = {7, 8, 9, 10, 11, 12};
    double* rows[] = {a, b};
    ASSERT_EQ(fs.sqrewind(matrix), 1);
    ASSERT_EQ(fs.sqmatwrite(matrix, rows, 2, 6), 1);
    // The count follows the new cursor, one past the last double written.
    EXPECT_EQ(fs.sqtable(matrix), 13u);
    EXPECT_EQ(fs.records(matrix), 13u);
    double c[6], d[6];
    double* back[] = {c, d};
    ASSERT_EQ(fs.sqrewind(matrix), 1);
    ASSERT_EQ(fs.sqmatread(matrix, back, 2, 6), 1);
    EXPECT_EQ(std::vector<double>(c, c + 6), std::vector<double>(a, a + 6));
    EXPECT_EQ(std::vector<double>(d, d + 6), std::vector<double>(b, b + 6));
    ASSERT_EQ(fs.cclose(matrix), 1);
    // The file ends where record 13 would begin, and the header says 13.
    const std::string bytes = readFile(path("NT6.BIN"));
    EXPECT_EQ(bytes.size(), 512u + 12 * 8);
    EXPECT_EQ(le32(bytes, 264), 13u);
    long count = 0;
    const int reopened = fs.copen("NT6", &count);
    EXPECT_NE(reopened, -1);
    EXPECT_EQ(count, 13);
}

TEST_F(RecordFiles, SeekingPastTheEndWritesZeroRecords) {
    const int slot = fs.ccreat("PDDIS", 40);
    const std::string rec(40, 'x');
    for (unsigned long n = 1; n <= 3; ++n) ASSERT_EQ(fs.cwrite(slot, rec.data(), n), 1);
    ASSERT_EQ(fs.sqseek(slot, 10), 1);
    EXPECT_EQ(fs.sqtable(slot), 10u);
    EXPECT_EQ(fs.records(slot), 10u);
    ASSERT_EQ(fs.cclose(slot), 1);
    EXPECT_EQ(readFile(path("PDDIS.BIN")),
              header(path("PDDIS.BIN"), 10, 40) + rec + rec + rec + std::string(6 * 40, '\0'));
}

TEST_F(RecordFiles, ShortSequentialReadZeroesAndMovesOn) {
    ScriptedMessageBox boxes;
    const int slot = fs.ccreat("SPDIS", 8);
    const double two[2] = {1, 2};
    ASSERT_EQ(fs.sqwrite(slot, two, 2), 1);
    ASSERT_EQ(fs.sqrewind(slot), 1);
    double four[4] = {9, 9, 9, 9};
    EXPECT_EQ(fs.sqread(slot, four, 4), -1);
    EXPECT_EQ(std::vector<double>(four, four + 4), std::vector<double>(4, 0.0));
    EXPECT_EQ(fs.sqtable(slot), 5u);
    EXPECT_EQ(boxes.lastText(), "Attempting to Read File " + path("SPDIS.BIN"));
    // A sequential matrix transfer needs one double per record, silently.
    const int wide = fs.ccreat("SPFOR", 16);
    double row[2] = {4, 4};
    double* rows[] = {row};
    boxes.clear();
    EXPECT_EQ(fs.sqmatread(wide, rows, 1, 2), -1);
    EXPECT_EQ(row[0] + row[1], 0.0);
    EXPECT_EQ(fs.sqmatwrite(wide, rows, 1, 2), -1);
    EXPECT_TRUE(boxes.shown().empty());
}

TEST_F(RecordFiles, AllSlotsAndOneMore) {
    ScriptedMessageBox boxes;
    for (int i = 0; i < FileSystem::slotCount; ++i) {
        ASSERT_EQ(fs.ccreat("F" + std::to_string(i), 8), i);
    }
    // An existing file the full table cannot hold is left as it was.
    writeFile(path("KEEP.BIN"), "precious");
    EXPECT_EQ(fs.ccreat("KEEP", 8), -1);
    EXPECT_EQ(boxes.lastText(), "Attempting to Create File " + path("KEEP.BIN"));
    EXPECT_EQ(readFile(path("KEEP.BIN")), "precious");
    // Opening with no free slot fails without a message.
    boxes.clear();
    const int closedSlot = 200;
    ASSERT_EQ(fs.cclose(closedSlot), 1);
    ASSERT_EQ(fs.ccreat("G", 8), closedSlot); // the lowest free slot is taken again
    long count = 0;
    EXPECT_EQ(fs.copen("F200", &count), -1);
    EXPECT_TRUE(boxes.shown().empty());
    // Deleting a file closes its slot first.
    EXPECT_EQ(fs.cunlink("F7"), 1);
    EXPECT_FALSE(fs.slotInUse(7));
    EXPECT_EQ(readFile(path("F7.BIN")), "");
    EXPECT_NE(fs.copen("F200", &count), -1);
}

// A solve clears the same list of names at every pass; the folder is read
// once for it, and what the list names is gone whether it was open, closed
// or already removed by someone else, while nothing else is touched.
TEST_F(RecordFiles, RemovingAListOfNamesClosesTheirSlotsAndTouchesNothingElse) {
    ScriptedMessageBox boxes;
    const int open = fs.ccreat("OPEN", 8);
    ASSERT_GE(open, 0);
    const double value = 2.5;
    ASSERT_EQ(fs.cwrite(open, &value, 1), 1); // still in the slot's block
    const int shut = fs.ccreat("SHUT", 8);
    ASSERT_EQ(fs.cclose(shut), 1);
    const int gone = fs.ccreat("GONE", 8);
    ASSERT_GE(gone, 0);
    ASSERT_EQ(unlink(path("GONE.BIN").c_str()), 0);
    writeFile(path("OTHER.BIN"), "kept");
    writeFile(path("OPEN.txt"), "kept too");

    fs.cunlinkEach({"OPEN", "", "SHUT", "MISSING", "GONE"});

    EXPECT_FALSE(fs.slotInUse(open));
    EXPECT_FALSE(fs.slotInUse(gone));
    for (const char* removed : {"OPEN.BIN", "SHUT.BIN", "GONE.BIN", "MISSING.BIN"}) {
        SCOPED_TRACE(removed);
        EXPECT_NE(access(path(removed).c_str(), F_OK), 0);
    }
    EXPECT_EQ(readFile(path("OTHER.BIN")), "kept");
    EXPECT_EQ(readFile(path("OPEN.txt")), "kept too");
    EXPECT_TRUE(boxes.shown().empty());
    // The slots are free again.
    EXPECT_EQ(fs.ccreat("NEXT", 8), open);
}

// A pipe under a record file's name cannot be positioned: it is refused at
// its first header, as a file that cannot be sought, never read or written
// as records.
TEST_F(RecordFiles, AFileThatCannotBePositionedIsRefusedAtItsFirstHeader) {
    ScriptedMessageBox boxes;
    ASSERT_EQ(mkfifo(path("PIPE.BIN").c_str(), 0600), 0);
    long count = -1;
    EXPECT_EQ(fs.copen("PIPE", &count), -1);
    EXPECT_EQ(count, 0);
    ASSERT_EQ(boxes.shown().size(), 1u);
    const std::string refusal = boxes.lastText();
    EXPECT_EQ(refusal, "Unable to Seek to Specified Record File " + path("PIPE.BIN"));
    // A record file that can be positioned says nothing of the kind through
    // its whole life, every header after the first included.
    boxes.clear();
    const int slot = fs.ccreat("PLAIN", 8);
    ASSERT_GE(slot, 0);
    const double value = 1.5;
    ASSERT_EQ(fs.cwrite(slot, &value, 3), 1);
    ASSERT_EQ(fs.cclose(slot), 1);
    const int again = fs.copen("PLAIN", &count);
    ASSERT_GE(again, 0);
    EXPECT_EQ(count, 3);
    EXPECT_EQ(fs.cclose(again), 1);
    EXPECT_TRUE(boxes.shown().empty());
    // Created over the pipe, the file is refused with the same message first.
    EXPECT_EQ(fs.ccreat("PIPE", 8), -1);
    ASSERT_FALSE(boxes.shown().empty());
    EXPECT_EQ(boxes.shown().front().text, refusal);
}

// The record files of a solve, kept in memory, are the same files: what is
// written reads back the same, and when keeping ends the folder holds every
// file byte for byte as if it had been written there all along (a file still
// open when its slot closes), and none that was removed.
TEST_F(RecordFiles, FilesKeptInMemoryEndInTheFolderAsTheyWouldHaveStood) {
    ScriptedMessageBox boxes;
    const double a = 1.25, b = -7.5, c = 3.0, big[9000] = {4.0};
    struct Ending {
        std::string longFile, shortFile, wideFile;
        double read5 = 0, readGap = 99;
        double nearStart[3] = {};
        double across[3] = {};
    };
    // The same work twice: on disk, then kept in memory.
    const auto work = [&](bool kept) {
        Ending e;
        const FileSystem::RecordFilesInMemory keeping(fs);
        if (!kept) fs.keepRecordFilesInMemory(false);
        int slot = fs.ccreat("LONG", 8);
        EXPECT_GE(slot, 0);
        EXPECT_EQ(fs.cwrite(slot, &a, 1), 1);
        EXPECT_EQ(fs.cwrite(slot, &b, 5), 1);      // records 2 to 4 are zeros
        EXPECT_EQ(fs.cwrite(slot, big, 10000), 1); // a gap of more than a block
        EXPECT_EQ(fs.cclose(slot), 1);
        EXPECT_EQ(access(path("LONG.BIN").c_str(), F_OK) == 0, !kept);
        long count = 0;
        slot = fs.copen("LONG", &count);
        EXPECT_GE(slot, 0);
        EXPECT_EQ(count, 10000);
        EXPECT_EQ(fs.cread(slot, &e.read5, sizeof e.read5, 5), 1);
        EXPECT_EQ(fs.cread(slot, &e.readGap, sizeof e.readGap, 3), 1);
        EXPECT_EQ(fs.sqseek(slot, 2), 1);
        EXPECT_EQ(fs.sqwrite(slot, &c, 1), 1);
        EXPECT_EQ(fs.cclose(slot), 1);
        slot = fs.ccreat("GONE", 8);
        EXPECT_EQ(fs.cwrite(slot, &a, 1), 1);
        EXPECT_EQ(fs.cunlink("GONE"), 1);
        // Records of three doubles: records 662 and 2710 lie across the
        // 16 KiB and the 64 KiB marks.
        slot = fs.ccreat("WIDE", 24);
        for (unsigned long first : {655ul, 2700ul})
            for (unsigned long n = first; n <= first + 20; ++n) {
                const double row[3] = {static_cast<double>(n), -static_cast<double>(n), 0.5};
                EXPECT_EQ(fs.cwrite(slot, row, n), 1);
            }
        EXPECT_EQ(fs.cread(slot, e.nearStart, sizeof e.nearStart, 662), 1);
        EXPECT_EQ(fs.cread(slot, e.across, sizeof e.across, 2710), 1);
        EXPECT_EQ(fs.cclose(slot), 1);
        const int open = fs.ccreat("SHORT", 8);
        EXPECT_EQ(fs.cwrite(open, &c, 2), 1);
        fs.keepRecordFilesInMemory(false);
        e.longFile = readFile(path("LONG.BIN"));
        e.wideFile = readFile(path("WIDE.BIN"));
        EXPECT_EQ(fs.cunlink("WIDE"), 1);
        EXPECT_EQ(fs.cwrite(open, &b, 3), 1); // held open: still the kept file
        EXPECT_EQ(fs.cclose(open), 1);
        e.shortFile = readFile(path("SHORT.BIN"));
        EXPECT_NE(access(path("GONE.BIN").c_str(), F_OK), 0);
        EXPECT_EQ(fs.cunlink("LONG"), 1);
        EXPECT_EQ(fs.cunlink("SHORT"), 1);
        return e;
    };
    const Ending onDisk = work(false);
    const Ending inMemory = work(true);
    EXPECT_EQ(onDisk.read5, b);
    EXPECT_EQ(onDisk.readGap, 0.0);
    EXPECT_EQ(inMemory.read5, onDisk.read5);
    EXPECT_EQ(inMemory.readGap, onDisk.readGap);
    EXPECT_EQ(onDisk.longFile.size(), 512u + 8u * 10000u);
    EXPECT_EQ(inMemory.longFile, onDisk.longFile);
    EXPECT_EQ(onDisk.shortFile.size(), 512u + 8u * 3u);
    EXPECT_EQ(inMemory.shortFile, onDisk.shortFile);
    EXPECT_EQ(onDisk.across[0], 2710.0);
    EXPECT_EQ(onDisk.across[1], -2710.0);
    EXPECT_EQ(inMemory.across[0], onDisk.across[0]);
    EXPECT_EQ(inMemory.across[1], onDisk.across[1]);
    EXPECT_EQ(inMemory.across[2], onDisk.across[2]);
    EXPECT_EQ(onDisk.nearStart[0], 662.0);
    EXPECT_EQ(onDisk.nearStart[1], -662.0);
    for (int k = 0; k < 3; ++k) EXPECT_EQ(inMemory.nearStart[k], onDisk.nearStart[k]);
    EXPECT_EQ(onDisk.wideFile.size(), 512u + 24u * 2720u);
    EXPECT_EQ(inMemory.wideFile, onDisk.wideFile);
    EXPECT_FALSE(fs.recordFilesKeptInMemory());
    EXPECT_TRUE(boxes.shown().empty());
}

// A file of the folder stays the folder's while files are kept; made anew,
// it is kept, and the folder's copy is replaced only when keeping ends (or
// gone, when the kept file is removed).
TEST_F(RecordFiles, AFileOfTheFolderIsOpenedThereAndReplacedWhenKeepingEnds) {
    ScriptedMessageBox boxes;
    const double a = 2.0, b = 5.0;
    int slot = fs.ccreat("OLD", 8);
    ASSERT_EQ(fs.cwrite(slot, &a, 1), 1);
    ASSERT_EQ(fs.cclose(slot), 1);
    const std::string before = readFile(path("OLD.BIN"));
    {
        const FileSystem::RecordFilesInMemory keeping(fs);
        {
            const FileSystem::RecordFilesInMemory again(fs); // nested, then back to keeping
        }
        EXPECT_TRUE(fs.recordFilesKeptInMemory());
        long count = 0;
        slot = fs.copen("OLD", &count);
        ASSERT_GE(slot, 0);
        EXPECT_EQ(count, 1);
        ASSERT_EQ(fs.cwrite(slot, &b, 2), 1);
        ASSERT_EQ(fs.cclose(slot), 1);
        const std::string written = readFile(path("OLD.BIN")); // written in the folder
        EXPECT_EQ(written.size(), before.size() + 8);
        slot = fs.ccreat("OLD", 8); // made anew: kept
        ASSERT_EQ(fs.cwrite(slot, &b, 1), 1);
        ASSERT_EQ(fs.cclose(slot), 1);
        EXPECT_EQ(readFile(path("OLD.BIN")), written);
        double got = 0;
        slot = fs.copen("OLD", &count);
        ASSERT_GE(slot, 0);
        EXPECT_EQ(count, 1);
        ASSERT_EQ(fs.cread(slot, &got, sizeof got, 1), 1);
        EXPECT_EQ(got, b);
        ASSERT_EQ(fs.cclose(slot), 1);
        slot = fs.ccreat("TEMP", 8);
        ASSERT_EQ(fs.cclose(slot), 1);
        fs.cunlinkEach({"TEMP"});
    }
    EXPECT_FALSE(fs.recordFilesKeptInMemory());
    EXPECT_EQ(readFile(path("OLD.BIN")).size(), before.size());
    EXPECT_NE(readFile(path("OLD.BIN")), before);
    EXPECT_NE(access(path("TEMP.BIN").c_str(), F_OK), 0);
    long count = 0;
    slot = fs.copen("OLD", &count);
    double got = 0;
    ASSERT_EQ(fs.cread(slot, &got, sizeof got, 1), 1);
    EXPECT_EQ(got, b);
    EXPECT_TRUE(boxes.shown().empty());
}

// The kept files hold at most the room they are given: one that would grow
// past it goes to the folder as it stands and grows there, the same file in
// the end; the room it left takes the next file.
TEST_F(RecordFiles, AKeptFileThatOutgrowsItsRoomGoesOnInTheFolder) {
    ScriptedMessageBox boxes;
    const auto work = [&](bool kept) {
        std::vector<double> read;
        fs.keepRecordFilesInMemory(kept, 2048);
        const int slot = fs.ccreat("GROW", 8);
        for (int n = 1; n <= 100; ++n) {
            const double v = n * 0.5;
            EXPECT_EQ(fs.cwrite(slot, &v, static_cast<unsigned long>(n)), 1);
        }
        EXPECT_EQ(access(path("GROW.BIN").c_str(), F_OK) == 0, !kept); // 1,312 bytes: kept
        const double last = -3.0;
        EXPECT_EQ(fs.cwrite(slot, &last, 300), 1); // 2,912 bytes: past the room
        EXPECT_EQ(access(path("GROW.BIN").c_str(), F_OK), 0);
        const int next = fs.ccreat("NEXT", 8);
        EXPECT_EQ(access(path("NEXT.BIN").c_str(), F_OK) == 0, !kept);
        EXPECT_EQ(fs.cclose(next), 1);
        for (unsigned long n : {1ul, 50ul, 100ul, 200ul, 300ul}) {
            double v = 99;
            EXPECT_EQ(fs.cread(slot, &v, sizeof v, n), 1);
            read.push_back(v);
        }
        EXPECT_EQ(fs.cclose(slot), 1);
        fs.keepRecordFilesInMemory(false);
        const std::string bytes = readFile(path("GROW.BIN"));
        EXPECT_EQ(access(path("NEXT.BIN").c_str(), F_OK), 0);
        EXPECT_EQ(fs.cunlink("GROW"), 1);
        EXPECT_EQ(fs.cunlink("NEXT"), 1);
        return std::make_pair(read, bytes);
    };
    const auto onDisk = work(false);
    const auto grown = work(true);
    EXPECT_EQ(onDisk.first, (std::vector<double>{0.5, 25.0, 50.0, 0.0, -3.0}));
    EXPECT_EQ(grown.first, onDisk.first);
    EXPECT_EQ(onDisk.second.size(), 512u + 8u * 300u);
    EXPECT_EQ(grown.second, onDisk.second);
    EXPECT_EQ(fs.blockWriteFailures(), 0u);
    EXPECT_TRUE(boxes.shown().empty());
}

// A kept file made after another was removed (the next pass of a solve makes
// its files again in the memory of the last) starts empty: the bytes it skips
// read as zeros, not as what the removed file held there, and it ends in the
// folder as it would have stood.
TEST_F(RecordFiles, AKeptFileMadeAfterOneWasRemovedHoldsNothingOfIt) {
    ScriptedMessageBox boxes;
    std::vector<double> full(20000, -3.5);
    const double last = 8.0;
    const auto work = [&](bool kept) {
        const FileSystem::RecordFilesInMemory keeping(fs);
        if (!kept) fs.keepRecordFilesInMemory(false);
        int slot = fs.ccreat("PASS1", 8);
        EXPECT_GE(slot, 0);
        for (unsigned long n = 1; n <= full.size(); n += 1000)
            EXPECT_EQ(fs.cwrite(slot, full.data(), n), 1);
        EXPECT_EQ(fs.cclose(slot), 1);
        EXPECT_EQ(fs.cunlink("PASS1"), 1);
        slot = fs.ccreat("PASS2", 8);
        EXPECT_GE(slot, 0);
        EXPECT_EQ(fs.cwrite(slot, &last, 15001), 1); // 120 KB of records skipped
        for (unsigned long n : {1ul, 8000ul, 15000ul}) {
            double skipped = 1.0;
            EXPECT_EQ(fs.cread(slot, &skipped, sizeof skipped, n), 1);
            EXPECT_EQ(skipped, 0.0) << "record " << n;
        }
        EXPECT_EQ(fs.cclose(slot), 1);
        fs.keepRecordFilesInMemory(false);
        const std::string file = readFile(path("PASS2.BIN"));
        EXPECT_EQ(fs.cunlink("PASS2"), 1);
        return file;
    };
    const std::string onDisk = work(false);
    const std::string inMemory = work(true);
    EXPECT_EQ(onDisk.size(), 512u + 8u * 15001u);
    EXPECT_EQ(inMemory, onDisk);
    EXPECT_TRUE(boxes.shown().empty());
}

// A kept file removed while a slot still holds it after keeping ended never
// reaches the folder; one that cannot be written there (a pipe under its
// name) is reported as a lost block instead of waiting for a reader.
TEST_F(RecordFiles, AKeptFileRemovedOrUnwritableWhenKeepingEndsIsNeverHalfInTheFolder) {
    ScriptedMessageBox boxes;
    const double a = 4.0;
    fs.keepRecordFilesInMemory(true);
    const int held = fs.ccreat("HELD", 8);
    ASSERT_EQ(fs.cwrite(held, &a, 1), 1);
    ASSERT_EQ(mkfifo(path("PIPE.BIN").c_str(), 0600), 0);
    const int pipe = fs.ccreat("PIPE", 8); // kept: the folder is not touched
    ASSERT_GE(pipe, 0);
    ASSERT_EQ(fs.cwrite(pipe, &a, 1), 1);
    ASSERT_EQ(fs.cclose(pipe), 1);
    fs.keepRecordFilesInMemory(false);
    EXPECT_EQ(fs.blockWriteFailures(), 1u);
    ASSERT_EQ(boxes.shown().size(), 1u);
    EXPECT_EQ(boxes.lastText(), "Attempting to Write to File " + path("PIPE.BIN"));
    fs.cunlinkEach({"HELD"});
    EXPECT_FALSE(fs.slotInUse(held));
    EXPECT_NE(access(path("HELD.BIN").c_str(), F_OK), 0);
    EXPECT_EQ(boxes.shown().size(), 1u);
}

TEST_F(RecordFiles, DamagedFilesAreRefusedNotRead) {
    ScriptedMessageBox boxes;
    const std::string good = header("x", 2, 8) + doubles({1, 2});
    struct Case {
        const char* what;
        std::string bytes;
        bool message;
    };
    std::string wrongOffset = good;
    wrongOffset.replace(260, 4, le32Bytes(4096));
    std::string zeroLength = good;
    zeroLength.replace(268, 4, le32Bytes(0));
    for (const Case& c :
         {Case{"empty", "", true}, Case{"half a header", good.substr(0, 300), true},
          Case{"records missing", header("x", 10, 8) + doubles({1}), true},
          Case{"offset not 512", wrongOffset, true}, Case{"record length 0", zeroLength, false}}) {
        SCOPED_TRACE(c.what);
        boxes.clear();
        writeFile(path("BAD.BIN"), c.bytes);
        long count = 7;
        EXPECT_EQ(fs.copen("BAD", &count), -1);
        EXPECT_EQ(count, 0);
        EXPECT_EQ(boxes.shown().size(), c.message ? 1u : 0u);
        EXPECT_FALSE(fs.slotInUse(0));
    }
    writeFile(path("BAD.BIN"), good);
    long count = 0;
    EXPECT_EQ(fs.copen("BAD", &count), 0);
    EXPECT_EQ(count, 2);
}

TEST_F(RecordFiles, AFileCutShortWhileOpenReadsAsZeros) {
    ScriptedMessageBox boxes;
    const int written = fs.ccreat("FEFOR", 8);
    const double four[4] = {1, 2, 3, 4};
    ASSERT_EQ(fs.sqwrite(written, four, 4), 1);
    // Records reach the disk a block at a time: once there (here at the
    // close) the file is open again, and then cut short by another hand.
    ASSERT_EQ(fs.cclose(written), 1);
    long count = 0;
    const int slot = fs.copen("FEFOR", &count);
    ASSERT_EQ(count, 4);
    ASSERT_EQ(truncate(path("FEFOR.BIN").c_str(), 512 + 8), 0);
    double x = 9;
    EXPECT_EQ(fs.cread(slot, &x, sizeof x, 3), -1);
    EXPECT_EQ(x, 0.0);
}

TEST_F(RecordFiles, ANeverClosedFileKeepsTheCountOfItsCreation) {
    {
        FileSystem crashed(nullptr);
        crashed.SetProjectInfo("", dir.path() + "/", "", 0);
        const int slot = crashed.ccreat("STDS", 8);
        const double x[3] = {1, 2, 3};
        ASSERT_EQ(crashed.sqwrite(slot, x, 3), 1);
        EXPECT_EQ(le32(readFile(path("STDS.BIN")), 264), 0u);
        // The file system's end closes what is still open and records the count.
    }
    EXPECT_EQ(le32(readFile(path("STDS.BIN")), 264), 3u);
}

} // namespace

// ---- The handle, on the record files of a started project.

namespace {

class BFileHandle : public project_test::ProjectFixture {};

TEST_F(BFileHandle, ClosesOnEveryPathOut) {
    auto project = start();
    FileSystem* fs = project->PFileSystem();
    ASSERT_NE(fs, nullptr);
    const std::string file = fs->recordFilePath("NT1");
    {
        BFile nt1(project.get(), "NT1", 8ul);
        ASSERT_EQ(nt1.isOkHandle(), 1);
        const double x[3] = {1, 2, 3};
        ASSERT_EQ(nt1.sqwrite(x, 3), 1);
        EXPECT_EQ(nt1.sqtable(), 4u);
        EXPECT_EQ(nt1.records(), 3u);
        EXPECT_EQ(nt1.size(), 8u);
    } // the destructor closes and records the count
    EXPECT_EQ(le32(readFile(file), 264), 3u);
    EXPECT_FALSE(fs->slotInUse(0));

    long count = 0;
    BFile again(project.get(), "NT1", &count);
    EXPECT_EQ(count, 3);
    again.cclose();
    EXPECT_EQ(again.isOkHandle(), 0);
    EXPECT_EQ(again.records(), 0u);
    again.cclose(); // nothing left to close, and nothing is reported
    EXPECT_TRUE(boxes.shown().empty());
}

TEST_F(BFileHandle, AMovedHandleOwnsTheFileAndTheMovedFromOneIsSafe) {
    static_assert(!std::is_copy_constructible_v<BFile> && !std::is_copy_assignable_v<BFile>);
    auto project = start();
    FileSystem* fs = project->PFileSystem();
    ASSERT_NE(fs, nullptr);
    const std::string file = fs->recordFilePath("NT2");
    {
        BFile first(project.get(), "NT2", 8ul);
        const int slot = first.handle();
        ASSERT_NE(slot, -1);
        std::vector<BFile> held;
        held.push_back(std::move(first));
        EXPECT_EQ(first.isOkHandle(), 0);
        EXPECT_EQ(held[0].handle(), slot);
        const double x[2] = {1, 2};
        ASSERT_EQ(held[0].sqwrite(x, 2), 1);

        // Assigning over an open handle closes its own file first.
        BFile other(project.get(), "NT3", 8ul);
        const int otherSlot = other.handle();
        other = std::move(held[0]);
        EXPECT_FALSE(fs->slotInUse(otherSlot));
        EXPECT_EQ(other.handle(), slot);
        EXPECT_EQ(held[0].isOkHandle(), 0);
        EXPECT_TRUE(fs->slotInUse(slot));
    } // the moved-from handles close nothing; the owner closes once
    EXPECT_FALSE(fs->slotInUse(0));
    EXPECT_EQ(le32(readFile(file), 264), 2u);
    EXPECT_TRUE(boxes.shown().empty());
}

TEST_F(BFileHandle, OpensOrCreates) {
    auto project = start();
    long count = -1;
    {
        BFile fevec(project.get(), "FEVEC", 48ul, &count);
        EXPECT_EQ(fevec.isOkHandle(), 1);
        EXPECT_EQ(count, 0);
        const std::string rec(48, 'r');
        ASSERT_EQ(fevec.cwrite(rec.data(), 2), 1);
    }
    BFile fevec(project.get(), "FEVEC", 48ul, &count);
    EXPECT_EQ(count, 2); // opened, not created anew
    double a[3], b[3];
    double* rows[] = {a, b};
    EXPECT_EQ(fevec.matread(rows, 2, 3, 2), 1);
    EXPECT_EQ(fevec.matread(rows, -2, 3, 2), -1);
    // A handle without a file reports the bad file number.
    BFile none(project.get());
    EXPECT_EQ(none.sqrewind(), -1);
    EXPECT_EQ(boxes.lastText(), "File Operation On A Negative File Number");
}

} // namespace
