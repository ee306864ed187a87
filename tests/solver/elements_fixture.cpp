/*
 * Builds a small frame model in memory, carries it through the analysis stages and reads
 * displacements back. The add functions keep each list in step with its count or
 * number-to-position map. solveWithNodalLoads() writes the loads to a file, assembles and solves,
 * leaving the displacements in the vector that held the loads, where displacement() looks them up.
 * SetUp() points the working directory, HOME and the project at temporary folders before it makes
 * the structure.
 */
#include "elements_fixture.h"

#include "core/units.h"
#include "platform/os.h"
#include "platform/project_dialogs.h"
#include "project/bfile.h"
#include "project/file_system.h"
#include "solver/analysis_run.h"

#include <cstdlib>

namespace elements_test {

// The maxima go to zero along with the lists because addNode() and addElement() size their maps
// from them.
void FrameStructure::clearModel() {
    nodes.clear();
    elements.clear();
    materials.clear();
    properties.clear();
    nodeMap.clear();
    elementMap.clear();
    elementGroups.clear();
    nodes.setCount(0);
    maxNodeNumber = 0;
    elementCount = 0;
    elementMapCount = 0;
    materials.setCount(0);
    properties.setCount(0);
}

// nodeMap[number - 1] holds the 1-based position in nodes, and 0 means that no node has that
// number: adding 1, 2 and 4 gives {1, 2, 0, 3}. Numbers start at 1 and may come in any order.
void FrameStructure::addNode(int number, double x, double y, double z, std::initializer_list<int> codes) {
    ninfo n;
    n.activity = 1;
    n.number = number;
    n.x = x;
    n.y = y;
    n.z = z;
    int d = 0;
    for (int c : codes) n.code[d++] = c;
    nodes.push_back(n);
    nodes.setCount(static_cast<int>(nodes.size()));
    if (number > maxNodeNumber) maxNodeNumber = number;
    nodeMap.resize(static_cast<std::size_t>(maxNodeNumber), 0);
    nodeMap[static_cast<std::size_t>(number - 1)] = nodes.count();
}

// elementCount is the highest element number, not how many there are, so a gap in the numbering
// leaves a 0 in elementMap. Use the returned reference before adding another element, because
// growing the list may move its entries.
elinfo& FrameStructure::addElement(int number, int node1, int node2, int group) {
    elinfo e;
    e.activity = 1;
    e.number = number;
    e.group = group;
    e.mat = 1;
    e.prop = 1;
    e.node1 = node1;
    e.node2 = node2;
    elements.push_back(e);
    const int slot = static_cast<int>(elements.size());
    if (number > elementCount) elementCount = number;
    elementMapCount = elementCount;
    elementMap.resize(static_cast<std::size_t>(elementCount), 0);
    elementMap[static_cast<std::size_t>(number - 1)] = slot;
    elementGroups.resize(elements.size(), 0);
    elementGroups[static_cast<std::size_t>(slot - 1)] = static_cast<char>(group);
    return elements.back();
}

void FrameStructure::addMaterial(double E, double nu) {
    gp_mat m;
    m.activity = 1;
    m.number = static_cast<int>(materials.size()) + 1;
    m.emod[0] = m.emod[1] = m.emod[2] = E;
    m.poiss[0] = m.poiss[1] = nu;
    materials.push_back(m);
    materials.setCount(static_cast<int>(materials.size()));
}

gp_prop& FrameStructure::addSection(double area, double ix, double iy, double iz, int group) {
    gp_prop p;
    p.activity = 1;
    p.number = static_cast<int>(properties.size()) + 1;
    p.group = group;
    p.value[0] = area;
    p.value[1] = ix;
    p.value[2] = iy;
    p.value[3] = iz;
    properties.push_back(p);
    properties.setCount(static_cast<int>(properties.size()));
    return properties.back();
}

int FrameStructure::solveWithNodalLoads(const std::vector<std::array<double, 7>>& loads) {
    if (reband() < 0 || inputj() < 0 || Getcase() < 0) return -1;
    if (fegroup() < 0 || eltype() < 0) return -1;
    run().loadVectors.assign(static_cast<std::size_t>(run().equationCount), 0.0);
    for (auto& total : run().loadTotals) total.assign(1, 0.0);
    {
        // The nodal load file of the run: six rows of one load column per position.
        BFile fevec(PProject(), "FEVEC", 48);
        // Records follow node positions, which reband() may have changed, so each load is matched
        // through nodeMap. Rows naming the same node add up, and an unloaded node still gets a
        // record of zeros.
        for (int p = 1; p <= nodes.count(); ++p) {
            double values[6] = {};
            for (const auto& l : loads)
                if (nodeMap[static_cast<std::size_t>(static_cast<int>(l[0]) - 1)] == p)
                    for (int d = 0; d < 6; ++d) values[d] += l[static_cast<std::size_t>(d + 1)];
            double* rows[6];
            for (int d = 0; d < 6; ++d) rows[d] = &values[d];
            if (fevec.matwrite(rows, 6, 1, static_cast<unsigned long>(p)) < 0) return -1;
        }
    }
    // fevec is destroyed at the end of the block above, before vec() runs.
    if (vec() < 0) return -1;
    double factor = 1.0;
    if (addstf(&factor) < 0) return -1;
    // colsol() factorises the stiffness in place, so it has to come before reduct() and back(),
    // which turn loadVectors from loads into displacements.
    if (colsol(run().stiffness.data(), run().diagonalAddresses.data(), run().equationCount,
               run().equationCount) < 0)
        return -1;
    reduct(run().stiffness.data(), run().loadVectors.data(), run().diagonalAddresses.data(),
           run().equationCount, 1);
    back(run().stiffness.data(), run().loadVectors.data(), run().diagonalAddresses.data(),
         run().equationCount, run().equationCount, 1);
    return 1;
}

// Goes from node number to position to equation number. Equations count from 1, and a freedom
// without one, such as a fixed one, reads as 0.0.
double FrameStructure::displacement(int node, int d) const {
    const int p = nodeMap[static_cast<std::size_t>(node - 1)];
    const int e = run().equationTable[static_cast<std::size_t>(d)][static_cast<std::size_t>(p - 1)];
    return e > 0 ? run().loadVectors[static_cast<std::size_t>(e - 1)] : 0.0;
}

void ElementStages::SetUp() {
    for (const char* name : {"TKRUNSCN.eng", "TKSTDSCN.eng"})
        testing_support::writeFile(program.file(name),
                                   testing_support::readFile(std::string(KELDRIN_PROGRAM_DIR) + "/" + name));
    savedCwd = platform::workingDirectory();
    ASSERT_TRUE(platform::setWorkingDirectory(program.path()));
    if (const char* h = std::getenv("HOME")) savedHome = h;
    setenv("HOME", home.path().c_str(), 1);
    dialogs.fill = [this](platform::Dialog& d) {
        if (auto* wizard = dynamic_cast<platform::CDStrWiz*>(&d)) wizard->path = data.path();
    };
    Units fresh(US);
    project = std::make_unique<Project>();
    SetProject(project.get());
    project->InitializeProject();
    ASSERT_TRUE(project->PFileSystem() != nullptr);
    project->PFileSystem()->SetProjectInfo("", data.path() + "/", "", 0);
    s = std::make_unique<FrameStructure>(project.get());
    s->clearModel();
    s->outputOptions.echo = "Y";
    ASSERT_EQ(s->feopts(), 1);
    ASSERT_EQ(s->fp_open(""), 1);
}

// s is null when SetUp() stopped early. The structure goes before the project it was built on, and
// SetProject() drops its pointer before the object behind it is destroyed.
void ElementStages::TearDown() {
    if (s) s->fp_close();
    s.reset();
    SetProject(nullptr);
    project.reset();
    platform::setWorkingDirectory(savedCwd);
    if (!savedHome.empty()) setenv("HOME", savedHome.c_str(), 1);
}

std::string ElementStages::errorLog() const {
    return testing_support::readFile(data.file("telkan.err"));
}

} // namespace elements_test
