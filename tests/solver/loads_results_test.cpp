// Displacements, member end forces and reactions of a cantilever solved by
// hand: 120 in long, E 1.6e6 psi, I 100 in^4, with 1000 lb at its tip (case
// 1) and 10 lb/in along it (case 2).

#include "loads_fixture.h"

#include "platform/os.h"
#include "project/bfile.h"
#include "project/file_system.h"
#include "project/project.h"
#include "solver/analysis_run.h"
#include "solver/beam_element.h"
#include "solver/results_state.h"

#include <array>
#include <cmath>

namespace loads_test {
namespace {

constexpr double L = 120.0, E = 1.6e6, I = 100.0, P = 1000.0, w = 10.0;

// Gaussian elimination with row exchanges, then back substitution. K and p are taken by value, so
// the caller can use the same matrix for the next load case. The matrix must be regular: a column
// without a nonzero pivot would lead to a division by zero.
std::vector<double> solveDense(std::vector<std::vector<double>> K, std::vector<double> p) {
    const std::size_t n = p.size();
    for (std::size_t c = 0; c < n; ++c) {
        std::size_t best = c;
        for (std::size_t r = c + 1; r < n; ++r)
            if (std::fabs(K[r][c]) > std::fabs(K[best][c])) best = r;
        // Both sides of the equation are exchanged together; moving only the matrix row would pair
        // it with the wrong load.
        std::swap(K[c], K[best]);
        std::swap(p[c], p[best]);
        for (std::size_t r = c + 1; r < n; ++r) {
            const double f = K[r][c] / K[c][c];
            for (std::size_t k = c; k < n; ++k) K[r][k] -= f * K[c][k];
            p[r] -= f * p[c];
        }
    }
    std::vector<double> d(n);
    // The index is unsigned, so it is tested before it is decremented: the loop runs from n - 1
    // down to 0 and stops there.
    for (std::size_t r = n; r-- > 0;) {
        double s = p[r];
        for (std::size_t k = r + 1; k < n; ++k) s -= K[r][k] * d[k];
        d[r] = s / K[r][r];
    }
    return d;
}

// Sets up the cantilever with its displacements already in loadVectors, so that each test can
// start at calcd without an assembly or a factorisation.
class Cantilever : public LoadsFixture {
protected:
    void SetUp() override {
        LoadsFixture::SetUp();
        Structure& s = *structure;
        // Node 1 is fixed throughout, so equations 1 to 6 are the six freedoms of node 2 in order.
        // solveByHand relies on this numbering.
        setNodes({{1, 0, 0, 0, {1, 1, 1, 1, 1, 1}}, {2, L, 0, 0, {0, 0, 0, 0, 0, 0}}});
        setElements({{1, 1, 1, 2}}, 2);
        gp_mat m;
        m.activity = 1;
        m.emod[0] = m.emod[1] = m.emod[2] = E;
        m.poiss[0] = m.poiss[1] = 0.3;
        s.materials = {m};
        gp_prop p;
        p.activity = 1;
        // These values are repeated in solveByHand for its stiffness matrix; a change here has to
        // be made there too.
        p.value[0] = 10.0;
        p.value[1] = p.value[2] = I;
        p.value[3] = 50.0;
        s.properties = {p};

        // Case 1: the tip load; case 2: the load along the member.
        nd_loads tip;
        tip.activity = 1;
        tip.node_list = "2";
        tip.caselist = "1";
        tip.py = -P;
        s.nodalLoads = {tip};
        s.nodalLoads.setCount(1);
        el_loads along;
        along.activity = 1;
        along.caselist = "2";
        along.elemlist = "1";
        along.ldtype = 1;
        along.load_value[1] = L;
        along.load_value[3] = -w; // global Y
        s.elementLoads = {along};
        s.elementLoads.setCount(1);
        s.joinedLoadCount = 1;
        // The order matters. elds puts the member load into the NT2 record, inl sets the totals of
        // the nodal loads, and solveByHand then reads the first and adds to the second.
        ASSERT_EQ(s.elds(), 9);
        double one = 1.0;
        ASSERT_EQ(s.inl(&one), 10);
        solveByHand();
    }

    // What assembly, factorisation and the solution leave: the recovery
    // matrix S = K T in NT1, the equivalent nodal loads in the totals, and
    // the displacements of the six free freedoms in the load vectors.
    void solveByHand() {
        Structure& s = *structure;
        const elinfo& e = s.elements[0];
        kel::BeamSection section;
        section.E1 = section.E2 = section.E3 = E;
        // The shear modulus is E / (2 * (1 + 0.3)), with the Poisson's ratio given to the material
        // in SetUp.
        section.G1 = section.G2 = E * 0.5 / 1.3;
        section.area = 10.0;
        section.ix = section.iy = I;
        section.iz = 50.0;
        double K[144];
        kel::beamStiffness(section, L, false, K);
        double T[144] = {};
        // T has the element's 3 x 3 axes four times on its diagonal, for the forces and moments of
        // both ends, and turns global values into member axes.
        for (int b = 0; b < 4; ++b)
            for (int i = 0; i < 3; ++i)
                for (int j = 0; j < 3; ++j) T[(3 * b + i) * 12 + 3 * b + j] = e.rot[i][j];
        std::array<double, 144> S{};
        for (int i = 0; i < 12; ++i)
            for (int j = 0; j < 12; ++j)
                for (int k = 0; k < 12; ++k)
                    S[static_cast<std::size_t>(i * 12 + j)] += K[i * 12 + k] * T[k * 12 + j];
        {
            BFile nt1(project.get(), "NT1", 8);
            ASSERT_TRUE(nt1.isOkHandle());
            // The record starts with the 12 freedoms and the equation number of each: zeros for
            // the fixed node 1, then 1 to 6 for node 2. The 144 values of S follow, which makes
            // 157 in all.
            std::vector<double> record = {12.0, 0, 0, 0, 0, 0, 0, 1, 2, 3, 4, 5, 6};
            record.insert(record.end(), S.begin(), S.end());
            ASSERT_EQ(nt1.sqwrite(record.data(), record.size()), 1);
        }
        const auto F0 = loadValues(1);
        // Kg is the part of T'KT that belongs to node 2, hence the offset of 6 in both indices.
        // Rows and columns of node 1 drop out because it does not move.
        std::vector<std::vector<double>> Kg(6, std::vector<double>(6, 0.0));
        for (int i = 0; i < 6; ++i)
            for (int j = 0; j < 6; ++j)
                for (int k = 0; k < 12; ++k)
                    Kg[static_cast<std::size_t>(i)][static_cast<std::size_t>(j)] +=
                        T[k * 12 + 6 + i] * S[static_cast<std::size_t>(k * 12 + 6 + j)];
        // Six freedoms by two cases, with the cases of one freedom side by side: freedom q of case
        // c is at q * 2 + c.
        s.run().loadVectors.assign(12, 0.0);
        for (int c = 0; c < 2; ++c) {
            std::vector<double> p(6, 0.0);
            if (c == 0) p[1] = -P;
            // Fixed-end forces turned to global axes act on the nodes reversed.
            for (int end = 0; end < 2; ++end)
                for (int g = 0; g < 3; ++g)
                    for (int l = 0; l < 3; ++l) {
                        // Summing over the member axis l with rot[l][g] applies the transpose,
                        // which turns member axes back to global.
                        const double f =
                            e.rot[l][g] *
                            F0[static_cast<std::size_t>(6 * end + l)][static_cast<std::size_t>(c)];
                        const double m =
                            e.rot[l][g] *
                            F0[static_cast<std::size_t>(6 * end + 3 + l)][static_cast<std::size_t>(c)];
                        // Only the loads at the free end enter the equations, while the totals
                        // take both ends. In case 2 each end carries 10 * 120 / 2 = 600 lb, so
                        // p[1] is -600 and the total is -1200. The tip also gets the moment 10 *
                        // 120^2 / 12 = 12000 lb in.
                        if (end == 1) {
                            p[static_cast<std::size_t>(g)] -= f;
                            p[static_cast<std::size_t>(3 + g)] -= m;
                        }
                        s.run().loadTotals[static_cast<std::size_t>(g)][static_cast<std::size_t>(c)] -= f;
                    }
            const auto d = solveDense(Kg, p);
            for (int q = 0; q < 6; ++q)
                s.run().loadVectors[static_cast<std::size_t>(q * 2 + c)] = d[static_cast<std::size_t>(q)];
        }
    }

    std::vector<std::vector<double>> record(const char* name, unsigned long number) {
        long count = 0;
        BFile file(project.get(), name, &count);
        EXPECT_TRUE(file.isOkHandle());
        std::vector<std::vector<double>> rows(6, std::vector<double>(2));
        double* pointers[6];
        for (int i = 0; i < 6; ++i) pointers[i] = rows[static_cast<std::size_t>(i)].data();
        EXPECT_EQ(file.matread(pointers, 6, 2, number), 1);
        return rows;
    }
};

TEST_F(Cantilever, TipDisplacementsMemberForcesAndReactionsBalance) {
    Structure& s = *structure;
    // The stages depend on each other in this order: calcd stores the displacements in FEDIS,
    // calcf needs that file and the element files, and calcr runs on what both leave.
    ASSERT_EQ(s.calcd(0), 16);
    const auto tip = record("FEDIS", 2);
    EXPECT_NEAR(tip[1][0], -P * L * L * L / (3 * E * I), 1e-9) << "3.6 in down";
    EXPECT_NEAR(tip[1][0], -3.6, 1e-9);
    // The slope under the tip load is P L^2 / (2 E I) = 1000 * 14400 / 3.2e8 = 0.045, negative
    // because the member bends down.
    EXPECT_NEAR(tip[5][0], -0.045, 1e-12);
    // For the load along the member this comes to 1.62 in, and the slope below to 0.018.
    EXPECT_NEAR(tip[1][1], -w * std::pow(L, 4) / (8 * E * I), 1e-9);
    EXPECT_NEAR(tip[5][1], -w * std::pow(L, 3) / (6 * E * I), 1e-12);
    EXPECT_TRUE(s.run().loadVectors.empty()) << "the solution is released once stored";

    ASSERT_EQ(s.calcf(), 17);
    const elinfo& e = s.elements[0];
    ASSERT_EQ(e.force_record, 1);
    {
        long count = 0;
        BFile forces(project.get(), "FEFOR", &count);
        ASSERT_TRUE(forces.isOkHandle());
        // Two leading values and then 12 rows of 2 cases. The y force at end 2 in case 1, for
        // example, is at 2 + (6 + 1) * 2 + 0 = 16.
        std::vector<double> block(2 + 24);
        ASSERT_EQ(forces.sqseek(1), 1);
        ASSERT_EQ(forces.sqread(block.data(), block.size()), 1);
        EXPECT_EQ(block[0], 1.0);
        EXPECT_EQ(block[1], 12.0);
        // End forces in member axes turned back to global: the support holds
        // the member up and against turning.
        const double expected[2][2][6] = {{{0, P, 0, 0, 0, P * L}, {0, -P, 0, 0, 0, 0}},
                                          {{0, w * L, 0, 0, 0, w * L * L / 2}, {0, 0, 0, 0, 0, 0}}};
        for (int c = 0; c < 2; ++c)
            for (int end = 0; end < 2; ++end)
                for (int g = 0; g < 3; ++g) {
                    double f = 0, m = 0;
                    for (int l = 0; l < 3; ++l) {
                        // The forces are stored in member axes, so the transpose of the axes turns
                        // them to global before they are compared.
                        f += e.rot[l][g] * block[static_cast<std::size_t>(2 + (6 * end + l) * 2 + c)];
                        m += e.rot[l][g] * block[static_cast<std::size_t>(2 + (6 * end + 3 + l) * 2 + c)];
                    }
                    SCOPED_TRACE("case " + std::to_string(c + 1) + " end " + std::to_string(end + 1));
                    EXPECT_NEAR(f, expected[c][end][g], 1e-6);
                    EXPECT_NEAR(m, expected[c][end][3 + g], 1e-4);
                }
    }
    const std::string folder = project->PFileSystem()->GetFname();
    // calcf is the last stage here to use the element files; calcr has to work without them.
    EXPECT_FALSE(platform::fileExists(folder + "NT1.BIN")) << "element files are removed";
    EXPECT_FALSE(platform::fileExists(folder + "NT2.BIN"));

    ASSERT_EQ(s.calcr(0), 18);
    const auto support = record("FER", 1);
    // The sign is opposite to the member end force checked above, which is +P at the same node.
    EXPECT_NEAR(support[1][0], -P, 1e-6) << "the force the structure passes to its support";
    EXPECT_NEAR(support[5][0], -P * L, 1e-4);
    EXPECT_NEAR(support[1][1], -w * L, 1e-6);
    // The record after those of the two nodes holds the sums: rows 0 to 2 are the loads and rows 3
    // to 5 the reactions.
    const auto totals = record("FER", 3);
    for (int c = 0; c < 2; ++c)
        for (int g = 0; g < 3; ++g) {
            SCOPED_TRACE("case " + std::to_string(c + 1) + " axis " + std::to_string(g));
            EXPECT_NEAR(totals[static_cast<std::size_t>(g)][static_cast<std::size_t>(c)],
                        totals[static_cast<std::size_t>(3 + g)][static_cast<std::size_t>(c)], 1e-6)
                << "loads and reactions balance";
        }
    // Without this check the balance above would also pass if both sums were zero.
    EXPECT_NEAR(totals[1][0], -P, 1e-9);
    EXPECT_NEAR(totals[1][1], -w * L, 1e-9);
}

TEST_F(Cantilever, SpringSupportCarriesStiffnessTimesDisplacement) {
    // The tip also rests on a spring of 100 lb/in in uy: a support node whose
    // free freedoms without springs pass nothing.
    Structure& s = *structure;
    // The solution was made in SetUp before the spring existed, so the tip still moves by -3.6 in.
    // The test covers only the product 100 * -3.6 = -360, not the equilibrium of a beam on a
    // spring.
    s.nodes[1].stiffness[1] = 100.0;
    // Node 2 has no fixed freedom, so setNodes marked it 'N'; the flag makes it a support node.
    s.results().nodeFlags[1] = 'Y';
    ASSERT_EQ(s.calcd(0), 16);
    ASSERT_EQ(s.calcf(), 17);
    ASSERT_EQ(s.calcr(0), 18);
    const auto spring = record("FER", 2);
    EXPECT_NEAR(spring[1][0], 100.0 * -3.6, 1e-9);
    EXPECT_EQ(spring[0][0], 0.0);
    EXPECT_EQ(spring[5][0], 0.0);
}

TEST_F(Cantilever, SlavedTranslationFollowsMasterRotation) {
    // Node 3 at 2 in above the tip has its ux slaved to node 2.
    Structure& s = *structure;
    ninfo slave;
    slave.activity = 1;
    slave.number = 3;
    slave.x = L;
    slave.y = 2.0;
    slave.code[0] = 2;
    for (int d = 1; d < 6; ++d) slave.code[d] = -1;
    // The node is added by hand because setNodes would renumber the equations and clear them. The
    // arrays it fills by position or number each grow by one entry here.
    s.nodes.push_back(slave);
    s.nodes.setCount(3);
    s.maxNodeNumber = 3;
    s.nodeMap.push_back(3);
    for (auto& column : s.run().equationTable) column.push_back(0);
    // The entry is the master's node number negated, the same form that setNodes writes.
    s.run().equationTable[0][2] = -2;
    s.results().nodeFlags.push_back('N');
    ASSERT_EQ(s.calcd(0), 16);
    const auto master = record("FEDIS", 2);
    const auto moved = record("FEDIS", 3);
    EXPECT_NEAR(moved[0][0], master[0][0] - 2.0 * master[5][0], 1e-12) << "ux - 2 rz";
    // The tip turns by -0.045, so a point 2 in above it moves by -2 * -0.045 = +0.09 in x; the
    // master's own ux is zero.
    EXPECT_NEAR(moved[0][0], 2.0 * 0.045, 1e-9);
}

TEST_F(Cantilever, MissingResultFilesFailTheStage) {
    Structure& s = *structure;
    // calcd has not run in this test, so FEDIS was never written.
    EXPECT_EQ(s.calcf(), -1) << "no displacement file yet";
    std::string shown;
    for (const std::string& text : boxes.texts()) shown += text + "\n";
    // The message has to name the file, so that a user can tell which result is absent.
    EXPECT_NE(shown.find("FEDIS"), std::string::npos) << shown;
}

} // namespace
} // namespace loads_test
