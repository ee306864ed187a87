// The element load columns held while a run's element loads are added: read
// once from the geometry file, changed in memory and written back, the file
// ends as if every change had been written where it was made.

#include "project/bfile.h"
#include "solver/held_load_columns.h"
#include "support/analysis_fixture.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

class HeldLoadColumnsTest : public testing_support::AnalysisFixture {
protected:
    void SetUp() override { startProject("held load columns tests"); }

    // Two element records as the geometry file lays them out, a row count
    // and that many rows of three load columns, then a record of 9 values
    // that follows a block in the file; values numbered from `first`.
    static std::vector<double> records(int rows, double first) {
        std::vector<double> file;
        for (int block = 0; block < 2; ++block) {
            file.push_back(rows);
            for (int i = 0; i < rows * columns; ++i) file.push_back(first++);
            for (int i = 0; i < 9; ++i) file.push_back(-1.0);
        }
        return file;
    }
    static std::vector<double> contents(BFile& file, unsigned long count) {
        std::vector<double> values(count);
        EXPECT_GE(file.sqseek(1), 0);
        EXPECT_GE(file.sqread(values.data(), count), 0);
        return values;
    }
    static constexpr int columns = 3;
};

TEST_F(HeldLoadColumnsTest, ChangedBlocksAreWrittenBackWhereTheyWereRead) {
    BFile geometry(project.get(), "NT2", 8ul);
    ASSERT_EQ(geometry.isOkHandle(), 1);
    std::vector<double> file = records(12, 1.0);
    ASSERT_EQ(geometry.sqwrite(file.data(), file.size()), 1);
    const unsigned long second = 1 + 1 + 12 * columns + 9;

    kel::HeldLoadColumns held(geometry, columns);
    kel::HeldLoadColumns::Block* b = held.block(second, 12);
    ASSERT_NE(b, nullptr);
    ASSERT_EQ(b->rows, 12);
    ASSERT_EQ(b->values.size(), 12u * columns);
    // The second block's values, as the file holds them.
    EXPECT_EQ(b->values.front(), 1.0 + 12 * columns);
    EXPECT_EQ(b->values.back(), 2.0 * 12 * columns);
    for (double& v : b->values) v += 0.5;
    b->changed = true;
    // Asked again, the same block, not read again.
    EXPECT_EQ(held.block(second, 12), b);
    ASSERT_NE(held.block(1, 12), nullptr); // read, never changed
    ASSERT_TRUE(held.writeBack());

    for (std::size_t i = 0; i < 12u * columns; ++i) file[second + i] += 0.5;
    EXPECT_EQ(contents(geometry, file.size()), file);
}

TEST_F(HeldLoadColumnsTest, ARowCountOutOfRangeIsGivenWithoutItsRows) {
    BFile geometry(project.get(), "NT2", 8ul);
    std::vector<double> file = records(12, 1.0);
    ASSERT_EQ(geometry.sqwrite(file.data(), file.size()), 1);
    kel::HeldLoadColumns held(geometry, columns);
    for (int most : {11, 6}) {
        kel::HeldLoadColumns fresh(geometry, columns);
        kel::HeldLoadColumns::Block* b = fresh.block(1, most);
        ASSERT_NE(b, nullptr);
        EXPECT_EQ(b->rows, 12);
        EXPECT_TRUE(b->values.empty());
    }
    ASSERT_TRUE(held.writeBack()); // nothing changed, nothing written
    EXPECT_EQ(contents(geometry, file.size()), file);
}

} // namespace
