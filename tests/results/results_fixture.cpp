#include "results_fixture.h"

#include "core/units.h"
#include "platform/os.h"
#include "project/bfile.h"
#include "project/file_system.h"
#include "solver/analysis_run.h"
#include "solver/results_state.h"

#include <algorithm>

namespace results_test {

using testing_support::readFile;
using testing_support::writeFile;

void ResultsFixture::SetUp() {
    startProject("Two-span beam");
}

std::string ResultsFixture::shownErrors() const {
    std::string all;
    for (const auto& shown : dialogs.shown())
        for (const auto& [id, text] : shown.texts) all += text + "\n";
    for (const std::string& text : boxes.texts()) all += text + "\n";
    return all;
}

void ResultsFixture::loadScreens() {
    ASSERT_EQ(structure->Getscn("TKRUNSCN", structure->results().screenStrings, 800), 1);
    ASSERT_EQ(structure->Getscn("TKSTDSCN", structure->results().screenStrings + 800, 331), 1);
}

void ResultsFixture::setNodes(const std::vector<NodeSpec>& list) {
    Structure& s = *structure;
    int highest = 0;
    for (const NodeSpec& n : list) highest = std::max(highest, n.number);
    s.maxNodeNumber = highest;
    s.nodes.setCount(static_cast<int>(list.size()));
    s.nodeMap.assign(static_cast<std::size_t>(highest), 0);
    s.results().nodeFlags.clear();
    s.nodes.clear();
    for (std::size_t i = 0; i < list.size(); ++i) {
        s.nodeMap[static_cast<std::size_t>(list[i].number - 1)] = static_cast<int>(i + 1);
        s.results().nodeFlags.push_back(list[i].flags);
        ninfo node;
        node.activity = 1;
        node.number = list[i].number;
        s.nodes.push_back(node);
    }
}

void ResultsFixture::setModelNodes(const std::vector<ModelNode>& list) {
    Structure& s = *structure;
    s.nodes.clear();
    s.results().nodeFlags.clear();
    s.maxNodeNumber = 0;
    for (const ModelNode& n : list) s.maxNodeNumber = std::max(s.maxNodeNumber, n.number);
    s.nodeMap.assign(static_cast<std::size_t>(s.maxNodeNumber), 0);
    for (const ModelNode& n : list) {
        ninfo node;
        node.activity = 1;
        node.number = n.number;
        node.x = n.x;
        node.y = n.y;
        node.z = n.z;
        std::copy(n.code.begin(), n.code.end(), std::begin(node.code));
        s.nodes.push_back(node);
        s.nodeMap[static_cast<std::size_t>(n.number - 1)] = static_cast<int>(s.nodes.size());
    }
    s.nodes.setCount(static_cast<int>(s.nodes.size()));
    for (auto& column : s.run().equationTable) column.assign(static_cast<std::size_t>(s.nodes.count()), 0);
}

int ResultsFixture::analyse() {
    Structure& s = *structure;
    if (s.feopts() != 1) return -1;
    if (s.mksegs() != 1) return -1;
    if (s.fp_open("") != 1) return -1;
    s.SetSolutionErrorCount(0);
    const int result = s.aamain();
    s.fp_close();
    return result;
}

void ResultsFixture::writeNodeFile(
    const std::string& name, int columns,
    const std::vector<std::pair<int, std::vector<std::vector<double>>>>& records) {
    BFile file(project.get(), name, static_cast<unsigned long>(48 * columns));
    ASSERT_TRUE(file.isOkHandle());
    for (const auto& [number, rows] : records) {
        ASSERT_EQ(rows.size(), 6u);
        std::vector<double*> pointers;
        std::vector<std::vector<double>> copy = rows;
        for (auto& r : copy) pointers.push_back(r.data());
        ASSERT_NE(file.matwrite(pointers.data(), 6, columns, static_cast<unsigned long>(number)), -1);
    }
}

void ResultsFixture::writeCombinations(const std::vector<std::vector<double>>& rows) {
    const int width = static_cast<int>(rows.front().size());
    BFile file(project.get(), "COMBS", static_cast<unsigned long>(8 * width));
    ASSERT_TRUE(file.isOkHandle());
    for (std::size_t i = 0; i < rows.size(); ++i) {
        std::vector<double> row = rows[i];
        double* p = row.data();
        ASSERT_NE(file.matwrite(&p, 1, width, static_cast<unsigned long>(i + 1)), -1);
    }
}

} // namespace results_test
