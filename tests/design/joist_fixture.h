#pragma once
// A simply supported floor joist carrying a uniform dead and live load, with
// its member results built along the span from its end forces (the forces a
// frame analysis gives a simply supported span) and enveloped as the
// structure's design step envelopes them, then handed to a timber option's
// Design with the shipped grade and section databases in a scratch program
// folder, and the test-only product grades as the user's grades.

#include "design/timber_option.h"
#include "platform/os.h"
#include "results/span_fixture.h"
#include "support/analysis_fixture.h"
#include "support/scripted_message_box.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace design_test {

// Bearing on 3.5 in wide supports (a 2x4 wall plate).
class JoistStructure : public results_test::SpanStructure {
public:
    JoistStructure(const results_test::Beam& b, std::vector<std::vector<double>> combination)
        : SpanStructure(b, 2, std::move(combination)) {}
    void GetSupportWidths(int, int spans, double** start, double** end) override {
        for (int k = 0; k < spans; ++k)
            for (int i = 0; i < 3; ++i) start[k][i] = end[k][i] = i == 2 ? bearing : 0.0;
    }
    double bearing = 3.5;
};

struct Joist {
    double L = 144.0;   // in, 12 ft
    double wD = 1.2;    // lb/in dead
    double wL = 4.8;    // lb/in floor live
    double spacing = 16; // in
};

class JoistDesign : public ::testing::Test {
protected:
    static constexpr int Stations = 21;

    void SetUp() override {
        Units reset(US);
        savedCwd = platform::workingDirectory();
        // The shipped grade and section databases, with the test-only product
        // grades (tests/support/product_data) as the user's grades.
        const std::filesystem::path data = std::filesystem::path(KELDRIN_TEST_DATA_DIR) / ".." / "data";
        for (const char* sub : {"dbase", "matl"})
            std::filesystem::copy(data / sub, std::filesystem::path(program.path()) / sub,
                                  std::filesystem::copy_options::recursive);
        testing_support::installTestProducts(program.path());
        ASSERT_TRUE(platform::setWorkingDirectory(program.path()));
    }
    void TearDown() override {
        option.reset();
        structure.reset();
        platform::setWorkingDirectory(savedCwd);
        Units reset(US);
    }

    // Builds the joist's structure and an option designing it with No. 2
    // Douglas Fir-Larch.
    void build(const Joist& j) {
        joist = j;
        results_test::Beam beam;
        beam.L = j.L;
        beam.E = 1.6e6;
        beam.I = 100.0; // the analysis section; the check rescales its deflections
        beam.A = 10.0;
        beam.shear = 0.0;
        // Load columns: dead alone, dead plus live.
        structure = std::make_unique<JoistStructure>(beam, std::vector<std::vector<double>>{{1.0, 0.0}, {1.0, 1.0}});
        JoistStructure& s = *structure;
        s.addUniformY(-j.wD, 0.0, j.L, "1");
        s.addUniformY(-j.wL, 0.0, j.L, "2");
        elinfo element;
        element.activity = 1;
        element.number = 1;
        element.mat = 1;
        element.prop = 1;
        s.elements = {element};
        s.elementMap = {1};
        gp_mat material;
        material.activity = 1;
        material.number = 1;
        material.emod[0] = material.emod[1] = material.emod[2] = beam.E;
        s.materials = {material};
        gp_prop property;
        property.activity = 1;
        property.number = 1;
        property.value[0] = beam.A;
        property.value[1] = property.value[2] = beam.I;
        s.properties = {property};
        st_combs dead, live;
        dead.activity = live.activity = 1;
        dead.number = 1;
        live.number = 2;
        dead.kinds[3] = 1; // Dead
        live.kinds[3] = 1;
        live.kinds[4] = 1; // Floor Live
        dead.factors = "1.0*1";
        live.factors = "1.0*1,1.0*2";
        s.combinations = {dead, live};
        s.combinations.setCount(2);
        s.deadOnlyCombination = 0;
        st_envls envelope;
        envelope.activity = 1;
        envelope.number = 1;
        envelope.comb_list = "1,2";
        envelope.curve_fit = "N";
        s.envelopes = {envelope};
        s.envelopes.setCount(1);

        option = std::make_unique<TimberOption>(s.PProject());
        option->SetStructure(&s);
        option->SetDescription("Floor joists");
        option->setTimberTypeName("Dimensional");
        option->setTimberClassName("Douglas Fir-Larch");
        option->setTimberGradeName("No. 2");
    }

    // The design step for the one member: span results, envelope, resampled
    // curves, member data, reactions, then the option's Design into `out`.
    void design(FILE* out) {
        JoistStructure& s = *structure;
        const double L = joist.L;
        option->SetMemberDesign(1, 1, 0.0, 1, 1, 1, 1, 0, joist.spacing);
        ASSERT_EQ(s.Get3spc(1, 2), 1);
        const double rd = joist.wD * L / 2, rt = (joist.wD + joist.wL) * L / 2;
        int code0 = 0, code1 = 0;
        auto ends = endForces.empty() ? results_test::bendingEnds({rd, rt}, {0.0, 0.0}, {rd, rt}, {0.0, 0.0})
                                      : endForces;
        // Axial compression per load column, carried whole over the span.
        if (!compression.empty()) {
            ends[2] = compression;
            for (std::size_t c = 0; c < compression.size(); ++c) ends[8][c] = -compression[c];
        }
        ASSERT_EQ(s.build(ends, &code0, &code1), 1);
        ASSERT_EQ(s.GetEnv(1), 1);
        ASSERT_EQ(s._bu_env(0, 2, nullptr, code0, code1), 1);
        curves.assign(12, std::vector<double>(Stations, 0.0));
        rows.clear();
        for (int row = 0; row < 12; ++row) {
            ASSERT_EQ(s.buildSpline(0, 0, row / 6, row % 6, Stations, L, L / (Stations - 1), curves[row].data()), 1);
            rows.push_back(curves[static_cast<std::size_t>(row)].data());
        }
        envelopeRows = rows.data();
        spanEnvelopes = &envelopeRows;
        values = &spanEnvelopes;
        option->SetMemberDetails(0, L, code0, code1, 360, 240);
        s._bu_env_reacts(1, 2, nullptr);
        option->Design(out, 1, Stations, values, 2, nullptr);
    }

    // The check of the named section alone; its record is
    // TimberOption::memberDesign.
    void checkSection(const char* section) {
        option->setDesignMode(MODE_CHECK);
        option->setSectionToCheck(section);
        FILE* out = std::tmpfile();
        ASSERT_NE(out, nullptr);
        design(out);
        std::fclose(out);
    }

    Joist joist;
    std::vector<double> compression; // lb per load column (dead, dead + live); empty: none
    // The span's end forces (12 rows of one value per load column, as
    // results_test::bendingEnds lays them out) for loads other than the
    // joist's uniform ones; empty: those of the uniform loads.
    std::vector<std::vector<double>> endForces;
    testing_support::ScriptedMessageBox boxes;
    std::unique_ptr<JoistStructure> structure;
    std::unique_ptr<TimberOption> option;
    std::vector<std::vector<double>> curves;
    std::vector<double*> rows;
    double** envelopeRows = nullptr;
    double*** spanEnvelopes = nullptr;
    double**** values = nullptr;
    std::string savedCwd;
    testing_support::TempFolder program;
};

} // namespace design_test
