/*
 * Checks the plain model records on their own: the values a fresh record starts with, that a copy
 * keeps its texts and numbers apart from its source, and that a node's list of connected elements
 * stays packed. The connection tests read `conn` through one helper that stops at the first 0.
 * They rest on the rule that used slots come first and 0 marks a free one.
 */
#include "model/records.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Stops at the first 0, so a hole in the list would hide the numbers behind it and fail the
// comparison; a full list holds no 0 and ends with the array.
std::vector<int> connections(const ninfo& node) {
    std::vector<int> used;
    for (int slot : node.conn) {
        if (slot == 0) break;
        used.push_back(slot);
    }
    return used;
}

TEST(Records, DefaultsThatTheModelReadersRelyOn) {
    const gp_prop property;
    EXPECT_EQ(property.section_id, -1);
    EXPECT_EQ(property.group, 1);
    EXPECT_EQ(property.designation, "Default");
    EXPECT_EQ(property.activity, 0);

    const gp_mat material;
    EXPECT_EQ(material.name, "Default");
    EXPECT_EQ(material.GetMatlColor(), 0xFFFFu);

    const elinfo element;
    EXPECT_EQ(element.group, 1);
    EXPECT_EQ(element.node1, 0);
    EXPECT_EQ(element.rot[2][2], 0.0);

    EXPECT_EQ(el_loads().group, 1);
    EXPECT_EQ(roptions().group, 1);
    EXPECT_EQ(st_envls().curve_fit, "N");

    const options o;
    EXPECT_EQ(o.device, "telkan.txt");
    EXPECT_EQ(o.echo, "Y");
    EXPECT_EQ(o.case_list, "All");
    EXPECT_EQ(o.prn_report, "N");
    EXPECT_EQ(o.anatype, 1);
    EXPECT_EQ(o.cycle, 10);
    EXPECT_DOUBLE_EQ(o.tol, 0.001);
    EXPECT_DOUBLE_EQ(o.power, 2.0);
    EXPECT_DOUBLE_EQ(o.min_stif, 200.0);
}

TEST(Records, CopiesOwnTheirTexts) {
    gp_mat material;
    material.name = "Douglas Fir";
    material.emod[0] = 1.8e6;
    gp_mat copy(material);
    copy.name = "Hem Fir";
    copy.emod[0] = 1.3e6;
    EXPECT_EQ(material.name, "Douglas Fir");
    EXPECT_EQ(material.emod[0], 1.8e6);

    el_loads load;
    load.caselist = "1,2";
    load.load_value[16] = 7.5;
    el_loads assigned;
    assigned = load;
    assigned.caselist += ",3";
    EXPECT_EQ(load.caselist, "1,2");
    EXPECT_EQ(assigned.load_value[16], 7.5);

    ninfo node;
    node.addConnection(4);
    node.stiffness[5] = 1e9;
    ninfo nodeCopy = node;
    nodeCopy.removeConnection(4);
    EXPECT_EQ(connections(node), std::vector<int>{4});
    EXPECT_EQ(nodeCopy.stiffness[5], 1e9);
}

TEST(Records, ConnectionListStaysPacked) {
    struct Case {
        const char* name;
        std::vector<int> added;
        int removed;
        std::vector<int> expected;
    };
    const Case cases[] = {
        {"repeat is ignored", {5, 5}, 0, {5}},       {"remove first of three", {1, 2, 3}, 1, {2, 3}},
        {"remove middle", {1, 2, 3}, 2, {1, 3}},     {"remove last", {1, 2, 3}, 3, {1, 2}},
        {"remove missing", {1, 2, 3}, 9, {1, 2, 3}}, {"remove from empty", {}, 1, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ninfo node;
        for (int e : c.added) node.addConnection(e);
        // A `removed` of 0 means that the case removes nothing, since 0 cannot be an element in
        // the list.
        if (c.removed) node.removeConnection(c.removed);
        EXPECT_EQ(connections(node), c.expected);
        // The slot behind the last number must be free again: taking 2 out of {1, 2, 3} moves 3 to
        // conn[1] and clears conn[2].
        EXPECT_EQ(node.conn[c.expected.size()], 0);
    }
}

TEST(Records, FullConnectionListIgnoresMoreAndRemovesFromAnySlot) {
    ninfo node;
    // 25 additions meet 24 slots: the last one is dropped without an error, and the earlier
    // entries stay.
    for (int e = 1; e <= 25; ++e) node.addConnection(e);
    EXPECT_EQ(connections(node).size(), 24u);
    EXPECT_EQ(node.isElementConnected(24), 1);
    EXPECT_EQ(node.isElementConnected(25), 0);

    // The other 23 numbers move down one slot, which frees conn[23] for the addition below.
    node.removeConnection(1);
    ASSERT_EQ(connections(node).size(), 23u);
    EXPECT_EQ(node.conn[0], 2);
    EXPECT_EQ(node.conn[22], 24);
    EXPECT_EQ(node.conn[23], 0);

    node.addConnection(25);
    node.removeConnection(25); // the last slot of a full list
    EXPECT_EQ(node.conn[23], 0);
    EXPECT_EQ(connections(node).size(), 23u);
}

} // namespace
