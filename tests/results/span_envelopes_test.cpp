// The envelopes of all spans of a member built at once on several threads
// leave the structure exactly as one span after another does: the same
// stations and values, the same merged counts and the same working envelope
// record.

#include "core/parallel.h"
#include "results/member_span_results.h"
#include "results/member_walk.h"
#include "span_fixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using results_test::Beam;
using results_test::bendingEnds;
using results_test::SpanStructure;

constexpr double q = 10.0;
constexpr int Spans = 6;

st_envls envelope(const char* list, const char* fit, int activity = 1) {
    st_envls e;
    e.activity = activity;
    e.comb_list = list;
    e.curve_fit = fit;
    return e;
}

struct Threads {
    explicit Threads(int n) { kel::setParallelThreads(n); }
    ~Threads() { kel::setParallelThreads(0); }
    Threads(const Threads&) = delete;
    Threads& operator=(const Threads&) = delete;
};

// A member of six spans under q times the factor of each of three load
// columns, every span with end moments of its own, so that no two spans
// have the same stations or extremes.
struct Member {
    Member(const std::vector<int>& numbers, std::vector<st_envls> records)
        : s(Beam{}, 1, {{1.0}, {-0.5}, {0.8}}) {
        if (!numbers.empty()) {
            s.results().combinationNumbers = numbers;
            s.results().combinationColumns = 3;
        }
        s.addUniformY(-q, 0.0, s.beam.L);
        ok = s.Get3spc(Spans, 3) == 1;
        const double R = q * s.beam.L / 2;
        geometry.resize(Spans);
        for (int span = 0; span < Spans && ok; ++span) {
            const double M = 900.0 * span;
            kel::SpanGeometry& g = geometry[static_cast<std::size_t>(span)];
            ok = s.build(bendingEnds({R, -R / 2, 0.8 * R}, {-M, M / 2, -0.8 * M}, {R, -R / 2, 0.8 * R},
                                     {M / 3, -M / 6, 0.8 * M / 3}),
                         &g.codeA, &g.codeB, span) == 1;
        }
        s.envelopes = records;
        s.envelopes.setCount(static_cast<int>(records.size()));
        ok = ok && s.GetEnv(Spans) == 1;
    }
    SpanStructure s;
    std::vector<kel::SpanGeometry> geometry;
    bool ok = false;
};

void expectSameEnvelopes(const Structure& a, const Structure& b) {
    EXPECT_EQ(a.spanResults().ENVNumCombs, b.spanResults().ENVNumCombs);
    EXPECT_EQ(a.spanResults().ENVnbrks, b.spanResults().ENVnbrks);
    EXPECT_EQ(a.spanResults().ENVxp, b.spanResults().ENVxp);
    const auto sides = {&kel::MemberSpanResults::MaxENVvl, &kel::MemberSpanResults::MaxENVvr,
                        &kel::MemberSpanResults::MaxENVml, &kel::MemberSpanResults::MaxENVmr,
                        &kel::MemberSpanResults::MinENVvl, &kel::MemberSpanResults::MinENVvr,
                        &kel::MemberSpanResults::MinENVml, &kel::MemberSpanResults::MinENVmr};
    for (auto rows : sides) EXPECT_EQ(a.spanResults().*rows, b.spanResults().*rows);
    const auto extremes = {&kel::MemberSpanResults::MaxENVinf,    &kel::MemberSpanResults::MaxENVmaxmom,
                           &kel::MemberSpanResults::MaxENVxdist,  &kel::MemberSpanResults::MaxENVmaxd,
                           &kel::MemberSpanResults::MaxENVllmaxd, &kel::MemberSpanResults::MaxENVtmaxd,
                           &kel::MemberSpanResults::MaxENVxd,     &kel::MemberSpanResults::MaxENVdrift,
                           &kel::MemberSpanResults::MinENVinf,    &kel::MemberSpanResults::MinENVmaxmom,
                           &kel::MemberSpanResults::MinENVxdist,  &kel::MemberSpanResults::MinENVmaxd,
                           &kel::MemberSpanResults::MinENVllmaxd, &kel::MemberSpanResults::MinENVtmaxd,
                           &kel::MemberSpanResults::MinENVxd,     &kel::MemberSpanResults::MinENVdrift};
    for (auto rows : extremes) EXPECT_EQ(a.spanResults().*rows, b.spanResults().*rows);
    EXPECT_EQ(a.curEnvelope.comb_list, b.curEnvelope.comb_list);
    EXPECT_EQ(a.curEnvelope.curve_fit, b.curEnvelope.curve_fit);
}

TEST(SpanEnvelopes, AllSpansAtOnceLeaveWhatOneSpanAfterAnotherLeaves) {
    // A fitted envelope of every column, one of a single combination, one of
    // two, one whose combination no column holds and one that is not active.
    const std::vector<st_envls> records = {envelope("1-3", "Y"), envelope("2", "N"), envelope("1,3", "N"),
                                           envelope("9", "Y"), envelope("1,2", "Y", 0)};
    struct Case {
        const char* name;
        std::vector<int> numbers; // the run's combination numbers; none: column N - 1
        std::vector<int> merged;  // combinations merged per span, per envelope
        const char* working;      // the working envelope afterwards
    };
    const Case cases[] = {
        {"columns by position", {}, {3, 1, 2, 0, 0}, "1,3"},
        // Combination 2 is not active: its column is no one's.
        {"combination 2 not active", {1, 0, 3}, {2, 0, 2, 0, 0}, "1,3"},
        // Combination 3 is not active: the last envelope finds only
        // combination 1, and the single-combination envelope nothing.
        {"combination 3 not active", {1, 2, 0}, {2, 1, 1, 0, 0}, "1,3"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Member alone(c.numbers, records), shared(c.numbers, records);
        ASSERT_TRUE(alone.ok && shared.ok);
        {
            const Threads one(1);
            for (int span = 0; span < Spans; ++span) {
                const kel::SpanGeometry& g = alone.geometry[static_cast<std::size_t>(span)];
                ASSERT_EQ(alone.s._bu_env(span, 3, nullptr, g.codeA, g.codeB), 1);
            }
        }
        {
            const Threads eight(8);
            ASSERT_EQ(shared.s.buildSpanEnvelopes(Spans, 3, shared.geometry), 1);
        }
        expectSameEnvelopes(alone.s, shared.s);
        for (std::size_t e = 0; e < c.merged.size(); ++e) {
            SCOPED_TRACE(e);
            EXPECT_EQ(shared.s.spanResults().ENVNumCombs[e], Spans * c.merged[e]);
        }
        EXPECT_EQ(shared.s.curEnvelope.comb_list, c.working);
        // The spans differ, so that a span's rows written from another's
        // would show.
        EXPECT_NE(shared.s.spanResults().MaxENVmaxmom[1][0][0], shared.s.spanResults().MaxENVmaxmom[4][0][0]);
    }
}

TEST(SpanEnvelopes, OneSpanSharedInMorePartsThanItHasStationsLeavesWhatItAloneLeaves) {
    // Eight threads share one span's stations in parts of a few stations,
    // some parts with none; two threads, in parts of many.
    const std::vector<st_envls> records = {envelope("1-3", "Y"), envelope("1,3", "N")};
    for (const int threads : {2, 8}) {
        SCOPED_TRACE(threads);
        Member alone({}, records), shared({}, records);
        ASSERT_TRUE(alone.ok && shared.ok);
        {
            const Threads one(1);
            const kel::SpanGeometry& g = alone.geometry[0];
            ASSERT_EQ(alone.s._bu_env(0, 3, nullptr, g.codeA, g.codeB), 1);
        }
        {
            const Threads many(threads);
            ASSERT_EQ(shared.s.buildSpanEnvelopes(1, 3, shared.geometry), 1);
        }
        ASSERT_LT(shared.s.spanResults().ENVnbrks[0][0], 4 * 8)
            << "fewer stations than parts at eight threads";
        expectSameEnvelopes(alone.s, shared.s);
    }
}

TEST(SpanEnvelopes, WithSpanStatusEverySpanIsBuiltAndKeepsItsStatus) {
    Member member({}, {envelope("1-3", "Y")});
    ASSERT_TRUE(member.ok);
    const Threads eight(8);
    std::vector<int> status;
    ASSERT_EQ(member.s.buildSpanEnvelopes(Spans, 3, member.geometry, &status), 1);
    EXPECT_EQ(status, std::vector<int>(Spans, 1));
    EXPECT_EQ(member.s.spanResults().ENVNumCombs[0], 3 * Spans);
    // The largest moment of the first span, simply supported under q: q L^2 / 8
    // at midspan, where the fitted curve holds it.
    const double L = member.s.beam.L;
    EXPECT_NEAR(member.s.spanResults().MaxENVmaxmom[0][0][0], q * L * L / 8, 1e-6 * q * L * L);
}

TEST(SpanEnvelopes, ASpanWithoutItsGeometryIsRefused) {
    Member member({}, {envelope("1-3", "N")});
    ASSERT_TRUE(member.ok);
    const std::vector<kel::SpanGeometry> tooFew(Spans - 1);
    const std::vector<int> stations = member.s.spanResults().ENVnbrks[0];
    EXPECT_EQ(member.s.buildSpanEnvelopes(Spans, 3, tooFew), -1);
    EXPECT_EQ(member.s.spanResults().ENVNumCombs[0], 0) << "nothing was merged";
    EXPECT_EQ(member.s.spanResults().ENVnbrks[0], stations) << "no span was built";
}

} // namespace
