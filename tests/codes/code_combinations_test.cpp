// The load combinations of the building codes: which ones each code makes
// from the load-case kinds present, in which order, with which factor lists
// and descriptions, the earthquake combinations with heavy snow, and the
// user's own combinations under the user-defined code.

#include "codes/codes.h"
#include "core/units.h"
#include "program_folder.h"
#include "support/counting_structure.h"
#include "support/scripted_message_box.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace {

using testing_support::CountingStructure;
using Texts = std::vector<std::pair<std::string, std::string>>; // factor list, description

constexpr int UBCCode = 0, BOCACode = 1, SBCCICode = 2, UserCode = 3;

class CodeCombinations : public ::testing::Test {
protected:
    void SetUp() override { Units reset(US); }
    void TearDown() override { Units reset(US); }

    // One active case of each kind, numbered by position.
    void setKinds(std::initializer_list<LoadCases> kinds) {
        structure.cases.assign(1, st_cases());
        structure.cases.setCount(0);
        for (LoadCases kind : kinds) {
            st_cases c;
            c.activity = 1;
            c.number = structure.cases.count() + 1;
            c.kind = kind;
            c.description = "case";
            structure.cases.add() = c;
        }
    }

    Codes& codes() { return *structure.PCode(); }

    // The combinations the code in force generated, up to the first empty one.
    Texts generated(int code) {
        NationalCode* source = code == BOCACode ? static_cast<NationalCode*>(codes().PBOCA())
                               : code == SBCCICode ? static_cast<NationalCode*>(codes().PSBCCI())
                                                   : static_cast<NationalCode*>(codes().PUBC());
        Texts out;
        for (const LoadCombination& c : source->combinations) {
            if (c.GetFactorList().empty()) break;
            out.emplace_back(c.GetFactorList(), c.GetDescription());
        }
        return out;
    }

    // Builds the structure's combinations under a code, with the code's own
    // ground snow.
    void build(int code, double groundSnowPsf = 20) {
        codes().SetBldgCode(code);
        codes().setUBCUsePostal(0);
        codes().SetBOCAUsePostal(0);
        codes().setSBCCIUsePostal(0);
        codes().setUBCSnow(groundSnowPsf);
        codes().SetBOCASnow(groundSnowPsf);
        codes().setSBCCISnow(groundSnowPsf);
        structure.GetCombinations();
    }

    testing_support::ScriptedMessageBox boxes;
    codes_test::ProgramFolder program; // before the structure's project
    CountingStructure structure;
};

TEST_F(CodeCombinations, DeadAndFloorLiveGiveTwoCombinationsUnderEveryCode) {
    setKinds({CASE_D, CASE_L});
    const Texts expected = {{"1D", "Dead"}, {"1D+1L", "Dead+Floor Live"}};
    for (int code : {UBCCode, BOCACode, SBCCICode}) {
        SCOPED_TRACE(code);
        build(code);
        EXPECT_EQ(generated(code), expected);
        ASSERT_EQ(structure.combinations.count(), 2);
        EXPECT_EQ(structure.combinations[0].description, "Dead");
        EXPECT_EQ(structure.combinations[0].factors, "1*1");
        EXPECT_EQ(structure.combinations[1].description, "Dead+Floor Live");
        EXPECT_EQ(structure.combinations[1].factors, "1*1,1*2");
    }
}

TEST_F(CodeCombinations, DeadAloneIsMadeWithoutADeadCase) {
    setKinds({CASE_L});
    build(BOCACode);
    EXPECT_EQ(generated(BOCACode), (Texts{{"1D", "Dead"}, {"1D+1L", "Dead+Floor Live"}}));
}

TEST_F(CodeCombinations, EightCombinationsOfDeadLiveSnowAndWindInOrder) {
    setKinds({CASE_D, CASE_L, CASE_S, CASE_W});
    const Texts expected = {
        {"1D", "Dead"},
        {"1D+1L", "Dead+Floor Live"},
        {"1D+1S", "Dead+Snow Condition 1"},
        {"1D+1L+1S", "Dead+Floor Live+Snow Condition 1"},
        {"1D+1W", "Dead+Wind in Pos X"},
        {"1D+1L+1W", "Dead+Floor Live+Wind in Pos X"},
        {"1D+0.5S+1W", "Dead+0.5*Snow Condition 1+Wind in Pos X"},
        {"1D+1S+0.5W", "Dead+Snow Condition 1+0.5*Wind in Pos X"},
    };
    for (int code : {UBCCode, BOCACode, SBCCICode}) {
        SCOPED_TRACE(code);
        build(code);
        // BOCA and SBCCI follow with the reduced dead load against the wind
        // (ASCE 7-95); the UBC's reduced form is for earthquakes only, and
        // the UBC carries the floor live load with wind and snow as well
        // (1997, 1612.3.2, (12-14) and (12-15)).
        Texts all = expected;
        if (code != UBCCode) {
            all.push_back({"0.6D+1W", "0.6*Dead+Wind in Pos X"});
            all.push_back({"1D+0.75L+0.75S+0.75W", "Dead+0.75*Floor Live+0.75*Snow Condition 1+0.75*Wind in Pos X"});
        }
        if (code == UBCCode) {
            all.push_back({"1D+1L+0.5S+1W", "Dead+Floor Live+0.5*Snow Condition 1+Wind in Pos X"});
            all.push_back({"1D+1L+1S+0.5W", "Dead+Floor Live+Snow Condition 1+0.5*Wind in Pos X"});
        }
        EXPECT_EQ(generated(code), all);
        // Handed over at their own indices: the factors of record 6 are
        // dead, half the snow case and the wind case.
        ASSERT_EQ(structure.combinations.count(), static_cast<int>(all.size()));
        EXPECT_EQ(structure.combinations[6].number, 7);
        EXPECT_EQ(structure.combinations[6].factors, "1*1,0.5*3,1*4");
        EXPECT_EQ(structure.combinations[6].description, "Dead+0.5*Snow Condition 1+Wind in Pos X");
    }
}

// Where the dead load resists, the codes count less of it: UBC 1997
// 1612.3.1 (12-10) 0.9D +/- E/1.4 (1/1.4 = 0.714286); ASCE 7-95 2.4.1, taken
// by BOCA 1999 and SBC 1999, 0.6D + W and 0.6D + E, the earthquake either way.
TEST_F(CodeCombinations, ReducedDeadLoadResistsWindAndEarthquake) {
    setKinds({CASE_D, CASE_W, CASE_E});
    const Texts common = {{"1D", "Dead"}, {"1D+1W", "Dead+Wind in Pos X"}, {"1D+1E", "Dead+Earthquake in X"}};
    struct Case {
        int code;
        Texts reduced;
    };
    const Case cases[] = {
        {UBCCode,
         {{"0.9D+0.714286E", "0.9*Dead+0.714286*Earthquake in X"},
          {"0.9D-0.714286E", "0.9*Dead-0.714286*Earthquake in X"}}},
        {BOCACode,
         {{"0.6D+1W", "0.6*Dead+Wind in Pos X"},
          {"0.6D+1E", "0.6*Dead+Earthquake in X"},
          {"0.6D-1E", "0.6*Dead-1*Earthquake in X"}}},
        {SBCCICode,
         {{"0.6D+1W", "0.6*Dead+Wind in Pos X"},
          {"0.6D+1E", "0.6*Dead+Earthquake in X"},
          {"0.6D-1E", "0.6*Dead-1*Earthquake in X"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        build(c.code);
        Texts expected = common;
        expected.insert(expected.end(), c.reduced.begin(), c.reduced.end());
        EXPECT_EQ(generated(c.code), expected);
        ASSERT_EQ(structure.combinations.count(), static_cast<int>(expected.size()));
        // The structure reads the reduced dead load and the reversed
        // earthquake: dead is case 1, the earthquake case 3.
        const st_combs& last = structure.combinations[static_cast<int>(expected.size()) - 1];
        EXPECT_EQ(last.factors, c.code == UBCCode ? "0.9*1,-0.714286*3" : "0.6*1,-1*3");
    }

    // Without a dead case nothing is reduced.
    setKinds({CASE_L, CASE_W, CASE_E});
    build(BOCACode);
    for (const auto& [factors, description] : generated(BOCACode)) EXPECT_EQ(factors.find("0.6D"), std::string::npos);
}

TEST_F(CodeCombinations, EveryKindInItsPlace) {
    setKinds({CASE_PC, CASE_PD, CASE_C, CASE_D, CASE_R, CASE_S2, CASE_WNX, CASE_WZ});
    build(SBCCICode);
    const Texts expected = {
        {"1PC+1PD", "Non-Composite Construction+Non-Composite Dead"},
        {"1C+1D", "Construction+Dead"},
        {"1D", "Dead"},
        {"1D+1R", "Dead+Roof Live"},
        {"1D+1S2", "Dead+Snow Condition 2"},
        {"1D+1WNX", "Dead+Wind in Neg X"},
        {"1D+0.5S2+1WNX", "Dead+0.5*Snow Condition 2+Wind in Neg X"},
        {"1D+1S2+0.5WNX", "Dead+Snow Condition 2+0.5*Wind in Neg X"},
        {"1D+1WZ", "Dead+Wind in Pos Z"},
        {"1D+0.5S2+1WZ", "Dead+0.5*Snow Condition 2+Wind in Pos Z"},
        {"1D+1S2+0.5WZ", "Dead+Snow Condition 2+0.5*Wind in Pos Z"},
        {"0.6D+1WNX", "0.6*Dead+Wind in Neg X"},
        {"0.6D+1WZ", "0.6*Dead+Wind in Pos Z"},
        {"1D+0.75R+0.75WNX", "Dead+0.75*Roof Live+0.75*Wind in Neg X"},
        {"1D+0.75R+0.75WZ", "Dead+0.75*Roof Live+0.75*Wind in Pos Z"},
    };
    EXPECT_EQ(generated(SBCCICode), expected);
}

TEST_F(CodeCombinations, EarthquakeWithHeavySnow) {
    setKinds({CASE_D, CASE_S, CASE_E, CASE_EZ});
    const Texts base = {{"1D", "Dead"}, {"1D+1S", "Dead+Snow Condition 1"}};
    struct Case {
        int code;
        double groundSnowPsf;
        Texts quakes;
    };
    const Case cases[] = {
        {UBCCode, 25, {{"1D+1E", "Dead+Earthquake in X"}, {"1D+1EZ", "Dead+Earthquake in Z"}}},
        {UBCCode,
         30,
         {{"1D+1E", "Dead+Earthquake in X"},
          {"1D+1S+0.714286E", "Dead+Snow Condition 1+0.714286*Earthquake in X"},
          {"1D+1EZ", "Dead+Earthquake in Z"},
          {"1D+1S+0.714286EZ", "Dead+Snow Condition 1+0.714286*Earthquake in Z"}}},
        {BOCACode,
         30,
         {{"1D+1E", "Dead+Earthquake in X"},
          {"1D+1S+1E", "Dead+Snow Condition 1+Earthquake in X"},
          {"1D+1EZ", "Dead+Earthquake in Z"},
          {"1D+1S+1EZ", "Dead+Snow Condition 1+Earthquake in Z"}}},
        {SBCCICode, 29.99, {{"1D+1E", "Dead+Earthquake in X"}, {"1D+1EZ", "Dead+Earthquake in Z"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "code " << c.code << " pg " << c.groundSnowPsf);
        build(c.code, c.groundSnowPsf);
        Texts expected = base;
        expected.insert(expected.end(), c.quakes.begin(), c.quakes.end());
        // Then the reduced dead load against each earthquake, either way.
        for (const char* quake : {"E", "EZ"}) {
            const std::string name = quake == std::string("E") ? "Earthquake in X" : "Earthquake in Z";
            if (c.code == UBCCode) {
                expected.push_back({std::string("0.9D+0.714286") + quake, "0.9*Dead+0.714286*" + name});
                expected.push_back({std::string("0.9D-0.714286") + quake, "0.9*Dead-0.714286*" + name});
            } else {
                expected.push_back({std::string("0.6D+1") + quake, "0.6*Dead+" + name});
                expected.push_back({std::string("0.6D-1") + quake, "0.6*Dead-1*" + name});
            }
        }
        EXPECT_EQ(generated(c.code), expected);
        EXPECT_EQ(structure.combinations.count(), static_cast<int>(expected.size()));
    }
}

// UBC 1997, 1612.3.2 (12-13) and (12-16): the floor live load goes with the
// earthquake, D + L + E/1.4, and with heavy snow D + L + S + E/1.4; they
// follow every other combination, so that those keep their numbers. BOCA
// and SBCCI (ASCE 7-95) take the transient loads together at 0.75.
TEST_F(CodeCombinations, UBCCarriesTheFloorLiveLoadWithTheEarthquake) {
    setKinds({CASE_D, CASE_L, CASE_S, CASE_E});
    const Texts withLive = {{"1D+1L+0.714286E", "Dead+Floor Live+0.714286*Earthquake in X"},
                            {"1D+1L+1S+0.714286E", "Dead+Floor Live+Snow Condition 1+0.714286*Earthquake in X"}};
    struct Case {
        int code;
        double groundSnowPsf;
        Texts last;
    };
    for (const Case& c : {Case{UBCCode, 30, withLive}, Case{UBCCode, 25, {withLive[0]}},
                          Case{BOCACode,
                               30,
                               {{"0.6D-1E", "0.6*Dead-1*Earthquake in X"},
                                {"1D+0.75L+0.75E", "Dead+0.75*Floor Live+0.75*Earthquake in X"},
                                {"1D+0.75L+0.75S+0.75E",
                                 "Dead+0.75*Floor Live+0.75*Snow Condition 1+0.75*Earthquake in X"}}}}) {
        SCOPED_TRACE(std::to_string(c.code) + " at " + std::to_string(c.groundSnowPsf) + " psf");
        build(c.code, c.groundSnowPsf);
        const Texts all = generated(c.code);
        ASSERT_GE(all.size(), c.last.size());
        EXPECT_EQ(Texts(all.end() - static_cast<std::ptrdiff_t>(c.last.size()), all.end()), c.last);
        EXPECT_EQ(structure.combinations.count(), static_cast<int>(all.size()));
    }
}

// ASCE 7-95 2.4 (BOCA, SBCCI): D + L + (Lr or S) + (W or E), the transient
// loads at 0.75 where two or more act. A column with 1 kip each of floor
// live, roof live and wind carries 2 kips in D + L + W and 2.25 kips in
// D + 0.75 (L + Lr + W); with floor live and earthquake alike 1.5 kips, where
// D + E gave 1. Each form follows all the others, and a form is made only
// with every kind it names.
TEST_F(CodeCombinations, BocaAndSbcciCombineTwoOrMoreTransientLoadsAtThreeQuarters) {
    struct Case {
        std::initializer_list<LoadCases> kinds;
        double groundSnowPsf;
        Texts last;
    };
    const Case cases[] = {
        {{CASE_D, CASE_L, CASE_R, CASE_W},
         20,
         {{"1D+0.75R+0.75W", "Dead+0.75*Roof Live+0.75*Wind in Pos X"},
          {"1D+0.75L+0.75R+0.75W", "Dead+0.75*Floor Live+0.75*Roof Live+0.75*Wind in Pos X"}}},
        {{CASE_D, CASE_R, CASE_E},
         20,
         {{"0.6D-1E", "0.6*Dead-1*Earthquake in X"}, {"1D+0.75R+0.75E", "Dead+0.75*Roof Live+0.75*Earthquake in X"}}},
        {{CASE_D, CASE_L, CASE_S, CASE_E},
         20,
         {{"0.6D-1E", "0.6*Dead-1*Earthquake in X"},
          {"1D+0.75L+0.75E", "Dead+0.75*Floor Live+0.75*Earthquake in X"}}},
        {{CASE_D, CASE_L, CASE_S2, CASE_WNZ},
         20,
         {{"0.6D+1WNZ", "0.6*Dead+Wind in Neg Z"},
          {"1D+0.75L+0.75S2+0.75WNZ", "Dead+0.75*Floor Live+0.75*Snow Condition 2+0.75*Wind in Neg Z"}}},
        // Nothing to add: the dead, one transient load, or pairs the other
        // forms bound.
        {{CASE_D, CASE_L, CASE_W}, 20, {{"0.6D+1W", "0.6*Dead+Wind in Pos X"}}},
        {{CASE_D, CASE_S, CASE_W}, 20, {{"0.6D+1W", "0.6*Dead+Wind in Pos X"}}},
        {{CASE_D, CASE_L, CASE_R}, 20, {{"1D+1L+1R", "Dead+Floor Live+Roof Live"}}},
    };
    for (int code : {BOCACode, SBCCICode}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << "code " << code << ", last " << c.last.back().first);
            setKinds(c.kinds);
            build(code, c.groundSnowPsf);
            const Texts all = generated(code);
            ASSERT_GE(all.size(), c.last.size());
            EXPECT_EQ(Texts(all.end() - static_cast<std::ptrdiff_t>(c.last.size()), all.end()), c.last);
            ASSERT_EQ(structure.combinations.count(), static_cast<int>(all.size()));
        }
    }
    // The structure takes the factors as written: dead 1, floor live, roof
    // live and wind 0.75 (cases 1 to 4).
    setKinds({CASE_D, CASE_L, CASE_R, CASE_W});
    build(BOCACode);
    const st_combs& last = structure.combinations[structure.combinations.count() - 1];
    EXPECT_EQ(last.factors, "1*1,0.75*2,0.75*3,0.75*4");
    EXPECT_EQ(last.description, "Dead+0.75*Floor Live+0.75*Roof Live+0.75*Wind in Pos X");
    // The UBC's own forms stand: no combination of its takes a 0.75.
    build(UBCCode);
    for (const auto& [factors, description] : generated(UBCCode)) EXPECT_EQ(factors.find("0.75"), std::string::npos);
}

TEST_F(CodeCombinations, HeavySnowIsJudgedOnThePostalGroundSnowWhenThePostalSwitchIsOn) {
    // The site's table gives 40 psf; the code's own value is 20.
    testing_support::writeFile(program.dbase("zips.txt"),
                               "# test table\n1 1 80 0 100 100 80 0 100 100 80 0\n"
                               "53200 1 90 40 100 100 90 40 100 100 90 40\n");
    setKinds({CASE_D, CASE_S, CASE_E});
    codes().setPostalCode(53223);
    build(UBCCode, 20);
    // D, D+S, D+E, 0.9D+E/1.4, 0.9D-E/1.4: the code's 20 psf is light
    EXPECT_EQ(generated(UBCCode).size(), 5u);
    codes().setUBCUsePostal(1);
    structure.GetCombinations();
    const Texts got = generated(UBCCode);
    ASSERT_EQ(got.size(), 6u);
    EXPECT_EQ(got[3].first, "1D+1S+0.714286E");
    // The same table value makes the snow load: both rules read one ground snow.
    EXPECT_NEAR(codes().GetSnow(0, 0.0), 40.0, 1e-9);
    EXPECT_TRUE(boxes.shown().empty());
}

TEST_F(CodeCombinations, UserDefinedCodeHandsOverTheUsersSlots) {
    setKinds({CASE_D, CASE_L, CASE_E});
    codes().GetCombinations()[1].setData("Dead+Live", "1D+1L");
    codes().GetCombinations()[4].setData("Dead", "1D");
    codes().GetCombinations()[29].setData("Quake", "1D+1E");
    build(UserCode);
    ASSERT_EQ(structure.combinations.count(), 30);
    EXPECT_EQ(structure.combinations[1].description, "Dead+Live");
    EXPECT_EQ(structure.combinations[4].factors, "1*1");
    // The last slot counts like the others.
    EXPECT_EQ(structure.combinations[29].description, "Quake");
    EXPECT_EQ(structure.combinations[29].factors, "1*1,1*3");
    EXPECT_EQ(structure.combinations[0].activity, 0); // empty slots hand nothing over
}

TEST_F(CodeCombinations, UserDefinedCodeWithoutCombinationsTakesTheBasicSetWithoutEarthquakes) {
    setKinds({CASE_D, CASE_L, CASE_E});
    build(UserCode, 40);
    ASSERT_EQ(structure.combinations.count(), 2);
    EXPECT_EQ(structure.combinations[0].description, "Dead");
    EXPECT_EQ(structure.combinations[1].description, "Dead+Floor Live");
    EXPECT_EQ(generated(BOCACode), (Texts{{"1D", "Dead"}, {"1D+1L", "Dead+Floor Live"}}));
}

TEST_F(CodeCombinations, NameListFollowsTheCodeInForce) {
    setKinds({CASE_D, CASE_L});
    build(UBCCode);
    std::vector<std::string> names = codes().GetLoadCombNameList();
    ASSERT_EQ(names.size(), 31u);
    EXPECT_EQ(names[0], "Dead");
    EXPECT_EQ(names[1], "Dead+Floor Live");
    EXPECT_EQ(names[2], "");

    codes().GetCombinations()[29].setData("Last", "1D");
    codes().GetCombinations()[2].setData("Third", "1L");
    build(UserCode);
    names = codes().GetLoadCombNameList();
    EXPECT_EQ(names[2], "Third");
    EXPECT_EQ(names[29], "Last");
    EXPECT_EQ(names[30], "");
}

TEST_F(CodeCombinations, TermsJoinWithTheirSignsAndFactors) {
    UBC& ubc = *codes().PUBC();
    ubc.clearCombinations();
    ubc.makeCombination(0, CASE_D, 1.2);
    ubc.makeCombination(0, CASE_W, -1);
    ubc.makeCombination(0, CASE_S, -0.5);
    ubc.makeCombination(0, CASE_L, 1.00005);
    EXPECT_EQ(ubc.combinations[0].GetFactorList(), "1.2D-1W-0.5S+1.00005L");
    // Every name shows the magnitude of a factor that is not within 0.0001
    // of 1 (-1 is not), the first one too: 1.2*Dead is not Dead.
    EXPECT_EQ(ubc.combinations[0].GetDescription(), "1.2*Dead-1*Wind in Pos X-0.5*Snow Condition 1+Floor Live");
    ubc.makeCombination(1, CASE_D, 1.00005);
    EXPECT_EQ(ubc.combinations[1].GetDescription(), "Dead");
    EXPECT_THROW(ubc.makeCombination(100, CASE_D, 1), std::invalid_argument);
    EXPECT_THROW(ubc.makeCombination(-1, CASE_D, 1), std::invalid_argument);
}

TEST_F(CodeCombinations, ANewDescriptionAloneCountsNoChange) {
    LoadCombination& slot = codes().GetCombinations()[0];
    slot.setData("Dead", "1D");
    const int before = structure.changes();
    slot.setData("Dead load only", "1D");
    EXPECT_EQ(structure.changes(), before);
    slot.setData("Dead load only", "1d");
    EXPECT_EQ(structure.changes(), before + 1);
}

} // namespace
