#pragma once
// A started Project with a structure folder, the program's screen-string
// files in its program folder, and a structure of the tests' own whose model
// arrays the tests fill as the model setup and the node renumbering would.

#include "model/model_only.h"
#include "model/structure.h"
#include "support/analysis_fixture.h"

#include "support/scripted_dialogs.h"
#include "support/scripted_message_box.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace driver_test {

using SolverStructure = ModelOnly;

// A node as the model block gives it: number, coordinates (in), boundary
// codes per freedom.
struct NodeSpec {
    int number;
    double x, y, z;
    int code[6];
};

class DriverFixture : public testing_support::AnalysisFixture {
protected:
    void SetUp() override;

    // Texts of every error window shown, joined by newlines.
    std::string shownErrors() const;
    // Loads the program's screen strings into the structure.
    void loadScreens();
    // Nodes in positions 1..n in the given order, with the node map and the
    // equation table sized as the renumbering leaves them.
    void setNodes(const std::vector<NodeSpec>& list);
};

} // namespace driver_test
