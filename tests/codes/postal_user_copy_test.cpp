// Postal values stored while the program folder is read-only go to the
// user's own copy of the table, and from then on every look-up reads that
// copy, so that a stored value is the one read back.

#include "codes/codes.h"
#include "codes/zip_code.h"
#include "core/units.h"
#include "program_folder.h"
#include "support/counting_structure.h"
#include "support/scripted_message_box.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <unistd.h>

namespace {

using testing_support::readFile;
using testing_support::writeFile;

const char* const Table = "100 1 90 10 100 100 91 11 100 100 92 12\n"
                          "300 1 110 0 100 100 111 1 100 100 112 2\n";

class PostalUserCopy : public ::testing::Test {
protected:
    void SetUp() override { Units reset(US); }
    void TearDown() override {
        std::filesystem::permissions(dbase(), std::filesystem::perms::owner_all);
        Units reset(US);
    }
    Codes& codes() { return *structure.PCode(); }
    std::string dbase() const { return std::filesystem::path(program.dbase("x")).parent_path().string(); }
    std::string userTable() { return codes().GetUserZipFolder() + ZipCode::TableName; }
    double ubcWind(unsigned long zip) {
        double v[6] = {};
        EXPECT_EQ(codes().GetZipInfo(zip, v[0], v[1], v[2], v[3], v[4], v[5]), 1);
        return v[0];
    }

    testing_support::ScriptedMessageBox boxes;
    codes_test::ProgramFolder program;
    testing_support::CountingStructure structure; // with a home folder of its own
};

TEST_F(PostalUserCopy, AUserCopyTakesTheStoreAndIsReadFirst) {
    writeFile(program.dbase("zips.txt"), Table);
    std::filesystem::create_directories(codes().GetUserZipFolder());
    writeFile(userTable(), Table);
    EXPECT_EQ(codes().setZipInfo(150, 95, 20, 96, 21, 97, 22), 1);
    EXPECT_DOUBLE_EQ(ubcWind(150), 95.0);
    EXPECT_DOUBLE_EQ(ubcWind(120), 90.0);
    EXPECT_EQ(readFile(program.dbase("zips.txt")), Table) << "the program's table is left as it was";
    EXPECT_NE(readFile(userTable()).find("150 1 95 20"), std::string::npos);
}

TEST_F(PostalUserCopy, AWritableProgramFolderKeepsTheTableThere) {
    writeFile(program.dbase("zips.txt"), Table);
    EXPECT_EQ(codes().setZipInfo(150, 95, 20, 96, 21, 97, 22), 1);
    EXPECT_FALSE(std::filesystem::exists(userTable()));
    EXPECT_NE(readFile(program.dbase("zips.txt")).find("150 1 95 20"), std::string::npos);
    EXPECT_DOUBLE_EQ(ubcWind(150), 95.0);
}

TEST_F(PostalUserCopy, AReadOnlyProgramFolderStoresIntoANewUserCopy) {
    writeFile(program.dbase("zips.arc"), Table);
    std::filesystem::permissions(dbase(), std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
    if (::access(dbase().c_str(), W_OK) == 0) GTEST_SKIP() << "this user writes into read-only folders";
    EXPECT_EQ(codes().setZipInfo(150, 95, 20, 96, 21, 97, 22), 1);
    EXPECT_TRUE(boxes.shown().empty());
    EXPECT_DOUBLE_EQ(ubcWind(150), 95.0);
    EXPECT_DOUBLE_EQ(ubcWind(300), 110.0) << "the copy starts from the shipped table";
    EXPECT_FALSE(std::filesystem::exists(program.dbase("zips.txt")));
}

} // namespace
