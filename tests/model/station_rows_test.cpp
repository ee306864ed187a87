// The station rows of a member's spans: one block per span, read and written
// as a[span][column][row][station].

#include "model/station_rows.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// A value that names its place, so that two places sharing storage show.
double tag(std::size_t s, std::size_t c, std::size_t r, std::size_t k) {
    return 1000.0 * static_cast<double>(s) + 100.0 * static_cast<double>(c) + 10.0 * static_cast<double>(r) +
           static_cast<double>(k) + 0.5;
}

void fill(kel::StationRows& a) {
    for (std::size_t s = 0; s < a.size(); ++s)
        for (std::size_t c = 0; c < a[s].size(); ++c)
            for (std::size_t r = 0; r < a[s][c].size(); ++r)
                for (std::size_t k = 0; k < a[s][c][r].size(); ++k) a[s][c][r][k] = tag(s, c, r, k);
}

// Every value of every row is its tag, except the stations from `zeroFrom`
// of column `column` of span `span`, which hold zeros.
void expectTags(const kel::StationRows& a, std::size_t span = 99, std::size_t column = 99,
                std::size_t zeroFrom = 99) {
    for (std::size_t s = 0; s < a.size(); ++s)
        for (std::size_t c = 0; c < a[s].size(); ++c)
            for (std::size_t r = 0; r < a[s][c].size(); ++r)
                for (std::size_t k = 0; k < a[s][c][r].size(); ++k) {
                    SCOPED_TRACE(testing::Message() << "span " << s << " column " << c << " row " << r
                                                    << " station " << k);
                    const bool zero = s == span && c == column && k >= zeroFrom;
                    EXPECT_EQ(a[s][c][r][k], zero ? 0.0 : tag(s, c, r, k));
                }
}

TEST(StationRows, ShapedRowsAreZeroAndEachValueHasItsOwnPlace) {
    kel::StationRows a;
    EXPECT_TRUE(a.empty());
    a.shape(3, 4, 6, 2);
    ASSERT_EQ(a.size(), 3u);
    EXPECT_EQ(a.rows(), 6u);
    for (std::size_t s = 0; s < 3; ++s) {
        ASSERT_EQ(a[s].size(), 4u);
        for (std::size_t c = 0; c < 4; ++c) {
            ASSERT_EQ(a[s][c].size(), 6u);
            for (auto row : a[s][c]) {
                ASSERT_EQ(row.size(), 2u);
                EXPECT_EQ(row[0], 0.0);
                EXPECT_EQ(row[1], 0.0);
            }
        }
    }
    fill(a);
    expectTags(a);
    // A row's values are contiguous, as the readers that take data() expect.
    EXPECT_EQ(a[2][3][5].data() + 1, &a[2][3][5][1]);
}

TEST(StationRows, StationsAddedToOneColumnKeepEveryValueAndStartAtZero) {
    struct Case {
        const char* what;
        std::size_t from, to;
    };
    // Within the room of the block, and beyond it (the block moves).
    for (const Case& c : {Case{"one more", 2, 3}, Case{"many more", 2, 11}}) {
        SCOPED_TRACE(c.what);
        kel::StationRows a;
        a.shape(2, 3, 3, c.from);
        fill(a);
        a.setStations(1, 2, c.to);
        ASSERT_EQ(a[1][2][0].size(), c.to);
        EXPECT_EQ(a[1][1][0].size(), c.from);
        EXPECT_EQ(a[0][2][0].size(), c.from);
        expectTags(a, 1, 2, c.from);
        // Once more in the room left by the first growth.
        a[1][2][1][c.to - 1] = 7.0;
        a.setStations(1, 1, c.from + 1);
        EXPECT_EQ(a[1][2][1][c.to - 1], 7.0);
        EXPECT_EQ(a[1][1][2][c.from], 0.0);
        EXPECT_EQ(a[1][1][2][c.from - 1], tag(1, 1, 2, c.from - 1));
        // A column that moved out of the block grows again.
        a.setStations(1, 2, c.to + 5);
        EXPECT_EQ(a[1][2][1][c.to - 1], 7.0);
        EXPECT_EQ(a[1][2][2][c.from - 1], tag(1, 2, 2, c.from - 1));
        EXPECT_EQ(a[1][2][0].size(), c.to + 5);
        EXPECT_EQ(a[1][2][0][c.to + 4], 0.0);
        EXPECT_EQ(a[0][2][2][c.from - 1], tag(0, 2, 2, c.from - 1));
    }
}

TEST(StationRows, StationsDroppedAndAddedAgainHoldZerosNotTheOldValues) {
    kel::StationRows a;
    a.shape(1, 2, 6, 5);
    fill(a);
    a.setStations(0, 0, 2);
    EXPECT_EQ(a[0][0][3].size(), 2u);
    a.setStations(0, 0, 4);
    expectTags(a, 0, 0, 2);
}

TEST(StationRows, ReshapingUsedRowsGivesZerosAndSwapExchangesWholeArrays) {
    kel::StationRows a, b;
    a.shape(2, 2, 3, 2);
    fill(a);
    a.setStations(0, 1, 9);
    a.shape(3, 5, 6, 2);
    for (std::size_t s = 0; s < 3; ++s)
        for (std::size_t c = 0; c < 5; ++c)
            for (auto row : a[s][c]) {
                ASSERT_EQ(row.size(), 2u);
                EXPECT_EQ(row[0], 0.0);
                EXPECT_EQ(row[1], 0.0);
            }
    fill(a);
    a.swap(b);
    EXPECT_TRUE(a.empty());
    ASSERT_EQ(b.size(), 3u);
    EXPECT_EQ(b.rows(), 6u);
    expectTags(b);
    b.clear();
    EXPECT_TRUE(b.empty());
}

} // namespace
