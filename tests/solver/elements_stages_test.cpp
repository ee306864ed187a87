#include "elements_fixture.h"

#include <gtest/gtest.h>

#include <cmath>

namespace elements_test {
namespace {

constexpr double E = 1.6e6, I = 100.0, L = 120.0, P = 1000.0;

TEST_F(ElementStages, CantileverTipDeflectionAndRotation) {
    s->addNode(1, 0, 0, 0, {1, 1, 1, 1, 1, 1});
    s->addNode(2, L, 0, 0);
    s->addMaterial(E);
    s->addSection(20.0, I, I, 50.0);
    s->addElement(1, 1, 2);
    ASSERT_EQ(s->solveWithNodalLoads({{2, 0, -P, 0, 0, 0, 0}}), 1);
    EXPECT_NEAR(s->displacement(2, 1), -3.6, 1e-9);
    EXPECT_NEAR(s->displacement(2, 5), -0.045, 1e-12);
    EXPECT_EQ(s->errorCount, 0);
}

} // namespace
} // namespace elements_test
