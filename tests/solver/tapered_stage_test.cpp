// The tapered beam's element stage in a second-order cycle: its axes follow
// the moved chord, and its stiffness takes no geometric part.

#include "elements_fixture.h"

#include "project/bfile.h"
#include "solver/analysis_run.h"
#include "solver/results_state.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <vector>

namespace elements_test {
namespace {

constexpr double E = 1.6e6, L = 120.0;

// The stiffness record (144 values) and the rotation of the geometry record
// of element 1, from the given geometry file.
struct Records {
    std::vector<double> K;
    std::array<double, 9> R{};
};

Records readRecords(Project* project, const elinfo& e, const char* geometryName, int loadColumns) {
    Records r;
    long count = 0;
    BFile nt1(project, "NT1", &count);
    std::vector<double> stiffness(1 + 12 + 144);
    EXPECT_EQ(nt1.sqseek(static_cast<unsigned long>(e.nt1_record)), 1);
    EXPECT_EQ(nt1.sqread(stiffness.data(), stiffness.size()), 1);
    r.K.assign(stiffness.begin() + 13, stiffness.end());
    BFile geometry(project, geometryName, &count);
    std::vector<double> record(static_cast<std::size_t>(1 + 12 * loadColumns + 9));
    EXPECT_EQ(geometry.sqseek(static_cast<unsigned long>(e.nt2_record)), 1);
    EXPECT_EQ(geometry.sqread(record.data(), record.size()), 1);
    std::copy(record.end() - 9, record.end(), r.R.begin());
    return r;
}

TEST_F(ElementStages, ATaperedBeamTurnsWithItsChordInACycleWithoutGeometricStiffness) {
    s->addNode(1, 0, 0, 0, {1, 1, 1, 1, 1, 1});
    s->addNode(2, L, 0, 0);
    s->addMaterial(E);
    gp_prop& p = s->addSection(20.0, 300.0, 120.0, 60.0, 2);
    p.value[5] = 1.0; // ix doubles ...
    p.value[9] = 1.0; // ... linearly along the member
    s->addElement(1, 1, 2, 2);
    s->outputOptions.axial_effect = "Y";
    ASSERT_EQ(s->reband(), 2);
    ASSERT_EQ(s->inputj(), 3);
    ASSERT_EQ(s->fegroup(), 1);
    ASSERT_EQ(s->eltype(), 5);
    const int cases = s->results().loadCaseCount;
    const Records linear = readRecords(project.get(), s->elements[0], "NT2", cases);

    // Cycle 1: end 2 has stretched the member by 0.5 and moved 2 up.
    s->run().pdeltaCycle = 1;
    s->run().pdeltaTranslations.assign(6, 0.0);
    s->run().pdeltaRotations.assign(6, 0.0);
    s->run().pdeltaTranslations[3] = 0.5;
    s->run().pdeltaTranslations[4] = 2.0;
    ASSERT_EQ(s->eltype(), 5) << errorLog();
    const Records cycle = readRecords(project.get(), s->elements[0], "NT0", 1);

    const double chord[3] = {L + 0.5, 2.0, 0.0};
    const double length = std::hypot(chord[0], chord[1]);
    for (int k = 0; k < 3; ++k)
        EXPECT_NEAR(cycle.R[static_cast<std::size_t>(6 + k)], chord[k] / length, 1e-12)
            << "local z along the chord";
    for (int a = 0; a < 3; ++a)
        for (int b = 0; b < 3; ++b) {
            double dot = 0.0;
            for (int k = 0; k < 3; ++k)
                dot += cycle.R[static_cast<std::size_t>(3 * a + k)] *
                       cycle.R[static_cast<std::size_t>(3 * b + k)];
            EXPECT_NEAR(dot, a == b ? 1.0 : 0.0, 1e-12) << "axes stay orthonormal";
        }
    EXPECT_NEAR(s->elements[0].rot[2][0], 1.0, 1e-15) << "the element keeps its own axes";
    EXPECT_NEAR(linear.R[6], 1.0, 1e-15);
    for (std::size_t i = 0; i < 144; ++i) EXPECT_EQ(cycle.K[i], linear.K[i]) << "term " << i;
    EXPECT_GT(linear.K[1 * 12 + 1], 0.0);
}

} // namespace
} // namespace elements_test
