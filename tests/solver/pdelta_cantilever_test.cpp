// Second-order cantilever columns against the exact solution of a column
// with an axial load P and a lateral load H at its free end:
//   tip deflection  H / (P k) (tan kL - kL),  k = sqrt(P / EI)
//   base moment     H L + P delta (equilibrium on the deformed shape).

#include "pdelta_fixture.h"

#include "core/units.h"
#include "support/run_program.h"

#include <cmath>
#include <cstdio>
#include <sstream>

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

// A pull straightens the column: the tip sways less than H L^3 / 3EI, by
//   H / (T k) (kL - tanh kL), base moment H tanh(kL) / k,  k = sqrt(T / EI).
TEST_F(PDeltaCantilever, APullStiffensTheCantileverAsTheExactSolutionSays) {
    const int count = 10;
    const double kL = 1.0;
    const double T = kL * kL * E * I / (L * L);
    const double k = kL / L;
    column(L, count);
    nodalLoad(std::to_string(count + 1), H, T);
    ASSERT_EQ(solve(), 1) << errors();
    const double tip = nodeValue("PDDIS", count + 1, 0, 0);
    const double exact = H / (T * k) * (kL - std::tanh(kL));
    EXPECT_NEAR(tip, exact, 2e-3 * exact);
    EXPECT_LT(tip, H * L * L * L / (3.0 * E * I));
    EXPECT_NEAR(std::fabs(nodeValue("PDR", 1, 5, 0)), H * std::tanh(kL) / k, 2e-3 * H * L);
}

// A pinned column bent in single curvature by equal end moments M0 under a
// thrust P: the middle sways M0 / P (sec(kL/2) - 1) and carries M0 sec(kL/2)
// (at P = 0.6 of the Euler load the moment grows by 2.88 times, more than
// the 2.5 of the approximate 1 / (1 - P/Pe), which a uniform moment exceeds).
TEST_F(PDeltaCantilever, APinnedColumnUnderEndMomentsFollowsTheSecantFormula) {
    const int count = 10;
    const double M0 = 10000.0;
    const double Pe = M_PI * M_PI * E * I / (L * L);
    const double P = 0.6 * Pe;
    const double half = std::sqrt(P / (E * I)) * L / 2.0;
    std::vector<NodeSpec> list;
    for (int i = 0; i <= count; ++i) {
        NodeSpec n{i + 1, 0.0, L * i / count, 0.0, {0, 0, 1, 1, 1, 0}};
        if (i == 0 || i == count) n.code[0] = 1;
        if (i == 0) n.code[1] = 1;
        list.push_back(n);
    }
    setNodes(list);
    for (int i = 1; i <= count; ++i) addElement(i, i + 1);
    nodalLoad(std::to_string(count + 1), 0.0, -P);
    nodalLoad("1", 0.0, 0.0);
    structure->nodalLoads[0].mz = M0;
    structure->nodalLoads[1].mz = -M0;
    ASSERT_EQ(solve(), 1) << errors();
    const double middle = nodeValue("PDDIS", count / 2 + 1, 0, 0);
    const double exactSway = M0 / P * (1.0 / std::cos(half) - 1.0);
    EXPECT_NEAR(std::fabs(middle), exactSway, 2e-3 * exactSway);
    const double moment = std::fabs(memberForce(count / 2, 9, 0)) + std::fabs(memberForce(count / 2, 10, 0));
    EXPECT_NEAR(moment, M0 / std::cos(half), 2e-3 * M0);
    EXPECT_GT(moment, 2.0 * M0);
}

// A cantilever of one element carrying its tip loads as an element load (as
// a column's own loads reach the analysis) has no node that another member
// shares: its end forces balance its loads alone. The cycles must still see
// that unbalance fall and settle, with the tip near the exact sway (one
// element: 0.2 % short at kL 1).
TEST_F(PDeltaCantilever, AMemberAloneUnderAnElementLoadSettles) {
    const double P = E * I / (L * L); // kL = 1
    column(L, 1);
    el_loads load;
    load.activity = 1;
    load.number = 1;
    load.caselist = "1";
    load.elemlist = "1";
    load.dist_list = "1";
    load.dist_spec = 1; // positions as fractions: the tip
    load.ldtype = 0;    // concentrated
    load.ldsys = 0;     // global
    load.load_value[1] = H;
    load.load_value[2] = -P;
    structure->elementLoads = {load};
    structure->elementLoads.setCount(1);
    ASSERT_EQ(solve(), 1) << errors();
    EXPECT_NE(listing().find("YES"), std::string::npos) << listing();
    EXPECT_FALSE(platform::fileExists(folder() + "telkan.err")) << errors();
    const double tip = nodeValue("PDDIS", 2, 0, 0);
    EXPECT_NEAR(tip, exactTip(P), 0.005 * exactTip(P));
    EXPECT_GT(tip, 1.3 * H * L * L * L / (3.0 * E * I));
}

TEST_F(PDeltaCantilever, TheAnalyseToolPrintsTheSecondOrderResultsOfEachCombination) {
    const double P = E * I / (L * L); // kL = 1
    column(L, 4);
    structure->outputOptions.tol = 1e-4;
    nodalLoad("5", H, -P);
    combination(1, "1*1");
    std::ostringstream file;
    project->PUnits()->Write(file, CURRENT_UNITS);
    structure->WriteTELKAN(file);
    ASSERT_EQ(solve(), 1) << errors();
    const double tip = nodeValue("PDDIS", 5, 0, 0);
    const double base = -nodeValue("PDR", 1, 5, 0);
    ASSERT_NEAR(tip, exactTip(P), 0.01 * exactTip(P));

    const std::string input = home.file("column.inp");
    testing_support::writeFile(input, file.str());
    const std::string output = home.file("out.txt");
    ASSERT_EQ(testing_support::runProgram({std::string(KELDRIN_PROGRAM_DIR) + "/../analyse", input}, output),
              0);
    const std::string text = testing_support::readFile(output);
    const std::size_t second = text.find("Load combination 1, second order\n");
    ASSERT_NE(second, std::string::npos) << text;
    // The linear load case comes first and sways less than the second-order
    // combination of the same load.
    EXPECT_LT(text.find("Load case 1\n"), second) << text;
    // The model file holds the loads to six digits, so the tool's run
    // agrees with the one in place to about that.
    double dx = 0.0, mz = 0.0, ignored = 0.0;
    const std::size_t tipLine = text.find("\n       5 ", second);
    ASSERT_NE(tipLine, std::string::npos) << text;
    ASSERT_EQ(std::sscanf(text.c_str() + tipLine, " 5 %lf", &dx), 1);
    EXPECT_NEAR(dx, Units(tip, DISPLACEMENT, 1).conv(), 1e-5 * std::fabs(dx));
    const std::size_t baseLine = text.find("\n       1 ", text.find("Reactions", second));
    ASSERT_NE(baseLine, std::string::npos) << text;
    ASSERT_EQ(std::sscanf(text.c_str() + baseLine, " 1 %lf %lf %lf %lf %lf %lf", &ignored, &ignored, &ignored,
                          &ignored, &ignored, &mz),
              6);
    EXPECT_NEAR(mz, Units(base, MOMENT, 1).conv(), 1e-5 * std::fabs(mz));
    // The second-order base moment exceeds the linear one, H L.
    EXPECT_GT(std::fabs(mz), Units(H * L, MOMENT, 1).conv() * 1.5);
}

} // namespace
} // namespace driver_test
