#include "platform/atomic_file.h"

#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <filesystem>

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

} // namespace
