#pragma once
// A started Project with a structure folder and the program's screen strings,
// and a structure whose model arrays and run state the load and result tests
// fill as the earlier stages of an analysis would.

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

namespace loads_test {

using LoadsStructure = ModelOnly;

struct NodeSpec {
    int number;
    double x, y, z;
    int code[6];
};

// An element between two nodes; its chord, length and axes are filled in.
struct ElementSpec {
    int number;
    int group;
    int node1, node2;
};

class LoadsFixture : public testing_support::AnalysisFixture {
protected:
    void SetUp() override;
    void TearDown() override;

    // Nodes at positions 1..n in the given order, with node map, flags ('Y'
    // for a node with a fixed freedom) and equation numbers in order of the
    // free freedoms.
    void setNodes(const std::vector<NodeSpec>& list);
    // Elements in record order with material 1 and property 1; their
    // geometry records (12 freedoms, zero loads, their axes) are written to
    // NT2 and an empty NT1 is made, as the element stage leaves them.
    void setElements(const std::vector<ElementSpec>& list, int loadCases);
    // The load values of an element's geometry record: [freedom][case].
    std::vector<std::vector<double>> loadValues(int element);
    std::string listing();
    std::string shownErrors() const;
};

} // namespace loads_test
