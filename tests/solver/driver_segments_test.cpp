// Continuous members split into segments.

#include "driver_fixture.h"

namespace driver_test {
namespace {

class SegmentsTest : public DriverFixture {
protected:
    // Nodes 1..8 on a line; a master element 1 from node 1 to node 8 of the
    // given group, element 2 a separate truss from 1 to 2.
    void build(int group) {
        std::vector<NodeSpec> list;
        for (int n = 1; n <= 8; ++n) list.push_back({n, 12.0 * (n - 1), 0, 0, {0, 0, 0, 0, 0, 0}});
        setNodes(list);
        Structure& s = *structure;
        elinfo master;
        master.activity = 1;
        master.number = 1;
        master.group = group;
        master.mat = 1;
        master.prop = 2;
        master.node1 = 1;
        master.node2 = 8;
        master.dx1 = 1.5;
        master.dx2 = -2.5;
        master.dy2 = 0.75;
        master.release1 = 111;
        master.release2 = 222;
        master.node1_stiffness[5] = 1e5;
        master.node2_stiffness[4] = 2e5;
        master.gamma = 0.25;
        elinfo truss;
        truss.activity = 1;
        truss.number = 2;
        truss.group = 3;
        truss.node1 = 1;
        truss.node2 = 2;
        s.elements = {master, truss};
        s.elementMap = {1, 2};
        s.elementMapCount = 2;
        s.nextElementSlot = 2;
    }
    const elinfo& element(int number) const {
        return structure->elements[static_cast<std::size_t>(
            structure->elementMap[static_cast<std::size_t>(number - 1)] - 1)];
    }
};

TEST_F(SegmentsTest, AMasterWithInnerNodesBecomesOneSegmentPerPiece) {
    build(1);
    structure->segments = {1, 3, 5, -6, 7};
    structure->segments.setCount(5);
    ASSERT_EQ(structure->mksegs(), 1);
    EXPECT_EQ(structure->elementMapCount, 6);
    const elinfo& master = element(1);
    EXPECT_EQ(master.segment_link, 3);
    EXPECT_EQ(master.segment_count, 4);
    EXPECT_EQ(master.span_count, 2);
    struct Piece {
        int number, node1, node2;
        double dx1, dx2, dy2;
        int release1, release2;
        double spring1, spring2;
    };
    const Piece pieces[] = {
        {3, 1, 5, 1.5, 0, 0, 111, 0, 1e5, 0},
        {4, 5, -6, 0, 0, 0, 0, 0, 0, 0},
        {5, -6, 7, 0, 0, 0, 0, 0, 0, 0},
        {6, 7, 8, 0, -2.5, 0.75, 0, 222, 0, 2e5}, // the far end keeps its offset
    };
    for (const Piece& p : pieces) {
        SCOPED_TRACE(p.number);
        const elinfo& e = element(p.number);
        EXPECT_EQ(e.number, p.number);
        EXPECT_EQ(e.activity, 1);
        EXPECT_EQ(e.segment_link, 1);
        EXPECT_EQ(e.segment_count, 0);
        EXPECT_EQ(e.node1, p.node1);
        EXPECT_EQ(e.node2, p.node2);
        EXPECT_EQ(e.dx1, p.dx1);
        EXPECT_EQ(e.dx2, p.dx2);
        EXPECT_EQ(e.dy2, p.dy2);
        EXPECT_EQ(e.release1, p.release1);
        EXPECT_EQ(e.release2, p.release2);
        EXPECT_EQ(e.node1_stiffness[5], p.spring1);
        EXPECT_EQ(e.node2_stiffness[4], p.spring2);
        EXPECT_EQ(e.group, 1);
        EXPECT_EQ(e.mat, 1);
        EXPECT_EQ(e.prop, 2);
        EXPECT_EQ(e.gamma, 0.25);
        EXPECT_EQ(structure->elementGroups[static_cast<std::size_t>(
                      structure->elementMap[static_cast<std::size_t>(p.number - 1)] - 1)],
                  1);
    }
    EXPECT_EQ(structure->nextElementSlot, 6);
}

TEST_F(SegmentsTest, BadMastersAreReportedAndLeftWhole) {
    struct Case {
        const char* name;
        int group;
        std::vector<int> list;
        const char* message;
    };
    const Case cases[] = {
        {"strut", 4, {1, 1, 5}, "ERROR - Segment Group Mismatch Element 1"},
        {"unknown master", 1, {9, 1, 5}, "ERROR - Master Element Out of Range 9"},
        {"no inner nodes", 1, {1, 0}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        build(c.group);
        dialogs.clear();
        structure->segments = c.list;
        structure->segments.setCount(static_cast<int>(c.list.size()));
        EXPECT_EQ(structure->mksegs(), 1);
        EXPECT_EQ(structure->elementMapCount, 2);
        EXPECT_EQ(element(1).segment_count, 0);
        EXPECT_EQ(element(1).span_count, 0);
        if (c.message[0] != 0)
            EXPECT_NE(shownErrors().find(c.message), std::string::npos) << shownErrors();
        else
            EXPECT_TRUE(dialogs.shown().empty());
    }
}

TEST_F(SegmentsTest, ABadInnerNodeStopsTheSolve) {
    for (const std::vector<int>& list : {std::vector<int>{1, 2, 5, 12}, std::vector<int>{1, 1, 0}}) {
        build(1);
        dialogs.clear();
        structure->segments = list;
        structure->segments.setCount(static_cast<int>(list.size()));
        EXPECT_EQ(structure->mksegs(), -1);
        EXPECT_NE(shownErrors().find("ERROR - Segment Node OUT OF RANGE"), std::string::npos);
    }
    build(1);
    structure->nodeMap[3] = 0; // node 4 has no record
    structure->segments = {1, 1, 4};
    structure->segments.setCount(3);
    dialogs.clear();
    EXPECT_EQ(structure->mksegs(), -1);
    EXPECT_NE(shownErrors().find("ERROR - Inactive Segment Node for Element 1"), std::string::npos);
}

TEST_F(SegmentsTest, AreaLoadsFollowTheElementLoads) {
    build(1);
    Structure& s = *structure;
    el_loads load;
    load.activity = 1;
    load.description = "element";
    el_loads area = load;
    area.description = "area";
    s.elementLoads = {load, load};
    s.elementLoads.setCount(2);
    s.areaLoads = {area};
    s.areaLoads.setCount(1);
    ASSERT_EQ(s.mksegs(), 1);
    ASSERT_EQ(s.joinedLoadCount, 3);
    EXPECT_EQ(s.elementLoads[2].description, "area");
    ASSERT_EQ(s.mksegs(), 1) << "a second solve joins them afresh";
    EXPECT_EQ(s.joinedLoadCount, 3);
}

} // namespace
} // namespace driver_test
