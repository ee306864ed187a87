#include "platform/os.h"
#include "support/temp_folder.h"

#include <cstdlib>
#include <gtest/gtest.h>

using namespace platform;

TEST(Os, AsctimeHasTwentyFourCharactersAndPadsTheDay) {
    setenv("TZ", "UTC", 1);
    tzset();
    EXPECT_EQ(asctimeText(0), "Thu Jan  1 00:00:00 1970");
    EXPECT_EQ(asctimeText(1797255393), "Mon Dec 14 13:36:33 2026");
    EXPECT_EQ(asctimeNow().size(), 24u);
}

TEST(Os, HomeFolderFallsBackToTheWorkingDirectory) {
    const char* saved = std::getenv("HOME");
    const std::string keep = saved ? saved : "";
    setenv("HOME", "/home/engineer", 1);
    EXPECT_EQ(homeFolder(), "/home/engineer");
    unsetenv("HOME");
    EXPECT_EQ(homeFolder(), workingDirectory());
    if (saved) setenv("HOME", keep.c_str(), 1);
}

TEST(Os, TempFolderEndsInASeparator) {
    const char* saved = std::getenv("TMPDIR");
    const std::string keep = saved ? saved : "";
    setenv("TMPDIR", "/var/tmp", 1);
    EXPECT_EQ(tempFolder(), "/var/tmp/");
    unsetenv("TMPDIR");
    EXPECT_EQ(tempFolder(), "/tmp/");
    if (saved) setenv("TMPDIR", keep.c_str(), 1);
}

TEST(Os, AtomicWriteReplacesTheFileWhole) {
    testing_support::TempFolder dir;
    const std::string path = dir.file("struct.ini");
    ASSERT_TRUE(writeFileAtomically(path, "[Settings]\r\n"));
    ASSERT_TRUE(writeFileAtomically(path, "new"));
    EXPECT_EQ(testing_support::readFile(path), "new");
}

TEST(Os, AtomicWriteToAMissingFolderFails) {
    testing_support::TempFolder dir;
    EXPECT_FALSE(writeFileAtomically(dir.file("missing/struct.ini"), "x"));
}
