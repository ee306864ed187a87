#include "platform/os.h"
#include "support/temp_folder.h"

#include <cstdlib>
#include <gtest/gtest.h>
#include <sched.h>
#include <sys/stat.h>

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

TEST(Os, PathsJoinWithOneSeparator) {
    struct Case {
        const char* folder;
        const char* name;
        const char* folderWith;
        const char* joined;
    };
    for (const Case& c :
         {Case{"", "struct.inp", "", "struct.inp"}, // the current folder, never the root
          Case{"/", "tmp", "/", "/tmp"}, Case{"/home/eng", "info", "/home/eng/", "/home/eng/info"},
          Case{"/home/eng/", "info", "/home/eng/", "/home/eng/info"},
          Case{"jobs.2026", "P1/", "jobs.2026/", "jobs.2026/P1/"}, Case{"a//", "b", "a//", "a//b"}}) {
        SCOPED_TRACE(c.folder);
        EXPECT_EQ(withSeparator(c.folder), c.folderWith);
        EXPECT_EQ(joinPath(c.folder, c.name), c.joined);
    }
}

TEST(Os, MakeFoldersCreatesEveryLevelOrSaysWhyNot) {
    testing_support::TempFolder dir;
    testing_support::writeFile(dir.file("plain"), "x");
    struct Case {
        std::string path;
        bool made;
        std::string errorNames; // the level the message names
    };
    for (const Case& c : {Case{dir.file("a/b.c/d"), true, ""}, Case{dir.file("a/b.c/d/"), true, ""},
                          Case{dir.file("a//e"), true, ""}, Case{dir.file("a"), true, ""}, // already there
                          Case{dir.file("plain"), false, dir.file("plain")},
                          Case{dir.file("plain/sub"), false, dir.file("plain/sub")}, Case{"", false, ""}}) {
        SCOPED_TRACE(c.path);
        std::string error;
        EXPECT_EQ(makeFolders(c.path, &error), c.made);
        EXPECT_EQ(folderExists(c.path), c.made);
        if (c.made) {
            EXPECT_EQ(error, "");
        } else {
            EXPECT_NE(error.find("The folder \"" + c.errorNames + "\" cannot be created: "),
                      std::string::npos)
                << error;
        }
    }
    EXPECT_TRUE(makeFolders(dir.file("quiet/x"))); // the message is optional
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

// A whole file is read whatever its size, with its zero bytes; anything but an
// ordinary file is refused at once (a pipe under the name would otherwise
// wait for a writer for ever), and leaves no bytes from before.
TEST(Os, ReadRegularFileTakesOrdinaryFilesWholeAndRefusesTheRest) {
    testing_support::TempFolder dir;
    std::string large;
    for (int i = 0; large.size() < 100000; ++i) large += "line " + std::to_string(i) + "\r\n";
    const std::string binary("a\0b\0\0c", 6);
    testing_support::writeFile(dir.file("empty"), "");
    testing_support::writeFile(dir.file("large"), large);
    testing_support::writeFile(dir.file("binary"), binary);
    ASSERT_EQ(mkfifo(dir.file("pipe").c_str(), 0600), 0);
    ASSERT_TRUE(makeFolders(dir.file("folder")));
    struct Case {
        std::string name;
        bool read;
        std::string bytes;
    };
    for (const Case& c : {Case{"empty", true, ""}, Case{"large", true, large}, Case{"binary", true, binary},
                          Case{"missing", false, ""}, Case{"pipe", false, ""}, Case{"folder", false, ""}}) {
        SCOPED_TRACE(c.name);
        std::string bytes = "left from before";
        EXPECT_EQ(readRegularFile(dir.file(c.name), bytes), c.read);
        EXPECT_EQ(bytes, c.bytes);
    }
}

// A process that the user or a container allows fewer cores than the machine
// has shares its work over those only.
TEST(Os, UsableCoresAreThoseTheAffinityAllows) {
    cpu_set_t before;
    CPU_ZERO(&before);
    ASSERT_EQ(sched_getaffinity(0, sizeof before, &before), 0);
    int first = 0;
    while (!CPU_ISSET(first, &before)) ++first;
    cpu_set_t one;
    CPU_ZERO(&one);
    CPU_SET(first, &one);
    ASSERT_EQ(sched_setaffinity(0, sizeof one, &one), 0);
    const int allowed = platform::usableCores();
    sched_setaffinity(0, sizeof before, &before);
    EXPECT_EQ(allowed, 1);
}
