#include "elements_fixture.h"
#include "solver/analysis_run.h"

#include <gtest/gtest.h>

#include <cmath>

namespace elements_test {
namespace {

constexpr double E = 29000.0, A = 2.0, P = 10.0;

// A symmetric two-bar truss: supports at (-a, h) and (a, h), the loaded joint
// at the origin. Each bar carries P Lb / 2h, the joint drops P Lb^3 / (2 E A h^2).
TEST_F(ElementStages, TwoBarTrussAgainstStatics) {
    const double a = 90.0, h = 120.0, Lb = std::hypot(a, h);
    for (int group : {3, 4}) {
        SCOPED_TRACE(group);
        s->clearModel();
        s->addNode(1, -a, h, 0, {1, 1, 1, 1, 1, 1});
        s->addNode(2, 0, 0, 0, {0, 0, 1, 1, 1, 1});
        s->addNode(3, a, h, 0, {1, 1, 1, 1, 1, 1});
        s->addMaterial(E);
        s->addSection(A, 0, 0, 0, group);
        s->addElement(1, 1, 2, group);
        s->addElement(2, 2, 3, group);
        ASSERT_EQ(s->solveWithNodalLoads({{2, 0, -P, 0, 0, 0, 0}}), 1);
        EXPECT_NEAR(s->displacement(2, 1), -P * Lb * Lb * Lb / (2.0 * E * A * h * h), 1e-12);
        EXPECT_NEAR(s->displacement(2, 0), 0.0, 1e-12);
        EXPECT_EQ(s->run().errorCount, 0);
        // The linear pass measures hooks and gaps over their effective length.
        EXPECT_DOUBLE_EQ(s->elements[0].length, Lb);
    }
}

// A hook in the linear pass is stiff over its effective length L + gap.
TEST_F(ElementStages, HookIsStiffInTheLinearPassOverItsEffectiveLength) {
    const double L = 100.0, gap = 0.5;
    s->addNode(1, 0, 0, 0, {1, 1, 1, 1, 1, 1});
    s->addNode(2, L, 0, 0, {0, 1, 1, 1, 1, 1});
    s->addMaterial(E);
    s->addSection(A, 0, 0, 0, 5);
    s->addElement(1, 1, 2, 5).gap = gap;
    ASSERT_EQ(s->solveWithNodalLoads({{2, P, 0, 0, 0, 0, 0}}), 1);
    EXPECT_NEAR(s->displacement(2, 0), P * (L + gap) / (E * A), 1e-12);
    EXPECT_DOUBLE_EQ(s->elements[0].length, L + gap);
}

// A fuse stores its elongation limits from its capacities in the linear pass.
TEST_F(ElementStages, FuseLimitsAreStoredInTheLinearPass) {
    const double L = 58.0;
    s->addNode(1, 0, 0, 0, {1, 1, 1, 1, 1, 1});
    s->addNode(2, 0, L, 0, {1, 0, 1, 1, 1, 1});
    s->addMaterial(E);
    gp_prop& fuse = s->addSection(A, 0, 0, 0, 8);
    fuse.value[1] = 8000.0; // compression capacity
    fuse.value[2] = 2.0;
    fuse.value[3] = 5000.0; // tension capacity
    fuse.value[4] = 3.0;
    s->addElement(1, 1, 2, 8);
    ASSERT_EQ(s->solveWithNodalLoads({{2, 0, P, 0, 0, 0, 0}}), 1);
    const double k0 = A * E / L;
    const double* limits = s->elements[0].fuse_limits;
    EXPECT_DOUBLE_EQ(limits[0], 5000.0 / k0);
    EXPECT_DOUBLE_EQ(limits[1], 3.0 * 5000.0 / k0);
    EXPECT_DOUBLE_EQ(limits[2], 8000.0 / k0);
    EXPECT_DOUBLE_EQ(limits[3], 2.0 * 8000.0 / k0);
    EXPECT_NEAR(s->displacement(2, 1), P / k0, 1e-12);
}

} // namespace
} // namespace elements_test
