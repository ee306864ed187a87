// Second-order cantilever columns against the exact solution of a column
// with an axial load P and a lateral load H at its free end:
//   tip deflection  H / (P k) (tan kL - kL),  k = sqrt(P / EI)
//   base moment     H L + P delta (equilibrium on the deformed shape).

#include "pdelta_fixture.h"

#include <cmath>

namespace driver_test {
namespace {

using PDeltaCantilever = PDeltaFixture;

constexpr double L = 120.0;
constexpr double H = 100.0;
constexpr double E = PDeltaFixture::E;
constexpr double I = PDeltaFixture::I;

double exactTip(double P) {
    const double k = std::sqrt(P / (E * I));
    return H / (P * k) * (std::tan(k * L) - k * L);
}

TEST_F(PDeltaCantilever, TipDeflectionConvergesToTheExactAmplification) {
    // kL 1.3 puts P at 0.68 of the buckling load, amplifying the sway 2.7 times.
    for (double kL : {0.5, 1.0, 1.3}) {
        SCOPED_TRACE(kL);
        const double P = kL * kL * E * I / (L * L);
        const double exact = exactTip(P);
        double previousError = 1.0;
        for (int count : {1, 2, 4, 10}) {
            SCOPED_TRACE(count);
            restart();
            column(L, count);
            // Tight enough that the iteration error stays far below 1 %.
            structure->outputOptions.tol = 1e-4;
            nodalLoad(std::to_string(count + 1), H, -P);
            ASSERT_EQ(solve(), 1) << errors();
            const double tip = nodeValue("PDDIS", count + 1, 0, 0);
            const double sway = nodeValue("PDDIS", count + 1, 1, 0);
            const double error = std::fabs(tip - exact) / exact;
            // A single element bends in a cubic, not in the sine of the exact
            // shape: close to buckling it falls short by 1.1 % (0.2 % at kL 1);
            // two elements are within 0.12 % everywhere here.
            const double bound = count == 1 && kL > 1.0 ? 0.012 : 0.01;
            EXPECT_LT(error, bound) << "tip " << tip << " exact " << exact;
            EXPECT_LE(error, previousError + 1e-4) << "refining the column moves away from the exact value";
            previousError = error;
            // The support takes the overturning moment of the deformed
            // column; the reaction record holds the opposite of the support force.
            const double moment = -nodeValue("PDR", 1, 5, 0);
            EXPECT_NEAR(std::fabs(moment), H * (L + sway) + P * tip, 1e-3 * H * L);
            // The base end of the first member carries the same moment.
            EXPECT_NEAR(std::fabs(memberForce(1, 4, 0)) + std::fabs(memberForce(1, 3, 0)), std::fabs(moment),
                        1e-3 * H * L);
            EXPECT_NE(listing().find("YES"), std::string::npos);
            EXPECT_FALSE(platform::fileExists(folder() + "telkan.err")) << errors();
        }
    }
}

} // namespace
} // namespace driver_test
