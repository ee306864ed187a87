#pragma once
// Second-order analyses run whole through the driver on small models built
// in memory, with readers of the second-order files they leave.

#include "driver_fixture.h"

#include "platform/os.h"
#include "project/file_system.h"
#include "project/project.h"
#include "solver/analysis_run.h"
#include "solver/results_state.h"
#include "support/temp_folder.h"

#include <array>
#include <string>
#include <vector>

namespace driver_test {

class PDeltaFixture : public DriverFixture {
public:
    static constexpr double E = 1.6e6; // psi
    static constexpr double I = 100.0; // in^4
    static constexpr double A = 50.0;  // in^2

protected:
    void SetUp() override {
        DriverFixture::SetUp();
        initModel();
    }
    // A fresh structure in the same folder, for a further run in one test.
    void restart() {
        structure->exitses();
        structure = std::make_unique<SolverStructure>(project.get());
        structure->SetDescription("Test frame");
        initModel();
    }
    // The beam material and section, and second-order options that
    // iterate to a tight tolerance without added stiffness.
    void initModel() {
        Structure& s = *structure;
        // The model arrays start with one default record; the tests fill them.
        s.elements.clear();
        s.elementMap.clear();
        s.nodalLoads.clear();
        s.combinations.clear();
        s.thermalLoads.clear();
        s.elementLoads.clear();
        gp_mat mat;
        mat.activity = 1;
        mat.number = 1;
        mat.emod[0] = mat.emod[1] = mat.emod[2] = E;
        mat.poiss[0] = mat.poiss[1] = 0.3;
        s.materials = {mat};
        s.materials.setCount(1);
        gp_prop prop;
        prop.activity = 1;
        prop.number = 1;
        prop.group = 1;
        prop.value[0] = A;
        prop.value[1] = I;
        prop.value[2] = I;
        prop.value[3] = 80.0; // torsion constant
        s.properties = {prop};
        s.properties.setCount(1);
        options& o = s.outputOptions;
        o.echo = "N";
        o.anatype = 2;
        o.pdelta_only = "N";
        o.axial_effect = "Y";
        o.tol = 1e-6;
        o.cycle = 100;
        o.power = 0.0;
        o.min_stif = 0.0;
    }

    int addProperty(int group, std::initializer_list<double> values) {
        Structure& s = *structure;
        gp_prop prop;
        prop.activity = 1;
        prop.number = s.properties.count() + 1;
        prop.group = group;
        int i = 0;
        for (double v : values) prop.value[i++] = v;
        s.properties.push_back(prop);
        s.properties.setCount(static_cast<int>(s.properties.size()));
        return prop.number;
    }
    int addMaterial(double e, double thermal = 0.0) {
        Structure& s = *structure;
        gp_mat mat;
        mat.activity = 1;
        mat.number = s.materials.count() + 1;
        mat.emod[0] = mat.emod[1] = mat.emod[2] = e;
        mat.poiss[0] = mat.poiss[1] = 0.3;
        mat.thermal = thermal;
        s.materials.push_back(mat);
        s.materials.setCount(static_cast<int>(s.materials.size()));
        return mat.number;
    }
    void addElement(int node1, int node2, int group = 1, int mat = 1, int prop = 1) {
        Structure& s = *structure;
        elinfo e;
        e.activity = 1;
        e.number = static_cast<int>(s.elements.size()) + 1;
        e.group = group;
        e.mat = mat;
        e.prop = prop;
        e.node1 = node1;
        e.node2 = node2;
        s.elements.push_back(e);
        s.elementMap.push_back(e.number);
        s.elementMapCount = static_cast<int>(s.elements.size());
        s.elementCount = static_cast<int>(s.elements.size());
        s.nextElementSlot = s.elementMapCount;
    }
    void nodalLoad(const std::string& nodes, double px, double py, const std::string& cases = "1") {
        Structure& s = *structure;
        nd_loads load;
        load.activity = 1;
        load.number = s.nodalLoads.count() + 1;
        load.caselist = cases;
        load.node_list = nodes;
        load.px = px;
        load.py = py;
        s.nodalLoads.push_back(load);
        s.nodalLoads.setCount(static_cast<int>(s.nodalLoads.size()));
    }
    void combination(int number, const std::string& factors) {
        Structure& s = *structure;
        st_combs c;
        c.activity = 1;
        c.number = number;
        c.factors = factors;
        s.combinations.push_back(c);
        s.combinations.setCount(static_cast<int>(s.combinations.size()));
    }
    // A vertical cantilever of `count` equal beams along Y, fixed at node 1,
    // free in its XY plane.
    void column(double L, int count) {
        std::vector<NodeSpec> list;
        for (int i = 0; i <= count; ++i) {
            NodeSpec n{i + 1, 0.0, L * i / count, 0.0, {0, 0, 1, 1, 1, 0}};
            if (i == 0)
                for (int& c : n.code) c = 1;
            list.push_back(n);
        }
        setNodes(list);
        for (int i = 1; i <= count; ++i) addElement(i, i + 1);
    }

    // Runs the solve as the solve loop does; the result of the stages.
    int solve() {
        Structure& s = *structure;
        if (s.feopts() != 1) return -1;
        if (s.mksegs() != 1) return -1;
        if (s.fp_open("") != 1) return -1;
        s.run().errorCount = 0;
        const int result = s.aamain();
        s.fp_close();
        return result;
    }
    std::string errors() const { return testing_support::readFile(folder() + "telkan.err"); }
    std::string listing() const { return testing_support::readFile(folder() + "telkan.txt"); }

    // Value of row `row` (0..5) of combination column j at node `node` of a
    // fixed file of 6 x C records (PDDIS, PDR).
    double nodeValue(const char* file, int node, int row, int j) const {
        FileSystem& files = *project->PFileSystem();
        long count = 0;
        const int slot = files.copen(file, &count);
        EXPECT_GE(slot, 0) << file;
        if (slot < 0) return 0.0;
        const int C = structure->results().combinationColumns;
        std::vector<double> values(static_cast<std::size_t>(6 * C));
        std::vector<double*> rows(6);
        for (int d = 0; d < 6; ++d) rows[static_cast<std::size_t>(d)] = values.data() + d * C;
        const int read =
            files.matread(slot, rows.data(), 6, static_cast<unsigned>(C), static_cast<unsigned long>(node));
        files.cclose(slot);
        EXPECT_GE(read, 0) << file << " record " << node;
        return values[static_cast<std::size_t>(row * C + j)];
    }
    // One double of a file of 8-byte records (PDFOR, PDDTOL).
    double recordValue(const char* file, unsigned long record) const {
        FileSystem& files = *project->PFileSystem();
        long count = 0;
        const int slot = files.copen(file, &count);
        EXPECT_GE(slot, 0) << file;
        if (slot < 0) return 0.0;
        double v = 0.0;
        const int read = files.cread(slot, &v, sizeof v, record);
        files.cclose(slot);
        EXPECT_GE(read, 0) << file << " record " << record;
        return v;
    }
    // Member end force `row` (0..11, member axes) of element `element` in
    // combination column j.
    double memberForce(int element, int row, int j) const {
        const Structure& s = *structure;
        const elinfo& e =
            s.elements[static_cast<std::size_t>(s.elementMap[static_cast<std::size_t>(element - 1)] - 1)];
        EXPECT_GT(e.pdelta_record, 0);
        const unsigned long P = static_cast<unsigned long>(e.pdelta_record);
        return recordValue("PDFOR",
                           P + 2 + static_cast<unsigned long>(row * s.results().combinationColumns + j));
    }
    bool exists(const char* name) const { return platform::fileExists(folder() + name + ".BIN"); }
};

} // namespace driver_test
