// Links in the data: a project or structure folder that is a symbolic link,
// or a record file that is one, is never read, copied, written or deleted
// through; and a record file never makes a read run past the caller's buffer.

#include "project/bfile.h"
#include "project/file_system.h"
#include "project/project.h"
#include "project/project_fixture.h"
#include "support/scripted_message_box.h"
#include "support/temp_folder.h"

#include "platform/directory.h"
#include "platform/os.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <string>

using testing_support::readFile;
using testing_support::ScriptedMessageBox;
using testing_support::TempFolder;
using testing_support::writeFile;

namespace {

// A data root with project P1, and beside the root a folder that links lead to.
class FolderLinks : public ::testing::Test {
protected:
    FolderLinks() : fs(nullptr) {
        fs.SetProjectInfo("", root(), "P1", 0);
        platform::makeFolders(outside());
        writeFile(outside() + "/info", kOutsideInfo);
        writeFile(outside() + "/struct.inp", "[Common]\r\nUnitsSystem=US\r\n");
    }

    std::string root() const { return dir.path() + "/data/"; }
    std::string outside() const { return dir.path() + "/elsewhere"; }

    static constexpr const char* kOutsideInfo = "StructureName=Not in the data\r\nStatus=-1\r\n";

    TempFolder dir;
    FileSystem fs;
    ScriptedMessageBox boxes;
};

TEST_F(FolderLinks, AStructureFolderThatIsALinkIsNeverUsed) {
    std::filesystem::create_directory_symlink(outside(), root() + "P1/TK2");
    const unsigned keys[] = {2};

    EXPECT_EQ(fs.createStructureList(), 0);
    fs.freeStructureList();
    fs.CopyStructuresTo("", "P2", 1, keys, 1);
    EXPECT_FALSE(platform::fileExists(root() + "P2/TK1/info")) << "nothing is copied from it";
    fs.DeleteStructures(1, keys, 0);
    EXPECT_EQ(readFile(outside() + "/info"), kOutsideInfo) << "nothing is deleted through it";
    EXPECT_TRUE(platform::fileExists(outside() + "/struct.inp"));

    fs.SetStructureKey(2);
    EXPECT_FALSE(fs.FolderIsUsable());
    EXPECT_EQ(fs.GetStructureName(), "") << "its information is not read";
    fs.SetStructureTypeName("Overwritten");
    EXPECT_EQ(fs.SetStructureTypeInfo(), -1);
    EXPECT_EQ(fs.ccreat("NT1", 8), -1);
    long count = 0;
    EXPECT_EQ(fs.copen("NT1", &count), -1);
    EXPECT_EQ(readFile(outside() + "/info"), kOutsideInfo) << "nothing is written through it";
    EXPECT_FALSE(platform::fileExists(outside() + "/NT1.BIN"));
    EXPECT_TRUE(std::filesystem::is_symlink(root() + "P1/TK2"));
}

TEST_F(FolderLinks, AProjectFolderThatIsALinkHoldsNoStructures) {
    platform::makeFolders(outside() + "/TK1");
    writeFile(outside() + "/TK1/info", "StructureName=Outside\r\nStatus=-1\r\n");
    writeFile(outside() + "/TK1/struct.inp", "[Common]\r\n");
    std::filesystem::create_directory_symlink(outside(), root() + "Linked");

    fs.SetProjectNumber("Linked");
    EXPECT_FALSE(fs.FolderIsUsable());
    EXPECT_EQ(fs.createStructureList(), 0);
    fs.freeStructureList();
    EXPECT_EQ(fs.createNewKey("New beam", "CONTINUOUS_BEAM"), 0);
    EXPECT_FALSE(platform::folderExists(outside() + "/TK2"));
    const unsigned keys[] = {1};
    fs.DeleteStructures(1, keys, 1);
    EXPECT_TRUE(platform::fileExists(outside() + "/TK1/struct.inp"));
    EXPECT_TRUE(std::filesystem::is_symlink(root() + "Linked"));
}

TEST_F(FolderLinks, ARecordFileThatIsALinkIsNeitherCreatedNorOpened) {
    writeFile(outside() + "/victim", "kept");
    std::filesystem::create_symlink(outside() + "/victim", root() + "P1/NT1.BIN");
    EXPECT_EQ(fs.ccreat("NT1", 8), -1);
    long count = 0;
    EXPECT_EQ(fs.copen("NT1", &count), -1);
    EXPECT_EQ(readFile(outside() + "/victim"), "kept");
}

class LinkedStructureOfAProject : public project_test::ProjectFixture {};

TEST_F(LinkedStructureOfAProject, OpeningItIsRefusedWithAMessage) {
    auto p = start();
    p->SetProjectNumber("P1");
    TempFolder elsewhere;
    writeFile(elsewhere.file("info"), "StructureName=Not in the data\r\nStatus=-1\r\n");
    std::filesystem::create_directory_symlink(elsewhere.path(), p->GetDbPathname() + "P1/TK4");
    dialogs.clear();
    EXPECT_EQ(p->OpenStructure(4), -1);
    EXPECT_EQ(p->structureOpen, 0);
    EXPECT_EQ(dialogs.shown().size(), 1u);
    EXPECT_EQ(readFile(elsewhere.file("info")), "StructureName=Not in the data\r\nStatus=-1\r\n");
}

// A record file whose header claims records of 64 bytes, with two of them.
std::string wideRecordFile(const std::string& path) {
    std::string bytes(512, '\0');
    std::memcpy(bytes.data(), path.data(), path.size());
    const std::uint32_t fields[] = {512, 2, 64};
    for (int f = 0; f < 3; ++f)
        for (int b = 0; b < 4; ++b) bytes[260 + 4 * f + b] = static_cast<char>(fields[f] >> (8 * b));
    bytes += std::string(128, '\x41');
    return bytes;
}

TEST_F(FolderLinks, ARecordLongerThanTheCallersBufferIsRefused) {
    const std::string path = root() + "P1/FEDIS.BIN";
    writeFile(path, wideRecordFile(path));
    long count = 0;
    const int slot = fs.copen("FEDIS", &count);
    ASSERT_GE(slot, 0);
    EXPECT_EQ(count, 2);

    struct Guarded {
        double value = 7;
        char after[56];
    } guarded;
    std::memset(guarded.after, 'g', sizeof guarded.after);
    EXPECT_EQ(fs.sqrewind(slot), 1);
    EXPECT_EQ(fs.sqread(slot, &guarded.value, 1), -1) << "one double asked, 64 bytes a record";
    EXPECT_EQ(guarded.value, 0.0);
    EXPECT_EQ(std::string(guarded.after, sizeof guarded.after), std::string(56, 'g'));
    EXPECT_EQ(boxes.lastText(), "Attempting to Read File " + path);

    guarded.value = 7;
    EXPECT_EQ(fs.cread(slot, &guarded.value, sizeof guarded.value, 1), -1);
    EXPECT_EQ(guarded.value, 0.0);
    EXPECT_EQ(std::string(guarded.after, sizeof guarded.after), std::string(56, 'g'));
    double many[16] = {};
    EXPECT_EQ(fs.readRecords(slot, many, 1, 2), -1)
        << "16 doubles hold two records of 64 bytes, not 2 doubles";
    EXPECT_EQ(fs.readRecords(slot, static_cast<void*>(many), sizeof many, 1, 2), 1);
    char record[64];
    EXPECT_EQ(fs.cread(slot, record, sizeof record, 2), 1) << "a buffer of the record's size reads it";
    EXPECT_EQ(std::string(record, 64), std::string(64, '\x41'));
    fs.cclose(slot);
}

TEST_F(FolderLinks, ARecordLengthBeyondAnyTheAnalysisWritesIsADamagedFile) {
    // A seek past the end of such a file would write gigabytes of zeros.
    const std::string path = root() + "P1/FEDIS.BIN";
    std::string bytes = wideRecordFile(path);
    for (int b = 0; b < 4; ++b) bytes[268 + b] = static_cast<char>(0xFFFFFF10u >> (8 * b));
    bytes[264] = 0; // no records counted
    writeFile(path, bytes);
    long count = -1;
    EXPECT_EQ(fs.copen("FEDIS", &count), -1);
    EXPECT_EQ(count, 0);
    EXPECT_EQ(boxes.lastText(), "Attempting to Read File " + path);
    EXPECT_EQ(fs.ccreat("HUGE", 0xFFFFFF10u), -1) << "nor is such a file made";
}

} // namespace
