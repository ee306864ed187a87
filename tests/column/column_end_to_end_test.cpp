// A two-story timber column with wind from end to end: set up, analysed, its
// reactions and member end forces equal to the statics worked by hand, then
// designed through the solve loop, with the column stability factor of the
// design record from the stories' unbraced lengths.

#include "column_model_fixture.h"

#include "codes/codes.h"
#include "design/timber_option.h"
#include "model/design_option.h"
#include "project/bfile.h"
#include "project/file_system.h"
#include "project/project.h"
#include "solver/results_state.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

namespace column_model_test {
namespace {

using testing_support::readFile;

class ColumnEndToEnd : public ColumnModelFixture {
protected:
    void SetUp() override {
        ColumnModelFixture::SetUp();
        copyTimberDatabases();
        project->SetStructureType(column.get());
    }

    // Two stories of 12 ft on a pinned base, the top held: the roof's 3000 lb
    // at the top, the floor's 2000 lb at 144 in, and wind of 10 lb/in on the
    // strong axis over the whole height.
    void twoStoryColumn() {
        geometry("144, 144");
        userLoad(0, CASE_D, LOAD_CONC, COMP_AXIAL, "288", 3000.0).setDescr("Roof");
        userLoad(1, CASE_D, LOAD_CONC, COMP_AXIAL, "144", 2000.0).setDescr("Floor");
        userLoad(2, CASE_W, LOAD_UNIF, COMP_SHEAR_IN, "0", 10.0, "288").setDescr("Wind");
    }

    TimberOption& timberOption() {
        column->setDesignMode("Timber");
        column->option(1);
        column->makeNewDesignOption();
        auto* o = dynamic_cast<TimberOption*>(column->option(1));
        EXPECT_NE(o, nullptr);
        o->SetStructure(column.get());
        o->SetActive(1);
        o->SetDescription("Column");
        o->setMemberList("All");
        o->setTimberTypeName("Heavy Timber");
        o->setTimberClassName("Douglas Fir-Larch");
        o->setTimberGradeName("Select Structural-Posts");
        o->setDesignMode(MODE_DESIGN);
        return *o;
    }

    // The option set to check a 2x6 No. 2 Douglas Fir-Larch stud sheathed on
    // both faces, which hold it about its weak axis.
    TimberOption& sheathedStud() {
        TimberOption& o = timberOption();
        o.setTimberTypeName("Dimensional");
        o.setTimberClassName("Douglas Fir-Larch");
        o.setTimberGradeName("No. 2");
        o.setDesignMode(MODE_CHECK);
        o.setSectionToCheck("2x6");
        o.setColumnLy("0");
        o.SetTopFlgBraceOpt(BRACE_FULL);
        o.SetBotFlgBraceOpt(BRACE_FULL);
        return o;
    }

    // The option set to check one section of one grade of its type.
    TimberOption& checkOption(const std::string& grade, const std::string& section) {
        TimberOption& o = timberOption();
        o.setTimberGradeName(grade);
        o.setDesignMode(MODE_CHECK);
        o.setSectionToCheck(section);
        return o;
    }

    // Sets the column up, analyses it and designs it with `o`; false when a
    // step fails. The design record of member 1 is TimberOption::memberDesign.
    bool designMember(TimberOption& o) {
        if (column->setup() != 1) return false;
        Structure& s = *column;
        if (s.feopts() != 1 || s.mksegs() != 1 || s.fp_open("") != 1) return false;
        s.SetSolutionErrorCount(0);
        const bool analysed = s.aamain() == 1;
        EXPECT_TRUE(analysed) << errors();
        if (analysed) s.design();
        s.fp_close();
        if (!analysed) return false;
        FILE* in = std::fopen((folder() + "timber.out").c_str(), "r");
        if (in == nullptr) return false;
        const bool read = o.ReadMemberDesign(in, 1, 1) == 1;
        std::fclose(in);
        return read;
    }

    // Sets the column up and analyses it; the support forces of load case
    // `caseNumber` (global x, y, z, moments, by node number).
    std::vector<std::array<double, 6>> analyse(int caseNumber) {
        Structure& s = *column;
        std::vector<std::array<double, 6>> none;
        EXPECT_EQ(column->setup(), 1);
        if (s.feopts() != 1 || s.mksegs() != 1 || s.fp_open("") != 1) {
            ADD_FAILURE() << "the analysis could not start";
            return none;
        }
        s.SetSolutionErrorCount(0);
        const int result = s.aamain();
        EXPECT_EQ(result, 1) << errors();
        auto forces = result == 1 ? supportForces(s, caseNumber) : none;
        s.fp_close();
        return forces;
    }

    // End forces on segment k (0-based, from the base) in member axes: rows
    // 0..5 end 1 (x, y, z, mx, my, mz), rows 6..11 end 2, for a load case.
    std::vector<double> segmentForces(Structure& s, int k, int caseNumber) {
        const elinfo& master = s.elements[0];
        const int number = master.segment_link + k;
        const elinfo& segment =
            s.elements[static_cast<std::size_t>(s.elementMap[static_cast<std::size_t>(number - 1)] - 1)];
        const int L = s.results().loadCaseCount;
        std::vector<double> block(static_cast<std::size_t>(2 + 12 * L));
        long count = 0;
        BFile forces(project.get(), "FEFOR", &count);
        EXPECT_TRUE(forces.isOkHandle());
        EXPECT_EQ(forces.sqseek(static_cast<unsigned long>(segment.force_record)), 1);
        EXPECT_EQ(forces.sqread(block.data(), block.size()), 1);
        std::vector<double> f(12);
        for (int r = 0; r < 12; ++r)
            f[static_cast<std::size_t>(r)] = block[static_cast<std::size_t>(2 + r * L + caseNumber - 1)];
        return f;
    }

    std::string errors() { return readFile(folder() + "telkan.err"); }
};

// Statics by hand. Nodes: 1 the base (y = 0, held in x, y, z), 2 the floor
// (y = 144, held in x and z), 3 the top (y = 288, held in x and z); only the
// base holds the column along its axis, and no node holds it against bending
// in its plane, so it runs continuous over the floor.
//
// Dead (case 4): the roof's 3000 lb and the floor's 2000 lb go down the column
// to the base, which takes 5000 lb; the lower story carries 5000 lb and the
// upper one 3000 lb in compression; nothing acts across the column.
// Combined with wind the lower story's axial force stays 5000 lb.
//
// Wind (case 7): w = 10 lb/in across the column in its plane, two equal
// continuous spans L = 144 in on three supports: the ends take 3wL/8 =
// 540 lb, the floor 10wL/8 = 1800 lb (together w x 288 = 2880 lb). The
// moment over the floor is wL^2/8 = 25920 in-lb, the shear beside it
// wL - 3wL/8 = 900 lb, and 540 lb at the base and the top. The wind acts in
// the column's local -y, which for a vertical member is global +x (local y
// is global -x): the column passes its load in +x to its supports.
TEST_F(ColumnEndToEnd, TwoStoryColumnWithWind) {
    twoStoryColumn();
    TimberOption& o = timberOption();
    o.setColumnLx("96"); // the lower story braced at 96 in about x; the upper one its full story

    ASSERT_EQ(column->setup(), 1);
    Structure& s = *column;
    ASSERT_EQ(s.feopts(), 1);
    ASSERT_EQ(s.mksegs(), 1);
    ASSERT_EQ(s.fp_open(""), 1);
    s.SetSolutionErrorCount(0);
    ASSERT_EQ(s.aamain(), 1) << errors();

    const double w = 10.0, L = 144.0;
    {
        SCOPED_TRACE("Dead");
        const auto r = supportForces(s, 4);
        EXPECT_NEAR(r[1][1], -5000.0, 1e-6) << "the base carries both stories";
        for (int n = 1; n <= 3; ++n) EXPECT_NEAR(r[static_cast<std::size_t>(n)][0], 0.0, 1e-6);
        const auto lower = segmentForces(s, 0, 4), upper = segmentForces(s, 1, 4);
        // Compression: the base pushes the member up. The loads lie on the
        // members' top ends (a load at the joint of two segments belongs to
        // the lower one), so the nodes above pass the rest: the floor node
        // 5000 - 2000 lb, the top none.
        EXPECT_NEAR(lower[2], 5000.0, 1e-6);
        EXPECT_NEAR(lower[8], -3000.0, 1e-6);
        EXPECT_NEAR(upper[2], 3000.0, 1e-6);
        EXPECT_NEAR(upper[8], 0.0, 1e-6);
        for (const auto* f : {&lower, &upper})
            for (int r : {1, 3, 7, 9}) EXPECT_NEAR((*f)[static_cast<std::size_t>(r)], 0.0, 1e-6);
    }
    {
        SCOPED_TRACE("Wind");
        const auto r = supportForces(s, 7);
        EXPECT_NEAR(r[1][0], 3 * w * L / 8, 1e-6);
        EXPECT_NEAR(r[2][0], 10 * w * L / 8, 1e-6);
        EXPECT_NEAR(r[3][0], 3 * w * L / 8, 1e-6);
        for (int n = 1; n <= 3; ++n)
            EXPECT_NEAR(r[static_cast<std::size_t>(n)][1], 0.0, 1e-6) << "no axial force";
        const auto lower = segmentForces(s, 0, 7), upper = segmentForces(s, 1, 7);
        EXPECT_NEAR(std::fabs(lower[1]), 3 * w * L / 8, 1e-6);
        EXPECT_NEAR(std::fabs(lower[7]), 5 * w * L / 8, 1e-6);
        EXPECT_NEAR(std::fabs(upper[1]), 5 * w * L / 8, 1e-6);
        EXPECT_NEAR(std::fabs(upper[7]), 3 * w * L / 8, 1e-6);
        EXPECT_NEAR(std::fabs(lower[3]), 0.0, 1e-4) << "pinned base";
        EXPECT_NEAR(std::fabs(lower[9]), w * L * L / 8, 1e-4);
        EXPECT_NEAR(std::fabs(upper[3]), w * L * L / 8, 1e-4);
        EXPECT_NEAR(std::fabs(upper[9]), 0.0, 1e-4);
        EXPECT_NEAR(lower[2], 0.0, 1e-6);
    }

    // The design of the pass: the column's two stories as two spans, each
    // checked for buckling over its own unbraced length.
    s.design();
    s.fp_close();
    FILE* in = std::fopen((folder() + "timber.out").c_str(), "r");
    ASSERT_NE(in, nullptr);
    ASSERT_EQ(o.ReadMemberDesign(in, 1, 1), 1);
    std::fclose(in);
    const tdes& rec = TimberOption::memberDesign;
    ASSERT_EQ(rec.numspans, 2);
    EXPECT_NEAR(rec.spanlength[0], 144.0, 1e-3);
    EXPECT_NEAR(rec.spanlength[1], 144.0, 1e-3);
    EXPECT_NEAR(rec.axial[0], -5000.0, 0.5) << "compression of the dead load, which governs";
    EXPECT_EQ(o.GetCheckLx(), "96,144");
    const int p = rec.pick;
    ASSERT_GT(rec.num_sols, 0);
    EXPECT_EQ(rec.status[p], 1) << rec.section_name[p];
    const double d = rec.depth[p], b = rec.width[p];
    ASSERT_GT(d, 0.0);
    // Heavy timber: KcE 0.3, c 0.8; FcE = KcE E' d^2 / le^2 and
    // Cp = (1 + a)/2c - sqrt(((1 + a)/2c)^2 - a/c), a = FcE / Fc*.
    const double le[2][2] = {{96.0, 144.0}, {144.0, 144.0}}; // [span][x, y]
    for (int k = 0; k < 2; ++k) {
        SCOPED_TRACE("span " + std::to_string(k + 1));
        const float* v = rec.spanvalue[p][k];
        EXPECT_NEAR(v[5], le[k][0] / d, 1e-3);
        EXPECT_NEAR(v[6], le[k][1] / b, 1e-3);
        const double fcStar = v[4];
        ASSERT_GT(fcStar, 0.0);
        for (int axis = 0; axis < 2; ++axis) {
            const double fcE = v[1 + axis];
            const double dimension = axis == 0 ? d : b;
            EXPECT_NEAR(
                fcE, 0.3 * rec.gradevalue[p][1 + axis] * dimension * dimension / (le[k][axis] * le[k][axis]),
                fcE * 1e-5);
            const double a = fcE / fcStar, half = (1 + a) / (2 * 0.8);
            const double cp = half - std::sqrt(half * half - a / 0.8);
            EXPECT_NEAR(rec.c[p][k][17 + axis] / 1000.0, cp, 0.0011)
                << "Cp about " << (axis == 0 ? "x" : "y");
            EXPECT_LT(cp, 1.0);
        }
    }
    // The shorter unbraced length about x buckles less.
    EXPECT_GT(rec.c[p][0][17], rec.c[p][1][17]);

    // The Solve command's loop: passes until the self weight settles, every
    // member designed.
    column->PCode()->setInclSelfWt(1);
    ASSERT_EQ(column->setup(), 1);
    column->solve();
    EXPECT_GE(column->solvePasses, 1);
    EXPECT_EQ(errors().find("Could Not Design"), std::string::npos) << errors();
    in = std::fopen((folder() + "timber.out").c_str(), "r");
    ASSERT_NE(in, nullptr);
    ASSERT_EQ(o.ReadMemberDesign(in, 1, 1), 1);
    std::fclose(in);
    EXPECT_EQ(o.IsMemberOk(-1), 1) << o.MemberName(-1);
    EXPECT_GT(TimberOption::memberDesign.c[TimberOption::memberDesign.pick][0][17], 0);
}

// Distributed loads reach the analysis along and about the column's own
// axes. On a simply supported vertical column of length L: an axial load w
// per inch goes down to the base (w L); a moment m per inch about either axis
// is held by the two supports as a couple, m L / L = m each way, across the
// plane for the major axis (x) and out of it for the minor axis (z).
TEST_F(ColumnEndToEnd, DistributedLoadsReachTheAnalysis) {
    geometry("144");
    struct Case {
        ColumnComp comp;
        double value;
        int direction;    // global axis of the support forces
        double base, top; // support forces along it
        bool couple;      // the signs depend on the axes: compare magnitudes
    };
    const double m = 50.0, w = 10.0, L = 144.0;
    for (const Case& c :
         {Case{COMP_AXIAL, w, 1, -w * L, 0.0, false}, Case{COMP_MOMENT_MAJOR, m, 0, m, m, true},
          Case{COMP_MOMENT_MINOR, m, 2, m, m, true}}) {
        SCOPED_TRACE(c.comp);
        userLoad(0, CASE_D, LOAD_UNIF, c.comp, "0", c.value, "144");
        const auto r = analyse(4);
        ASSERT_FALSE(r.empty());
        const auto d = static_cast<std::size_t>(c.direction);
        if (c.couple) {
            EXPECT_NEAR(std::fabs(r[1][d]), c.base, 1e-6);
            EXPECT_NEAR(r[1][d] + r[2][d], 0.0, 1e-6);
            EXPECT_NEAR(r[1][1], 0.0, 1e-6);
        } else {
            EXPECT_NEAR(r[1][d], c.base, 1e-6);
            EXPECT_NEAR(r[2][d], c.top, 1e-6);
        }
    }
}

// A shear in the plane of a plumb column acts across it whatever its kind:
// a live load w over a simply supported story L comes to its ends as w L / 2
// each (projected on the plumb line it would vanish), a dead force P at mid
// height as P / 2 each (global, it would run down the column to the base).
TEST_F(ColumnEndToEnd, ShearInThePlaneActsAcrossAPlumbColumn) {
    const double w = 10.0, P = 600.0, L = 144.0;
    struct Case {
        const char* name;
        LoadCases kind;
        LoadTypes type;
        const char* start;
        double value, total;
    };
    for (const Case& c : {Case{"live, uniform", CASE_L, LOAD_UNIF, "0", w, w * L},
                          Case{"dead, concentrated", CASE_D, LOAD_CONC, "72", P, P}}) {
        SCOPED_TRACE(c.name);
        geometry("144");
        userLoad(0, c.kind, c.type, COMP_SHEAR_IN, c.start, c.value, "144");
        const auto r = analyse(c.kind == CASE_L ? 14 : 4);
        ASSERT_FALSE(r.empty());
        EXPECT_NEAR(std::fabs(r[1][0]), c.total / 2, 1e-6);
        EXPECT_NEAR(r[1][0], r[2][0], 1e-6);
        EXPECT_NEAR(r[1][1], 0.0, 1e-6) << "nothing down the column";
    }
}

// The base fixity holds the column's bending in its plane: under wind w
// across a single story L with the top held, a base of fixity p carries p
// times the fixed-end moment wL^2/8 (a spring of 3p/(1 - p) EI/L), so the
// base takes wL/2 + p wL/8: half the load when pinned, 5/8 when fixed.
TEST_F(ColumnEndToEnd, BaseFixityHoldsTheColumnInItsPlane) {
    const double w = 10.0, L = 144.0;
    struct Case {
        const char* name;
        int fixity;
        unsigned percent;
        double p;
    };
    for (const Case& c : {Case{"pinned", BASE_PINNED, 50, 0.0}, Case{"50 per cent", BASE_50_PERCENT, 50, 0.5},
                          Case{"fixed", BASE_FIXED, 50, 1.0}, Case{"user 25 per cent", BASE_USER, 25, 0.25},
                          Case{"user 0 per cent", BASE_USER, 0, 0.0}}) {
        SCOPED_TRACE(c.name);
        geometry("144", 90.0, c.fixity);
        column->SetPerCentFix(c.percent);
        userLoad(0, CASE_W, LOAD_UNIF, COMP_SHEAR_IN, "0", w, "144");
        const auto r = analyse(7);
        ASSERT_FALSE(r.empty());
        EXPECT_NEAR(r[1][0], w * L / 2 + c.p * w * L / 8, 1e-6);
        EXPECT_NEAR(r[2][0], w * L / 2 - c.p * w * L / 8, 1e-6);
        EXPECT_NEAR(std::fabs(r[1][5]), c.p * w * L * L / 8, 1e-4);
    }
}

// The base fixity restrains the story it stands under. Two stories of 120
// and 144 in, braced at the floor and the top, wind over the height: a 50 %
// base is a spring k = 3 EI / 120 (3 p / (1 - p) EI / L of the base story).
// The rest of the column holds the base joint with K = 4EI/120 -
// (2EI/120)^2 / (4EI/120 + 3EI/144) = 11/390 EI, so the base takes
// k / (k + K) = (1/40) / (1/40 + 11/390) = 39/83 = 0.470 of the fixed base's
// moment, whatever the load above (taken over the full 264 in it would be
// 0.287).
TEST_F(ColumnEndToEnd, AFiftyPerCentBaseHoldsTheStoryItCarries) {
    auto baseMoment = [&](int fixity) {
        geometry("120, 144", 90.0, fixity);
        userLoad(0, CASE_W, LOAD_UNIF, COMP_SHEAR_IN, "0", 10.0, "264");
        const auto r = analyse(7);
        return r.empty() ? 0.0 : std::fabs(r[1][5]);
    };
    const double fixed = baseMoment(BASE_FIXED);
    ASSERT_GT(fixed, 1.0);
    EXPECT_NEAR(baseMoment(BASE_50_PERCENT) / fixed, 39.0 / 83.0, 1e-6);
}

// A post on a fixed base with its top free stands as a cantilever both ways:
// wind w over its height L in the plane or out of it comes down to the base
// as w L with the moment w L^2 / 2; a force P at the free top as P with the
// moment P L.
TEST_F(ColumnEndToEnd, ACantileverStandsOnItsBase) {
    const double w = 10.0, P = 500.0, L = 144.0;
    struct Case {
        ColumnComp comp;
        LoadTypes type;
        int force, moment; // global axes of the base's support forces
    };
    for (int fixity : {BASE_FIXED, BASE_50_PERCENT})
        for (const Case& c : {Case{COMP_SHEAR_IN, LOAD_UNIF, 0, 5}, Case{COMP_SHEAR_OUT, LOAD_UNIF, 2, 3},
                              Case{COMP_SHEAR_IN, LOAD_CONC, 0, 5}, Case{COMP_SHEAR_OUT, LOAD_CONC, 2, 3}}) {
            SCOPED_TRACE(std::to_string(fixity) + " component " + std::to_string(c.comp) + " type " +
                         std::to_string(c.type));
            geometry("144", 90.0, fixity);
            column->SetTopIsCantilever(1);
            const bool uniform = c.type == LOAD_UNIF;
            userLoad(0, CASE_W, c.type, c.comp, uniform ? "0" : "144", uniform ? w : P, "144");
            const auto r = analyse(7);
            ASSERT_FALSE(r.empty());
            EXPECT_NEAR(std::fabs(r[1][static_cast<std::size_t>(c.force)]), uniform ? w * L : P, 1e-6);
            EXPECT_NEAR(std::fabs(r[1][static_cast<std::size_t>(c.moment)]), uniform ? w * L * L / 2 : P * L, 1e-3);
            EXPECT_NEAR(r[2][static_cast<std::size_t>(c.force)], 0.0, 1e-9) << "the top is free";
        }
}

// The braced points of an inclined column hold it across its line only: an
// axial load at the top of a column at 30 degrees goes down its line whole
// to the base, none of it into the braced points, whose supports turn with
// the column.
TEST_F(ColumnEndToEnd, AnInclinedColumnIsHeldAcrossItsLine) {
    const double P = 1000.0, alpha = 3.14159265358979323846 / 6;
    geometry("2@120", 30.0);
    userLoad(0, CASE_D, LOAD_CONC, COMP_AXIAL, "240", P);
    const auto r = analyse(4);
    ASSERT_FALSE(r.empty());
    EXPECT_NEAR(r[1][0], -P * std::cos(alpha), 1e-6);
    EXPECT_NEAR(r[1][1], -P * std::sin(alpha), 1e-6);
    for (int n = 2; n <= 3; ++n)
        for (int d = 0; d < 3; ++d) {
            SCOPED_TRACE("node " + std::to_string(n) + " axis " + std::to_string(d));
            EXPECT_NEAR(r[static_cast<std::size_t>(n)][static_cast<std::size_t>(d)], 0.0, 1e-6);
        }
}

// An axial load set off the column's axis bends it: on a pinned story L with
// its top held, P at the top with offset e is the axial P plus an end moment
// P e, which the two supports hold as a couple P e / L across the column. The
// strong-axis offset (Y) bends it in its plane (global x), the weak-axis one
// (X) out of it (global z); an offset of the other sign turns the couple over,
// also after the column is saved and opened again.
// The offset load acts as the moment r x F of the load given directly: with
// the column's axis local z and the load P down it at (x, y), that is
// (-P y, P x) about the major and minor axes.
TEST_F(ColumnEndToEnd, AnEccentricAxialLoadBendsTheColumn) {
    const double P = 1000.0, L = 144.0;
    struct Case {
        const char* offsetX;
        const char* offsetY;
        double e;
        ColumnComp moment; // the moment component it equals
        double momentSign; // and the sign of P e there
        int across, other; // global axes of the couple and of none
    };
    for (const Case& c :
         {Case{"0", "6", 6.0, COMP_MOMENT_MAJOR, -1.0, 0, 2}, Case{"0", "-6", -6.0, COMP_MOMENT_MAJOR, -1.0, 0, 2},
          Case{"4", "0", 4.0, COMP_MOMENT_MINOR, 1.0, 2, 0}, Case{"-4", "0", -4.0, COMP_MOMENT_MINOR, 1.0, 2, 0}}) {
        SCOPED_TRACE(std::string("offset X ") + c.offsetX + ", Y " + c.offsetY);
        geometry("144");
        contColumnLoads& l = userLoad(0, CASE_D, LOAD_CONC, COMP_AXIAL, "144", P);
        l.setOffsetX(c.offsetX);
        l.setOffsetY(c.offsetY);
        // The offsets reach the analysis through a save and an open.
        std::ostringstream saved;
        column->WriteStructure(saved);
        l.setOffsetX("0");
        l.setOffsetY("0");
        std::istringstream opened(saved.str());
        for (std::string line; std::getline(opened, line);)
            if (const auto eq = line.find('='); eq != std::string::npos)
                column->ReadStructure(line.substr(0, eq).c_str(), line.substr(eq + 1).c_str());
        EXPECT_DOUBLE_EQ(column->load(0)->offsetXValue() + column->load(0)->offsetYValue(), c.e);
        const auto eccentric = analyse(4);
        ASSERT_FALSE(eccentric.empty());
        const auto across = static_cast<std::size_t>(c.across), other = static_cast<std::size_t>(c.other);
        EXPECT_NEAR(eccentric[1][1], -P, 1e-6) << "the axial load goes down to the base";
        EXPECT_NEAR(std::fabs(eccentric[1][across]), P * std::fabs(c.e) / L, 1e-6);
        EXPECT_NEAR(eccentric[1][across] + eccentric[2][across], 0.0, 1e-6) << "a couple";
        for (int n = 1; n <= 2; ++n)
            EXPECT_NEAR(eccentric[static_cast<std::size_t>(n)][other], 0.0, 1e-6) << "nothing about the other axis";

        // The same end moment given as a moment load on the centred axial load.
        column->load(0)->setOffsetX("0");
        column->load(0)->setOffsetY("0");
        userLoad(1, CASE_D, LOAD_CONC, c.moment, "144", c.momentSign * P * c.e);
        const auto moment = analyse(4);
        ASSERT_FALSE(moment.empty());
        for (int n = 1; n <= 2; ++n)
            for (int d = 0; d < 6; ++d)
                EXPECT_NEAR(moment[static_cast<std::size_t>(n)][static_cast<std::size_t>(d)],
                            eccentric[static_cast<std::size_t>(n)][static_cast<std::size_t>(d)], 1e-6)
                    << "node " << n << " axis " << d;
        column->load(1)->setConcValue(0.0);
    }
}

// An inclined column at 60 degrees: an axial load at the top runs down its
// line to the base whole (components P cos 60 along x, P sin 60 along y); a
// dead load across it in the plane is a global (vertical) load P at mid
// length, of which the part along the line, P sin 60, goes to the base and
// the part across it, P cos 60, is shared by the base and the top's braced
// point. The base passes (-P cos 60 / 2) sin 60 in x and -(P sin 60 sin 60 +
// P cos 60 cos 60 / 2) in y; the top's support, turned with the column,
// P cos 60 / 2 across its line.
TEST_F(ColumnEndToEnd, AnInclinedColumnTakesTheComponentsOfItsLoads) {
    const double P = 1000.0, alpha = 3.14159265358979323846 / 3;
    geometry("120", 60.0);
    userLoad(0, CASE_D, LOAD_CONC, COMP_AXIAL, "120", P);
    auto r = analyse(4);
    ASSERT_FALSE(r.empty());
    EXPECT_NEAR(r[1][0], -P * std::cos(alpha), 1e-6);
    EXPECT_NEAR(r[1][1], -P * std::sin(alpha), 1e-6);
    for (int d = 0; d < 3; ++d) EXPECT_NEAR(r[2][static_cast<std::size_t>(d)], 0.0, 1e-6) << d;

    // A vertical dead load at mid length: P down, the whole of it held.
    column->load(0)->setConcValue(0.0);
    userLoad(1, CASE_D, LOAD_CONC, COMP_SHEAR_IN, "60", P);
    r = analyse(4);
    ASSERT_FALSE(r.empty());
    const double along = P * std::sin(alpha), across = P * std::cos(alpha);
    EXPECT_NEAR(r[1][0], -across / 2 * std::sin(alpha), 1e-6);
    EXPECT_NEAR(r[1][1], -(along * std::sin(alpha) + across / 2 * std::cos(alpha)), 1e-6);
    EXPECT_NEAR(std::hypot(r[2][0], r[2][1]), across / 2, 1e-6);
    EXPECT_NEAR(r[2][2], 0.0, 1e-6);
}

// A wall stud: a pinned story L = 120 in, 15,000 lb of dead load at its top
// and wind w = 10 lb/in across it on the strong axis. Dead plus wind (CD 1.6)
// governs with the interaction fc/Fc' squared plus fb/(Fb' (1 - fc/FcE)),
// fc = P/A, fb = (w L^2 / 8) / (b d^2 / 6), Fc' = 1.6 Fc Cp, FcE = 0.3 E d^2 /
// L^2, worked here from the chosen section's size and its grade's values.
TEST_F(ColumnEndToEnd, AWallStudWithWindIsCheckedForAxialLoadAndBending) {
    const double P = 15000.0, w = 10.0, L = 120.0, CD = 1.6;
    geometry("120");
    userLoad(0, CASE_D, LOAD_CONC, COMP_AXIAL, "120", P);
    userLoad(1, CASE_W, LOAD_UNIF, COMP_SHEAR_IN, "0", w, "120");
    TimberOption& o = timberOption();
    ASSERT_TRUE(designMember(o));
    const tdes& r = TimberOption::memberDesign;
    ASSERT_GT(r.num_sols, 0);
    const int p = r.pick;
    EXPECT_NEAR(r.mmaxx[0], w * L * L / 8, 0.5);
    EXPECT_NEAR(r.axial[0], -P, 0.5);
    const double d = r.depth[p], b = r.width[p];
    ASSERT_GT(d, 0.0);
    const double E = r.gradevalue[p][1], Fc = r.gradevalue[p][4], Fb = r.gradevalue[p][5];
    const double fc = P / (b * d), fb = (w * L * L / 8) / (b * d * d / 6);
    const double FcStar = CD * Fc, FcE = 0.3 * E * d * d / (L * L);
    const double a = FcE / FcStar, half = (1 + a) / (2 * 0.8);
    const double Cp = half - std::sqrt(half * half - a / 0.8);
    const double ratio = (fc / (FcStar * Cp)) * (fc / (FcStar * Cp)) + fb / (CD * Fb * (1 - fc / FcE));
    EXPECT_NEAR(r.fa[p][0], -fc, 1e-3 * fc);
    EXPECT_NEAR(r.fbx[p][0], fb, 1e-3 * fb);
    EXPECT_NEAR(r.c[p][0][17] / 1000.0, Cp, 0.0011);
    EXPECT_STREQ(r.critical_equation[p][0], "combined stress NDS 3.9-3");
    EXPECT_NEAR(r.critical_ratio[p][0] / 100.0, ratio, 0.011);
    EXPECT_LT(ratio, 1.0);
    EXPECT_GT(ratio, 0.5) << "the case must exercise the interaction";
}

// Bending about both axes at once: a pinned story L = 120 in under 1000 lb
// of dead load at its top, with wind of w = 10 lb/in across the strong axis
// and a wind force of P = 1000 lb at mid-height across the weak axis. Both
// moments peak at mid-height: Mx = w L^2 / 8 = 18,000 lb-in and My = P L / 4
// = 30,000 lb-in, read together wherever either is largest, so that the
// governing entry holds fbx = Mx / Sx with fby = My / Sy (both from the
// same wind, whatever its factor: fbx Sx / (fby Sy) = 0.6).
TEST_F(ColumnEndToEnd, MomentsAboutBothAxesAreReadTogether) {
    const double L = 120.0;
    geometry("120");
    userLoad(0, CASE_D, LOAD_CONC, COMP_AXIAL, "120", 1000.0);
    userLoad(1, CASE_W, LOAD_UNIF, COMP_SHEAR_IN, "0", 10.0, "120");
    userLoad(2, CASE_W, LOAD_CONC, COMP_SHEAR_OUT, "60", 1000.0);
    TimberOption& o = timberOption();
    ASSERT_TRUE(designMember(o));
    const tdes& r = TimberOption::memberDesign;
    ASSERT_GT(r.num_sols, 0);
    const int p = r.pick;
    EXPECT_NEAR(std::fabs(r.mmaxx[0]), 10.0 * L * L / 8, 0.5);
    EXPECT_NEAR(std::fabs(r.mmaxxy[0]), 1000.0 * L / 4, 0.5);
    const double d = r.depth[p], b = r.width[p];
    ASSERT_GT(d, 0.0);
    const double Sx = b * d * d / 6, Sy = d * b * b / 6;
    ASSERT_GT(std::fabs(r.fby[p][0]), 0.0);
    EXPECT_NEAR(std::fabs(r.fbx[p][0]) * Sx / (std::fabs(r.fby[p][0]) * Sy), 0.6, 0.002);
}

// A post fixed at its base with a free top buckles as a flagpole: its
// effective length is 2.1 L (NDS Appendix G, one end fixed, the other free),
// not the L of a factor of 1 left at its default. A 96 in post under 2000 lb.
TEST_F(ColumnEndToEnd, ACantileveredPostBucklesOverTwiceItsLength) {
    const double P = 2000.0, L = 96.0, CD = 0.9;
    geometry("96", 90.0, BASE_FIXED);
    column->SetTopIsCantilever(1);
    userLoad(0, CASE_D, LOAD_CONC, COMP_AXIAL, "96", P);
    TimberOption& o = timberOption();
    ASSERT_TRUE(designMember(o));
    const tdes& r = TimberOption::memberDesign;
    ASSERT_GT(r.num_sols, 0);
    const int p = r.pick;
    const double d = r.depth[p], b = r.width[p];
    ASSERT_GT(d, 0.0);
    const double le = 2.1 * L;
    // Slenderness about each axis, then Cp from the record's own FcE and Fc*.
    EXPECT_NEAR(r.spanvalue[p][0][5], le / d, 1e-3 * le / d);
    EXPECT_NEAR(r.spanvalue[p][0][6], le / b, 1e-3 * le / b);
    const double E = r.gradevalue[p][1], Fc = r.gradevalue[p][4];
    const double FcE = 0.3 * E * std::min(b, d) * std::min(b, d) / (le * le);
    const double FcStar = CD * Fc;
    const double a = FcE / FcStar, half = (1 + a) / (2 * 0.8);
    const double Cp = half - std::sqrt(half * half - a / 0.8);
    EXPECT_NEAR(std::min(r.c[p][0][17], r.c[p][0][18]) / 1000.0, Cp, 0.0011);
}

// A 6x6 No. 1 Posts and Timbers of Douglas Fir-Larch (NDS 1997 Supplement
// Table 4D: Fb 1200, Fc 1000 psi, E 1.6e6 psi), pinned over 144 in, carries
// 2000 lb dead and 4000 lb floor live at its top, set 3-3/8 in off its axis
// across the strong axis. By hand (NDS 1997 15.4-1, CD 1.0): A = 30.25 in2,
// S = 27.729 in3, fc = 6000 / 30.25 = 198.35 psi, fc (6e/d) = 6000 x 3.375 /
// 27.729 = 730.28 psi; le/d = 26.18, FcE = 0.3 x 1.6e6 / 26.18^2 = 700.23
// psi, Fc* = 1000, Cp = 0.55874, F'c = 558.74 psi; fc/FcE = 0.28326.
//   (fc/F'c)^2 = 0.12602
//   fc (6e/d)(1 + 0.234 fc/FcE) / (F'b (1 - fc/FcE)) = 730.28 x 1.06628 /
//   (1200 x 0.71674) = 0.90535
// Sum 1.031: the post fails. Without the 0.234 fc/FcE term the same check
// gives 0.975 and passes.
TEST_F(ColumnEndToEnd, AnEccentricLoadTakesTheColumnEquationForEccentricLoads) {
    geometry("144");
    userLoad(0, CASE_D, LOAD_CONC, COMP_AXIAL, "144", 2000.0).setOffsetY("3.375");
    userLoad(1, CASE_L, LOAD_CONC, COMP_AXIAL, "144", 4000.0).setOffsetY("3.375");
    TimberOption& o = checkOption("No. 1-Posts", "6x6");
    ASSERT_TRUE(designMember(o));
    const tdes& r = TimberOption::memberDesign;
    ASSERT_EQ(r.num_sols, 1);
    EXPECT_NEAR(std::fabs(r.fa[0][0]), 198.35, 0.05);
    EXPECT_NEAR(std::fabs(r.fbx[0][0]), 730.28, 0.05);
    EXPECT_STREQ(r.critical_equation[0][0], "combined stress NDS 15.4-1");
    EXPECT_EQ(r.critical_ratio[0][0], 103);
    EXPECT_EQ(r.status[0], 0);
}

// The same post, 3000 lb of dead load at its top set 2.75 in off its axis,
// with wind w = 10 lb/in across the strong axis over its height. NDS 1997
// 15.4-1 adds the end load's whole fc (6e/d) to the bending of the side
// loads, though the end moment of the pinned post fades to nothing at its
// base. Dead plus wind, CD = 1.6 (NDS 2.3.2):
//   fc = 3000 / 30.25 = 99.174 psi, fc (6e/d) = 3000 x 2.75 / 27.729 =
//   297.52 psi; FcE = 700.23 psi, fc/FcE = 0.14163; Fc* = 1600 psi,
//   a = 0.43764, Cp = 0.89853 - sqrt(0.89853^2 - 0.43764/0.8) = 0.38833,
//   F'c = 621.33 psi; F'b = 1.6 x 1200 = 1920 psi (CL = 1, d = b).
// The side load's own moment peaks at mid height, w L^2 / 8 = 25920 in-lb,
// fb1 = 934.76 psi, and with the whole fc (6e/d) 1232.28 psi (the analysis
// moment peaks at x = 72 + 8250 / 1440 = 77.729 in, where the side load
// gives 928.85 psi: read there, 1226.37 psi).
//   (fc/F'c)^2 = 0.02548
//   (1232.28 + 297.52 x 0.234 x 0.14163) / (1920 x 0.85837) = 0.75370
// Sum 0.779. Where the analysis moment alone, 1089.43 psi, stood for it
// the check gave 0.69.
TEST_F(ColumnEndToEnd, AnEccentricEndLoadCountsInWholeWithTheSideLoads) {
    geometry("144");
    userLoad(0, CASE_D, LOAD_CONC, COMP_AXIAL, "144", 3000.0).setOffsetY("2.75");
    userLoad(1, CASE_W, LOAD_UNIF, COMP_SHEAR_IN, "0", 10.0, "144");
    TimberOption& o = checkOption("No. 1-Posts", "6x6");
    // The wind's sway of L/310 is not what this checks.
    for (auto set : {&TimberOption::setFloorLiveLoadDeflRatio, &TimberOption::setFloorTotalLoadDeflRatio,
                     &TimberOption::setRoofLiveLoadDeflRatio, &TimberOption::setRoofTotalLoadDeflRatio})
        (o.*set)(100.0);
    ASSERT_TRUE(designMember(o));
    const tdes& r = TimberOption::memberDesign;
    ASSERT_EQ(r.num_sols, 1);
    EXPECT_EQ(r.c[0][0][0], 1600) << "dead plus wind governs";
    EXPECT_NEAR(std::fabs(r.fa[0][0]), 99.174, 0.05);
    EXPECT_NEAR(std::fabs(r.fbx[0][0]), 1232.28, 0.1);
    EXPECT_NEAR(r.fbx_loc[0][0], 72.0, 0.01);
    EXPECT_EQ(r.c[0][0][17], 388);
    EXPECT_STREQ(r.critical_equation[0][0], "combined stress NDS 15.4-1");
    EXPECT_EQ(r.critical_ratio[0][0], 78);
}

// Where the end moment outweighs the side load, the analysis moment peaks
// at the loaded end, where the side load makes none; its own peak lies at
// mid-height. A 6x8 No. 1 Posts and Timbers of Douglas Fir-Larch (NDS 1997
// Supplement Table 4D: Fb 1200, Fc 1000 psi, E 1.6e6 psi), pinned over
// 144 in, carries 7000 lb of dead load at its top set 2 in off its axis
// across the strong axis, and a dead side load of 1.3 lb/in across it
// (x = 72 + P e / (w L) = 146.8 in lies past the top). By hand, dead load
// alone (CD 0.9): A = 41.25 in2, Sx = 51.5625 in3, fc = 169.70 psi,
// fc (6e/d) = 14000 / 51.5625 = 271.52 psi; the side load's
// w L^2 / 8 = 3369.6 in-lb, fb1 = 65.35 psi at mid-height.
//   le/d = 26.18 (y), FcE2 = 700.23 psi, Fc* = 900, Cp = 0.59904, F'c =
//   539.14 psi; FcE1 = 1302.08 psi; le = 1.84 lu = 264.96 in, RB = 8.105,
//   FbE = 10667.9 psi, CL = 0.99443, F'b1 = 1073.99 psi.
//   (169.70 / 539.14)^2 = 0.09907
//   (65.35 + 271.52 x (1 + 0.234 x 0.13033)) / (1073.99 x 0.86967) = 0.36953
// Sum 0.469. Read at the top alone, fb1 = 0, the check gave 0.399.
TEST_F(ColumnEndToEnd, TheSideLoadsPeakTakesTheWholeEndMomentEvenWhereTheAnalysisMomentPeaksElsewhere) {
    geometry("144");
    userLoad(0, CASE_D, LOAD_CONC, COMP_AXIAL, "144", 7000.0).setOffsetY("2");
    userLoad(1, CASE_D, LOAD_UNIF, COMP_SHEAR_IN, "0", 1.3, "144");
    TimberOption& o = checkOption("No. 1-Posts", "6x8");
    ASSERT_TRUE(designMember(o));
    const tdes& r = TimberOption::memberDesign;
    ASSERT_EQ(r.num_sols, 1);
    EXPECT_NEAR(std::fabs(r.fa[0][0]), 169.70, 0.01);
    EXPECT_NEAR(std::fabs(r.fbx[0][0]), 336.86, 0.1);
    EXPECT_NEAR(r.fbx_loc[0][0], 72.0, 0.5);
    EXPECT_STREQ(r.critical_equation[0][0], "combined stress NDS 15.4-1");
    EXPECT_EQ(r.critical_ratio[0][0], 47);
}

// The same about the weak axis: 7000 lb of dead load set 1 in off across
// it and a dead side load of 1.3 lb/in out of the column's plane, bending
// it the way the end moment does (the load's sign). By hand
// (CD 0.9): Sy = 37.8125 in3, fc (6e/d) = 7000 / 37.8125 = 185.12 psi, the
// side load's fb2 = 3369.6 / 37.8125 = 89.11 psi at mid-height; FcE2 =
// 700.23 psi, fc/FcE2 = 0.24235, F'b2 = 0.9 x 1200 = 1080 psi.
//   (169.70 / 539.14)^2 = 0.09907
//   (89.11 + 185.12 x (1 + 0.234 x 0.24235)) / (1080 x 0.75765) = 0.34797
// Sum 0.447. Read at the top alone the check gave 0.338.
TEST_F(ColumnEndToEnd, TheSideLoadsPeakAboutTheWeakAxisTakesTheWholeEndMoment) {
    geometry("144");
    userLoad(0, CASE_D, LOAD_CONC, COMP_AXIAL, "144", 7000.0).setOffsetX("1");
    userLoad(1, CASE_D, LOAD_UNIF, COMP_SHEAR_OUT, "0", -1.3, "144");
    TimberOption& o = checkOption("No. 1-Posts", "6x8");
    ASSERT_TRUE(designMember(o));
    const tdes& r = TimberOption::memberDesign;
    ASSERT_EQ(r.num_sols, 1);
    EXPECT_NEAR(std::fabs(r.fby[0][0]), 274.23, 0.1);
    EXPECT_NEAR(r.fby_loc[0][0], 72.0, 0.5);
    EXPECT_STREQ(r.critical_equation[0][0], "combined stress NDS 15.4-1");
    EXPECT_EQ(r.critical_ratio[0][0], 45);
}

// NDS 1997 Supplement Table 4D gives Beams and Stringers (wider than thick
// by more than 2 in) and Posts and Timbers (by 2 in or less) values of
// their own: No. 1 Douglas Fir-Larch Fc 925 psi and 1000 psi. A post of
// 30000 lb designed in a grade of one class is offered only sizes of that
// class (a 6x12 "No. 1-Posts" took the posts' 1000 psi).
TEST_F(ColumnEndToEnd, ADesignOffersOnlyTheSizesOfItsGradesClass) {
    geometry("144");
    userLoad(0, CASE_D, LOAD_CONC, COMP_AXIAL, "144", 30000.0);
    struct Case {
        const char* grade;
        bool wide; // wider than thick by more than 2 in
    };
    for (const Case& c : {Case{"No. 1-Posts", false}, Case{"No. 1-Beams", true}}) {
        SCOPED_TRACE(c.grade);
        std::remove((folder() + "timber.out").c_str());
        TimberOption& o = timberOption();
        o.setTimberGradeName(c.grade);
        ASSERT_TRUE(designMember(o));
        const tdes& r = TimberOption::memberDesign;
        ASSERT_GT(r.num_sols, 0);
        for (int i = 0; i < r.num_sols; ++i) {
            SCOPED_TRACE(r.section_name[i]);
            EXPECT_EQ(r.depth[i] - r.width[i] > 2.0001, c.wide);
        }
    }
}

// With no side load the bending of loads set off both axes is P e along
// the whole post, as 15.4-1 takes it: the check and its stresses stand at
// the loaded end, not at a point within the span that merely ties with it.
// The 6x8 of the test above, 3000 lb dead and 4000 lb floor live at its top,
// 1 in off across the weak axis and 2 in across the strong axis:
// fc = 169.70 psi, fc (6e1/d1) = 271.52 psi, fc (6e2/d2) = 185.12 psi.
TEST_F(ColumnEndToEnd, WithoutSideLoadsTheEccentricBendingStandsAtTheLoadedEnd) {
    geometry("144");
    for (contColumnLoads* load : {&userLoad(0, CASE_D, LOAD_CONC, COMP_AXIAL, "144", 3000.0),
                                  &userLoad(1, CASE_L, LOAD_CONC, COMP_AXIAL, "144", 4000.0)}) {
        load->setOffsetX("1");
        load->setOffsetY("2");
    }
    TimberOption& o = checkOption("No. 1-Posts", "6x8");
    ASSERT_TRUE(designMember(o));
    const tdes& r = TimberOption::memberDesign;
    ASSERT_EQ(r.num_sols, 1);
    EXPECT_NEAR(std::fabs(r.fbx[0][0]), 271.52, 0.05);
    EXPECT_NEAR(std::fabs(r.fby[0][0]), 185.12, 0.05);
    for (const float at : {r.fa_loc[0][0], r.fbx_loc[0][0], r.fby_loc[0][0]}) EXPECT_NEAR(at, 144.0, 0.01);
}

// A 6x6 No. 1 Douglas Fir-Larch post (NDS 1997 Supplement Table 4D: E
// 1.6e6 psi), 144 in on a pinned base under a braced top, 3000 lb of dead
// load on its top and 10 lb/in across its strong axis. The side load bends
// it by 5 w L^4 / (384 E I) = 5 x 10 x 144^4 / (384 x 1.6e6 x 76.255) =
// 0.459 in beyond the dead load's deflection (the analysis adds a little
// shear deformation), over L/360 = 0.4 in: about 115 %, which governs the
// post (its combined stresses stay under 94 %). Under wind that deflection
// is the wind's and is named so; under floor live load it is the live
// load's. (A wind on a wall stud was reported as its "live load deflection".)
TEST_F(ColumnEndToEnd, TheDeflectionBeyondTheDeadLoadIsNamedForTheLoadThatMakesIt) {
    geometry("144");
    userLoad(0, CASE_D, LOAD_CONC, COMP_AXIAL, "144", 3000.0);
    TimberOption& o = checkOption("No. 1-Posts", "6x6");
    struct Case {
        LoadCases loadCase;
        const char* check;
    };
    for (const Case& c : {Case{CASE_W, "wind deflection"}, Case{CASE_L, "live load deflection"}}) {
        SCOPED_TRACE(c.check);
        userLoad(1, c.loadCase, LOAD_UNIF, COMP_SHEAR_IN, "0", 10.0, "144");
        std::remove((folder() + "timber.out").c_str()); // the solve's own design file
        ASSERT_TRUE(designMember(o));
        const tdes& r = TimberOption::memberDesign;
        ASSERT_EQ(r.num_sols, 1);
        EXPECT_NEAR(std::fabs(r.mlldeflx[0][0]), 0.459, 0.459 * 0.03);
        EXPECT_NEAR(r.lldeflx[0], 0.4, 1e-6);
        const int ratio = static_cast<int>(std::floor(std::fabs(r.mlldeflx[0][0]) / 0.4 * 100 + 1e-9));
        EXPECT_EQ(r.llratiox[0][0], ratio);
        EXPECT_EQ(r.critical_ratio[0][0], ratio);
        EXPECT_STREQ(r.critical_equation[0][0], c.check);
        EXPECT_EQ(r.status[0], 0);
    }
}

// A 2x6 No. 2 Douglas Fir-Larch stud of a sheathed wall (NDS 1997
// Supplement Table 4A: Fb 875, Fc 1300, Fc perp 625 psi, E 1.6e6 psi), 96 in
// on a pinned base under its top plate, the sheathing holding it about its
// weak axis and on both faces (Ly 0, both edges braced: CL = 1); 3500 lb of
// dead load at its top and wind w = 5 lb/in across it. By hand, dead plus
// wind (CD 1.6): A = 8.25 in2, S = 7.5625 in3; size factors for a 6 in
// width (Table 4A) CF = 1.3 on Fb, 1.1 on Fc; no repetitive member factor.
//   fc = 3500 / 8.25 = 424.24 psi; le/d = 17.455, FcE = 0.3 x 1.6e6 /
//   17.455^2 = 1575.5 psi; Fc* = 1.6 x 1300 x 1.1 = 2288 psi, a = 0.68859,
//   Cp = 1.05537 - sqrt(1.05537^2 - 0.68859/0.8) = 0.55231, F'c = 1263.7 psi;
//   fb = (5 x 96^2 / 8) / 7.5625 = 761.65 psi, F'b = 1.6 x 875 x 1.3 = 1820.
//   (424.24 / 1263.7)^2 + 761.65 / (1820 x (1 - 424.24/1575.5)) = 0.1127 +
//   0.5727 = 0.685
// Dead alone (CD 0.9): Fc* = 1287 psi, Cp = 0.75593, 424.24 / 972.88 = 0.44.
// The ends bear on their plates: 424.24 / 625 = 0.68 (no CD on Fc perp).
TEST_F(ColumnEndToEnd, ASheathedWallStudOfDimensionLumber) {
    geometry("96");
    userLoad(0, CASE_D, LOAD_CONC, COMP_AXIAL, "96", 3500.0);
    userLoad(1, CASE_W, LOAD_UNIF, COMP_SHEAR_IN, "0", 5.0, "96");
    TimberOption& o = sheathedStud();
    ASSERT_TRUE(designMember(o));
    const tdes& r = TimberOption::memberDesign;
    ASSERT_EQ(r.num_sols, 1);
    EXPECT_NEAR(r.depth[0], 5.5, 1e-4);
    EXPECT_EQ(r.c[0][0][0], 1600) << "dead plus wind governs";
    EXPECT_EQ(r.c[0][0][1], 1300) << "CF on Fb";
    EXPECT_EQ(r.c[0][0][3], 1100) << "CF on Fc";
    EXPECT_EQ(r.c[0][0][14], 1000) << "Cr";
    EXPECT_EQ(r.c[0][0][11], 1000) << "CL";
    EXPECT_EQ(r.c[0][0][17], 552);
    EXPECT_NEAR(r.spanvalue[0][0][1], 1575.5, 0.1);
    EXPECT_NEAR(r.spanvalue[0][0][4], 2288.0, 0.1);
    // The axial check shows its own worst combination, dead load alone:
    // 424.24 / 972.88 = 0.44, above the 0.34 of dead plus wind that the
    // governing combined check takes.
    EXPECT_NEAR(std::fabs(r.fa[0][0]), 424.24, 0.01);
    EXPECT_NEAR(r.Fa[0][0], 972.88, 0.1);
    EXPECT_EQ(r.axratio[0][0], 44);
    EXPECT_EQ(r.axcomb[0][0], 1) << "dead load alone";
    EXPECT_NEAR(std::fabs(r.fbx[0][0]), 761.65, 0.01);
    EXPECT_NEAR(r.Fbx[0][0], 1820.0, 0.01);
    EXPECT_STREQ(r.critical_equation[0][0], "combined stress NDS 3.9-3");
    EXPECT_EQ(r.critical_ratio[0][0], 69);
    // The wind's 240 lb at each end is far the smaller bearing: the end's
    // demand and capacity are the ones the record keeps.
    for (int end : {0, 1}) {
        SCOPED_TRACE(end);
        EXPECT_EQ(r.reactratiox[0][end], 68);
        EXPECT_LT(r.reactratioy[0][end], 68);
        EXPECT_NEAR(std::fabs(r.fbc[0][end]), 3500.0, 0.5);
        EXPECT_NEAR(r.Fbc[0][end], 625.0 * 8.25, 0.5);
    }
    EXPECT_EQ(r.status[0], 1);
}

// The same stud under a wind force of 250 lb at mid-height in place of the
// wind along it: its axial force, 3500 lb, is the same from end to end, and
// the combined check at the load, where the shear steps, takes it as it is.
// Dead plus wind (CD 1.6) with the stud's values above: fc = 424.24 psi, F'c
// = 1263.7 psi, FcE = 1575.5 psi, F'b = 1820 psi;
//   M = 250 x 96 / 4 = 6000 lb-in, fb = 6000 / 7.5625 = 793.39 psi;
//   (424.24 / 1263.7)^2 + 793.39 / (1820 x (1 - 424.24 / 1575.5)) = 0.1127 +
//   0.5966 = 0.709
TEST_F(ColumnEndToEnd, AStudUnderAPointLoadTakesItsWholeAxialForceAtTheLoad) {
    geometry("96");
    userLoad(0, CASE_D, LOAD_CONC, COMP_AXIAL, "96", 3500.0);
    userLoad(1, CASE_W, LOAD_CONC, COMP_SHEAR_IN, "48", 250.0);
    TimberOption& o = sheathedStud();
    ASSERT_TRUE(designMember(o));
    const tdes& r = TimberOption::memberDesign;
    ASSERT_EQ(r.num_sols, 1);
    EXPECT_NEAR(std::fabs(r.mmaxx[0]), 6000.0, 0.5);
    EXPECT_NEAR(std::fabs(r.axial[0]), 3500.0, 0.5);
    EXPECT_EQ(r.c[0][0][17], 552);
    EXPECT_NEAR(std::fabs(r.fbx[0][0]), 793.39, 0.01);
    EXPECT_STREQ(r.critical_equation[0][0], "combined stress NDS 3.9-3");
    EXPECT_EQ(r.critical_ratio[0][0], 71);
}

// Two stories of 144 in of the same 6x6 No. 1 post, continuous over the
// floor: 3000 lb of dead load at the top set 2.75 in off the axis, 2000 lb
// on the axis at the floor. The top's end moment M0 = 8250 in-lb carries
// over the floor as -M0/4 (three moments: 4 M_floor + M0 = 0), 2062.5 in-lb,
// fb = 74.38 psi. Dead load alone, CD 0.9: each story le/d = 26.18, FcE =
// 700.23 psi, Fc* = 900 psi, Cp = 0.59904, F'c = 539.14 psi.
//   Upper story (NDS 1997 15.4-1): fc = 99.17 psi, fc (6e/d) = 297.52 psi,
//   (99.17/539.14)^2 + 297.52 (1 + 0.234 x 0.14163) / (1080 x 0.85837) =
//   0.0338 + 0.3316 = 0.365.
//   Lower story: fc = 5000 / 30.25 = 165.29 psi; fc/F'c = 0.307 (NDS 3.6.3)
//   exceeds 3.9-3's 0.094 + 74.38 / (1080 x 0.76395) = 0.184. The end
//   moment's own carry-over over the floor is no side load: it takes no
//   second fc (6e/d).
TEST_F(ColumnEndToEnd, ATwoStoryPostWithAnEccentricRoofLoad) {
    geometry("144, 144");
    userLoad(0, CASE_D, LOAD_CONC, COMP_AXIAL, "288", 3000.0).setOffsetY("2.75");
    userLoad(1, CASE_D, LOAD_CONC, COMP_AXIAL, "144", 2000.0);
    TimberOption& o = checkOption("No. 1-Posts", "6x6");
    ASSERT_TRUE(designMember(o));
    const tdes& r = TimberOption::memberDesign;
    ASSERT_EQ(r.num_sols, 1);
    for (int k = 0; k < 2; ++k) {
        SCOPED_TRACE(k);
        EXPECT_NEAR(r.spanvalue[0][k][1], 700.23, 0.01);
        EXPECT_EQ(r.c[0][k][17], 599);
    }
    EXPECT_NEAR(std::fabs(r.fa[0][0]), 165.29, 0.01);
    EXPECT_NEAR(std::fabs(r.fbx[0][0]), 74.38, 0.01);
    EXPECT_STREQ(r.critical_equation[0][0], "axial fa/Fa");
    EXPECT_EQ(r.critical_ratio[0][0], 31);
    EXPECT_NEAR(std::fabs(r.fa[0][1]), 99.17, 0.01);
    EXPECT_NEAR(std::fabs(r.fbx[0][1]), 297.52, 0.01);
    EXPECT_NEAR(r.fbx_loc[0][1], 288.0, 0.01);
    EXPECT_STREQ(r.critical_equation[0][1], "combined stress NDS 15.4-1");
    EXPECT_EQ(r.critical_ratio[0][1], 37);
}

// The listing's end forces of each story of a two-story post: the floor's
// 4500 lb at the joint and the roof's 3000 lb set 1 in off the axis at the
// top (12 and 10 ft stories, the example's), and 1000 lb on the base, which
// goes straight into its support. Statics: the lower story
// carries 7500 lb and the upper 3000 lb; the roof's moment P e = 3000 in-lb
// at the top, over the floor by three moments M2 = -3000 x 120 / (2 x 264) =
// -681.8 in-lb, the same on both sides of the floor, as nothing turns the
// column there. The loads at the top belong to the upper story alone, the
// floor's to the lower story's end and the base's to the lower story's start.
TEST_F(ColumnEndToEnd, TheListingEndsEachStoryWithItsOwnForces) {
    geometry("144, 120");
    userLoad(0, CASE_D, LOAD_CONC, COMP_AXIAL, "144", 4500.0);
    userLoad(1, CASE_D, LOAD_CONC, COMP_AXIAL, "264", 3000.0).setOffsetY("1");
    userLoad(2, CASE_D, LOAD_CONC, COMP_AXIAL, "0", 1000.0);
    const auto reactions = analyse(4);
    ASSERT_FALSE(reactions.empty());
    EXPECT_NEAR(reactions[1][1], -8500.0, 1e-6) << "the base takes every load";
    // The rows of the end forces: a span's start row names the element, the
    // load column and the node; its end row the node alone. Without bending
    // about the minor axis a start row holds elem, load, node, axial,
    // torsion, Vx, My, Vy, Mx (then Mx's extreme) and an end row node,
    // axial, torsion, Vx, My, Vy, Mx (then the deflection's extreme).
    struct End {
        int node;
        double axial, mx;
    };
    std::vector<End> ends;
    std::istringstream listing(readFile(folder() + "telkan.txt"));
    bool inTable = false;
    for (std::string line; std::getline(listing, line);) {
        if (line.find("END FORCES AND SPAN EXTREMES") != std::string::npos) {
            inTable = true;
            continue;
        }
        if (!inTable) continue;
        if (line.rfind("====", 0) == 0) break;
        std::istringstream row(line);
        std::vector<double> v;
        for (double x; row >> x;) v.push_back(x);
        if (v.empty()) continue;
        const bool start = line.find_first_not_of(' ') < 10;
        const std::size_t first = start ? 2 : 0;
        ASSERT_GE(v.size(), first + 7) << line;
        ends.push_back({static_cast<int>(v[first]), v[first + 1], v[first + 6]});
    }
    ASSERT_EQ(ends.size(), 4U) << readFile(folder() + "telkan.txt");
    const int nodes[4] = {1, 2, 2, 3};
    for (std::size_t k = 0; k < 4; ++k) EXPECT_EQ(ends[k].node, nodes[k]);
    EXPECT_NEAR(ends[0].axial, -7500.0, 0.5) << "the base";
    EXPECT_NEAR(ends[1].axial, -7500.0, 0.5) << "the lower story below the floor";
    EXPECT_NEAR(ends[2].axial, -3000.0, 0.5) << "the upper story above the floor";
    EXPECT_NEAR(ends[3].axial, -3000.0, 0.5) << "the top";
    EXPECT_NEAR(ends[0].mx, 0.0, 1e-6) << "a pinned base";
    ASSERT_GT(std::fabs(ends[3].mx), 1.0);
    EXPECT_NEAR(ends[2].mx / ends[3].mx, -120.0 / 528.0, 1e-3) << "the floor's moment over the top's";
    EXPECT_NEAR(ends[1].mx, ends[2].mx, 1e-3 * std::fabs(ends[3].mx)) << "one moment on both sides of the floor";
}

// A load on the axis takes no such term: the same post and loads centred
// check as an axial member alone, fc/F'c = 0.355.
TEST_F(ColumnEndToEnd, ACentredLoadTakesNoEccentricTerm) {
    geometry("144");
    userLoad(0, CASE_D, LOAD_CONC, COMP_AXIAL, "144", 2000.0);
    userLoad(1, CASE_L, LOAD_CONC, COMP_AXIAL, "144", 4000.0);
    TimberOption& o = checkOption("No. 1-Posts", "6x6");
    ASSERT_TRUE(designMember(o));
    const tdes& r = TimberOption::memberDesign;
    ASSERT_EQ(r.num_sols, 1);
    EXPECT_EQ(r.critical_ratio[0][0], 35); // fc/F'c = 198.35 / 558.74, not squared without bending
    EXPECT_EQ(r.status[0], 1);
}

// A 6x6 No. 1 post of Douglas Fir-Larch, 48 in on a pinned base under its
// top plate, 20,000 lb of dead load: fc = 20000 / 30.25 = 661.2 psi. In
// compression parallel to grain (NDS 1997 3.7): le/d = 8.727, FcE = 0.3 x
// 1.6e6 / 8.727^2 = 6302 psi, Fc* = 0.9 x 1000 = 900 psi, CP = 0.9689,
// F'c = 872.0 psi: 0.76, it holds. Its ends stand on their plates, loaded
// across the plates' grain (3.10.2): 661.2 / Fc perp 625 = 1.06 at the base
// and at the top, it fails.
TEST_F(ColumnEndToEnd, APostsEndsBearOnTheirPlates) {
    struct Case {
        double P;
        int ratio, status;
    };
    for (const Case& c : {Case{20000.0, 106, 0}}) {
        SCOPED_TRACE(c.P);
        geometry("48");
        userLoad(0, CASE_D, LOAD_CONC, COMP_AXIAL, "48", c.P);
        TimberOption& o = checkOption("No. 1-Posts", "6x6");
        ASSERT_TRUE(designMember(o));
        const tdes& r = TimberOption::memberDesign;
        ASSERT_EQ(r.num_sols, 1);
        EXPECT_EQ(r.axratio[0][0], 76);
        for (int end : {0, 1}) {
            SCOPED_TRACE(end);
            EXPECT_EQ(r.reactratiox[0][end], c.ratio);
            EXPECT_NEAR(std::fabs(r.fbc[0][end]), c.P, 0.5);
            EXPECT_NEAR(r.Fbc[0][end], 625.0 * 30.25, 0.5);
        }
        EXPECT_EQ(r.status[0], c.status);
        if (c.status == 0) {
            EXPECT_STREQ(r.critical_equation[0][0], "end bearing fc perp");
        }
    }
}

// A load refused for its position stops the Solve command before the
// analysis: no results of a column without it.
TEST_F(ColumnEndToEnd, ARefusedLoadIsNeverSolved) {
    geometry("144");
    userLoad(0, CASE_D, LOAD_CONC, COMP_AXIAL, "200", 500.0);
    column->RunAnalysis();
    EXPECT_EQ(column->IsThereSolution(), 0);
    EXPECT_NE(messages().find("Concentrated load is beyond end of member"), std::string::npos) << messages();
    // The load's own message says what to correct; no second one sends the
    // user to a geometry that is fine.
    EXPECT_EQ(messages().find("Structure Not Yet Defined"), std::string::npos) << messages();
}

// A glulam post (NDS 1997 3.7.1 with the glulam values c = 0.9, KcE =
// 0.418): 5-1/8 x 6 of a 24F-V8 entered by the user (Fc 1650 psi, Ex 1.8e6,
// Ey 1.6e6 psi), 144 in, pinned, 10,000 lb of dead load (CD 0.9) on its axis.
// fc = 10,000 / 30.75 = 325.20 psi; Fc* = 1485 psi. About y: le/d =
// 144 / 5.125 = 28.098, FcEy = 0.418 x 1.6e6 / 28.098^2 = 847.15 psi, a =
// 0.57047, CP = (1 + a)/1.8 - sqrt(((1 + a)/1.8)^2 - a/0.9) = 0.51559; about
// x: le/d = 24, FcEx = 1306.25 psi, CP = 0.70798. F'c = 1485 x 0.51559 =
// 765.65 psi, ratio 0.42. (Its ends bear on their plates at 325.20 / 650 =
// 0.50, which governs.)
TEST_F(ColumnEndToEnd, AGlulamPostTakesTheColumnConstantsOfGlulam) {
    testing_support::writeFile(program.file("matl/timber/user.grd"),
                               "[StressGrades]\nType=Glulam - Western\nClass=Douglas Fir\nGrade=24F-V8\n"
                               "Values=1100 1650 2400 2400 165 650 1800000 1450 145 560 1600000 1700000 35 "
                               "3.7e-06\n");
    testing_support::writeFile(program.file("dbase/timber/GLUWEST.arc"),
                               "DesignType=Timber\nSectionType=Glulam - Western\nUSName=5-1/8x6\n"
                               "SIName=130x152\nActive=Yes\nValues=5.125 6\n");
    geometry("144");
    userLoad(0, CASE_D, LOAD_CONC, COMP_AXIAL, "144", 10000.0);
    TimberOption& o = timberOption();
    o.setTimberTypeName("Glulam - Western");
    o.setTimberClassName("Douglas Fir");
    o.setTimberGradeName("24F-V8");
    o.setDesignMode(MODE_CHECK);
    o.setSectionToCheck("5-1/8x6");
    ASSERT_TRUE(designMember(o));
    const tdes& r = TimberOption::memberDesign;
    ASSERT_EQ(r.num_sols, 1);
    EXPECT_NEAR(std::fabs(r.fa[0][0]), 325.20, 0.01);
    EXPECT_NEAR(r.Fa[0][0], 765.65, 0.01);
    EXPECT_FLOAT_EQ(r.gradevalue[0][11], 0.418f);
    EXPECT_FLOAT_EQ(r.gradevalue[0][12], 0.9f);
    EXPECT_NEAR(r.spanvalue[0][0][1], 1306.25, 0.01);
    EXPECT_NEAR(r.spanvalue[0][0][2], 847.15, 0.01);
    EXPECT_EQ(r.c[0][0][17], 708);
    EXPECT_EQ(r.c[0][0][18], 516);
    EXPECT_EQ(r.axratio[0][0], 42);
    EXPECT_EQ(r.critical_ratio[0][0], 50);
    EXPECT_EQ(r.status[0], 1);
}

} // namespace
} // namespace column_model_test
