// The envelope points of a span with its combinations' point lines merged in:
// the results file keeps an envelope at equally spaced points only, so the
// peak under a concentrated load and the jump of the shear there come from
// the combinations' own lines.

#include "graphics/result_diagrams.h"

#include <gtest/gtest.h>

#include <vector>

namespace envelope_points_test {
namespace {

using diagrams::PointLines;

// A combination line: shear and moment about the major axis at x.
std::array<double, 13> line(double x, double shear, double moment) {
    std::array<double, 13> p{};
    p[diagrams::VY] = shear;
    p[diagrams::MX] = moment;
    p[diagrams::LOC] = x;
    return p;
}

// An envelope point: maxima and minima of the shear and the moment at x.
std::array<double, 13> point(double x, double maxShear, double minShear, double maxMoment, double minMoment) {
    std::array<double, 13> p{};
    p[diagrams::VY] = maxShear;
    p[diagrams::MIN_VY] = minShear;
    p[diagrams::MX] = maxMoment;
    p[diagrams::MIN_MX] = minMoment;
    p[diagrams::LOC] = x;
    return p;
}

void expectPoints(const PointLines& got, const PointLines& expected) {
    ASSERT_EQ(got.size(), expected.size());
    for (std::size_t i = 0; i < got.size(); ++i) {
        SCOPED_TRACE("point " + std::to_string(i) + " at x " + std::to_string(expected[i][diagrams::LOC]));
        const int slots[] = {diagrams::LOC, diagrams::VY, diagrams::MIN_VY, diagrams::MX, diagrams::MIN_MX};
        for (int slot : slots)
            EXPECT_NEAR(got[i][static_cast<std::size_t>(slot)], expected[i][static_cast<std::size_t>(slot)], 1e-9)
                << "slot " << slot;
    }
}

// A 20 in span under 10 lb at 4 in: shear +8 lb then -2 lb, the moment's
// peak 8 x 4 = 32 lb-in under the load, between the points at 0 and 10 in
// where the envelope of the one combination stands. The file's value at
// 10 in is a little low (19.5 lb-in for 20), as the file's straight lines
// between stations leave it: with every combination at hand it takes theirs,
// otherwise it stays.
TEST(EnvelopePoints, OneCombinationGivesThePeakUnderTheLoadAndAVerticalJump) {
    const PointLines combination = {line(0, 8, 0), line(4, 8, 32), line(4, -2, 32), line(10, -2, 20),
                                    line(20, -2, 0)};
    struct Case {
        bool allCombinations;
        double at10;
    };
    for (const Case& c : {Case{false, 19.5}, Case{true, 20.0}}) {
        SCOPED_TRACE(c.allCombinations ? "every combination" : "some combinations");
        PointLines envelope = {point(0, 8, 8, 0, 0), point(10, -2, -2, 19.5, 19.5), point(20, -2, -2, 0, 0)};
        diagrams::addCombinationPoints(envelope, {combination}, c.allCombinations);
        expectPoints(envelope, {point(0, 8, 8, 0, 0), point(4, 8, 8, 32, 32), point(4, -2, -2, 32, 32),
                                point(10, -2, -2, c.at10, c.at10), point(20, -2, -2, 0, 0)});
    }
}

// A jump on an envelope point: the file's one point there held the larger
// side in the maximum and the smaller in the minimum; the two sides replace it.
TEST(EnvelopePoints, AJumpOnAnEnvelopePointBecomesItsTwoSides) {
    const PointLines combination = {line(0, 5, 0), line(10, 5, 50), line(10, -5, 50), line(20, -5, 0)};
    PointLines envelope = {point(0, 5, 5, 0, 0), point(10, 5, -5, 50, 50), point(20, -5, -5, 0, 0)};
    diagrams::addCombinationPoints(envelope, {combination}, true);
    expectPoints(envelope, {point(0, 5, 5, 0, 0), point(10, 5, 5, 50, 50), point(10, -5, -5, 50, 50),
                            point(20, -5, -5, 0, 0)});
}

// Two combinations whose maxima alternate, as the patterns of a floor load
// do: A peaks at 5 in and jumps there, B peaks at 15 in and jumps there. At
// each new x the envelope is the largest and the smallest of both, the other
// combination read on the straight line between its own lines.
TEST(EnvelopePoints, TwoCombinationsTakeTheirExtremesAtEachOthersLines) {
    const PointLines a = {line(0, 10, 0), line(5, 10, 50), line(5, -10, 50), line(10, -10, 20), line(20, -10, 0)};
    const PointLines b = {line(0, 4, 0), line(10, 4, 30), line(15, 4, 45), line(15, -16, 45), line(20, -16, 0)};
    PointLines envelope = {point(0, 10, 4, 0, 0), point(10, 4, -10, 30, 20), point(20, -10, -16, 0, 0)};
    diagrams::addCombinationPoints(envelope, {a, b}, true);
    // At 5 in B reads 4 lb and 15 lb-in (half of 30); at 15 in A reads -10 lb
    // and 10 lb-in (half of 20).
    expectPoints(envelope, {point(0, 10, 4, 0, 0), point(5, 10, 4, 50, 15), point(5, 4, -10, 50, 15),
                            point(10, 4, -10, 30, 20), point(15, 4, -10, 45, 10), point(15, -10, -16, 45, 10),
                            point(20, -10, -16, 0, 0)});
}

// Lines within a thousandth of an inch of an envelope point stand there;
// without combinations nothing changes.
TEST(EnvelopePoints, LinesAtTheEnvelopesOwnPointsAddNothing) {
    const PointLines combination = {line(0, 3, 0), line(10.0004, 3, 30), line(20, 3, 60)};
    const PointLines file = {point(0, 3, 3, 0, 0), point(10, 3, 3, 30, 30), point(20, 3, 3, 60, 60)};
    PointLines envelope = file;
    for (bool all : {false, true}) {
        diagrams::addCombinationPoints(envelope, {combination}, all);
        expectPoints(envelope, file);
    }
    diagrams::addCombinationPoints(envelope, {}, false);
    expectPoints(envelope, file);
}

} // namespace
} // namespace envelope_points_test
