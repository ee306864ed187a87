/*
 * Checks how the result arrays, indexed by span and load column, are sized, lengthened and freed.
 * Each test asks a counting structure for storage through Get3spc or GetReact, then inspects what
 * spanResults() holds. Get3spc has to come first, because reGet3spc only resizes one span and
 * column to the station count already written in _nbrks. Refused sizes return -1 and raise a
 * message, which a scripted box captures.
 */
#include "results/member_span_results.h"
#include "support/counting_structure.h"
#include "support/scripted_message_box.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace {

TEST(SpanArrays, InitialStationsFollowTheMemberGroup) {
    testing_support::CountingStructure s;
    struct Case {
        int group, stations;
    };
    // Of the groups tried, only 2 starts with 22 stations; the others, 9 included, start with 2.
    for (const Case& c : {Case{1, 2}, Case{2, 22}, Case{3, 2}, Case{9, 2}}) {
        SCOPED_TRACE(c.group);
        s.curElement.group = c.group;
        ASSERT_EQ(s.Get3spc(3, 2), 1);
        ASSERT_EQ(s.spanResults()._nbrks.size(), 3u);
        for (int sp = 0; sp < 3; ++sp)
            for (int col = 0; col < 2; ++col) {
                EXPECT_EQ(s.spanResults()._nbrks[sp][col], c.stations);
                EXPECT_EQ(s.spanResults()._xp[sp][col].size(), static_cast<std::size_t>(c.stations));
                EXPECT_EQ(s.spanResults()._st[sp][col][5].size(), static_cast<std::size_t>(c.stations));
                // The third index picks a row and the station comes last, so these sizes stay 3
                // and 6 even with 22 stations.
                EXPECT_EQ(s.spanResults()._vl[sp][col].size(), 3u);
                EXPECT_EQ(s.spanResults()._co[sp][col].size(), 6u);
            }
        EXPECT_EQ(s.spanResults()._disp.size(), 4u); // one more node than spans
        EXPECT_EQ(s.spanResults()._nvecs.size(), 4u);
        EXPECT_EQ(s.spanResults()._inf[2][1].size(), 4u);
        s.spanResults()._free3spc(3, 2);
        EXPECT_TRUE(s.spanResults()._nbrks.empty());
        EXPECT_TRUE(s.spanResults()._st.empty());
        EXPECT_TRUE(s.spanResults()._disp.empty());
    }
}

TEST(SpanArrays, NoSpansOrNoColumnsIsReported) {
    testing_support::CountingStructure s;
    for (auto [spans, columns] : {std::pair{0, 3}, std::pair{2, 0}}) {
        // A new box for each pair, so the single message expected below belongs to this call
        // alone.
        testing_support::ScriptedMessageBox boxes;
        EXPECT_EQ(s.Get3spc(spans, columns), -1);
        ASSERT_EQ(boxes.shown().size(), 1u);
        EXPECT_NE(boxes.lastText().find("Get3spc"), std::string::npos);
        EXPECT_NE(boxes.lastText().find(" 0 Bytes"), std::string::npos);
        EXPECT_TRUE(s.spanResults()._nbrks.empty());
        EXPECT_TRUE(s.spanResults()._xp.empty());
    }
}

TEST(SpanArrays, LengtheningKeepsValuesAndZeroesTheNewStation) {
    testing_support::CountingStructure s;
    ASSERT_EQ(s.Get3spc(2, 2), 1);
    s.spanResults()._xp[1][0] = {0.0, 120.0};
    // Each row is a view, so writing through the copy changes _mr itself: column 0 gets 5 and 7,
    // column 1 gets 9 and 11.
    for (auto [row, value] :
         {std::pair{s.spanResults()._mr[1][0][2], 5.0}, std::pair{s.spanResults()._mr[1][1][2], 9.0}}) {
        ASSERT_EQ(row.size(), 2u);
        row[0] = value;
        row[1] = value + 2.0;
    }
    // The new length travels through _nbrks, not as an argument, so it must be set before the
    // call.
    s.spanResults()._nbrks[1][0] = 3;
    ASSERT_EQ(s.spanResults().reGet3spc(1, 0), 1);
    EXPECT_EQ(s.spanResults()._xp[1][0], (std::vector<double>{0.0, 120.0, 0.0}));
    const auto grown = s.spanResults()._mr[1][0][2];
    EXPECT_EQ(std::vector<double>(grown.begin(), grown.end()), (std::vector<double>{5.0, 7.0, 0.0}));
    // The column beside it keeps its values.
    EXPECT_EQ(s.spanResults()._mr[1][1][2][0], 9.0);
    EXPECT_EQ(s.spanResults()._mr[1][1][2][1], 11.0);
    EXPECT_EQ(s.spanResults()._st[1][0][4].size(), 3u);
    // Other spans and columns keep their length.
    EXPECT_EQ(s.spanResults()._mr[1][1][2].size(), 2u);
    EXPECT_EQ(s.spanResults()._xp[0][0].size(), 2u);
    s.spanResults()._free3spc(2, 2);
    // Freeing arrays that are already empty must do no harm.
    s.spanResults()._free3spc(2, 2);
    EXPECT_TRUE(s.spanResults()._xp.empty());
}

TEST(SpanArrays, ReactionMatrixIsSixRowsOfOneBlock) {
    testing_support::CountingStructure s;
    ASSERT_EQ(s.spanResults().GetReact(4), 1);
    ASSERT_NE(s.spanResults()._reacts, nullptr);
    for (int r = 0; r < 6; ++r)
        for (int c = 0; c < 4; ++c) EXPECT_EQ(s.spanResults()._reacts[r][c], 0.0);
    // Row 1 starts four doubles after row 0, one per column, so the rows lie end to end.
    EXPECT_EQ(s.spanResults()._reacts[1], s.spanResults()._reacts[0] + 4);
    s.spanResults()._freeReact();
    EXPECT_EQ(s.spanResults()._reacts, nullptr);
    testing_support::ScriptedMessageBox boxes;
    EXPECT_EQ(s.spanResults().GetReact(0), -1);
    EXPECT_NE(boxes.lastText().find("GetReact"), std::string::npos);
}

} // namespace
