/*
 * Puts a started project, the screen strings and a small model in place for the driver tests. The
 * strings of both screen files share one table, TKSTDSCN starting at entry 800. setNodes replaces
 * the whole earlier model, so a test can call it once per case.
 */
#include "driver_fixture.h"

#include "core/units.h"
#include "platform/os.h"
#include "project/file_system.h"
#include "solver/analysis_run.h"
#include "solver/results_state.h"

namespace driver_test {

using testing_support::readFile;
using testing_support::writeFile;

void DriverFixture::SetUp() {
    startProject("Test frame");
}

std::string DriverFixture::shownErrors() const {
    std::string all;
    for (const auto& shown : dialogs.shown())
        for (const auto& [id, text] : shown.texts) all += text + "\n";
    return all;
}

void DriverFixture::loadScreens() {
    ASSERT_EQ(structure->Getscn("TKRUNSCN", structure->results().screenStrings, 800), 1);
    ASSERT_EQ(structure->Getscn("TKSTDSCN", structure->results().screenStrings + 800, 331), 1);
}

void DriverFixture::setNodes(const std::vector<NodeSpec>& list) {
    Structure& s = *structure;
    s.nodes.clear();
    s.maxNodeNumber = 0;
    for (const NodeSpec& n : list) s.maxNodeNumber = std::max(s.maxNodeNumber, n.number);
    // Indexed by node number less one, holding the position from 1; 0 marks a number without a
    // node. Node 30 given first puts 1 at index 29.
    s.nodeMap.assign(static_cast<std::size_t>(s.maxNodeNumber), 0);
    for (const NodeSpec& n : list) {
        ninfo node;
        node.activity = 1;
        node.number = n.number;
        node.x = n.x;
        node.y = n.y;
        node.z = n.z;
        std::copy(std::begin(n.code), std::end(n.code), std::begin(node.code));
        s.nodes.push_back(node);
        s.nodeMap[static_cast<std::size_t>(n.number - 1)] = static_cast<int>(s.nodes.size());
    }
    // The count is set first, as the columns below are sized from it.
    s.nodes.setCount(static_cast<int>(s.nodes.size()));
    for (auto& column : s.run().equationTable) column.assign(static_cast<std::size_t>(s.nodes.count()), 0);
}

} // namespace driver_test
