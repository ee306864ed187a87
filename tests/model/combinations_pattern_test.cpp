// Pattern and moving loads: every combination holding a live or snow base
// case is repeated with the special cases of each loading pattern or load
// position in its place, and gathered with them into one envelope.

#include "combinations_structure.h"

using namespace combinations_test;

namespace {

class PatternLoads : public CombinationFixture {
protected:
    void setPatternLive(unsigned on, unsigned percent) {
        structure->PCode()->setPatternLive(on);
        structure->PCode()->setPatternPerCent(percent);
    }
    std::vector<std::string> generatedFactors() const {
        std::vector<std::string> lists;
        for (int c = 1; c < structure->combinations.count(); ++c)
            lists.push_back(structure->combinations[c].factors);
        return lists;
    }
};

TEST_F(PatternLoads, SingleSpanSkipsTheFullSpanPatternAndNamesTheEnvelope) {
    setCases({{CASE_D, "Dead"},
              {CASE_L, "Floor Live"},
              {CASE_FULS, "Full span 1", 1, 1, 1},
              {CASE_FULS, "Left half span 1", 1, 1, 3}});
    setUserCombinations({{"Dead+1.6*Floor Live", "1.2D+1.6L"}});
    structure->GetCombinations();

    ASSERT_EQ(structure->combinations.count(), 2);
    const st_combs& made = structure->combinations[1];
    EXPECT_EQ(made.factors, "1.2*1,1.6*4");
    EXPECT_EQ(made.description, "1.2*Dead+1.6*Left half span 1");
    EXPECT_EQ(made.number, 2);
    EXPECT_EQ(kindsOf(made.kinds), (std::vector<int>{CASE_D, CASE_FULS}));

    ASSERT_EQ(structure->envelopes.count(), 1);
    EXPECT_EQ(structure->envelopes[0].description, "Dead+1.6*Floor Live w/Pattern Loads");
    EXPECT_EQ(structure->envelopes[0].comb_list, "1,2");
    EXPECT_EQ(kindsOf(structure->envelopes[0].kinds), (std::vector<int>{CASE_D, CASE_L, CASE_FULS}));
    EXPECT_EQ(structure->runTimeCombinationCount, 2);
}

TEST_F(PatternLoads, ThreeSpansGiveAllAlternateAndAdjacentSpansLoaded) {
    struct Case {
        const char* name;
        unsigned on;
        std::vector<CaseSpec> specials;
        std::vector<std::string> generated;
    };
    const Case table[] = {
        {"full span on each of three spans",
         1,
         {{CASE_FULS, "L1", 1, 1, 1}, {CASE_FULS, "L2", 1, 2, 1}, {CASE_FULS, "L3", 1, 3, 1}},
         {// all spans, odd spans, even spans, spans 1 and 2, spans 2 and 3
          "1.2*1,1.6*3,1.6*4,1.6*5", "1.2*1,1.6*3,1.6*5", "1.2*1,1.6*4", "1.2*1,1.6*3,1.6*4",
          "1.2*1,1.6*4,1.6*5"}},
        {"patterns off: every span's full-span case loads all spans",
         0,
         {{CASE_FULS, "L1", 1, 1, 1}, {CASE_FULS, "L2", 1, 2, 1}, {CASE_FULS, "L3", 1, 3, 1}},
         {"1.2*1,1.6*3,1.6*4,1.6*5", "1.2*1,1.6*3,1.6*4,1.6*5", "1.2*1,1.6*3,1.6*4,1.6*5"}},
        {"two spans with a right-half pattern on the second",
         1,
         {{CASE_FULS, "L1", 1, 1, 1}, {CASE_FULS, "L2", 1, 2, 1}, {CASE_FULS, "R2", 1, 2, 6}},
         {// all spans; span 2's right half with span 1; span 1; span 2; right half alone
          "1.2*1,1.6*3,1.6*4", "1.2*1,1.6*3,1.6*5", "1.2*1,1.6*3", "1.2*1,1.6*4", "1.2*1,1.6*5"}},
        {"inactive special cases and other kinds are not taken",
         1,
         {{CASE_FULS, "L1", 1, 1, 1}, {CASE_FULS, "L2", 0, 2, 1}, {CASE_SUS, "S2", 1, 2, 1}},
         {}},
    };
    for (const Case& c : table) {
        SCOPED_TRACE(c.name);
        structure->initArrays();
        std::vector<CaseSpec> all{{CASE_D, "Dead"}, {CASE_L, "Floor Live"}};
        all.insert(all.end(), c.specials.begin(), c.specials.end());
        setCases({});
        for (const CaseSpec& spec : all) addCase(spec);
        setPatternLive(c.on, 100);
        setUserCombinations({{"Dead+1.6*Floor Live", "1.2D+1.6L"}});
        structure->GetCombinations();

        EXPECT_EQ(generatedFactors(), c.generated);
        ASSERT_EQ(structure->envelopes.count(), 1);
        const std::string expectedList =
            c.generated.empty() ? "1" : "1,2-" + std::to_string(c.generated.size() + 1);
        EXPECT_EQ(structure->envelopes[0].comb_list, expectedList);
        EXPECT_EQ(structure->envelopes[0].description,
                  c.generated.empty() ? "Dead+1.6*Floor Live" : "Dead+1.6*Floor Live w/Pattern Loads");
    }
}

TEST_F(PatternLoads, AllSpansLoadedNamesEverySpecialCase) {
    setCases(
        {{CASE_D, "Dead"}, {CASE_L, "Floor Live"}, {CASE_FULS, "L1", 1, 1, 1}, {CASE_FULS, "L2", 1, 2, 1}});
    setUserCombinations({{"Service", "1D+1L"}});
    structure->GetCombinations();
    ASSERT_GE(structure->combinations.count(), 2);
    EXPECT_EQ(structure->combinations[1].description, "Dead+L1+L2");
    EXPECT_EQ(kindsOf(structure->combinations[1].kinds), (std::vector<int>{CASE_D, CASE_FULS}));
}

// The loaded spans of a pattern keep the full live load; the per cent is
// what the pattern takes off the spans it leaves unloaded. At 100 per cent
// they carry nothing (the partial loading of UBC 1997 1607.5); at 75 per
// cent a quarter of the live load, 1.6 x 0.25 = 0.4.
TEST_F(PatternLoads, ThePatternPercentageIsTakenOffTheUnloadedSpans) {
    struct Case {
        unsigned on;
        unsigned percent;
        bool twoSpans;
        std::vector<std::string> generated;
    };
    const Case table[] = {
        {1, 100, false, {"1.2*1,1.6*4"}},
        // One span has no unloaded span: the loaded half keeps its full value.
        {1, 75, false, {"1.2*1,1.6*4"}},
        // Patterns off: the full-span case only, at its full value.
        {0, 75, false, {"1.2*1,1.6*3"}},
        // Nothing of the special load may vanish at 0 per cent: patterns are
        // off and the full-span case keeps its full value.
        {1, 0, false, {"1.2*1,1.6*3"}},
        // Two spans: both loaded, span 1 loaded, span 2 loaded.
        {1, 100, true, {"1.2*1,1.6*3,1.6*4", "1.2*1,1.6*3", "1.2*1,1.6*4"}},
        {1, 75, true, {"1.2*1,1.6*3,1.6*4", "1.2*1,1.6*3,0.4*4", "1.2*1,0.4*3,1.6*4"}},
        {1, 50, true, {"1.2*1,1.6*3,1.6*4", "1.2*1,1.6*3,0.8*4", "1.2*1,0.8*3,1.6*4"}},
    };
    for (const Case& c : table) {
        SCOPED_TRACE(std::to_string(c.on) + " " + std::to_string(c.percent) + (c.twoSpans ? " two spans" : ""));
        structure->initArrays();
        if (c.twoSpans)
            setCases({{CASE_D, "Dead"},
                      {CASE_L, "Floor Live"},
                      {CASE_FULS, "Full span 1", 1, 1, 1},
                      {CASE_FULS, "Full span 2", 1, 2, 1}});
        else
            setCases({{CASE_D, "Dead"},
                      {CASE_L, "Floor Live"},
                      {CASE_FULS, "Full span 1", 1, 1, 1},
                      {CASE_FULS, "Left half span 1", 1, 1, 3}});
        setPatternLive(c.on, c.percent);
        setUserCombinations({{"Strength", "1.2D+1.6L"}});
        structure->GetCombinations();
        EXPECT_EQ(generatedFactors(), c.generated);
    }
}

TEST_F(PatternLoads, ConcentratedSpecialsMoveIntoTheLiveCaseAtTheBaseFactor) {
    setCases({{CASE_D, "Dead"},
              {CASE_L, "Floor Live"},
              {CASE_FCLS, "Truck at 1/3"},
              {CASE_FCLS, "Truck at 2/3"},
              {CASE_FULS, "Left half span 1", 1, 1, 3}});
    setUserCombinations({{"Dead only", "1.4D"}, {"Strength", "1.2D+1.6L"}});
    structure->GetCombinations();

    // Combination 1 has no floor live load: only its own envelope.
    ASSERT_EQ(structure->envelopes.count(), 2);
    EXPECT_EQ(structure->envelopes[0].comb_list, "1");
    EXPECT_EQ(structure->envelopes[0].description, "Dead only");
    // Pattern loads first (kind 16), then moving loads (kind 17), behind
    // every existing combination.
    EXPECT_EQ(structure->envelopes[1].comb_list, "2,3,4-5");
    EXPECT_EQ(structure->envelopes[1].description, "Strength w/Pattern Loads w/Moving Loads");
    ASSERT_EQ(structure->combinations.count(), 5);
    EXPECT_EQ(structure->combinations[2].factors, "1.2*1,1.6*5");
    EXPECT_EQ(structure->combinations[3].factors, "1.2*1,1.6*3");
    EXPECT_EQ(structure->combinations[3].description, "1.2*Dead+1.6*Truck at 1/3");
    EXPECT_EQ(structure->combinations[4].factors, "1.2*1,1.6*4");
    EXPECT_EQ(kindsOf(structure->envelopes[1].kinds),
              (std::vector<int>{CASE_D, CASE_L, CASE_FULS, CASE_FCLS}));
    EXPECT_EQ(structure->GetDeadOnlyCombination(), 0);
}

TEST_F(PatternLoads, RoofAndFloorMovingLoadsNameTheEnvelopeOnce) {
    setCases({{CASE_D, "Dead"},
              {CASE_L, "Floor Live"},
              {CASE_R, "Roof Live"},
              {CASE_RCLS, "Roof point"},
              {CASE_FCLS, "Floor point"}});
    setUserCombinations({{"All live", "1D+1L+1R"}});
    structure->GetCombinations();
    ASSERT_EQ(structure->envelopes.count(), 1);
    EXPECT_EQ(structure->envelopes[0].comb_list, "1,2,3");
    EXPECT_EQ(structure->envelopes[0].description, "All live w/Moving Loads");
    EXPECT_EQ(structure->combinations[1].factors, "1*1,1*2,1*4");
    EXPECT_EQ(structure->combinations[2].factors, "1*1,1*5,1*3");
}

TEST_F(PatternLoads, SpanConditionNeedsTheCaseAndAFullSpanLoadElsewhere) {
    setCases({{CASE_FULS, "L1", 1, 1, 1},
              {CASE_FULS, "Half 2", 1, 2, 3},
              {CASE_FULS, "L3 off", 0, 3, 1},
              {CASE_SUS, "Snow 2", 1, 2, 1}});
    struct Case {
        int span, spans, pattern;
        int expected;
    };
    const Case table[] = {
        {2, 3, 3, 1}, // full-span case on span 1
        {1, 3, 1, 0}, // no full-span case on another span (span 3's is inactive)
        {1, 1, 1, 1}, // a single span needs no other
        {2, 3, 6, 0}, // no right-half case on span 2
        {2, 3, 1, 0}, // no case of that pattern on span 2 (the snow case is another kind)
        {1, 0, 1, 0}, // no spans
    };
    for (const Case& c : table) {
        SCOPED_TRACE(std::to_string(c.span) + "/" + std::to_string(c.spans) + " t" +
                     std::to_string(c.pattern));
        EXPECT_EQ(structure->CheckSpanCondition(c.span, c.spans, c.pattern, CASE_FULS), c.expected);
    }
}

} // namespace
