/*
 * Checks that the span arrays built for one member can be set aside from a structure and handed
 * back only to a request whose key matches the one they were stored under. Helpers fill a
 * structure with recognisable values, take a key from it and pass the arrays to the holder, which
 * leaves the structure's own arrays empty. The tests then ask for them back with equal and
 * differing keys, and after release or replacement. Envelope tables go through the same steps by
 * calls of their own.
 */
#include "results/set_aside_spans.h"

#include "results/member_span_results.h"
#include "solver/results_state.h"
#include "support/counting_structure.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace {

// Two combinations of two load cases.
struct Factors {
    std::vector<double> first{1.2, 1.6}, second{1.4, 0.0};
    // These pointers lead into this object's own vectors. A copy would still point at the
    // original's factors, so the helpers take it by reference.
    double* rows[2] = {first.data(), second.data()};
};

// A member of two spans built for three columns, with values a writer could
// only have built: a station position, an extreme and a span's length.
void buildMarked(Structure& s) {
    // The marks go into the last span and last column, [1][2] of a 2 by 3 build, so arrays of
    // smaller sizes could not hold them. A failed ASSERT here leaves only this helper; the calling
    // test goes on.
    ASSERT_EQ(s.Get3spc(2, 3), 1);
    s.spanResults()._xp[1][2] = {0.0, 96.0};
    s.spanResults()._maxmom[0][1][2] = 42.0;
}

// Spans that match buildMarked: the length 96 equals its last station. The marks sit in the second
// span, and -7.5 in the last of 36 places, where everything else is zero, so a default-made result
// cannot pass for them.
kel::BuiltSpans markedSpans() {
    kel::BuiltSpans spans;
    spans.geometry.resize(2);
    spans.geometry[1].length = 96.0;
    spans.endForces.assign(2, std::vector<double>(36, 0.0));
    spans.printedForces.assign(2, std::vector<double>(36, 0.0));
    spans.endForces[1][35] = -7.5;
    return spans;
}

// Gives a structure the values that keys are compared on. It must run before a key is made, and
// two structures prepared this way differ only by what a test changes afterwards.
void prepare(Structure& s) {
    s.results().loadCaseCount = 2;
    s.results().resultsPass = 0;
    s.curElement.group = 1;
    s.curElement.number = 4;
    s.curProperty.value[0] = 8.25;
}

// Builds the marked member 4 and sets it aside; its key.
kel::SpanBuildKey setAsideMarked(kel::SetAsideSpans& aside, Structure& s, Factors& factors) {
    buildMarked(s);
    kel::SpanBuildKey key(s, 4, 3, 2, factors.rows);
    aside.setAside(key, markedSpans());
    return key;
}

TEST(SetAsideSpans, LivesForItsStructureOnly) {
    testing_support::CountingStructure s, other;
    EXPECT_EQ(kel::SetAsideSpans::of(s), nullptr);
    {
        // The inner scope ends the holder's life, so the lookup after it must find nothing again.
        kel::SetAsideSpans aside(s);
        EXPECT_EQ(kel::SetAsideSpans::of(s), &aside);
        EXPECT_EQ(kel::SetAsideSpans::of(other), nullptr);
    }
    EXPECT_EQ(kel::SetAsideSpans::of(s), nullptr);
}

TEST(SetAsideSpans, ArraysComeBackOnlyForTheMemberTheyWereBuiltFrom) {
    testing_support::CountingStructure s;
    prepare(s);
    Factors factors;
    kel::SetAsideSpans aside(s);
    const kel::SpanBuildKey key = setAsideMarked(aside, s, factors);
    EXPECT_TRUE(s.spanResults()._xp.empty());
    EXPECT_TRUE(s.spanResults()._maxmom.empty());

    // Anything the build read that differs refuses the arrays, which stay.
    struct Case {
        const char* what;
        std::function<void(Structure&, Factors&)> change;
        int element, columns;
    };
    // The first two cases change only the arguments of the key; the others keep member 4 and three
    // columns and change one value behind it, such as the factor 0.0 becoming 0.5.
    const Case cases[] = {
        {"another element", [](Structure&, Factors&) {}, 5, 3},
        {"other columns", [](Structure&, Factors&) {}, 4, 2},
        {"another factor", [](Structure&, Factors& f) { f.second[1] = 0.5; }, 4, 3},
        {"another section", [](Structure& st, Factors&) { st.curProperty.value[0] = 8.5; }, 4, 3},
        {"second-order results", [](Structure& st, Factors&) { st.results().resultsPass = 1; }, 4, 3},
        {"another material", [](Structure& st, Factors&) { st.curMaterial.emod[0] = 1.6e6; }, 4, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh structure and fresh factors for each case keep the changes from adding up.
        testing_support::CountingStructure changed;
        prepare(changed);
        Factors f;
        c.change(changed, f);
        // The key is taken from a structure of the same values.
        kel::SpanBuildKey other(changed, c.element, c.columns, 2, f.rows);
        kel::BuiltSpans spans;
        EXPECT_FALSE(aside.takeBack(other, spans));
        EXPECT_TRUE(s.spanResults()._xp.empty());
        EXPECT_TRUE(spans.geometry.empty());
    }

    kel::BuiltSpans spans;
    // This succeeds after six refusals, which shows that a refused request does not use up what is
    // held.
    ASSERT_TRUE(aside.takeBack(key, spans));
    ASSERT_EQ(s.spanResults()._xp.size(), 2u);
    EXPECT_EQ(s.spanResults()._xp[1][2], (std::vector<double>{0.0, 96.0}));
    EXPECT_EQ(s.spanResults()._maxmom[0][1][2], 42.0);
    // buildMarked does not assign this count, so the check reaches an array beyond the marked
    // ones.
    EXPECT_EQ(s.spanResults()._nbrks[1][2], 2);
    ASSERT_EQ(spans.geometry.size(), 2u);
    EXPECT_EQ(spans.geometry[1].length, 96.0);
    EXPECT_EQ(spans.endForces[1][35], -7.5);
    // Taken back once.
    kel::BuiltSpans again;
    EXPECT_FALSE(aside.takeBack(key, again));
    s.spanResults()._free3spc(2, 3);
}

TEST(SetAsideSpans, TakingBackFreesTheStructuresOwnArraysFirst) {
    testing_support::CountingStructure s;
    prepare(s);
    Factors factors;
    kel::SetAsideSpans aside(s);
    const kel::SpanBuildKey key = setAsideMarked(aside, s, factors);
    // Five spans differ from the two set aside, so leftovers of this build would show in the size
    // of _xp.
    ASSERT_EQ(s.Get3spc(5, 1), 1);
    kel::BuiltSpans spans;
    ASSERT_TRUE(aside.takeBack(key, spans));
    EXPECT_EQ(s.spanResults()._xp.size(), 2u);
    EXPECT_EQ(s.spanResults()._disp.size(), 3u);
    EXPECT_EQ(s.spanResults()._maxmom[0][1][2], 42.0);
}

TEST(SetAsideSpans, ReleasedArraysServeNoLaterWriterAndLeaveTheStructuresOwn) {
    testing_support::CountingStructure s;
    prepare(s);
    Factors factors;
    kel::SetAsideSpans aside(s);
    const kel::SpanBuildKey key = setAsideMarked(aside, s, factors);
    ASSERT_EQ(s.Get3spc(1, 1), 1);
    s.spanResults()._xp[0][0] = {0.0, 30.0};
    aside.release();
    ASSERT_EQ(s.spanResults()._xp.size(), 1u);
    EXPECT_EQ(s.spanResults()._xp[0][0], (std::vector<double>{0.0, 30.0}));
    kel::BuiltSpans spans;
    // Even the matching key is refused now, and the refusal must leave the structure's one-span
    // arrays in place.
    EXPECT_FALSE(aside.takeBack(key, spans));
    EXPECT_EQ(s.spanResults()._xp.size(), 1u);
}

TEST(SetAsideSpans, ANewMemberReplacesTheOneHeld) {
    testing_support::CountingStructure s;
    prepare(s);
    Factors factors;
    kel::SetAsideSpans aside(s);
    const kel::SpanBuildKey first = setAsideMarked(aside, s, factors);
    // Keeps the structure's element number in step with the 5 given to the second key.
    s.curElement.number = 5;
    ASSERT_EQ(s.Get3spc(1, 3), 1);
    s.spanResults()._maxmom[0][0][0] = 11.0;
    const kel::SpanBuildKey second(s, 5, 3, 2, factors.rows);
    kel::BuiltSpans one;
    one.geometry.resize(1);
    aside.setAside(second, one);
    EXPECT_TRUE(s.spanResults()._xp.empty());
    kel::BuiltSpans spans;
    // The first key is tried while the second member is still held, so the refusal comes from the
    // replacement and not from an empty holder.
    EXPECT_FALSE(aside.takeBack(first, spans));
    ASSERT_TRUE(aside.takeBack(second, spans));
    EXPECT_EQ(s.spanResults()._xp.size(), 1u);
    EXPECT_EQ(s.spanResults()._maxmom[0][0][0], 11.0);
    EXPECT_EQ(spans.geometry.size(), 1u);
}

TEST(SetAsideSpans, EnvelopesComeBackForTheirMemberOnlyAndAreReleased) {
    testing_support::CountingStructure s;
    prepare(s);
    Factors factors;
    kel::SetAsideSpans aside(s);
    buildMarked(s);
    const kel::SpanBuildKey key(s, 4, 3, 2, factors.rows);
    // Rows of unequal length, two and three stations, show that the shape comes back as well as
    // the values.
    s.spanResults().ENVnbrks = {{21, 34}, {21, 40}};
    s.spanResults().ENVxp = {{{0.0, 96.0}, {0.0, 48.0, 96.0}}, {{0.0, 120.0}, {0.0, 120.0}}};
    aside.setAsideEnvelopes(key);
    EXPECT_TRUE(s.spanResults().ENVnbrks.empty());
    EXPECT_TRUE(s.spanResults().ENVxp.empty());
    EXPECT_FALSE(aside.takeBackEnvelopes(kel::SpanBuildKey(s, 5, 3, 2, factors.rows)));
    EXPECT_TRUE(s.spanResults().ENVnbrks.empty());
    ASSERT_TRUE(aside.takeBackEnvelopes(key));
    EXPECT_EQ(s.spanResults().ENVnbrks, (kel::MemberSpanResults::Rows2<int>{{21, 34}, {21, 40}}));
    EXPECT_EQ(s.spanResults().ENVxp[0][1], (std::vector<double>{0.0, 48.0, 96.0}));
    EXPECT_FALSE(aside.takeBackEnvelopes(key));

    // Released, they serve no later writer; the structure keeps its own.
    aside.setAsideEnvelopes(key);
    // A single entry, unlike the two by two table set aside, tells the structure's own envelopes
    // from the held ones.
    s.spanResults().ENVnbrks = {{2}};
    aside.release();
    EXPECT_EQ(s.spanResults().ENVnbrks, (kel::MemberSpanResults::Rows2<int>{{2}}));
    EXPECT_FALSE(aside.takeBackEnvelopes(key));
    s.spanResults()._free3spc(2, 3);
}

} // namespace
