/*
 * Builds, on a started project, the model arrays, run state and NT1/NT2 files that the load and
 * result tests work on, so no earlier analysis stage has to run. setNodes has to come before
 * setElements, which finds the end nodes through nodeMap and takes chord and axes from them.
 * setElements keeps the position of each NT2 record in its elinfo, and loadValues seeks to that
 * position to read the load block back. A failed ASSERT inside a helper ends only that helper, not
 * the test that called it.
 */
#include "loads_fixture.h"

#include "core/units.h"
#include "platform/os.h"
#include "project/bfile.h"
#include "project/file_system.h"
#include "solver/analysis_run.h"
#include "solver/numerics/transform.h"
#include "solver/results_state.h"

#include <cmath>
#include <cstdlib>

namespace loads_test {

using testing_support::readFile;
using testing_support::writeFile;

void LoadsFixture::SetUp() {
    startProject("Load test");
    // A fatal failure in startProject returns only from startProject, so without this check the
    // lines below would use a structure that may not exist.
    if (HasFatalFailure()) return;
    ASSERT_EQ(structure->Getscn("TKRUNSCN", structure->results().screenStrings, 800), 1);
    // The second block goes in at offset 800, directly behind the 800 entries asked for above; the
    // offset has to follow that count.
    ASSERT_EQ(structure->Getscn("TKSTDSCN", structure->results().screenStrings + 800, 331), 1);
    ASSERT_EQ(structure->fp_open("telkan.txt"), 1);
    structure->run().scratchNames[1] = "NT1";
    structure->run().scratchNames[2] = "NT2";
    structure->run().maxElementDofs = 12;
    // The model starts with one empty record of each kind; the tests add their own.
    Structure& s = *structure;
    // These arrays carry a count that is set apart from their contents, so emptying one takes both
    // clear and setCount(0).
    s.nodalLoads.clear();
    s.settlements.clear();
    s.selfWeights.clear();
    s.thermalLoads.clear();
    s.elementLoads.clear();
    s.cases.clear();
    s.combinations.clear();
    s.envelopes.clear();
    s.materials.clear();
    s.properties.clear();
    s.nodalLoads.setCount(0);
    s.settlements.setCount(0);
    s.selfWeights.setCount(0);
    s.thermalLoads.setCount(0);
    s.elementLoads.setCount(0);
    s.joinedLoadCount = 0;
    s.cases.setCount(0);
    s.combinations.setCount(0);
    s.envelopes.setCount(0);
    dialogs.clear();
    boxes.clear();
}

void LoadsFixture::TearDown() {
    // The structure can still be null here, because TearDown also runs after a SetUp that stopped
    // early.
    if (structure) structure->fp_close();
    AnalysisFixture::TearDown();
}

void LoadsFixture::setNodes(const std::vector<NodeSpec>& list) {
    Structure& s = *structure;
    s.nodes.clear();
    s.maxNodeNumber = 0;
    for (const NodeSpec& n : list) s.maxNodeNumber = std::max(s.maxNodeNumber, n.number);
    // nodeMap is indexed by node number minus 1 and holds positions from 1, with 0 for a number
    // not in use. Nodes 2, 3 and 5 give {0, 1, 2, 0, 3}.
    s.nodeMap.assign(static_cast<std::size_t>(s.maxNodeNumber), 0);
    for (auto& column : s.run().equationTable) column.assign(list.size(), 0);
    s.results().nodeFlags.assign(list.size(), 'N');
    s.run().equationCount = 0;
    for (const NodeSpec& n : list) {
        ninfo node;
        node.activity = 1;
        node.number = n.number;
        node.x = n.x;
        node.y = n.y;
        node.z = n.z;
        std::copy(std::begin(n.code), std::end(n.code), std::begin(node.code));
        s.nodes.push_back(node);
        const std::size_t p = s.nodes.size();
        s.nodeMap[static_cast<std::size_t>(n.number - 1)] = static_cast<int>(p);
        for (int d = 0; d < 6; ++d) {
            int& eq = s.run().equationTable[static_cast<std::size_t>(d)][p - 1];
            // A free freedom takes the next equation number, a fixed one keeps 0, and a slaved one
            // stores its master's node number negated. With node 2 all free and then node 3 with
            // code {2, 0, 0, 0, 0, 0}, node 2 gets 1 to 6 and node 3 gets -2, 7, 8, 9, 10, 11.
            if (n.code[d] == 0) eq = ++s.run().equationCount;
            if (n.code[d] == 1) s.results().nodeFlags[p - 1] = 'Y';
            if (n.code[d] >= 2) eq = -n.code[d];
        }
    }
    s.nodes.setCount(static_cast<int>(s.nodes.size()));
}

void LoadsFixture::setElements(const std::vector<ElementSpec>& list, int loadCases) {
    Structure& s = *structure;
    s.results().loadCaseCount = loadCases;
    s.elements.clear();
    s.elementGroups.clear();
    int highest = 0;
    for (const ElementSpec& e : list) highest = std::max(highest, e.number);
    s.elementMap.assign(static_cast<std::size_t>(highest), 0);
    s.elementMapCount = highest;
    s.elementCount = highest;
    {
        BFile nt1(project.get(), "NT1", 8);
        ASSERT_TRUE(nt1.isOkHandle());
    }
    BFile nt2(project.get(), "NT2", 8);
    ASSERT_TRUE(nt2.isOkHandle());
    ASSERT_EQ(nt2.sqseek(1), 1);
    for (const ElementSpec& spec : list) {
        elinfo e;
        e.activity = 1;
        e.number = spec.number;
        e.group = spec.group;
        e.mat = 1;
        e.prop = 1;
        e.node1 = spec.node1;
        e.node2 = spec.node2;
        // The absolute value lets an end number carry a sign without changing the geometry. Both
        // nodes must be in the list of setNodes: an unknown number maps to position 0 and would
        // index before the first node.
        const ninfo& a = s.nodes[static_cast<std::size_t>(
            s.nodeMap[static_cast<std::size_t>(std::abs(spec.node1) - 1)] - 1)];
        const ninfo& b = s.nodes[static_cast<std::size_t>(
            s.nodeMap[static_cast<std::size_t>(std::abs(spec.node2) - 1)] - 1)];
        e.proj_x = b.x - a.x;
        e.proj_y = b.y - a.y;
        e.proj_z = b.z - a.z;
        e.length = std::sqrt(e.proj_x * e.proj_x + e.proj_y * e.proj_y + e.proj_z * e.proj_z);
        e.length_xz = std::hypot(e.proj_z, e.proj_x);
        kel::rot3d(e.proj_x, e.proj_y, e.proj_z, e.length, e.length_xz, 0.0, &e.rot[0][0]);
        e.nt1_record = 1;
        // The position is taken before the first write, so it marks the start of this record: one
        // count, 12 rows of loadCases values, then the 9 axis values.
        e.nt2_record = static_cast<int>(nt2.sqtable());
        const double n = 12.0;
        ASSERT_EQ(nt2.sqwrite(&n, 1), 1);
        const std::vector<double> zeros(static_cast<std::size_t>(12 * loadCases), 0.0);
        ASSERT_EQ(nt2.sqwrite(zeros.data(), zeros.size()), 1);
        ASSERT_EQ(nt2.sqwrite(&e.rot[0][0], 9), 1);
        s.elements.push_back(e);
        s.elementGroups.push_back(static_cast<char>(spec.group));
        s.elementMap[static_cast<std::size_t>(spec.number - 1)] = static_cast<int>(s.elements.size());
    }
}

std::vector<std::vector<double>> LoadsFixture::loadValues(int element) {
    Structure& s = *structure;
    const elinfo& e =
        s.elements[static_cast<std::size_t>(s.elementMap[static_cast<std::size_t>(element - 1)] - 1)];
    long count = 0;
    BFile nt2(project.get(), "NT2", &count);
    EXPECT_TRUE(nt2.isOkHandle());
    std::vector<std::vector<double>> values(
        12, std::vector<double>(static_cast<std::size_t>(s.results().loadCaseCount), 0.0));
    double n = 0;
    // The reads follow the order in which setElements wrote the record; a mismatch in the leading
    // 12 shows that the seek landed elsewhere.
    EXPECT_EQ(nt2.sqseek(static_cast<unsigned long>(e.nt2_record)), 1);
    EXPECT_EQ(nt2.sqread(&n, 1), 1);
    EXPECT_EQ(n, 12.0);
    for (auto& row : values) EXPECT_EQ(nt2.sqread(row.data(), row.size()), 1);
    return values;
}

std::string LoadsFixture::listing() {
    // Text still in the stream's buffer would be missing from the file without this flush.
    structure->run().spool.flush();
    return readFile(structure->run().spoolPath);
}

std::string LoadsFixture::shownErrors() const {
    std::string all;
    for (const auto& shown : dialogs.shown())
        for (const auto& [id, text] : shown.texts) all += text + "\n";
    return all;
}

} // namespace loads_test
