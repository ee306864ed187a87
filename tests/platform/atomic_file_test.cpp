#include "platform/atomic_file.h"

#include "platform/directory.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sys/stat.h>

namespace {

using testing_support::readFile;
using testing_support::TempFolder;
using testing_support::writeFile;

std::size_t entries(const std::string& folder) {
    return static_cast<std::size_t>(
        std::distance(std::filesystem::directory_iterator(folder), std::filesystem::directory_iterator()));
}

TEST(AtomicFile, TheDestinationChangesOnlyOnCommit) {
    TempFolder folder;
    const std::string path = folder.file("struct.inp");
    writeFile(path, "old");
    {
        platform::AtomicFile file;
        ASSERT_TRUE(file.open(path));
        ASSERT_TRUE(file.write("new ", 4));
        EXPECT_EQ(readFile(path), "old");
        ASSERT_TRUE(file.write("text", 4));
        EXPECT_TRUE(file.commit());
    }
    EXPECT_EQ(readFile(path), "new text");
    EXPECT_EQ(entries(folder.path()), 1u);
    {
        platform::AtomicFile dropped;
        ASSERT_TRUE(dropped.open(path));
        dropped.write("half", 4);
    } // destroyed without commit
    EXPECT_EQ(readFile(path), "new text");
    EXPECT_EQ(entries(folder.path()), 1u);
}

TEST(AtomicFile, FailuresLeaveNothingBehind) {
    TempFolder folder;
    platform::AtomicFile file;
    EXPECT_FALSE(file.open(folder.file("missing/struct.inp")));
    EXPECT_FALSE(file.write("x", 1));
    EXPECT_FALSE(file.commit());
    // Renaming over a folder fails: the folder stays and the temporary file goes.
    std::filesystem::create_directory(folder.file("sub"));
    ASSERT_TRUE(file.open(folder.file("sub")));
    file.write("x", 1);
    EXPECT_FALSE(file.commit());
    EXPECT_TRUE(std::filesystem::is_directory(folder.file("sub")));
    EXPECT_EQ(entries(folder.path()), 1u);
}

TEST(AtomicFile, FilesGetTheModeOfAnOrdinaryNewFile) {
    // The test runs single-threaded: reading the mask the old way is safe here.
    const mode_t mask = umask(0);
    umask(mask);
    const unsigned expected = 0666u & ~static_cast<unsigned>(mask);
    EXPECT_EQ(platform::AtomicFile::newFileMode(), expected);

    TempFolder folder;
    auto mode = [](const std::string& path) {
        struct stat st {};
        EXPECT_EQ(stat(path.c_str(), &st), 0) << path;
        return static_cast<unsigned>(st.st_mode & 0777);
    };
    ASSERT_TRUE(platform::writeFileAtomically(folder.file("struct.ini"), "[Settings]\r\n"));
    EXPECT_EQ(mode(folder.file("struct.ini")), expected);
    ASSERT_TRUE(platform::copyFile(folder.file("struct.ini"), folder.file("copy.ini")));
    EXPECT_EQ(mode(folder.file("copy.ini")), expected);
    EXPECT_EQ(readFile(folder.file("copy.ini")), "[Settings]\r\n");
    // The process mask is left as it was.
    const mode_t after = umask(0);
    umask(after);
    EXPECT_EQ(after, mask);
}

} // namespace
