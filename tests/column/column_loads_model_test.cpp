// The column's user loads in the analysis model: positions along the column
// checked against its length, each force component in its place, pattern
// copies span by span, and the load-case table they are assigned to.

#include "column_model_fixture.h"

#include "codes/codes.h"

#include <gtest/gtest.h>

namespace column_model_test {
namespace {

class ColumnLoads : public ColumnModelFixture {};

// A concentrated load may lie up to the next whole inch past the top (lengths
// typed in feet and inches round): it is then taken at the top. Positions
// beyond that, below the base, or distributed loads with no part on the
// column are refused with a message, and the column is not solved.
TEST_F(ColumnLoads, PositionsAreCheckedAgainstTheColumn) {
    struct Case {
        const char* name;
        const char* lengths;
        LoadTypes type;
        const char* start;
        const char* length;
        const char* refusal; // empty when accepted
    };
    const Case cases[] = {
        {"144.5 on 144.2 is at the top", "144.2", LOAD_CONC, "144.5", "0", ""},
        {"145 on 144.2 is at the top", "144.2", LOAD_CONC, "145", "0", ""},
        {"145.5 on 144.2", "144.2", LOAD_CONC, "145.5", "0", "Concentrated load is beyond end of member"},
        {"at the base", "144", LOAD_CONC, "0", "0", ""},
        {"below the base", "144", LOAD_CONC, "-0.5", "0", "Concentrated load has a negative distance"},
        {"uniform from below the base", "144", LOAD_UNIF, "-12", "24", ""},
        {"uniform ending at the base", "144", LOAD_UNIF, "-24", "24",
         "End of uniform load is before start of member"},
        {"uniform wholly below", "144", LOAD_UNIF, "-36", "24",
         "End of uniform load is before start of member"},
        // Running past the top it would be cut there without a word.
        {"uniform past the top", "144", LOAD_UNIF, "132", "24", "End of uniform load beyond end of member"},
        {"uniform to within the rounding of the top", "144.2", LOAD_UNIF, "132", "12.5", ""},
        {"uniform starting at the top", "144.2", LOAD_UNIF, "144.5", "24",
         "Start of uniform load beyond end of member"},
        {"linear from below the base", "144", LOAD_LINR, "-12", "48", ""},
        {"linear wholly below", "144", LOAD_LINR, "-60", "48",
         "End of linear load is before start of member"},
        {"linear beyond the top", "144", LOAD_LINR, "150", "48", "Start of linear load beyond end of member"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        geometry(c.lengths);
        contColumnLoads& l = userLoad(0, CASE_D, c.type, COMP_AXIAL, c.start, 500.0, c.length);
        if (c.type == LOAD_UNIF) l.setUnifValue(10.0);
        if (c.type == LOAD_LINR) {
            l.setLinrBeg(Load(10.0).conv());
            l.setLinrEnd(Load(20.0).conv());
        }
        dialogs.clear();
        boxes.clear();
        const int result = column->setup();
        if (*c.refusal == '\0') {
            EXPECT_EQ(result, 1);
            EXPECT_EQ(messages(), "");
            EXPECT_EQ(loadsInCases("4").size(), 1u);
        } else {
            EXPECT_EQ(result, -1);
            EXPECT_EQ(column->refusedLoadPositions(), 1);
            EXPECT_NE(messages().find(c.refusal), std::string::npos) << messages();
            EXPECT_NE(messages().find("Please correct before attempting to solve"), std::string::npos);
            EXPECT_TRUE(loadsInCases("4").empty());
        }
    }
    // The accepted load past the top acts at the top.
    geometry("144.2");
    userLoad(0, CASE_D, LOAD_CONC, COMP_AXIAL, "144.5", 500.0);
    ASSERT_EQ(column->setup(), 1);
    EXPECT_EQ(loadsInCases("4").at(0).dist_list, "1");
}

TEST_F(ColumnLoads, EveryRefusedPositionIsShown) {
    geometry("144");
    userLoad(0, CASE_D, LOAD_CONC, COMP_AXIAL, "-1, 72, 200", 500.0);
    dialogs.clear();
    boxes.clear();
    EXPECT_EQ(column->setup(), -1);
    EXPECT_EQ(column->refusedLoadPositions(), 2);
    EXPECT_EQ(loadsInCases("4").size(), 1u); // the one on the column is still built
}

TEST_F(ColumnLoads, AxialLoadAtTheTop) {
    geometry("144");
    userLoad(0, CASE_D, LOAD_CONC, COMP_AXIAL, "144", 500.0);
    ASSERT_EQ(column->setup(), 1);
    const auto dead = loadsInCases("4");
    ASSERT_EQ(dead.size(), 1u);
    EXPECT_EQ(dead[0].dist_list, "1");
    EXPECT_EQ(dead[0].ldsys, SYS_LOCAL);
    EXPECT_EQ(dead[0].ldtype, LOAD_CONC);
    EXPECT_EQ(dead[0].dist_spec, 1);
    EXPECT_EQ(dead[0].elemlist, "1");
    EXPECT_EQ(dead[0].load_value[3], -500.0); // pz, acting down the column
}

// Each component in its place: concentrated values at 1 + c, uniform at 2 + c,
// linear at 2 + 2c and 3 + 2c (c = px py pz mx my mz as 0..5).
TEST_F(ColumnLoads, ComponentsTakeTheirPlaces) {
    struct Case {
        double degrees; // elevation of the column
        ColumnComp comp;
        LoadCases kind;
        int component; // 0..5
        int ldsys;
        double sign; // of the value written (loads act positive down)
    };
    const Case cases[] = {
        {90, COMP_AXIAL, CASE_D, 2, SYS_LOCAL, -1},
        {90, COMP_AXIAL, CASE_L, 2, SYS_LOCAL, -1},
        // On a plumb column a shear acts across it whatever its kind.
        {90, COMP_SHEAR_IN, CASE_D, 1, SYS_LOCAL, -1},
        {90, COMP_SHEAR_IN, CASE_L, 1, SYS_LOCAL, -1},
        {90, COMP_SHEAR_IN, CASE_W, 1, SYS_LOCAL, -1},
        // On an inclined one it takes the system of its kind.
        {30, COMP_SHEAR_IN, CASE_D, 1, SYS_GLOBAL, -1},
        {30, COMP_SHEAR_IN, CASE_L, 1, SYS_PROJECTED, -1},
        {30, COMP_SHEAR_IN, CASE_W, 1, SYS_LOCAL, -1},
        {30, COMP_AXIAL, CASE_D, 2, SYS_LOCAL, -1},
        {90, COMP_SHEAR_OUT, CASE_W, 0, SYS_LOCAL, +1},
        {90, COMP_SHEAR_OUT, CASE_D, 0, SYS_LOCAL, +1},
        {90, COMP_MOMENT_MAJOR, CASE_D, 3, SYS_LOCAL, +1},
        {90, COMP_MOMENT_MINOR, CASE_D, 4, SYS_LOCAL, +1},
    };
    for (const Case& c : cases)
        for (LoadTypes type : {LOAD_CONC, LOAD_UNIF, LOAD_LINR}) {
            SCOPED_TRACE(std::to_string(c.degrees) + " degrees, component " + std::to_string(c.comp) +
                         " kind " + std::to_string(c.kind) + " type " + std::to_string(type));
            geometry("144", c.degrees);
            contColumnLoads& l = userLoad(0, c.kind, type, c.comp, "24", 0.0, "48");
            if (type == LOAD_CONC) l.setConcValue(300.0);
            if (type == LOAD_UNIF) l.setUnifValue(10.0);
            if (type == LOAD_LINR) {
                l.setLinrBeg(Load(10.0).conv());
                l.setLinrEnd(Load(20.0).conv());
            }
            ASSERT_EQ(column->setup(), 1);
            ASSERT_EQ(column->elementLoads.count(), 1);
            const el_loads& e = column->elementLoads[0];
            EXPECT_EQ(e.ldtype, type);
            EXPECT_EQ(e.ldsys, c.ldsys);
            double expected[14] = {};
            if (type == LOAD_CONC) {
                expected[1 + c.component] = 300.0 * c.sign;
            } else {
                expected[0] = 24.0 / 144.0;
                expected[1] = 72.0 / 144.0;
                if (type == LOAD_UNIF) {
                    expected[2 + c.component] = 10.0 * c.sign;
                } else {
                    expected[2 + 2 * c.component] = 10.0 * c.sign;
                    expected[3 + 2 * c.component] = 20.0 * c.sign;
                }
            }
            for (int i = 0; i < 14; ++i) {
                SCOPED_TRACE(i);
                EXPECT_NEAR(e.load_value[i], expected[i], 1e-12);
            }
            // No user load becomes a record of zeros.
            bool any = false;
            for (int i = type == LOAD_CONC ? 1 : 2; i < 14; ++i) any = any || e.load_value[i] != 0.0;
            EXPECT_TRUE(any);
        }
}

TEST_F(ColumnLoads, OffsetsAreEccentricities) {
    geometry("144");
    contColumnLoads& l = userLoad(0, CASE_D, LOAD_CONC, COMP_AXIAL, "144", 500.0);
    l.setOffsetX("1.5");
    l.setOffsetY("2.75");
    ASSERT_EQ(column->setup(), 1);
    const el_loads& e = column->elementLoads[0];
    EXPECT_EQ(e.ex, 1.5);
    EXPECT_EQ(e.ey, 2.75);
    EXPECT_EQ(e.ez, 0.0);
}

TEST_F(ColumnLoads, ZeroLoadsAddNothing) {
    geometry("144");
    userLoad(0, CASE_D, LOAD_CONC, COMP_AXIAL, "72", 0.0);
    userLoad(1, CASE_D, LOAD_UNIF, COMP_SHEAR_IN, "0", 10.0, "0"); // no length
    contColumnLoads& moment = userLoad(2, CASE_D, LOAD_CONC, COMP_AXIAL, "72", 400.0);
    moment.SetComponent(COMP_MOMENT_MAJOR); // its force stays, its moment is 0
    ASSERT_EQ(column->setup(), 1);
    EXPECT_EQ(column->elementLoads.count(), 0);
}

TEST_F(ColumnLoads, PatternCopiesSpanBySpan) {
    geometry("96, 48");
    Codes& codes = *column->PCode();
    codes.setPatternLive(1);
    codes.setPatternPerCent(100);
    userLoad(0, CASE_L, LOAD_UNIF, COMP_SHEAR_IN, "0", 10.0, "144");
    ASSERT_EQ(column->setup(), 1);
    const int n = 2;
    const std::string span1 = std::to_string(14 + 7 * n + 1), span2 = std::to_string(14 + 7 * n + 2);
    ASSERT_EQ(column->elementLoads.count(), 3);
    const el_loads& plain = column->elementLoads[0];
    EXPECT_EQ(plain.caselist, "14");
    EXPECT_NEAR(plain.load_value[1], 1.0, 1e-12);
    const el_loads& first = column->elementLoads[1];
    EXPECT_EQ(first.caselist, span1);
    EXPECT_NEAR(first.load_value[0], 0.0, 1e-12);
    EXPECT_NEAR(first.load_value[1], 96.0 / 144.0, 1e-12);
    const el_loads& second = column->elementLoads[2];
    EXPECT_EQ(second.caselist, span2);
    EXPECT_NEAR(second.load_value[0], 96.0001 / 144.0, 1e-12);
    EXPECT_NEAR(second.load_value[1], 1.0, 1e-12);
    for (const el_loads& e : {plain, first, second}) EXPECT_EQ(e.load_value[3], -10.0);
    EXPECT_EQ(column->cases[static_cast<std::size_t>(14 + 7 * n)].activity, 1);

    // A linear load is cut at the span end with its value there.
    column->load(0)->setType(LOAD_LINR);
    column->load(0)->setLinrBeg(Load(0.0).conv());
    column->load(0)->setLinrEnd(Load(144.0).conv());
    ASSERT_EQ(column->setup(), 1);
    ASSERT_EQ(column->elementLoads.count(), 3);
    EXPECT_NEAR(column->elementLoads[1].load_value[5], -96.0, 1e-9); // py at the end of span 1
    EXPECT_NEAR(column->elementLoads[2].load_value[4], -96.0, 1e-9);
    EXPECT_NEAR(column->elementLoads[2].load_value[5], -144.0, 1e-9);

    // Loads that are not projected, and a single span, have no copies.
    column->load(0)->SetComponent(COMP_SHEAR_OUT);
    ASSERT_EQ(column->setup(), 1);
    EXPECT_EQ(column->elementLoads.count(), 1);
    column->load(0)->SetComponent(COMP_SHEAR_IN);
    geometry("144");
    ASSERT_EQ(column->setup(), 1);
    EXPECT_EQ(column->elementLoads.count(), 1);
}

TEST_F(ColumnLoads, ConcentratedShearCopiedIntoItsSpan) {
    geometry("96, 48");
    Codes& codes = *column->PCode();
    codes.setPatternLive(1);
    codes.setPatternPerCent(100);
    userLoad(0, CASE_L, LOAD_CONC, COMP_SHEAR_IN, "100", 250.0);
    userLoad(1, CASE_L, LOAD_CONC, COMP_AXIAL, "100", 250.0); // local: no copy
    ASSERT_EQ(column->setup(), 1);
    ASSERT_EQ(column->elementLoads.count(), 3);
    EXPECT_EQ(column->elementLoads[1].caselist, std::to_string(14 + 7 * 2 + 2));
    EXPECT_EQ(column->elementLoads[1].dist_list, column->elementLoads[0].dist_list);
}

TEST_F(ColumnLoads, LinearLoadFromBelowTheBase) {
    geometry("144");
    contColumnLoads& l = userLoad(0, CASE_W, LOAD_LINR, COMP_SHEAR_IN, "-12", 0.0, "48");
    l.setLinrBeg(Load(4.0).conv());
    l.setLinrEnd(Load(8.0).conv());
    ASSERT_EQ(column->setup(), 1);
    ASSERT_EQ(column->elementLoads.count(), 1);
    EXPECT_NEAR(column->elementLoads[0].load_value[0], -12.0 / 144.0, 1e-12);
    EXPECT_NEAR(column->elementLoads[0].load_value[1], 36.0 / 144.0, 1e-12);
    EXPECT_EQ(column->elementLoads[0].caselist, "7");
}

TEST_F(ColumnLoads, SelfWeightInDead) {
    geometry("144");
    column->PCode()->setInclSelfWt(1);
    ASSERT_EQ(column->setup(), 1);
    ASSERT_EQ(column->selfWeights.count(), 1);
    EXPECT_EQ(column->selfWeights[0].cases, "4");
    EXPECT_EQ(column->selfWeights[0].elem_list, "All");
    EXPECT_EQ(column->selfWeights[0].y_mult, -1.0);
}

// The load-case table: the beam's rows for the column's spans, Dead active.
TEST_F(ColumnLoads, LoadCaseTableRows) {
    geometry("144");
    ASSERT_EQ(column->setup(), 1);
    ASSERT_EQ(column->cases.count(), 52);
    for (int i = 0; i < column->cases.count(); ++i) {
        SCOPED_TRACE(i + 1);
        EXPECT_EQ(column->cases[static_cast<std::size_t>(i)].number, i + 1);
        EXPECT_EQ(column->cases[static_cast<std::size_t>(i)].activity, i + 1 == 4 ? 1 : 0);
    }
    EXPECT_EQ(column->cases[3].kind, CASE_D);
    EXPECT_EQ(column->cases[3].description, "Dead");

    geometry("3@48");
    ASSERT_EQ(column->setup(), 1);
    ASSERT_EQ(column->cases.count(), 128);
    struct Row {
        int number, kind, pattern, span;
    };
    for (const Row& r : {Row{17, CASE_RULS, 1, 3}, Row{14 + 7 * 3 + 2, CASE_FULS, 1, 2},
                         Row{14 + 24 * 3 + 1, CASE_SUS, 1, 1}, Row{128, CASE_S2US, 7, 3},
                         Row{14 + 14 * 3 + 1, CASE_RCLS, 0, 0}, Row{14 + 19 * 3 + 1, CASE_FCLS, 0, 0}}) {
        SCOPED_TRACE(r.number);
        const st_cases& c = column->cases[static_cast<std::size_t>(r.number - 1)];
        EXPECT_EQ(c.kind, r.kind);
        EXPECT_EQ(c.pattern, r.pattern);
        EXPECT_EQ(c.span, r.span);
    }
    EXPECT_EQ(column->cases[127].description, "Snow Condition 2 2/3 Right Span 3");

    // The column's user loads go to the rows of their kinds.
    struct Kind {
        LoadCases kind;
        const char* cases;
    };
    geometry("144");
    for (const Kind& k :
         {Kind{CASE_PC, "1"}, Kind{CASE_PD, "2"}, Kind{CASE_D, "4"}, Kind{CASE_L, "14"}, Kind{CASE_S, "5"},
          Kind{CASE_R, "13"}, Kind{CASE_E, "11"}, Kind{CASE_W, "7"}, Kind{CASE_WNX, "8"}, Kind{CASE_EZ, "12"},
          Kind{CASE_WZ, "9"}, Kind{CASE_WNZ, "10"}}) {
        SCOPED_TRACE(k.cases);
        userLoad(0, k.kind, LOAD_CONC, COMP_AXIAL, "72", 100.0);
        ASSERT_EQ(column->setup(), 1);
        ASSERT_EQ(column->elementLoads.count(), 1);
        EXPECT_EQ(column->elementLoads[0].caselist, k.cases);
        EXPECT_EQ(column->cases[static_cast<std::size_t>(std::stoi(k.cases) - 1)].activity, 1);
    }
}

TEST_F(ColumnLoads, ForceRowsNameTheBuildingCode) {
    geometry("144");
    Codes& codes = *column->PCode();
    // A column offers no code input; a structure file may still name one.
    codes.SetBldgCode("UBC 1997");
    codes.setUBCConcForce(2000.0);
    ASSERT_EQ(column->setup(), 1);
    const int n = 1;
    EXPECT_EQ(column->cases[static_cast<std::size_t>(14 + 19 * n)].description,
              "1/3 Span 1 - 2000 lb Force UBC 1607.3.3");
    codes.SetBldgCode("User Defined");
    ASSERT_EQ(column->setup(), 1);
    EXPECT_EQ(column->cases[static_cast<std::size_t>(14 + 19 * n)].description, "1/3 Span 1 - 0 lb Force ");
    EXPECT_EQ(column->cases[static_cast<std::size_t>(14 + 14 * n)].description,
              "1/3 Span 1 - 2000 lb Force 1605.2(3)");
}

} // namespace
} // namespace column_model_test
