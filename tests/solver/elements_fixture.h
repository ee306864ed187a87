#pragma once
// A started project with the program's screen-string files, its structure
// folder in a temporary folder, and a frame structure that tests build node
// by node. The stages run one by one as the analysis driver would run them.

#include "model/model_only.h"
#include "model/structure.h"
#include "project/project.h"

#include "support/scripted_dialogs.h"
#include "support/scripted_message_box.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace elements_test {

class FrameStructure : public ModelOnly {
public:
    explicit FrameStructure(Project* p) : ModelOnly(p) {}

    // Empties the model arrays that the structure starts with.
    void clearModel();
    // Model building. Codes per freedom: 0 free, 1 fixed, >1 master node.
    void addNode(int number, double x, double y, double z, std::initializer_list<int> codes = {});
    // An element of group 1 between two node numbers, material 1, property 1.
    elinfo& addElement(int number, int node1, int node2, int group = 1);
    void addMaterial(double E, double nu = 0.3);
    // Section of group 1: area, ix, iy, iz (shear factors and the rest 0).
    gp_prop& addSection(double area, double ix, double iy, double iz, int group = 1);

    // Runs stages 1 to 4 and the assembly with nodal loads (one load case),
    // then factorises and solves; 1 or -1 at the first failing stage.
    int solveWithNodalLoads(const std::vector<std::array<double, 7>>& loads);
    // Displacement of freedom d of a node after solveWithNodalLoads.
    double displacement(int node, int d) const;
};

class ElementStages : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    std::string errorLog() const;

    testing_support::TempFolder program;
    testing_support::TempFolder home;
    testing_support::TempFolder data;
    testing_support::ScriptedDialogs dialogs;
    testing_support::ScriptedMessageBox boxes;
    std::unique_ptr<Project> project;
    std::unique_ptr<FrameStructure> s;

private:
    std::string savedCwd;
    std::string savedHome;
};

} // namespace elements_test
