/*
 * Checks the file copy routines on real files in temporary folders. filecopy either replaces the
 * destination or appends to it, and ccopy and filecat are its short forms for the two. Success
 * returns 1 and failure -1, and after a failure the destination must still hold its old bytes. The
 * contents are read back and compared whole, so a changed line ending or a cut-off block would
 * show.
 */
#include "core/file_routines.h"

#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using testing_support::readFile;
using testing_support::TempFolder;
using testing_support::writeFile;

// More than one copy block, with every byte value and no line structure.
std::string binaryBytes(std::size_t n) {
    std::string bytes(n, '\0');
    // 131 is odd, so the sequence passes through all 256 byte values, zero included, before it
    // repeats.
    for (std::size_t i = 0; i < n; ++i) bytes[i] = static_cast<char>((i * 131 + 7) % 256);
    return bytes;
}

TEST(FileRoutines, CopiesReplaceOrAppendByteForByte) {
    struct Case {
        const char* what;
        bool destinationExists;
        int append;
        std::string expected; // given source "S..." and destination "old"
    };
    const std::string source = binaryBytes(70000);
    for (const Case& c :
         {Case{"replace", true, 0, source}, Case{"append", true, 1, "old\r\n" + source},
          Case{"append creates", false, 1, source}, Case{"replace creates", false, 0, source}}) {
        SCOPED_TRACE(c.what);
        TempFolder folder;
        writeFile(folder.file("src.bin"), source);
        // The line ending in the old text would show any text-mode translation when the file is
        // appended to.
        if (c.destinationExists) writeFile(folder.file("dst.bin"), "old\r\n");
        EXPECT_EQ(kel::filecopy(folder.file("src.bin"), folder.file("dst.bin"), c.append), 1);
        EXPECT_EQ(readFile(folder.file("dst.bin")), c.expected);
        EXPECT_EQ(readFile(folder.file("src.bin")), source);
        // No temporary file is left beside it.
        EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.path()),
                                std::filesystem::directory_iterator()),
                  2);
    }
}

TEST(FileRoutines, ShorthandsReplaceAndAppend) {
    TempFolder folder;
    writeFile(folder.file("a"), "abc");
    writeFile(folder.file("b"), "xyz");
    // The source comes first: the text of a goes to the end of b.
    EXPECT_EQ(kel::filecat(folder.file("a"), folder.file("b")), 1);
    EXPECT_EQ(readFile(folder.file("b")), "xyzabc");
    EXPECT_EQ(kel::ccopy(folder.file("a"), folder.file("b")), 1);
    EXPECT_EQ(readFile(folder.file("b")), "abc");
    writeFile(folder.file("empty"), "");
    // An empty source is not a failure. It returns 1 and leaves the destination as it was.
    EXPECT_EQ(kel::filecat(folder.file("empty"), folder.file("b")), 1);
    EXPECT_EQ(readFile(folder.file("b")), "abc");
}

TEST(FileRoutines, FailuresReturnMinusOneAndKeepTheDestination) {
    TempFolder folder;
    writeFile(folder.file("dst"), "keep me");
    writeFile(folder.file("src"), "new");
    {
        SCOPED_TRACE("missing source");
        // Tried in both modes, since replacing must not empty the destination before the source is
        // known to open.
        EXPECT_EQ(kel::filecopy(folder.file("missing"), folder.file("dst"), 0), -1);
        EXPECT_EQ(kel::filecopy(folder.file("missing"), folder.file("dst"), 1), -1);
        EXPECT_EQ(readFile(folder.file("dst")), "keep me");
    }
    {
        SCOPED_TRACE("destination folder missing");
        EXPECT_EQ(kel::ccopy(folder.file("src"), folder.file("nowhere/dst")), -1);
        // The missing folder must not be created along the way.
        EXPECT_FALSE(std::filesystem::exists(folder.file("nowhere")));
    }
    {
        SCOPED_TRACE("source is a folder");
        std::filesystem::create_directory(folder.file("sub"));
        EXPECT_EQ(kel::ccopy(folder.file("sub"), folder.file("dst")), -1);
        EXPECT_EQ(readFile(folder.file("dst")), "keep me");
    }
    if (geteuid() != 0) {
        // Permissions do not stop root, so this part runs for ordinary users only.
        SCOPED_TRACE("unreadable destination to append to");
        // Mode 0200 lets the owner write but not read, so the old contents cannot be read and the
        // append must fail.
        chmod(folder.file("dst").c_str(), 0200);
        EXPECT_EQ(kel::filecat(folder.file("src"), folder.file("dst")), -1);
        // Reading is allowed again so that the check below can open the file.
        chmod(folder.file("dst").c_str(), 0600);
        EXPECT_EQ(readFile(folder.file("dst")), "keep me");
    }
}

} // namespace
