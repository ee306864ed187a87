// Record files moved a block at a time: whatever mix of sequential, direct,
// matrix and gap transfers a stage makes, the file on disk ends byte for byte
// as the records say, every read sees the last record written (in memory or
// on disk), and a block the disk refuses is reported once and fails what
// comes after it.

#include "project/file_system.h"
#include "support/scripted_message_box.h"
#include "support/temp_folder.h"
#include "support/file_size_limit.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdint>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include <sys/resource.h>

using testing_support::readFile;
using testing_support::ScriptedMessageBox;
using testing_support::TempFolder;

namespace {

std::string le32Bytes(std::uint32_t v) {
    std::string out(4, '\0');
    for (int i = 0; i < 4; ++i) out[i] = static_cast<char>(v >> (8 * i));
    return out;
}

std::string header(const std::string& path, std::uint32_t count, std::uint32_t length) {
    std::string h = path;
    h.resize(260, '\0');
    h += le32Bytes(512) + le32Bytes(count) + le32Bytes(length);
    h.resize(512, '\0');
    return h;
}

// Record n of the tests' files: three doubles that name it and the pass that wrote it.
struct Record {
    double number, pass, check;
};
static_assert(sizeof(Record) == 24);

Record record(unsigned long n, int pass) {
    return {static_cast<double>(n), static_cast<double>(pass), 1.0 / static_cast<double>(n + 7 * pass)};
}

std::string bytesOf(const Record& r) {
    return std::string(reinterpret_cast<const char*>(&r), sizeof r);
}

// The file the records should make: the header, then record n at 512 + (n - 1) x 24.
class Image {
public:
    void put(unsigned long n, const std::string& bytes) {
        const std::size_t at = (n - 1) * 24;
        if (data.size() < at + bytes.size()) data.resize(at + bytes.size(), '\0');
        data.replace(at, bytes.size(), bytes);
    }
    void extendTo(unsigned long n) { // a seek to record n: zeros up to its start
        if (data.size() < (n - 1) * 24) data.resize((n - 1) * 24, '\0');
    }
    std::string file(const std::string& path, std::uint32_t count) const { return header(path, count, 24) + data; }
    std::string data;
};

class RecordBlocks : public ::testing::Test {
protected:
    RecordBlocks() : fs(nullptr) { fs.SetProjectInfo("", dir.path() + "/", "", 0); }
    std::string path(const std::string& name) const { return dir.path() + "/" + name; }

    TempFolder dir;
    FileSystem fs;
};

// 24-byte records never line up with the 64 KiB block, so records straddle
// every block boundary; 9,000 of them make some three and a half blocks.
constexpr unsigned long manyRecords = 9000;
static_assert(manyRecords * 24 > 3 * FileSystem::blockSize);

TEST_F(RecordBlocks, EveryKindOfWriteEndsOnDiskByteForByte) {
    ScriptedMessageBox boxes;
    const int slot = fs.ccreat("NT1", 24);
    ASSERT_NE(slot, -1);
    Image image;
    // Sequentially, in runs of one to five records.
    unsigned long n = 1;
    for (int run = 0; n <= manyRecords; ++run) {
        const unsigned long k = std::min<unsigned long>(1 + run % 5, manyRecords + 1 - n);
        std::vector<Record> records;
        for (unsigned long i = 0; i < k; ++i) {
            records.push_back(record(n + i, 1));
            image.put(n + i, bytesOf(records.back()));
        }
        ASSERT_EQ(fs.sqwrite(slot, records.data(), k), 1);
        n += k;
    }
    // Rewrites: the last record (still in memory), the first (long since on
    // disk) and one each side of a block boundary, by record number.
    for (unsigned long again : {manyRecords, 1ul, 2731ul, 2732ul, 5462ul}) {
        const Record r = record(again, 2);
        ASSERT_EQ(fs.cwrite(slot, &r, again), 1);
        image.put(again, bytesOf(r));
    }
    // A record as a matrix of one row of three.
    Record m = record(4000, 3);
    double* rows[] = {&m.number};
    ASSERT_EQ(fs.matwrite(slot, rows, 1, 3, 4000), 1);
    image.put(4000, bytesOf(m));
    // Past the end: a short gap of zeros, then a gap of more than a block.
    const Record far = record(manyRecords + 10, 4);
    ASSERT_EQ(fs.cwrite(slot, &far, manyRecords + 10), 1);
    image.put(manyRecords + 10, bytesOf(far));
    ASSERT_EQ(fs.sqseek(slot, manyRecords + 4000), 1);
    image.extendTo(manyRecords + 4000);
    ASSERT_EQ(fs.cclose(slot), 1);

    EXPECT_EQ(readFile(path("NT1.BIN")), image.file(path("NT1.BIN"), manyRecords + 4000));
    EXPECT_TRUE(boxes.shown().empty());
}

TEST_F(RecordBlocks, ReadsSeeTheLastWriteWhereverTheRecordIs) {
    ScriptedMessageBox boxes;
    const int slot = fs.ccreat("NT2", 24);
    std::vector<Record> expected(manyRecords + 1);
    for (unsigned long n = 1; n <= manyRecords; ++n) {
        expected[n] = record(n, 1);
        ASSERT_EQ(fs.sqwrite(slot, &expected[n], 1), 1);
    }
    // Still in memory: the last records written.
    Record r{};
    ASSERT_EQ(fs.cread(slot, &r, sizeof r, manyRecords), 1);
    EXPECT_EQ(bytesOf(r), bytesOf(expected[manyRecords]));
    // Random access, with a rewrite now and then read back at once and later.
    std::mt19937 pick(35);
    std::uniform_int_distribution<unsigned long> any(1, manyRecords);
    for (int i = 0; i < 3000; ++i) {
        const unsigned long n = any(pick);
        SCOPED_TRACE(n);
        if (i % 7 == 0) {
            expected[n] = record(n, 2 + i);
            ASSERT_EQ(fs.cwrite(slot, &expected[n], n), 1);
        }
        ASSERT_EQ(fs.cread(slot, &r, sizeof r, n), 1);
        ASSERT_EQ(bytesOf(r), bytesOf(expected[n]));
    }
    // Two places in turn, as the two end nodes of each element, rewriting
    // now one, now the other, and reading both back at once.
    for (unsigned long n = 1; n + 2901 <= manyRecords; n += 3) {
        SCOPED_TRACE(n);
        for (unsigned long q : {n, n + 2900}) {
            if ((q / 3) % 5 == 0) {
                expected[q] = record(q, 9);
                ASSERT_EQ(fs.cwrite(slot, &expected[q], q), 1);
            }
        }
        for (unsigned long q : {n, n + 2900, n + 1, n + 2901}) {
            ASSERT_EQ(fs.cread(slot, &r, sizeof r, q), 1);
            ASSERT_EQ(bytesOf(r), bytesOf(expected[q])) << q;
        }
    }
    // Backwards, one at a time, from the end.
    for (unsigned long n = manyRecords; n >= 1; --n) {
        ASSERT_EQ(fs.cread(slot, &r, sizeof r, n), 1);
        ASSERT_EQ(bytesOf(r), bytesOf(expected[n])) << n;
    }
    // Sequentially in runs that cross block boundaries, and all at once.
    ASSERT_EQ(fs.sqrewind(slot), 1);
    std::vector<Record> run(7);
    for (unsigned long n = 1; n + 7 <= manyRecords; n += 7) {
        ASSERT_EQ(fs.sqread(slot, run.data(), 7), 1);
        for (unsigned long i = 0; i < 7; ++i) ASSERT_EQ(bytesOf(run[i]), bytesOf(expected[n + i])) << n + i;
    }
    std::vector<Record> all(manyRecords);
    ASSERT_EQ(fs.readRecords(slot, all.data(), 1, manyRecords), 1);
    for (unsigned long n = 1; n <= manyRecords; ++n) ASSERT_EQ(bytesOf(all[n - 1]), bytesOf(expected[n])) << n;
    // And after a close, from the file alone.
    ASSERT_EQ(fs.cclose(slot), 1);
    long count = 0;
    const int again = fs.copen("NT2", &count);
    ASSERT_EQ(count, static_cast<long>(manyRecords));
    for (unsigned long n : {1ul, 2731ul, 2732ul, manyRecords}) {
        ASSERT_EQ(fs.cread(again, &r, sizeof r, n), 1);
        EXPECT_EQ(bytesOf(r), bytesOf(expected[n])) << n;
    }
    // Two places read (records 200 and 100, a page each, overlapping), the
    // records from 260 to 400 rewritten, the reader going on after them: the
    // rewritten records read as written, not as the pages read before.
    for (unsigned long n : {200ul, 100ul}) ASSERT_EQ(fs.cread(again, &r, sizeof r, n), 1);
    for (unsigned long n = 260; n <= 400; ++n) {
        expected[n] = record(n, 77);
        ASSERT_EQ(fs.cwrite(again, &expected[n], n), 1);
    }
    for (unsigned long n : {401ul, 300ul, 260ul, 370ul, 200ul, 100ul}) {
        ASSERT_EQ(fs.cread(again, &r, sizeof r, n), 1);
        EXPECT_EQ(bytesOf(r), bytesOf(expected[n])) << n;
    }
    EXPECT_TRUE(boxes.shown().empty());
}

TEST_F(RecordBlocks, MatrixRowsReadBackAcrossBlocks) {
    // One double per record: a 900 x 12 matrix is 86,400 bytes, more than a block.
    const int slot = fs.ccreat("NT3", 8);
    std::vector<std::vector<double>> a(900, std::vector<double>(12));
    std::vector<double*> rows;
    for (std::size_t i = 0; i < a.size(); ++i) {
        for (std::size_t j = 0; j < 12; ++j) a[i][j] = static_cast<double>(i * 100 + j) + 0.5;
        rows.push_back(a[i].data());
    }
    ASSERT_EQ(fs.sqmatwrite(slot, rows.data(), 900, 12), 1);
    std::vector<std::vector<double>> b(900, std::vector<double>(12, -1.0));
    std::vector<double*> back;
    for (auto& row : b) back.push_back(row.data());
    ASSERT_EQ(fs.sqrewind(slot), 1);
    ASSERT_EQ(fs.sqmatread(slot, back.data(), 900, 12), 1);
    EXPECT_EQ(a, b);
    ASSERT_EQ(fs.cclose(slot), 1);
    const std::string bytes = readFile(path("NT3.BIN"));
    ASSERT_EQ(bytes.size(), 512u + 900 * 12 * 8);
    double last = 0;
    std::memcpy(&last, bytes.data() + bytes.size() - 8, 8);
    EXPECT_EQ(last, 89911.5);
}

using testing_support::FileSizeLimit;

TEST_F(RecordBlocks, AFullDiskIsReportedOnceAndFailsEveryLaterTransfer) {
    ScriptedMessageBox boxes;
    const int slot = fs.ccreat("NT4", 24);
    ASSERT_NE(slot, -1);
    const std::string expectedText = "Attempting to Write to File " + path("NT4.BIN");
    const unsigned long before = fs.blockWriteFailures();
    unsigned long written = 0;
    {
        // Room for the header and two blocks of records, not for 9,000 records.
        const FileSizeLimit full(512 + 2 * FileSystem::blockSize);
        int result = 1;
        for (unsigned long n = 1; n <= manyRecords && result == 1; ++n) {
            const Record r = record(n, 1);
            result = fs.sqwrite(slot, &r, 1);
            if (result == 1) written = n;
        }
        EXPECT_EQ(result, -1);
        EXPECT_LT(written, manyRecords);
        ASSERT_EQ(boxes.shown().size(), 1u);
        EXPECT_EQ(boxes.lastText(), expectedText);
        EXPECT_EQ(fs.blockWriteFailures(), before + 1);
        // Nothing more goes through this slot, and nothing more is said.
        Record r = record(1, 1);
        EXPECT_EQ(fs.cwrite(slot, &r, 1), -1);
        EXPECT_EQ(fs.cread(slot, &r, sizeof r, 1), -1);
        EXPECT_EQ(bytesOf(r), std::string(24, '\0'));
        EXPECT_EQ(fs.sqread(slot, &r, 1), -1);
        EXPECT_EQ(boxes.shown().size(), 1u);
    }
    // Closing still writes the header but fails; the file holds what it
    // holds, and a reader that opens it finds it short of its count.
    EXPECT_EQ(fs.cclose(slot), -1);
    EXPECT_EQ(boxes.shown().size(), 1u);
    EXPECT_LE(readFile(path("NT4.BIN")).size(), 512 + 2 * FileSystem::blockSize);
    long count = 0;
    EXPECT_EQ(fs.copen("NT4", &count), -1);
    EXPECT_EQ(boxes.shown().size(), 2u);
    EXPECT_EQ(boxes.lastText(), "Attempting to Read File " + path("NT4.BIN"));
}

TEST_F(RecordBlocks, ABlockLostAtCloseFailsTheClose) {
    ScriptedMessageBox boxes;
    const int slot = fs.ccreat("NT5", 24);
    const unsigned long before = fs.blockWriteFailures();
    // A few records, all still in memory when the disk fills up.
    for (unsigned long n = 1; n <= 10; ++n) {
        const Record r = record(n, 1);
        ASSERT_EQ(fs.sqwrite(slot, &r, 1), 1);
    }
    {
        const FileSizeLimit full(512);
        EXPECT_EQ(fs.cclose(slot), -1);
    }
    EXPECT_FALSE(fs.slotInUse(slot));
    ASSERT_EQ(boxes.shown().size(), 1u);
    EXPECT_EQ(boxes.lastText(), "Attempting to Write to File " + path("NT5.BIN"));
    EXPECT_EQ(fs.blockWriteFailures(), before + 1);
    // The header counts ten records that are not there: the file is refused.
    long count = 0;
    EXPECT_EQ(fs.copen("NT5", &count), -1);
}

} // namespace
