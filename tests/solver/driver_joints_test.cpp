// Joint input: equation numbering, supports, slaves, settlements, the joint
// table; and the load-case count.

#include "driver_fixture.h"

#include "platform/os.h"
#include "solver/analysis_run.h"
#include "solver/results_state.h"

namespace driver_test {
namespace {

using testing_support::readFile;

// Runs inputj and Getcase on a model put straight into the structure, then checks the equation
// table, node flags, listing and error log. The stage caption is set before each test because
// logged errors end with it.
class JointsTest : public DriverFixture {
protected:
    void SetUp() override {
        DriverFixture::SetUp();
        loadScreens();
        ASSERT_EQ(structure->fp_open(""), 1);
        structure->results().stageCaption = "Reading Joint Data";
    }
    // Takes a position counted from 1, not a node number, and gives one entry per freedom from ux
    // to rz. 0 means no equation, a negative entry a slaved freedom.
    std::vector<int> equationsOf(int position) const {
        std::vector<int> e;
        for (const auto& column : structure->run().equationTable)
            e.push_back(column[static_cast<std::size_t>(position - 1)]);
        return e;
    }
    // The listing reaches the structure folder only when fp_close copies the spool, so closing
    // comes before reading.
    std::string closeAndRead() {
        structure->fp_close();
        return readFile(folder() + "telkan.txt");
    }
};

TEST_F(JointsTest, FreedomsAreNumberedInPositionOrderAndSupportsMarked) {
    // A portal: two fixed bases, a free corner, a corner whose rotation about
    // z is absent, a node slaved in x to node 2.
    setNodes({{1, 0, 0, 0, {1, 1, 1, 1, 1, 1}},
              {2, 0, 120, 0, {0, 0, 0, 0, 0, 0}},
              {3, 240, 120, 0, {0, 0, 0, 0, 0, -1}},
              {4, 240, 0, 0, {1, 1, 1, 1, 1, 1}},
              {5, 120, 120, 0, {2, 0, 0, 0, 0, 0}}});
    structure->nodes[2].stiffness[0] = 500.0; // a spring makes node 3 a support node
    structure->outputOptions.echo = "N";
    ASSERT_EQ(structure->inputj(), 3);
    // Numbers run on from node to node: node 2 takes 1 to 6, node 3 takes 7 to 11 and 0 for its
    // absent rotation, fixed node 4 takes none. Node 5 holds -2 for its ux slaved to node 2 and
    // goes on at 12.
    EXPECT_EQ(equationsOf(1), (std::vector<int>{0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(equationsOf(2), (std::vector<int>{1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(equationsOf(3), (std::vector<int>{7, 8, 9, 10, 11, 0}));
    EXPECT_EQ(equationsOf(5), (std::vector<int>{-2, 12, 13, 14, 15, 16}));
    EXPECT_EQ(structure->run().equationCount, 16);
    // Fixed nodes 1 and 4 and the sprung node 3 are marked Y; a slaved freedom alone leaves node 5
    // at N.
    const std::vector<unsigned char> flags = structure->results().nodeFlags;
    EXPECT_EQ(flags, (std::vector<unsigned char>{'Y', 'N', 'Y', 'Y', 'N'}));
    EXPECT_EQ(closeAndRead(), "") << "echo off prints nothing";
}

TEST_F(JointsTest, ASettlementGivesItsSupportAnEquation) {
    setNodes({{1, 0, 0, 0, {1, 1, 1, 1, 1, 1}}, {2, 120, 0, 0, {0, 1, 1, 1, 1, 0}}});
    nd_settl settlement;
    settlement.activity = 1;
    settlement.cases = "1";
    settlement.list = "1-2";
    settlement.dy = -0.5; // node 1 sinks; on node 2 the restrained uy settles too
    settlement.oz = 0.0;
    structure->settlements = {settlement};
    structure->settlements.setCount(1);
    structure->outputOptions.echo = "N";
    ASSERT_EQ(structure->inputj(), 3);
    // Node 1's restrained uy takes equation 1 because it settles, while its rz, with a settlement
    // of zero, stays at 0. Node 2 follows with free ux as 2, settling uy as 3 and free rz as 4.
    EXPECT_EQ(equationsOf(1), (std::vector<int>{0, 1, 0, 0, 0, 0}));
    EXPECT_EQ(equationsOf(2), (std::vector<int>{2, 3, 0, 0, 0, 4}));
    EXPECT_EQ(structure->results().settlementsPresent, 1);
}

TEST_F(JointsTest, StructuresWithoutSupportsOrWithBadLinksFail) {
    struct Case {
        const char* name;
        std::vector<NodeSpec> nodes;
        double spring;
        const char* logged;
        int result;
    };
    // In the first case a spring on uy of node 1 does not stand in for a boundary support. In the
    // second, node 1 is fully fixed, so the failure comes from the missing master 9 alone.
    const Case cases[] = {
        {"springs only",
         {{1, 0, 0, 0, {0, 0, 0, 0, 0, 0}}, {2, 10, 0, 0, {0, 0, 0, 0, 0, 0}}},
         100.0,
         "ERROR - No Boundary Supports Found in Module Reading Joint Data\n",
         -1},
        {"missing master fails the run",
         {{1, 0, 0, 0, {1, 1, 1, 1, 1, 1}}, {2, 10, 0, 0, {9, 0, 0, 0, 0, 0}}},
         0.0,
         "ERROR  1000 : Node slave to an inactive or nonexistent master node. in Module Reading Joint "
         "Data\n",
         -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Fresh node records also drop the spring the case before had set.
        setNodes(c.nodes);
        structure->nodes[0].stiffness[1] = c.spring;
        structure->run().errorCount = 0;
        structure->outputOptions.echo = "N";
        EXPECT_EQ(structure->inputj(), c.result);
        EXPECT_EQ(std::string(structure->run().logLine), c.logged);
    }
    // Error 1000 leaves the user's link in the node record: the run fails
    // instead of analysing another structure.
    EXPECT_EQ(structure->nodes[1].code[0], 9);
    // The refused link is numbered like a free ux, and gets 1 because fixed node 1 uses no number.
    EXPECT_EQ(equationsOf(2)[0], 1);
}

TEST_F(JointsTest, TheJointTableNamesSlavesByNodeNumber) {
    // Node 12 sits in position 1, node 30 in position 2: the renumbering
    // put them in this order. Node 30 is slaved in uz to node 12 but its
    // axes are turned: the link is refused after the table.
    setNodes({{30, 60, 0, 0, {12, 12, 12, 0, 0, 0}}, {12, 0, 0, 0, {1, 1, 1, 1, 1, 1}}});
    // Index 0 is node 30, given first, so the turn and the spring both belong to the slave.
    structure->nodes[0].gamma = 0.5;
    structure->nodes[0].stiffness[3] = 2.5e6;
    structure->outputOptions.echo = "Y";
    EXPECT_EQ(structure->inputj(), -1);
    const std::string listing = closeAndRead();
    EXPECT_NE(listing.find("Slave Node = 30\nMaster Node = 12\n"), std::string::npos) << listing;
    EXPECT_NE(listing.find("J O I N T   D A T A"), std::string::npos);
    EXPECT_NE(listing.find("   12     2       0.0000"), std::string::npos) << "row of node 12";
    EXPECT_NE(listing.find("   FFFFFF\n"), std::string::npos);
    EXPECT_NE(listing.find("MMM...\n"), std::string::npos) << "node 30: slaved, then free";
    EXPECT_NE(listing.find("UX slaved to node 12\n"), std::string::npos);
    EXPECT_NE(listing.find("RX spring stiffness"), std::string::npos);
    EXPECT_NE(listing.find("Number of nodes . . . . . . . . . .      2"), std::string::npos);
    // Only the three free rotations of node 30 count: its translations are slaved and node 12 is
    // fixed.
    EXPECT_NE(listing.find("Number of equations . . . . . . . .      3"), std::string::npos);
    EXPECT_NE(readFile(folder() + "telkan.err").find("ERROR  1001"), std::string::npos);
}

TEST_F(JointsTest, TheLoadCasesAreTheHighestCaseNamed) {
    struct Case {
        const char* name;
        std::vector<std::string> nodalCases;
        std::string elementCases;
        int count;
        std::vector<char> flags;
    };
    // The count is the highest case named by an active load, and at least 1; the flags mark which
    // cases up to it are named. "5-7*2" runs from 5 to 7 in steps of 2, so with nodal case 2 the
    // count is 7 and cases 2, 5 and 7 are flagged.
    const Case cases[] = {
        {"3 and 1,2", {"3", "1,2"}, "", 3, {1, 1, 1}},
        {"gaps stay unflagged", {"1", "4"}, "", 4, {1, 0, 0, 1}},
        {"All names no case", {"All"}, "", 1, {1}},
        {"element loads count", {"2"}, "5-7*2", 7, {0, 1, 0, 0, 1, 0, 1}},
        {"no loads", {}, "", 1, {1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Structure& s = *structure;
        s.nodalLoads.clear();
        for (const std::string& list : c.nodalCases) {
            nd_loads load;
            load.activity = 1;
            load.caselist = list;
            load.node_list = "1";
            s.nodalLoads.push_back(load);
        }
        s.nodalLoads.setCount(static_cast<int>(s.nodalLoads.size()));
        s.elementLoads.clear();
        if (!c.elementCases.empty()) {
            el_loads load;
            load.activity = 1;
            load.caselist = c.elementCases;
            s.elementLoads.push_back(load);
            // An inactive load must not raise the count: were it read, case 40 would make the
            // count 40 instead of 7.
            el_loads inactive = load;
            inactive.activity = 0;
            inactive.caselist = "40";
            s.elementLoads.push_back(inactive);
        }
        s.joinedLoadCount = static_cast<int>(s.elementLoads.size());
        EXPECT_EQ(s.Getcase(), 4);
        EXPECT_EQ(s.results().loadCaseCount, c.count);
        EXPECT_EQ(s.casePrintFlags, c.flags);
    }
}

} // namespace
} // namespace driver_test
