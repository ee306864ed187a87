// The rigid link of a slaved node: u = u_M + theta_M x r for the motion, the
// moment r x F of a force moved to the master, the arm in the master's axes,
// and the transformed stiffness block. Also the listing-entry formatter that
// every stage prints through.

#include "model/model_only.h"
#include "solver/analysis_run.h"
#include "solver/listing_entry.h"
#include "solver/numerics/transform.h"
#include "solver/results_state.h"
#include "solver/rigid_link.h"
#include "support/analysis_fixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

using kel::stages::RigidLinkTerms;

void cross(const double a[3], const double b[3], double out[3]) {
    out[0] = a[1] * b[2] - a[2] * b[1];
    out[1] = a[2] * b[0] - a[0] * b[2];
    out[2] = a[0] * b[1] - a[1] * b[0];
}

TEST(RigidLink, MotionIsTheMastersRotationCrossTheArm) {
    const double arms[][3] = {{1, 0, 0}, {0, 2, 0}, {0, 0, -3}, {1.5, -2.5, 4.0}};
    const double turns[][3] = {{0.01, 0, 0}, {0, -0.02, 0}, {0, 0, 0.03}, {0.004, 0.005, -0.006}};
    for (const auto& r : arms)
        for (const auto& theta : turns) {
            double expected[3];
            cross(theta, r, expected);
            for (int k = 0; k < 3; ++k) {
                SCOPED_TRACE(k);
                EXPECT_DOUBLE_EQ(kel::stages::rigidLinkMotion(k, r, theta), expected[k]);
            }
        }
}

TEST(RigidLink, AMovedForceAddsTheMomentOfTheArmAboutTheMaster) {
    const double r[3] = {2.0, -1.0, 0.5};
    for (int k = 0; k < 3; ++k) {
        SCOPED_TRACE(k);
        double F[3] = {0, 0, 0};
        F[k] = 7.0;
        double expected[3];
        cross(r, F, expected);
        double moment[3] = {0, 0, 0};
        const RigidLinkTerms t = kel::stages::rigidLinkTerms(k, r);
        for (int a = 0; a < 2; ++a) {
            ASSERT_GE(t.rotation[a], 3);
            ASSERT_LE(t.rotation[a], 5);
            moment[t.rotation[a] - 3] += t.lever[a] * F[k];
        }
        for (int q = 0; q < 3; ++q) EXPECT_DOUBLE_EQ(moment[q], expected[q]);
    }
}

// The link block is T' K T for the transformation of the link: a spring k on
// translation x of the slaved node, seen from the master's translation x and
// rotations, is k (1, c0, c1)' (1, c0, c1).
TEST(RigidLink, TheLinkedBlockIsTheTransformedStiffness) {
    const double r[3] = {0.0, 3.0, -2.0};
    const RigidLinkTerms t = kel::stages::rigidLinkTerms(0, r);
    constexpr int stride = 4;
    double block[stride * stride] = {};
    const double k = 250.0;
    block[0] = k;
    kel::stages::linkBlock(block, stride, 1, 0, t);
    const double T[3] = {1.0, t.lever[0], t.lever[1]};
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) {
            SCOPED_TRACE(std::to_string(i) + "," + std::to_string(j));
            EXPECT_DOUBLE_EQ(block[i * stride + j], k * T[i] * T[j]);
        }
}

class LinkArm : public testing_support::AnalysisFixture {
protected:
    void SetUp() override {
        startProject("Link test");
        if (HasFatalFailure()) return;
        structure->nodes.assign(2, ninfo());
        structure->results().nodeFlags.assign(2, 'N');
        structure->nodes[0].x = 0.0; // the master
        structure->nodes[1].x = 10.0;
        structure->nodes[1].y = 4.0;
    }
};

// The link's freedoms are the master's equations: the arm is taken in the
// master's axes, even when the slaved node's own angles (within the
// tolerance that lets the two be linked) set it apart.
TEST_F(LinkArm, TheArmIsInTheMastersAxes) {
    Structure& s = *structure;
    s.nodes[1].alpha = 0.00005;
    s.results().nodeFlags[1] |= 0x80;
    double r[3];
    kel::stages::rigidLinkArm(s, 2, 1, false, r);
    EXPECT_EQ(r[0], 10.0);
    EXPECT_EQ(r[1], 4.0);
    EXPECT_EQ(r[2], 0.0);

    const double quarter = std::acos(0.0);
    for (int p = 0; p < 2; ++p) {
        s.nodes[static_cast<std::size_t>(p)].alpha = quarter;
        s.results().nodeFlags[static_cast<std::size_t>(p)] |= 0x80;
    }
    double T[9], expected[3];
    const double global[3] = {10.0, 4.0, 0.0};
    kel::trans3d(quarter, 0.0, 0.0, T);
    kel::vgl_rot(T, global, expected);
    kel::stages::rigidLinkArm(s, 2, 1, false, r);
    for (int q = 0; q < 3; ++q) EXPECT_DOUBLE_EQ(r[q], expected[q]);
}

// In a second-order cycle the arm runs between the moved nodes; before the
// cycles have moved anything (no translations kept) it is the undisplaced arm.
TEST_F(LinkArm, InACycleTheArmJoinsTheMovedNodes) {
    Structure& s = *structure;
    s.run().pdeltaCycle = 1;
    double r[3];
    kel::stages::rigidLinkArm(s, 2, 1, true, r);
    EXPECT_EQ(r[0], 10.0);
    EXPECT_EQ(r[1], 4.0);

    s.run().pdeltaTranslations = {0.5, 0.0, 0.0, 1.5, -1.0, 0.25};
    kel::stages::rigidLinkArm(s, 2, 1, true, r);
    EXPECT_DOUBLE_EQ(r[0], 11.0);
    EXPECT_DOUBLE_EQ(r[1], 3.0);
    EXPECT_DOUBLE_EQ(r[2], 0.25);
    kel::stages::rigidLinkArm(s, 2, 1, false, r);
    EXPECT_EQ(r[0], 10.0);
}

TEST(ListingEntry, FillsTheFormatAndAMissingEntryPrintsNothing) {
    EXPECT_EQ(kel::stages::formatEntry("Element %4d of %s", 12, "Frame"), "Element   12 of Frame");
    EXPECT_EQ(kel::stages::formatEntry(static_cast<const char*>(nullptr), 12), "");
    char buffer[8];
    const char* format = "%d-%d";
    kel::stages::formatEntryTo(buffer, sizeof buffer, format, 12, 34);
    EXPECT_EQ(std::string(buffer), "12-34");
    kel::stages::formatEntryTo(buffer, sizeof buffer, nullptr, 1);
    EXPECT_EQ(std::string(buffer), "");
}

} // namespace
