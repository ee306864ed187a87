#pragma once
// A started Project with a structure folder and the program's screen-string
// files, and a structure whose analysis state the tests set as a solved run
// leaves it: nodes, load cases, combinations and the scratch record files.

#include "model/model_only.h"
#include "model/structure.h"
#include "support/analysis_fixture.h"

#include "support/scripted_dialogs.h"
#include "support/scripted_message_box.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

namespace results_test {

using ResultsStructure = ModelOnly;

// A node of the solved model: number and its flags ('Y' support, 'N' not;
// own axes adds 0x80).
struct NodeSpec {
    int number;
    unsigned char flags;
};

// A node of a model to analyse: number, coordinates (in) and the boundary
// code of each freedom (1 held, 0 free).
struct ModelNode {
    int number;
    double x, y, z;
    std::array<int, 6> code;
};

class ResultsFixture : public testing_support::AnalysisFixture {
protected:
    void SetUp() override;

    // Texts of the error windows and message boxes shown, one a line.
    std::string shownErrors() const;
    void loadScreens();
    // Nodes at positions 1..n in the given order.
    void setNodes(const std::vector<NodeSpec>& list);
    // Nodes of a model to analyse, in positions 1..n, as the model setup
    // leaves them for the analysis.
    void setModelNodes(const std::vector<ModelNode>& list);
    // Runs the whole analysis as the solve loop does: options, segments,
    // the listing, the stages and the results file. The stages' result.
    int analyse();
    // Writes a record file of 6 x columns doubles per record.
    void writeNodeFile(const std::string& name, int columns,
                       const std::vector<std::pair<int, std::vector<std::vector<double>>>>& records);
    // Writes COMBS: one row of load-case factors per combination number.
    void writeCombinations(const std::vector<std::vector<double>>& rows);
};

} // namespace results_test
