// Timber beams solved and checked from end to end against the timber
// standard's hand check (NDS 1997): the shear of a heavy load near a
// support, the unbraced bottom edge of a back span in negative moment, and
// a symmetric two-span joist whose spans check alike under pattern live load.

#include "beam/beam_report.h"
#include "beam/cont_beam.h"
#include "beam_fixture.h"
#include "codes/codes.h"
#include "design/timber_option.h"
#include "model/design_option.h"
#include "project/project.h"
#include "support/analysis_fixture.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

namespace beam_test {
namespace {

using testing_support::readFile;

class BeamMemberDesign : public testing_support::AnalysisFixture {
protected:
    void SetUp() override {
        startTimberProject("beam member design");
        beam = std::make_unique<contBeam>(project.get());
        project->SetStructureType(beam.get());
    }
    void TearDown() override {
        project->SetStructureType(nullptr);
        beam.reset();
        AnalysisFixture::TearDown();
    }

    // A floor beam of user loads only: no code loads, no self weight, live
    // load patterns as asked.
    void floorBeam(const char* members, const char* supports, const char* bearings, bool patterns) {
        userLoadsOnly(BEAM_FLOOR, "Floor beam", members, supports, bearings, patterns, 0.0);
    }

    // A beam of the type, rising `rise` in 12, of user loads only.
    void userLoadsOnly(int type, const char* name, const char* members, const char* supports,
                       const char* bearings, bool patterns, double rise, const char* spacing = "16") {
        beam->setData(type, name, members, supports, bearings, spacing, "0", rise, 12.0, 0, 0,
                      beam->GetSubGradeModulus());
        Codes& codes = *beam->PCode();
        codes.SetBldgCode(3);
        for (auto set : {&Codes::setPreCompConstruction, &Codes::setConstruction, &Codes::setPreCompDead,
                         &Codes::setPostCompDead, &Codes::setFloor, &Codes::setRoof, &Codes::setUserSnow,
                         &Codes::setUserWind})
            (codes.*set)(0.0);
        codes.setInclSelfWt(0);
        codes.setPatternLive(patterns ? 1 : 0);
        codes.setPatternPerCent(100);
        codes.setLoadsActDown(1);
    }

    // value in internal units (lb, lb/in)
    void userLoad(int slot, LoadCases kind, LoadTypes type, const char* start, double value,
                  const char* length = "0") {
        contBeamLoads& l = *beam->load(slot);
        l.setLoadCase(static_cast<int>(kind));
        l.setType(static_cast<int>(type));
        l.setLoadStart(start);
        l.setLoadLength(length);
        if (type == LOAD_CONC) l.setConc(Force(value).conv());
        if (type == LOAD_UNIF) l.setUnif(Load(value).conv());
    }

    TimberOption& check(const char* type, const char* grade, const char* section) {
        beam->setDesignMode("Timber");
        beam->option(1);
        beam->makeNewDesignOption();
        auto* o = dynamic_cast<TimberOption*>(beam->option(1));
        EXPECT_NE(o, nullptr);
        o->SetStructure(beam.get());
        o->SetActive(1);
        o->SetDescription("Floor beam");
        o->setMemberList("All");
        o->setTimberTypeName(type);
        o->setTimberClassName("Douglas Fir-Larch");
        o->setTimberGradeName(grade);
        o->setDesignMode(MODE_CHECK);
        o->setSectionToCheck(section);
        // Joists at 16 in under one floor share their load (Cr).
        o->setIsRepetitiveUse(1);
        return *o;
    }

    // Solves and reads the member's record back from timber.out.
    void solve(TimberOption& o) {
        ASSERT_NE(beam->setup(), -1);
        beam->solve();
        FILE* in = std::fopen((folder() + "timber.out").c_str(), "r");
        ASSERT_NE(in, nullptr) << readFile(folder() + "telkan.err");
        ASSERT_EQ(o.ReadMemberDesign(in, 1, 1), 1);
        std::fclose(in);
    }

    // No glulam ships: the user enters its grades and sizes. Western species
    // glulam of the NDS 1997 Supplement, Table 5A (Douglas Fir combinations
    // 24F-V4, unbalanced: Fbx+ 2400, Fbx- 1200 psi; 24F-V8, balanced: 2400
    // both faces; Ex 1.8e6, Ey 1.6e6 psi), under a class named for the
    // species and again under the layup's name, and one 5-1/8 x 12 size.
    void userGlulam() {
        const std::string values = " 165 650 1800000 1450 145 560 1600000 1700000 35 3.7e-06\n";
        testing_support::writeFile(program.file("matl/timber/user.grd"),
                                   "[StressGrades]\nType=Glulam - Western\nClass=Douglas Fir\n"
                                   "Grade=24F-V4\nValues=1100 1650 2400 1200" + values +
                                   "Grade=24F-V8\nValues=1100 1650 2400 2400" + values +
                                   "Type=Glulam - Western\nClass=Un-Balanced Layup\n"
                                   "Grade=24F-V4\nValues=1100 1650 2400 1200" + values);
        testing_support::writeFile(program.file("dbase/timber/GLUWEST.arc"),
                                   "DesignType=Timber\nSectionType=Glulam - Western\nUSName=5-1/8x12\n"
                                   "SIName=130x305\nActive=Yes\nValues=5.125 12\n");
    }

    // A 5-1/8 x 24 beside the 5-1/8 x 12 of userGlulam.
    void userGlulamWithDeepSize() {
        userGlulam();
        const std::string sizes = program.file("dbase/timber/GLUWEST.arc");
        testing_support::writeFile(
            sizes, readFile(sizes) + "USName=5-1/8x24\nSIName=130x610\nActive=Yes\nValues=5.125 24\n");
    }

    // The files of an earlier solve taken away, so that a case reads its own.
    void removeResults() {
        for (const char* file : {"timber.out", "design.out", "struct.out", "struct.idx"})
            std::remove((folder() + file).c_str());
    }

    std::unique_ptr<contBeam> beam;
};

// Two spans of 240 in, 5-1/8 x 12 glulam, both edges braced (CL = 1), wet
// service, 4 lb/in dead and 14.5 lb/in floor live on both spans. Over the
// middle support M = -w L^2 / 8 = -18.5 x 240^2 / 8 = -133,200 lb-in, Sx =
// 5.125 x 12^2 / 6 = 123.0 in3: fb = 1082.9 psi with its bottom face in
// tension. A 24F-V4 takes Fbx- there: F'bx = 1200 x CM 0.8 x CD 1.0 = 960 psi
// (CV = 1: zero moment 180 in apart, under 21 ft), ratio 1.13, the beam
// fails whatever its class is named. A 24F-V8 gives both faces 2400: F'bx =
// 1920 psi, ratio 0.56. (Read with Fbx+ under any class but "Un-Balanced
// Layup", the 24F-V4 passed at 0.56.)
TEST_F(BeamMemberDesign, NegativeBendingTakesTheOppositeFaceValueOfTheGrade) {
    struct Case {
        const char* className;
        const char* grade;
        double allowable;
        int ratio;
        int status;
    };
    for (const Case& c : {Case{"Douglas Fir", "24F-V4", 960.0, 113, 0},
                          Case{"Un-Balanced Layup", "24F-V4", 960.0, 113, 0},
                          Case{"Douglas Fir", "24F-V8", 1920.0, 56, 1}}) {
        SCOPED_TRACE(std::string(c.className) + " " + c.grade);
        removeResults();
        userGlulam();
        floorBeam("480", "0, 240, 480", "3@5.5", false);
        userLoad(0, CASE_D, LOAD_UNIF, "0", 4.0, "480");
        userLoad(1, CASE_L, LOAD_UNIF, "0", 14.5, "480");
        TimberOption& o = check("Glulam - Western", c.grade, "5-1/8x12");
        o.setTimberClassName(c.className);
        o.setIsRepetitiveUse(0);
        o.setIsWetUse(1);
        o.SetTopFlgBraceOpt(BRACE_FULL);
        o.SetBotFlgBraceOpt(BRACE_FULL);
        solve(o);
        const tdes& r = TimberOption::memberDesign;
        ASSERT_EQ(r.num_sols, 1);
        for (int k = 0; k < 2; ++k) {
            SCOPED_TRACE("span " + std::to_string(k + 1));
            EXPECT_NEAR(r.fbx[0][k], -1082.9, 0.5);
            EXPECT_NEAR(r.Fbx[0][k], c.allowable, 0.5);
            EXPECT_EQ(r.fbxratio[0][k], c.ratio);
        }
        EXPECT_EQ(r.status[0], c.status);
    }
}

// The volume factor of a glulam takes the loading-condition coefficient KL
// of NDS 1997 Table 5.3.2: 0.96 for a single span under two equal loads at
// its third points, 1.0 for a uniform load (1.09 for one load at midspan, of
// which the check takes 1.0). A 5-1/8 x 24 24F-V8 (Sx = 492.0 in3) over
// 480 in, both edges braced (CL = 1), dead load (CD 0.9), zero moment only at
// the ends: CV = KL (21/40)^0.1 (12/24)^0.1 (5.125/5.125)^0.1 = 0.87481 KL.
// Each loading gives M = 912,000 lb-in, fb = 1853.66 psi:
//   5700 lb at 160 and 320 in: F'b = 2400 x 0.9 x 0.96 x 0.87481 = 1814.00
//     psi, 1.02, fails (with KL taken as 1 it passed at 0.98);
//   7600 lb at 240 in: F'b = 2400 x 0.9 x 0.87481 = 1889.59 psi, 0.98;
//   31.667 lb/in over the span: the same, 0.98.
TEST_F(BeamMemberDesign, TheVolumeFactorTakesTheLoadingConditionOfASingleSpan) {
    struct Case {
        const char* name;
        double Cv, allowable;
        int ratio, status;
    };
    const Case cases[] = {{"third points", 0.83982, 1814.00, 102, 0},
                          {"midspan", 0.87481, 1889.59, 98, 1},
                          {"uniform", 0.87481, 1889.59, 98, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        removeResults();
        userGlulamWithDeepSize();
        floorBeam("480", "0, 480", "2@5.5", false);
        // The second slot is emptied where the loading has one load only.
        const bool third = c.name == std::string("third points");
        userLoad(1, CASE_D, LOAD_CONC, "320", third ? 5700.0 : 0.0);
        if (third)
            userLoad(0, CASE_D, LOAD_CONC, "160", 5700.0);
        else if (c.name == std::string("midspan"))
            userLoad(0, CASE_D, LOAD_CONC, "240", 7600.0);
        else
            userLoad(0, CASE_D, LOAD_UNIF, "0", 8 * 912000.0 / (480.0 * 480.0), "480");
        TimberOption& o = check("Glulam - Western", "24F-V8", "5-1/8x24");
        o.setTimberClassName("Douglas Fir");
        o.setIsRepetitiveUse(0);
        o.SetTopFlgBraceOpt(BRACE_FULL);
        o.SetBotFlgBraceOpt(BRACE_FULL);
        // The deflection of so long a span is not what this looks at.
        o.setFloorTotalLoadDeflRatio(120);
        solve(o);
        const tdes& r = TimberOption::memberDesign;
        ASSERT_EQ(r.num_sols, 1);
        EXPECT_NEAR(r.fbx[0][0], 1853.66, 0.01);
        EXPECT_EQ(r.c[0][0][12], static_cast<short>(std::lround(c.Cv * 1000)));
        EXPECT_NEAR(r.Fbx[0][0], c.allowable, 0.01);
        EXPECT_EQ(r.fbxratio[0][0], c.ratio);
        EXPECT_EQ(r.status[0], c.status);
    }
}

// A cantilever's volume factor takes the length from its tip to the next
// point of zero moment beyond its support (NDS 1997 5.3.2, KL 1), the same
// whichever end of the beam the cantilever is. 5-1/8 x 24 24F-V8 glulam, both
// edges braced (CL = 1), dead load (CD 0.9), Sx = 492.0 in3; CV = (21/L)^0.1
// (12/24)^0.1 with L in ft.
//  - A 96 in cantilever and a 240 in back span under 12.5 lb/in: M over the
//    support -57,600 lb-in, the far support takes 1500 - 57,600 / 240 = 1260
//    lb, the moment is zero 2 x 1260 / 12.5 = 201.6 in from it, 38.4 in into
//    the back span: L = 134.4 in = 11.2 ft, CV = 0.99357 (0.993 as the
//    moment is read between stations). The left cantilever was given its
//    own 96 in (CV 1.000) and the right one the back span's 240 in (0.938).
//  - A 240 in cantilever on a 240 in back span under 34 lb/in: M = -34 x
//    240^2 / 2 = -979,200 lb-in, fb = 1990.24 psi; the far support takes
//    nothing and the moment is negative over both spans, L = 480 in = 40 ft:
//    CV = 0.87481, F'b = 2400 x 0.9 x 0.87481 = 1889.59 psi, 1.05, the beam
//    fails. Both ends were given 240 in (CV 0.93760, F'b = 2025.21 psi), which
//    passed it at 0.98.
TEST_F(BeamMemberDesign, ACantileversVolumeFactorTakesTheLengthToTheNextZeroMoment) {
    struct Case {
        const char *members, *supports;
        double w;
        int cantilever; // span
        int Cv;
        double allowable;
        int ratio, status;
    };
    const Case cases[] = {{"336", "96, 336", 12.5, 0, 993, 0, 0, 1},
                          {"336", "0, 240", 12.5, 1, 993, 0, 0, 1},
                          {"480", "240, 480", 34.0, 0, 875, 1889.59, 105, 0},
                          {"480", "0, 240", 34.0, 1, 875, 1889.59, 105, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.members) + " on " + c.supports);
        removeResults();
        userGlulamWithDeepSize();
        floorBeam(c.members, c.supports, "2@5.5", false);
        userLoad(0, CASE_D, LOAD_UNIF, "0", c.w, c.members);
        TimberOption& o = check("Glulam - Western", "24F-V8", "5-1/8x24");
        o.setTimberClassName("Douglas Fir");
        o.setIsRepetitiveUse(0);
        o.SetTopFlgBraceOpt(BRACE_FULL);
        o.SetBotFlgBraceOpt(BRACE_FULL);
        // The deflection of the long cantilever is not what this looks at.
        o.setFloorTotalLoadDeflRatio(1);
        o.setFloorLiveLoadDeflRatio(1);
        solve(o);
        const tdes& r = TimberOption::memberDesign;
        ASSERT_EQ(r.num_sols, 1);
        const int k = c.cantilever;
        EXPECT_EQ(r.c[0][k][12], c.Cv);
        if (c.ratio == 0) continue;
        EXPECT_NEAR(std::fabs(r.fbx[0][k]), 1990.24, 0.01);
        EXPECT_NEAR(r.Fbx[0][k], c.allowable, 0.01);
        EXPECT_EQ(r.fbxratio[0][k], c.ratio);
        EXPECT_EQ(r.status[0], c.status);
    }
}

// A 6x16 No. 1 Beams and Stringers of Douglas Fir-Larch (5.5 x 15.5 in, A
// 85.25 in2, Fv 85 psi) over 144 in on 5.5 in bearings, 18,000 lb of dead
// load 12 in from the left support. The load stands x = 12 - 2.75 = 9.25 in
// from the face, within d = 15.5 in: it acts with x/d of its value, so the
// left support's shear is 18,000 (132/144)(9.25/15.5) = 9846.8 lb and
// fv = 1.5 V / A = 173.26 psi. F'v = 85 x CD 0.9 x C_H 1.0 (a new option's
// shear stress factor) = 76.5 psi: ratio 2.26. Read a depth beyond the face,
// the load would vanish and leave 1500 lb (0.17 of 153 psi with C_H 2.0). The same load 12 in from the right
// support is the mirror image and checks the same.
TEST_F(BeamMemberDesign, AHeavyLoadNearASupportActsWithItsShareOverTheDepth) {
    for (const char* at : {"12", "132"}) {
        SCOPED_TRACE(std::string("load at ") + at);
        floorBeam("144", "0, 144", "2@5.5", false);
        userLoad(0, CASE_D, LOAD_CONC, at, 18000.0);
        TimberOption& o = check("Heavy Timber", "No. 1-Beams", "6x16");
        solve(o);
        const tdes& r = TimberOption::memberDesign;
        ASSERT_EQ(r.num_sols, 1);
        EXPECT_EQ(r.section_name[0], "6x16");
        EXPECT_NEAR(std::fabs(r.fvy[0][0]), 173.26, 0.05);
        EXPECT_NEAR(r.Fvy[0][0], 76.5, 0.01);
        EXPECT_EQ(r.fvyratio[0][0], 226);
        EXPECT_EQ(r.status[0], 0);
    }
}

// A uniform load within d of a support's face is left out of the shear
// (NDS 1997 3.4.3.1(a), Figure 3C: d and x are measured from the face): the
// shear is read d = 9.25 in past the face of a 2x10 (A 13.875 in2) under
// w = 100 plf = 8.3333 lb/in, between the stations of the span (L/20 apart)
// where the read point falls between two. fv = 1.5 V / A.
//  - 144 in on 3.5 in bearings: w (72 - 1.75 - 9.25) = 508.33 lb, 54.95 psi
//    (the station past it, 14.4 in, would give 51.89 psi);
//  - 96 in on 3.5 in: w (48 - 11) = 308.33 lb, 33.33 psi (d measured from
//    the support's centre would give 34.91 psi, 4.5 % more: the load over
//    the bearing goes straight into the support);
//  - 144 in with no bearing width: the face is the centre, w (72 - 9.25) =
//    522.92 lb, 56.53 psi;
//  - two spans of 144 in on 3.5 in: at the middle support 5 w L / 8 - 11 w =
//    658.33 lb, 71.17 psi in both spans.
TEST_F(BeamMemberDesign, UniformLoadShearIsReadADepthFromTheSupportFace) {
    struct Case {
        const char *members, *supports, *bearings;
        double fv;
    };
    for (const Case& c : {Case{"144", "0, 144", "2@3.5", 54.955}, Case{"96", "0, 96", "2@3.5", 33.333},
                          Case{"144", "0, 144", "", 56.532},
                          Case{"288", "0, 144, 288", "3@3.5", 71.171}}) {
        SCOPED_TRACE(std::string(c.members) + " on " + c.bearings);
        floorBeam(c.members, c.supports, c.bearings, false);
        userLoad(0, CASE_D, LOAD_UNIF, "0", 100.0 / 12.0, c.members);
        TimberOption& o = check("Dimensional", "No. 2", "2x10");
        solve(o);
        const tdes& r = TimberOption::memberDesign;
        ASSERT_EQ(r.num_sols, 1);
        for (int k = 0; k < r.numspans; ++k) EXPECT_NEAR(std::fabs(r.fvy[0][k]), c.fv, 0.005) << "span " << k + 1;
    }
}

// The UBC 1997 floor force (1607.3.3: 2000 lb, placed where it does the most
// harm) on a 2x10 No. 2 joist (d 9.25 in, A 13.875 in2) over 144 in on 3.5
// in bearings at 16 in spacing, with 1 lb/in of dead load over it. The shear is
// checked d past the face, at 1.75 + 9.25 = 11 in, where the force does the
// most harm standing whole just beyond that section. The force's positions
// near a support (from the support over its own length) leave part of it,
// or all of a wheel, inside d, out of that shear; the shear of those
// positions at the support itself bounds what the force can give there.
//  - office force, 30 in square: P = (2 x 2000 / 900) x 15 x (32 - 15) /
//    (2 x 16^2) x 16 x 30 = 1062.5 lb; beside the support (centroid 15 in)
//    R = 1062.5 x 129 / 144 = 951.82 lb, with dead 72 lb: V = 1023.82 lb,
//    fv = 1.5 V / A = 110.68 psi. (Standing at 11 in, 100.72 psi; the
//    positions read 11 in out gave 83.2 psi, the force at the third point.)
//  - garage wheel, 1 in long: P = (2 x 2000 / 20) x 10 x (32 - 10) /
//    (2 x 16^2) x 16 = 1375 lb; beside the support (centroid 0.5 in) R =
//    1375 x 143.5 / 144 = 1370.23 lb, V = 1442.23 lb, fv = 155.92 psi. (At
//    11 in, 143.37 psi; the positions read 11 in out gave 105.69 psi.)
//  - office force on two spans of 144 in: beside the middle support (30 in
//    from 114 in) the middle support's moment (three moments, with the dead
//    load) is -8987.1 lb-in, and the shear left of it 1062.5 x 129 / 144 +
//    72 + 8987.1 / 144 = 1086.23 lb, fv = 117.43 psi in both spans.
// Both ends alike; F'v = 95 x CD 1.0 x C_H 1.0 (a new option's shear stress
// factor: NDS 1997 allows more only where the splits are known).
TEST_F(BeamMemberDesign, TheCodeFloorForceShearsASupportAsIfItStoodBesideIt) {
    struct Case {
        const char* title;
        int garage;
        const char *members, *supports, *bearings;
        double fv;
    };
    for (const Case& c : {Case{"office force", 0, "144", "0, 144", "2@3.5", 110.68},
                          Case{"garage wheel", 1, "144", "0, 144", "2@3.5", 155.92},
                          Case{"office force, two spans", 0, "288", "0, 144, 288", "3@3.5", 117.43}}) {
        SCOPED_TRACE(c.title);
        removeResults();
        floorBeam(c.members, c.supports, c.bearings, false);
        Codes& codes = *beam->PCode();
        codes.SetBldgCode(0);
        codes.setUBCConcForce(2000.0);
        codes.setUBCIsGarage(c.garage);
        userLoad(0, CASE_D, LOAD_UNIF, "0", 1.0, c.members);
        TimberOption& o = check("Dimensional", "No. 2", "2x10");
        solve(o);
        const tdes& r = TimberOption::memberDesign;
        ASSERT_EQ(r.num_sols, 1);
        double start = 0.0;
        for (int k = 0; k < r.numspans; ++k) {
            EXPECT_NEAR(std::fabs(r.fvy[0][k]), c.fv, 0.01) << "span " << k + 1;
            EXPECT_NEAR(r.Fvy[0][k], 95.0, 0.01) << "span " << k + 1;
            // Printed where it was read: at a support, not a depth from it.
            const double at = r.fvy_loc[0][k];
            EXPECT_TRUE(std::fabs(at - start) < 0.01 || std::fabs(at - start - 144.0) < 0.01)
                << "span " << k + 1 << " at " << at;
            start += 144.0;
        }
    }
}

// Southern Pine dimension lumber has a row of values for each width (NDS
// 1997 Supplement, Table 4B): No. 1 is Fb 1850, Ft 1050, Fc 1850, Fv 100 psi
// in the 2-4 in widths and Fb 1300, Ft 725, Fc 1600, Fv 90 psi at 10 in. A
// 2x10 takes the 10 in row whichever way it is bent or sheared: flatwise
// too (Fby, Fvy), not only on edge.
TEST_F(BeamMemberDesign, SouthernPineTakesTheValuesOfItsWidthOnBothAxes) {
    floorBeam("144", "0, 144", "2@3.5", false);
    userLoad(0, CASE_D, LOAD_UNIF, "0", 10.0 * 16 / 144, "144");
    TimberOption& o = check("Dimensional", "No. 1", "2x10");
    o.setTimberClassName("Southern Pine");
    solve(o);
    const tdes& r = TimberOption::memberDesign;
    ASSERT_EQ(r.num_sols, 1);
    ASSERT_EQ(r.section_name[0], "2x10");
    struct Value {
        const char* name;
        int at;
        double psi;
    };
    for (const Value& v : {Value{"Ft", 3, 725}, Value{"Fc", 4, 1600}, Value{"Fbx", 5, 1300},
                           Value{"Fvx", 7, 90}, Value{"Fby", 8, 1300}, Value{"Fvy", 10, 90}})
        EXPECT_DOUBLE_EQ(r.gradevalue[0][v.at], v.psi) << v.name;
}

// Size factors hold for square sections as for any other (NDS 1997
// Supplement, Tables 4A and 4D): a 4x4 of No. 2 Douglas Fir-Larch takes 1.5
// on Fb, so F'b = CD 0.9 x 875 x 1.5 x Cr 1.15 = 1358.4 psi; a 14x14 post
// and timber bent as a beam takes (12/13.5)^(1/9) = 0.98700 on Fb, so
// F'b = 0.9 x 1500 x 0.98700 = 1332.4 psi. Both beams are braced along
// their compression edge (CL = 1).
TEST_F(BeamMemberDesign, SquareSectionsTakeTheirSizeFactors) {
    struct Case {
        const char* type;
        const char* grade;
        const char* section;
        double allowedBending;
    };
    for (const Case& c : {Case{"Dimensional", "No. 2", "4x4", 1358.4},
                          Case{"Heavy Timber", "Select Structural-Posts", "14x14", 1332.4}}) {
        SCOPED_TRACE(c.section);
        floorBeam("144", "0, 144", "2@5.5", false);
        userLoad(0, CASE_D, LOAD_UNIF, "0", 10.0 * 16 / 144, "144");
        TimberOption& o = check(c.type, c.grade, c.section);
        solve(o);
        const tdes& r = TimberOption::memberDesign;
        ASSERT_EQ(r.num_sols, 1);
        ASSERT_EQ(r.section_name[0], c.section);
        EXPECT_NEAR(r.Fbx[0][0], c.allowedBending, 0.1);
    }
}

// A 2x10 No. 2 Douglas Fir-Larch joist at 16 in over a 60 in back span and
// a 180 in span, 12.5 psf dead and 50 psf live (w = 62.5 x 16/12 / 12 =
// 6.944 lb/in), top edge sheathed, bottom braced at the inflection points.
// M_B = -w (60^3 + 180^3) / (8 x 240) = -21,875 lb-in; the back span lifts
// off its end support (R_A = 208.3 - 364.6 = -156.3 lb), so its moment is
// negative from end to end and its bottom edge is unbraced over all 60 in.
// Sx = 21.39 in3: fb = 1022.7 psi. Fb* = 875 x CF 1.1 x Cr 1.15 = 1106.9;
// lu/d = 6.49 < 7: le = 2.06 lu = 123.6 in, RB^2 = 123.6 x 9.25 / 1.5^2 =
// 508.1, FbE = KbE E / RB^2 = 0.438 x 1.6e6 / 508.1 = 1379.2, FbE/Fb* =
// 1.2460, CL = 2.2460/1.9 - sqrt((2.2460/1.9)^2 - 1.2460/0.95) = 0.8892,
// F'b = 984.2 psi: ratio 1.04, the joist fails (with the edge taken as
// braced, CL = 1 and the ratio would be 0.92).
TEST_F(BeamMemberDesign, ABackSpanInNegativeMomentIsUnbracedOverItsLength) {
    floorBeam("240", "0, 60, 240", "3@3.5", false);
    userLoad(0, CASE_D, LOAD_UNIF, "0", 12.5 * 16 / 144, "240");
    userLoad(1, CASE_L, LOAD_UNIF, "0", 50.0 * 16 / 144, "240");
    TimberOption& o = check("Dimensional", "No. 2", "2x10");
    solve(o);
    const tdes& r = TimberOption::memberDesign;
    ASSERT_EQ(r.num_sols, 1);
    EXPECT_NEAR(r.fbx[0][0], -1022.7, 0.5);
    EXPECT_NEAR(r.Fbx[0][0], 984.2, 0.5);
    EXPECT_EQ(r.fbxratio[0][0], 104);
    EXPECT_EQ(r.status[0], 0);
}

// A rafter rising 12 in 12 over 144 in, pinned at both ends, carries 1,000
// lb of dead load straight down at its middle. By symmetry each support
// holds up 500 lb, and a hanger at either end carries that. The shear at an
// end is only 500 cos 45 = 353.6 lb: the rest of the support's vertical
// force reaches it along the rafter (500 sin 45 in compression at the foot,
// in tension at the top).
TEST_F(BeamMemberDesign, AHangerAtTheEndOfARafterCarriesTheWholeVerticalReaction) {
    userLoadsOnly(BEAM_ROOF, "Rafter", "144", "0, 144", "2@3.5", false, 12.0);
    userLoad(0, CASE_D, LOAD_CONC, "72", 1000.0);
    TimberOption& o = check("Dimensional", "No. 2", "2x10");
    solve(o);
    const tdes& r = TimberOption::memberDesign;
    ASSERT_EQ(r.num_sols, 1);
    EXPECT_NEAR(std::fabs(r.maxry[0]), 353.55, 0.05);
    EXPECT_NEAR(r.hanger1, 500.0, 0.05);
    EXPECT_NEAR(r.hanger2, 500.0, 0.05);
}

// A 2x8 No. 2 Douglas Fir-Larch rafter at 24 in rising 6 in 12 over 144 in
// (161.00 in along its slope, cos 0.89443), pinned at both ends, its top
// edge sheathed; 10 psf of dead load along the roof and 25 psf of snow on
// plan. Per inch of plan: dead 20 plf x 161.00 / 144 / 12 = 1.8634, snow 50
// plf / 12 = 4.1667, together 6.0301 lb/in (868.3 lb).
//   M = 6.0301 x 144^2 / 8 = 15,630 lb-in, fb = 15,630 / 13.141 = 1189.4 psi;
//   F'b = 875 x CD 1.15 (snow) x CF 1.2 (8 in) x Cr 1.15 (24 in apart) =
//   1388.6 psi: 0.86.
//   Across the rafter each support takes 434.2 x 0.89443 = 388.33 lb (120.0
//   of dead load alone); the load across it is 868.3 x 0.89443 / 161.00 =
//   4.8241 lb/in, so a depth and a half bearing past the support (9 in)
//   V = 344.91 lb, fv = 1.5 V / A = 47.57 psi against 95 x 1.15 x C_H 1.0 =
//   109.25 psi (a new option's shear stress factor): 0.44.
//   Deflection across it 5 w L^4 / (384 E I) with I = 47.635 in4: 0.5537 in
//   under all of it against L/180 = 0.8944 in (0.61), 0.3826 in under the
//   snow against L/240 = 0.6708 in (0.57).
//   The load along the rafter, 868.3 x 0.44721 = 388.3 lb, is shared by the
//   two pinned ends: 194.16 lb, fa = 17.85 psi in tension at the top against
//   F't = 575 x 1.15 x 1.2 = 793.5 psi. About the strong axis the rafter
//   buckles over its length: le/d = 22.21, FcE = 0.3 x 1.6e6 / 22.21^2 =
//   973.4 psi, Fc* = 1300 x 1.15 x 1.05 = 1569.75 psi, CP = 0.5124.
//   Bearing 388.33 lb on 3.5 x 1.5 in at Fc perp 625 psi: 0.12.
TEST_F(BeamMemberDesign, ARafterUnderSnowTakesTheSnowDurationAndTheRoofLimits) {
    userLoadsOnly(BEAM_ROOF, "Rafter", "144", "0, 144", "2@3.5", false, 6.0, "24");
    beam->PCode()->setPostCompDead(10.0);
    beam->PCode()->setUserSnow(25.0);
    TimberOption& o = check("Dimensional", "No. 2", "2x8");
    o.SetTopFlgBraceOpt(BRACE_FULL);
    solve(o);
    const tdes& r = TimberOption::memberDesign;
    ASSERT_EQ(r.num_sols, 1);
    EXPECT_EQ(r.status[0], 1);
    EXPECT_NEAR(r.spanlength[0], 160.997, 0.001);
    EXPECT_NEAR(r.mmaxx[0], 15630.0, 1.0);
    const short* c = r.c[0][0];
    EXPECT_EQ(c[0], 1150);  // CD of snow
    EXPECT_EQ(c[1], 1200);  // CF of Fb
    EXPECT_EQ(c[14], 1150); // Cr
    EXPECT_EQ(c[17], 512);  // CP about the strong axis
    EXPECT_NEAR(r.fbx[0][0], 1189.4, 0.1);
    EXPECT_NEAR(r.Fbx[0][0], 1388.6, 0.1);
    EXPECT_EQ(r.fbxratio[0][0], 86);
    EXPECT_STREQ(r.critical_equation[0][0], "bending fb/Fb");
    EXPECT_NEAR(r.maxry[0], 388.33, 0.01);
    EXPECT_NEAR(r.minry[0], 120.0, 0.01);
    EXPECT_NEAR(std::fabs(r.fvy[0][0]), 47.57, 0.01);
    EXPECT_NEAR(r.Fvy[0][0], 109.25, 0.001);
    EXPECT_NEAR(std::fabs(r.mtldeflx[0][0]), 0.5537, 0.0001);
    EXPECT_NEAR(r.totdeflx[0], 0.8944, 0.0001);
    EXPECT_NEAR(std::fabs(r.mlldeflx[0][0]), 0.3826, 0.0001);
    EXPECT_NEAR(r.lldeflx[0], 0.6708, 0.0001);
    EXPECT_EQ(r.tlratiox[0][0], 61);
    EXPECT_EQ(r.llratiox[0][0], 57);
    EXPECT_NEAR(r.fa[0][0], 17.85, 0.01);
    EXPECT_NEAR(r.Fa[0][0], 793.5, 0.01);
    EXPECT_NEAR(r.spanvalue[0][0][1], 973.38, 0.01);
    EXPECT_NEAR(r.spanvalue[0][0][4], 1569.75, 0.001);
    EXPECT_EQ(r.reactratioy[0][0], 12);
}

// A 2x4 No. 2 Douglas Fir-Larch rafter rising 12 in 12 over 120 in of plan
// (L = 169.71 in along its slope), pinned at both ends, its top edge
// sheathed, carries 100 lb of dead load straight down at its middle (CD 0.9).
//   Across it P cos 45 = 70.71 lb: M = 70.71 x 169.71 / 4 = 3000 lb-in, fb =
//   3000 / 3.0625 = 979.59 psi; F'b = 875 x 0.9 x CF 1.5 x Cr 1.15 = 1358.44
//   psi (CL 1, the compression edge sheathed): fb / F'b = 0.721.
//   Along it P sin 45 = 70.71 lb, shared by the pinned ends: the lower half
//   is in compression and the upper half in tension, 35.36 lb each, so f =
//   35.36 / 5.25 = 6.734 psi on either side of the load, where the moment
//   peaks. The mean of the ends' forces there is nil.
//   Compression side (NDS 1997 3.9-3): le/d = 169.71 / 3.5 = 48.49, FcE =
//   0.3 x 1.6e6 / 48.49^2 = 204.17 psi, Fc* = 1300 x 0.9 x CF 1.15 = 1345.5
//   psi, FcE/Fc* = 0.15174, CP = 0.71984 - sqrt(0.71984^2 - 0.15174/0.8) =
//   0.14670, F'c = 197.38 psi: (6.734 / 197.38)^2 + 979.59 / (1358.44 x (1 -
//   6.734 / 204.17)) = 0.0012 + 0.7457 = 0.747.
//   Tension side (3.9-1): F't = 575 x 0.9 x 1.5 = 776.25 psi, 6.734 / 776.25
//   + 979.59 / 1358.44 = 0.730.
// The compression side governs: 0.75, not the 0.72 of bending alone. (The
// deflection, 70.71 x 169.71^3 / (48 x 1.6e6 x 5.359) = 0.840 in, is held to
// L/120 = 1.414 in, so that it does not govern.)
TEST_F(BeamMemberDesign, ARaftersAxialForceIsTakenWhereItsMomentPeaks) {
    userLoadsOnly(BEAM_ROOF, "Rafter", "120", "0, 120", "2@3.5", false, 12.0);
    userLoad(0, CASE_D, LOAD_CONC, "60", 100.0);
    TimberOption& o = check("Dimensional", "No. 2", "2x4");
    o.SetTopFlgBraceOpt(BRACE_FULL);
    o.setRoofTotalLoadDeflRatio(120);
    solve(o);
    const tdes& r = TimberOption::memberDesign;
    ASSERT_EQ(r.num_sols, 1);
    EXPECT_NEAR(r.spanlength[0], 169.706, 0.001);
    EXPECT_NEAR(r.mmaxx[0], 3000.0, 0.5);
    EXPECT_NEAR(std::fabs(r.axial[0]), 35.355, 0.001);
    EXPECT_NEAR(r.spanvalue[0][0][1], 204.17, 0.01);
    EXPECT_NEAR(r.spanvalue[0][0][4], 1345.5, 0.01);
    EXPECT_EQ(r.c[0][0][17], 147); // CP about the strong axis
    EXPECT_STREQ(r.critical_equation[0][0], "combined stress NDS 3.9-3");
    EXPECT_EQ(r.critical_ratio[0][0], 75);
    EXPECT_EQ(r.tlratiox[0][0], 59);
    EXPECT_EQ(r.status[0], 1);
}

// The same 2x10 joist over two spans of 144 in under 12.5 psf dead and 50
// psf live at 16 in (w = 6.944 lb/in), without patterns: the end supports
// take 3wL/8 = 375 lb, the middle one 10wL/8 = 1250 lb. Bearing across the
// joist's 1.5 in on Fc perp = 625 psi (with the program's 0.99 margin), the
// reactions need 375 / (625 x 0.99 x 1.5) = 0.404 in and 1250 / 928.1 =
// 1.347 in: those are the required lengths, not the 1.5 in least length a
// bearing is given, which the report prints beside them.
TEST_F(BeamMemberDesign, BearingLengthsAreWhatTheReactionsNeed) {
    floorBeam("288", "0, 144, 288", "3@3.5", false);
    userLoad(0, CASE_D, LOAD_UNIF, "0", 12.5 * 16 / 144, "288");
    userLoad(1, CASE_L, LOAD_UNIF, "0", 50.0 * 16 / 144, "288");
    TimberOption& o = check("Dimensional", "No. 2", "2x10");
    solve(o);
    const tdes& r = TimberOption::memberDesign;
    ASSERT_EQ(r.num_sols, 1);
    const double need = 625.0 * 0.99 * 1.5;
    EXPECT_NEAR(r.brglen[0][0], 375.0 / need, 0.001);
    EXPECT_NEAR(r.brglen[0][1], 1250.0 / need, 0.001);
    EXPECT_NEAR(r.brglen[0][2], 375.0 / need, 0.001);
}

// Two 2x6 laid flat (5.5 x 1.5 in each, no gap) stack on one another, as the
// section's properties take them, so only the lowest bears on the support:
// over 144 in under 10 lb/in each end holds 720 lb and needs 720 / (625 x
// 0.99 x 5.5) = 0.2116 in of bearing on Fc perp 625 psi. (The two plies' 11
// in were counted as if side by side: 0.1058 in.) A single flat 2x6 and two
// 2x6 on edge keep their widths: one ply's 5.5 in, and 2 x 1.5 = 3 in.
TEST_F(BeamMemberDesign, PliesLaidFlatBearOnTheLowestOnly) {
    struct Case {
        const char* type;
        const char* section;
        double bearingWidth;
    };
    const std::string flat = program.file("dbase/timber/FLAT.arc");
    testing_support::writeFile(flat, readFile(flat) + "USName=2-2x6\nSIName=2-38x140\nActive=Yes\nValues=5.5 1.5 2\n");
    const std::string sawn = program.file("dbase/timber/SAWN.arc");
    testing_support::writeFile(sawn, readFile(sawn) + "USName=2-2x6\nSIName=2-38x140\nActive=Yes\nValues=1.5 5.5 2\n");
    for (const Case& c : {Case{"Dimensional - Flat Use", "2-2x6", 5.5}, Case{"Dimensional - Flat Use", "2x6", 5.5},
                          Case{"Dimensional", "2-2x6", 3.0}}) {
        SCOPED_TRACE(std::string(c.type) + " " + c.section);
        removeResults();
        floorBeam("144", "0, 144", "2@3.5", false);
        userLoad(0, CASE_D, LOAD_UNIF, "0", 10.0, "144");
        TimberOption& o = check(c.type, "No. 2", c.section);
        o.setIsRepetitiveUse(0);
        solve(o);
        const tdes& r = TimberOption::memberDesign;
        ASSERT_EQ(r.num_sols, 1);
        const double need = 720.0 / (625.0 * 0.99 * c.bearingWidth);
        EXPECT_NEAR(r.brglen[0][0], need, 0.001);
        EXPECT_NEAR(r.brglen[0][1], need, 0.001);
    }
}

// Beams and Stringers are graded for loads on their narrow face (NDS 1997
// Supplement Table 4D): laid flat, with the load on the wide face, Fb takes
// the flat-use factor of the grade, Select Structural 0.86, No. 1 0.74, No. 2
// 1.00, and E of No. 1 takes 0.90; Posts and Timbers take none. A 6x14 of
// Douglas Fir-Larch laid flat (b = 13.5, d = 5.5 in: Sx = 68.0625 in3, Ix =
// 187.17 in4) over 96 in, 60 lb/in of dead load (CD 0.9): M = 60 x 96^2 / 8 =
// 69,120 lb-in, fb = 1015.5 psi; CL = 1 (deeper than wide it is not). The
// size factor is taken on the larger dimension, (12/13.5)^(1/9) = 0.98700.
//   No. 1-Beams:             1350 x 0.74 x 0.98700 x 0.9 = 887.41 psi: 1.14, fails
//   Select Structural-Beams: 1600 x 0.86 x 0.98700 x 0.9 = 1222.30 psi: 0.83
//   No. 2-Beams:             875 x 0.98700 x 0.9 = 777.26 psi: 1.31
// Deflection 5 w L^4 / (384 E I) = 0.22157 in at E 1.6e6, 0.24619 in at 0.90
// of it (No. 1), 0.27270 in at 1.3e6 (No. 2). (Without the flat-use factor
// the No. 1 beam passed at 1015.5 / 1199.2 = 0.85.) A post or timber laid
// flat takes none: an 8x6 (b = 7.5, d = 5.5 in: Sx = 37.8125 in3, Ix =
// 103.98 in4) of Select Structural-Posts, fb = 1827.97 psi against
// 1500 x 0.9 = 1350 psi: 1.35; 0.39883 in. The 14x6 is no post or timber:
// checked in a grade of that class it is refused.
TEST_F(BeamMemberDesign, BeamsAndStringersLoadedOnTheWideFaceTakeTheFlatUseFactor) {
    struct Case {
        const char* grade;
        const char* section;
        double fb, allowable;
        int ratio, status;
        double deflection;
    };
    const std::string heavy = program.file("dbase/timber/HEAVY.arc");
    testing_support::writeFile(heavy, readFile(heavy) +
                                          "USName=14x6\nSIName=343x140\nActive=Yes\nValues=13.5 5.5\n"
                                          "USName=8x6\nSIName=191x140\nActive=Yes\nValues=7.5 5.5\n");
    for (const Case& c : {Case{"No. 1-Beams", "14x6", 1015.54, 887.41, 114, 0, 0.24619},
                          Case{"Select Structural-Beams", "14x6", 1015.54, 1222.30, 83, 1, 0.22157},
                          Case{"No. 2-Beams", "14x6", 1015.54, 777.26, 131, 0, 0.27270},
                          Case{"Select Structural-Posts", "8x6", 1827.97, 1350, 135, 0, 0.39883},
                          Case{"Select Structural-Posts", "14x6", 0, 0, 0, 0, 0}}) {
        SCOPED_TRACE(std::string(c.grade) + " " + c.section);
        removeResults();
        floorBeam("96", "0, 96", "2@5.5", false);
        userLoad(0, CASE_D, LOAD_UNIF, "0", 60.0, "96");
        TimberOption& o = check("Heavy Timber", c.grade, c.section);
        solve(o);
        const tdes& r = TimberOption::memberDesign;
        ASSERT_EQ(r.num_sols, 1);
        if (c.fb == 0) {
            EXPECT_EQ(r.section_name[0], std::string(c.section) + " - Not Found");
            continue;
        }
        ASSERT_EQ(r.section_name[0], std::string(c.section));
        EXPECT_NEAR(r.fbx[0][0], c.fb, 0.01);
        EXPECT_NEAR(r.Fbx[0][0], c.allowable, 0.01);
        EXPECT_EQ(r.fbxratio[0][0], c.ratio);
        EXPECT_EQ(r.status[0], c.status);
        EXPECT_NEAR(std::fabs(r.mtldeflx[0][0]), c.deflection, 0.0001);
    }
}

// A joist over a 144 in span with a 24 in left cantilever carries 300 lb
// of dead load at the cantilever's tip. The tip hangs from nothing: it has
// no hanger, whatever shear stands there (300 lb were reported). The right
// end is a support: the statics of the whole joist give R_right = -300 x
// 24 / 144 = -50 lb (it holds the end down), which its hanger carries.
TEST_F(BeamMemberDesign, ACantileversFreeEndHasNoHanger) {
    floorBeam("168", "24, 168", "2@3.5", false);
    userLoad(0, CASE_D, LOAD_CONC, "0", 300.0);
    TimberOption& o = check("Dimensional", "No. 2", "2x10");
    solve(o);
    const tdes& r = TimberOption::memberDesign;
    ASSERT_EQ(r.num_sols, 1);
    ASSERT_EQ(r.isleftcant, 1);
    EXPECT_EQ(r.hanger1, 0.0f);
    EXPECT_NEAR(std::fabs(r.hanger2), 300.0 * 24 / 144, 0.05);
}

// Two equal spans of 144 in, the same 2x10 joist and loads, live load in
// patterns (full on the loaded spans, none on the others), the bottom edge
// braced at the inflection points. Each pattern is checked with its own
// moment over the middle support and its own unbraced length:
// - live load on both spans: M_B = -w L^2 / 8 = -6.944 x 144^2 / 8 =
//   -18,000 lb-in, fb = 841.5 psi; the moment turns negative 3L/4 = 108 in
//   from the end support, lu = 36 in. lu/d = 3.89 < 7: le = 2.06 lu = 74.16
//   in, RB^2 = 74.16 x 9.25 / 2.25 = 304.9, FbE = 0.438 x 1.6e6 / 304.9 =
//   2298.6 psi, FbE/Fb* = 2.0766, CL = 0.9589, F'b = 1061.4 psi: 0.793;
// - live load on the other span only (w1 = 1.389, w2 = 6.944 lb/in): M_B =
//   -(w1 + w2) L^2 / 16 = -10,800 lb-in, fb = 504.9 psi, negative from 36 in,
//   lu = 108 in: le = 1.63 lu + 3d = 203.8 in, RB^2 = 837.8, FbE = 836.5 psi,
//   CL = 0.6824, F'b = 755.3 psi: 0.668;
// - live load on this span only: the same M_B, negative from 2 R_A / w2 =
//   122.4 in, lu = 21.6 in: 0.46.
// The first governs, 0.79 in each span alike. (Paired with the envelope,
// the largest moment of the first took the longest stretch of the second:
// 841.5 / 755.3 = 1.11, failing a joist that holds.)
TEST_F(BeamMemberDesign, MirroredSpansUnderPatternLiveLoadCheckAlike) {
    floorBeam("288", "0, 144, 288", "3@3.5", true);
    userLoad(0, CASE_D, LOAD_UNIF, "0", 12.5 * 16 / 144, "288");
    userLoad(1, CASE_L, LOAD_UNIF, "0", 50.0 * 16 / 144, "288");
    TimberOption& o = check("Dimensional", "No. 2", "2x10");
    solve(o);
    const tdes& r = TimberOption::memberDesign;
    ASSERT_EQ(r.num_sols, 1);
    for (int k = 0; k < 2; ++k) {
        SCOPED_TRACE("span " + std::to_string(k + 1));
        EXPECT_NEAR(r.fbx[0][k], -841.5, 0.5);
        // The moment is read between stations as a straight line, which
        // puts the crossing within 0.3 in of 108 in: F'b within 1.5 psi.
        EXPECT_NEAR(r.Fbx[0][k], 1061.4, 1.5);
        EXPECT_EQ(r.fbxratio[0][k], 79);
    }
    EXPECT_EQ(r.fbxratio[0][0], r.fbxratio[0][1]);
    EXPECT_EQ(r.status[0], 1);
}

// The same two spans with the top edge braced like the bottom one, at the
// inflection points: each edge is unbraced over its own stretch. The top
// edge is in compression wherever a pattern bends the span positively:
// with live load on this span only (w1 = 6.944, w2 = 1.389 lb/in) M_B =
// -(w1 + w2) L^2 / 16 = -10,800 lb-in, R_A = w1 L / 2 + M_B / L = 425.0 lb
// and the moment turns negative at x = 2 R_A / w1 = 122.4 in; the largest
// positive moment is R_A^2 / (2 w1) = 13,005 lb-in, fb = 608.0 psi. lu =
// 122.4 in: le = 1.63 lu + 3d = 227.3 in, RB^2 = 934.3, FbE = 750.1 psi,
// FbE/Fb* = 0.6777, CL = 0.6254, F'b = 692.3 psi: ratio 0.88. With live load
// on both spans the positive moment is 9 w L^2 / 128 = 10,125 lb-in over lu
// = 108 in: 473.4 / 755.3 = 0.63. The bottom edge keeps the 0.79 of the
// test above, so the top edge governs.
TEST_F(BeamMemberDesign, EachEdgeOfASpanIsUnbracedOverItsOwnStretch) {
    floorBeam("288", "0, 144, 288", "3@3.5", true);
    userLoad(0, CASE_D, LOAD_UNIF, "0", 12.5 * 16 / 144, "288");
    userLoad(1, CASE_L, LOAD_UNIF, "0", 50.0 * 16 / 144, "288");
    TimberOption& o = check("Dimensional", "No. 2", "2x10");
    o.SetTopFlgBraceOpt(BRACE_AT_INFLECTION_POINTS);
    solve(o);
    const tdes& r = TimberOption::memberDesign;
    ASSERT_EQ(r.num_sols, 1);
    for (int k = 0; k < 2; ++k) {
        SCOPED_TRACE("span " + std::to_string(k + 1));
        EXPECT_NEAR(r.fbx[0][k], 608.0, 0.5);
        EXPECT_NEAR(r.Fbx[0][k], 692.3, 1.5);
        EXPECT_EQ(r.fbxratio[0][k], 88);
    }
}

// A 24F-V8 5-1/8 x 12 glulam over one 240 in span, dry, braced along its top
// edge at the supports only, 18.5 lb/in of dead and floor live load: M =
// 133,200 lb-in, fb = 1082.9 psi. lu/d = 20 > 14.3: le = 1.84 lu = 441.6 in,
// RB^2 = le d / b^2 = 201.75. The beam buckles sideways by bending about its
// weak axis, so FbE = KbE Ey / RB^2 = 0.609 x 1.6e6 / 201.75 = 4829.6 psi,
// FbE/Fb* = 2.0123, CL = 0.95665, F'bx = 2296.0 psi (CV = 1 at 20 ft). Read
// with Ex (1.8e6), FbE = 5433.3 and F'bx = 2314.2 psi.
TEST_F(BeamMemberDesign, GlulamBeamStabilityTakesTheWeakAxisModulus) {
    userGlulam();
    floorBeam("240", "0, 240", "2@5.5", false);
    userLoad(0, CASE_D, LOAD_UNIF, "0", 4.0, "240");
    userLoad(1, CASE_L, LOAD_UNIF, "0", 14.5, "240");
    TimberOption& o = check("Glulam - Western", "24F-V8", "5-1/8x12");
    o.setTimberClassName("Douglas Fir");
    o.setIsRepetitiveUse(0);
    o.SetTopFlgBraceOpt(BRACE_AT_SUPPORTS);
    o.SetBotFlgBraceOpt(BRACE_FULL);
    solve(o);
    const tdes& r = TimberOption::memberDesign;
    ASSERT_EQ(r.num_sols, 1);
    EXPECT_NEAR(r.fbx[0][0], 1082.9, 0.5);
    EXPECT_NEAR(r.spanvalue[0][0][3], 4829.6, 0.5);
    EXPECT_NEAR(r.Fbx[0][0], 2296.0, 0.5);
    EXPECT_EQ(r.fbxratio[0][0], 47);
}

// Three equal spans under pattern live load mirror about the middle: the
// end spans check alike in bending, shear and deflection, with the same
// governing ratio.
TEST_F(BeamMemberDesign, MirroredEndSpansOfThreeCheckAlike) {
    floorBeam("432", "0, 144, 288, 432", "4@3.5", true);
    userLoad(0, CASE_D, LOAD_UNIF, "0", 12.5 * 16 / 144, "432");
    userLoad(1, CASE_L, LOAD_UNIF, "0", 50.0 * 16 / 144, "432");
    TimberOption& o = check("Dimensional", "No. 2", "2x10");
    solve(o);
    const tdes& r = TimberOption::memberDesign;
    ASSERT_EQ(r.num_sols, 1);
    ASSERT_EQ(r.numspans, 3);
    EXPECT_NEAR(r.fbx[0][0], r.fbx[0][2], 0.05);
    EXPECT_NEAR(r.Fbx[0][0], r.Fbx[0][2], 0.05);
    EXPECT_EQ(r.fbxratio[0][0], r.fbxratio[0][2]);
    EXPECT_NEAR(std::fabs(r.fvy[0][0]), std::fabs(r.fvy[0][2]), 0.05);
    EXPECT_EQ(r.fvyratio[0][0], r.fvyratio[0][2]);
    EXPECT_NEAR(std::fabs(r.mtldeflx[0][0]), std::fabs(r.mtldeflx[0][2]), 1e-4);
    EXPECT_EQ(r.tlratiox[0][0], r.tlratiox[0][2]);
    EXPECT_EQ(r.critical_ratio[0][0], r.critical_ratio[0][2]);
}

// The section search checks every candidate over the same envelopes: the
// shear near each support of each candidate must come out as the check of
// that section alone gives it. A 144 in span on 5.5 in bearings carries
// 18,000 lb of dead load 12 in from the left support and 6,000 lb of live
// load 10 in from the right one, both within the depth of every Beams and
// Stringers candidate; each kept design is then checked alone.
TEST_F(BeamMemberDesign, EverySearchedSectionChecksAsItDoesAlone) {
    floorBeam("144", "0, 144", "2@5.5", false);
    userLoad(0, CASE_D, LOAD_CONC, "12", 18000.0);
    userLoad(1, CASE_L, LOAD_CONC, "134", 6000.0);
    TimberOption& searched = check("Heavy Timber", "No. 1-Beams", "6x16");
    searched.setDesignMode(MODE_DESIGN);
    searched.setNumberOfDesigns(5);
    solve(searched);
    const tdes found = TimberOption::memberDesign;
    ASSERT_GE(found.num_sols, 2) << readFile(folder() + "telkan.err");
    for (int i = 0; i < found.num_sols; ++i) {
        const std::string name = found.section_name[i];
        SCOPED_TRACE(name);
        removeResults();
        TimberOption& alone = check("Heavy Timber", "No. 1-Beams", name.c_str());
        solve(alone);
        const tdes& r = TimberOption::memberDesign;
        ASSERT_EQ(r.num_sols, 1);
        EXPECT_EQ(r.section_name[0], name);
        EXPECT_EQ(r.fvy[0][0], found.fvy[i][0]);
        EXPECT_EQ(r.Fvy[0][0], found.Fvy[i][0]);
        EXPECT_EQ(r.fvyratio[0][0], found.fvyratio[i][0]);
        EXPECT_EQ(r.critical_ratio[0][0], found.critical_ratio[i][0]);
        EXPECT_EQ(r.status[0], found.status[i]);
    }
}

// The candidates of a search differ in depth, and with it in what the check
// reads near a support: the shear a depth from the face, and whether a
// concentrated load stands within that depth. 4,000 lb of dead load stands
// 16 in from the left support, x = 16 - 2.75 = 13.25 in from the face: within
// the depth of the 14 in and deeper Beams and Stringers, beyond that of the
// 10 and 12 in ones. 2,000 lb of live load stands 8 in from the right
// support (5.25 in from the face), within the depth of every candidate. Each
// kept design checks as the section does alone, and the kept designs hold
// both kinds.
TEST_F(BeamMemberDesign, SearchedSectionsOnEitherSideOfANearLoadCheckAsTheyDoAlone) {
    floorBeam("144", "0, 144", "2@5.5", false);
    userLoad(0, CASE_D, LOAD_CONC, "16", 4000.0);
    userLoad(1, CASE_L, LOAD_CONC, "136", 2000.0);
    TimberOption& searched = check("Heavy Timber", "No. 1-Beams", "6x10");
    searched.setDesignMode(MODE_DESIGN);
    searched.setNumberOfDesigns(10);
    solve(searched);
    const tdes found = TimberOption::memberDesign;
    bool seesTheLoad = false, missesIt = false;
    for (int i = 0; i < found.num_sols; ++i) {
        seesTheLoad = seesTheLoad || found.depth[i] > 13.25f;
        missesIt = missesIt || found.depth[i] < 13.25f;
    }
    ASSERT_TRUE(seesTheLoad && missesIt) << found.num_sols << " kept designs";
    for (int i = 0; i < found.num_sols; ++i) {
        const std::string name = found.section_name[i];
        SCOPED_TRACE(name);
        removeResults();
        TimberOption& alone = check("Heavy Timber", "No. 1-Beams", name.c_str());
        solve(alone);
        const tdes& r = TimberOption::memberDesign;
        ASSERT_EQ(r.num_sols, 1);
        EXPECT_EQ(r.section_name[0], name);
        for (int span = 0; span < 1; ++span) {
            EXPECT_EQ(r.fvy[0][span], found.fvy[i][span]);
            EXPECT_EQ(r.fvyratio[0][span], found.fvyratio[i][span]);
            EXPECT_EQ(r.fbx[0][span], found.fbx[i][span]);
            EXPECT_EQ(r.fbxratio[0][span], found.fbxratio[i][span]);
            EXPECT_EQ(r.critical_ratio[0][span], found.critical_ratio[i][span]);
        }
        EXPECT_EQ(r.status[0], found.status[i]);
    }
}

// A 6x12 Douglas Fir-Larch No. 1 Beams and Stringers floor beam (NDS 1997
// Supplement Table 4D: Fb 1350, Fv 85, Fc perp 625 psi, E 1.6e6 psi; Sx =
// 121.229 in3, A = 63.25 in2) over 14-16-14 ft with a 3 ft overhang, at 8 ft
// spacing: dead 10 psf (6.667 lb/in), floor live 40 psf (26.667 lb/in) with
// UBC live-load patterns; top edge braced, bottom edge braced at the
// supports and the inflection points; shear factor 1 (splits not known).
// By the three-moment equation the worst hogging, over support B with live
// load on spans 1, 2 and the overhang, is M_B = -122,051 in-lb with R_A =
// 2073.5 lb: fb = 1006.78 psi. Its bottom edge is unbraced from B to the
// inflection point 2 x 2073.5 / 33.333 = 124.4 in from A: lu = 43.6 in, lu/d
// < 7, le = 2.06 lu = 89.82 in, RB^2 = 89.82 x 11.5 / 5.5^2 = 34.15, FbE =
// 0.438 x 1.6e6 / 34.15 = 20,523 psi, F = 15.20, CL = 0.9965: F'b = 1345.3
// psi, 75 %. Shear a depth from B's face (13.25 in): in span 1, V = 2073.5 -
// 33.333 x 154.75 = -3084.8 lb, fv = 1.5 V / A = 73.16 psi, 86 % of 85;
// in span 2, V = 3547.6 - 33.333 x 13.25 = 3106.0 lb, fv = 73.66 psi, 87 %.
// Bearing over B, 3.5 in wide and more than 3 in from the end: Cb = (3.5 +
// 0.375) / 3.5, capacity 625 x 1.1071 x 19.25 = 13,320 lb against R_B =
// 7074.1 lb, 53 %; at the end support A, no Cb: 12,031 lb. Live load on
// spans 1 and 3 lifts the overhang's tip 0.1387 in, against twice its
// length over 360 = 0.200 in: 69 %.
TEST_F(BeamMemberDesign, AThreeSpanBeamWithAnOverhangChecksAsByHand) {
    beam->setData(BEAM_FLOOR, "Three spans and an overhang", "564", "0, 168, 360, 528", "4@3.5", "96", "0", 0.0,
                  12.0, 0, 0, beam->GetSubGradeModulus());
    floorAreaLoadsOnly(*beam->PCode(), 0, 10.0, 40.0);
    TimberOption& o = check("Heavy Timber", "No. 1-Beams", "6x12");
    o.setIsRepetitiveUse(0);
    o.setShearFactor(1.0);
    o.SetTopFlgBraceOpt(BRACE_FULL);
    o.SetBotFlgBraceOpt(BRACE_AT_INFLECTION_POINTS);
    solve(o);
    const tdes& r = TimberOption::memberDesign;
    ASSERT_EQ(r.numspans, 4);
    EXPECT_NEAR(r.fbx[0][0], -1006.78, 0.05);
    EXPECT_NEAR(r.Fbx[0][0], 1345.3, 0.2);
    EXPECT_EQ(r.fbxratio[0][0], 75);
    EXPECT_NEAR(r.fvy[0][0], -73.16, 0.01);
    EXPECT_NEAR(r.fvy_loc[0][0], 154.75, 0.01);
    EXPECT_NEAR(r.Fvy[0][0], 85.0, 1e-6);
    EXPECT_EQ(r.fvyratio[0][0], 86);
    EXPECT_NEAR(r.fvy[0][1], 73.66, 0.01);
    EXPECT_EQ(r.fvyratio[0][1], 87);
    EXPECT_NEAR(r.fbc[0][1], 7074.1, 0.1);
    EXPECT_NEAR(r.Fbc[0][1], 625.0 * 3.875 / 3.5 * 5.5 * 3.5, 0.1);
    EXPECT_EQ(r.reactratioy[0][1], 53);
    EXPECT_NEAR(r.Fbc[0][0], 625.0 * 5.5 * 3.5, 0.1);
    EXPECT_NEAR(r.lldeflx[3], 2 * 36.0 / 360, 1e-6);
    EXPECT_NEAR(r.mlldeflx[0][3], 0.1387, 0.0005);
    EXPECT_EQ(r.llratiox[0][3], 69);
    EXPECT_EQ(r.status[0], 1);
}

// Two spans of 240 in, 5-1/8 x 12 24F-V4 glulam (Fbx+ 2400, Fbx- 1200 psi),
// dry, its top edge braced along its length and its bottom edge at the
// supports only, 18.5 lb/in of dead and floor live load (CD 1.0). Over the
// middle support M = -w L^2 / 8 = -133,200 lb-in, fb = 1082.9 psi, with the
// unbraced bottom edge in compression over lu = 240 in: lu/d = 20, le = 1.84
// lu = 441.6 in, RB^2 = 201.75, FbE = 0.609 x 1.6e6 / 201.75 = 4829.6 psi.
// Fb* is that of the face in tension, 1200 psi: FbE/Fb* = 4.0247, CL =
// 0.98408, and CV = 1 (zero moment 180 in from the end supports, 120 in
// apart over the middle one, under 21 ft): F'bx = 1200 x 0.98408 = 1180.9 psi,
// ratio 0.92. (Worked from the positive face's 2400 psi, CL = 0.95665 and
// F'bx = 1148.0 psi, 0.94.) The report lists the allowable with the factor
// it holds, CL 0.984 on the opposite face's 1200 psi, not 1180.9 / 2400 =
// 0.492.
TEST_F(BeamMemberDesign, AnUnbalancedLayupsNegativeMomentTakesTheOppositeFaceInBeamStability) {
    userGlulam();
    const std::filesystem::path data = std::filesystem::path(KELDRIN_TEST_DATA_DIR) / ".." / "data";
    std::filesystem::copy(data / "reports", std::filesystem::path(program.path()) / "reports",
                          std::filesystem::copy_options::recursive);
    floorBeam("480", "0, 240, 480", "3@5.5", false);
    userLoad(0, CASE_D, LOAD_UNIF, "0", 4.0, "480");
    userLoad(1, CASE_L, LOAD_UNIF, "0", 14.5, "480");
    TimberOption& o = check("Glulam - Western", "24F-V4", "5-1/8x12");
    o.setTimberClassName("Douglas Fir");
    o.setIsRepetitiveUse(0);
    o.SetTopFlgBraceOpt(BRACE_FULL);
    o.SetBotFlgBraceOpt(BRACE_AT_SUPPORTS);
    solve(o);
    const tdes& r = TimberOption::memberDesign;
    ASSERT_EQ(r.num_sols, 1);
    for (int k = 0; k < 2; ++k) {
        SCOPED_TRACE("span " + std::to_string(k + 1));
        EXPECT_NEAR(r.fbx[0][k], -1082.9, 0.5);
        EXPECT_NEAR(r.spanvalue[0][k][3], 4829.6, 0.5);
        EXPECT_EQ(r.c[0][k][11], 984);
        EXPECT_EQ(r.c[0][k][12], 1000);
        EXPECT_NEAR(r.Fbx[0][k], 1180.9, 0.5);
        EXPECT_EQ(r.fbxratio[0][k], 92);
    }
    EXPECT_EQ(r.status[0], 1);
    beam->reports()->setOptions(0, 0, 0, LC_NONE, LC_NONE, DC_DETAILS);
    ASSERT_EQ(beam->CreateReports(), 1);
    const std::string rtf = readFile(folder() + "struct.rtf");
    for (const char* span : {"Span 1: ", "Span 2: "})
        EXPECT_NE(rtf.find(std::string(span) + "bending (x) allowable (Dead+Floor Live) with CD 1.000, CL 0.984, "
                           "opposite face Fbx 1200 psi"),
                  std::string::npos)
            << rtf.substr(rtf.find("Span 1: "), 600);
}

// Southern Pine dimension lumber takes the Table 4B values of its width
// (NDS 1997 Supplement): a No. 2 2x10 (1.5 x 9.25 in, Sx = 21.39 in3) has Fb
// 1050 psi, not the 2-4 in row's 1500, on both faces. Two spans of 144 in,
// both edges braced (CL = 1), dry, 2 lb/in dead and 8 lb/in floor live load
// (CD 1.0): over the middle support M = -10 x 144^2 / 8 = -25,920 lb-in, fb
// = 1211.8 psi against F'b = 1050 psi, 1.15, the joist fails. Bent the other
// way it was checked against 1500 psi (0.81) and passed.
TEST_F(BeamMemberDesign, ASouthernPineJoistsNegativeMomentTakesTheValueOfItsWidth) {
    floorBeam("288", "0, 144, 288", "3@3.5", false);
    userLoad(0, CASE_D, LOAD_UNIF, "0", 2.0, "288");
    userLoad(1, CASE_L, LOAD_UNIF, "0", 8.0, "288");
    TimberOption& o = check("Dimensional", "No. 2", "2x10");
    o.setTimberClassName("Southern Pine");
    o.setIsRepetitiveUse(0);
    o.SetTopFlgBraceOpt(BRACE_FULL);
    o.SetBotFlgBraceOpt(BRACE_FULL);
    solve(o);
    const tdes& r = TimberOption::memberDesign;
    ASSERT_EQ(r.num_sols, 1);
    for (int k = 0; k < 2; ++k) {
        SCOPED_TRACE("span " + std::to_string(k + 1));
        EXPECT_NEAR(r.fbx[0][k], -1211.8, 0.5);
        EXPECT_NEAR(r.Fbx[0][k], 1050.0, 0.01);
        EXPECT_EQ(r.fbxratio[0][k], 115);
    }
    EXPECT_EQ(r.status[0], 0);
}

// A glulam floor beam over one span of 288 in (24 ft) on 5.5 in bearings,
// 10 lb/in dead and 30 lb/in floor live load (CD 1.0), checked by hand from
// NDS 1997 Section 5: M = 414,720 lb-in, R = 5760 lb. The grade's values
// are those of userGlulam's 24F-V8 (Fbx 2400, Fvx 165, Fc perp x 650 psi, Ex
// 1.8e6, Ey 1.6e6 psi), entered for a southern layup too, where CV takes x =
// 20 (5.3.2). CV = (21/24)^(1/x) (12/d)^(1/x) (5.125/b)^(1/x) (KL 1.0); with
// the top edge braced at the supports only, lu = 288 in, lu/d > 14.3, le =
// 1.84 lu, FbE = 0.609 Ey' / RB^2 and CL by 3.3-6; F'b takes the smaller of
// CL and CV. The shear a depth from the bearing face, x = 2.75 + d: V = 5760
// - 40 x; fv = 1.5 V / A, F'v = Fv CM. Deflection 5 w L^4 / (384 E' I). The
// bearing length R / (b Fc perp CM), which the program asks 1 % longer
// (R / (0.99 b Fc perp'), a margin of its own). Wet service: CM 0.8 (Fb), 0.875 (Fv),
// 0.53 (Fc perp), 0.833 (E) of the Table 5A footnotes.
//   western 5-1/8 x 18, braced at supports: CV 0.94753, FbE 2683.1, CL
//     0.85822, F'b 2059.73 psi, fb 1498.54 (0.73); fv 80.16 / 165 psi;
//     live deflection 0.5994 in, total 0.7992 in; bearing 1.729 in (1.7466).
//   the same braced along its top: CL 1, F'b = 2400 x 0.94753 = 2274.07 psi.
//   southern 5 x 19.25: CV (x 20) 0.97135, F'b 2331.24 psi, fb 1343.00 psi;
//     fv 76.05 psi; deflections 0.5023 and 0.6698 in; bearing 1.772 in
//     (1.7902).
//   western wet, braced at supports: FbE 2235.0, Fb* 1920, CL 0.87076, F'b
//     1671.85 psi (0.90); F'v 144.38 psi; deflections 0.7196 and 0.9594 in;
//     bearing 3.262 in (3.2954).
TEST_F(BeamMemberDesign, ASimpleSpanGlulamFloorBeamChecksAsByHand) {
    struct Case {
        const char *type, *stem, *section;
        double width, depth;
        bool wet, topBraced;
        int CL, Cv;
        double fb, Fb, fv, Fv, live, total, bearing;
    };
    const Case cases[] = {
        {"Glulam - Western", "GLUWEST", "5-1/8x18", 5.125, 18, false, false, 858, 948, 1498.54, 2059.73, 80.16,
         165.0, 0.5994, 0.7992, 1.7466},
        {"Glulam - Western", "GLUWEST", "5-1/8x18", 5.125, 18, false, true, 1000, 948, 1498.54, 2274.07, 80.16,
         165.0, 0.5994, 0.7992, 1.7466},
        {"Glulam - Southern", "GLUSOUTH", "5x19-1/4", 5.0, 19.25, false, true, 1000, 971, 1343.00, 2331.24, 76.05,
         165.0, 0.5023, 0.6698, 1.7902},
        {"Glulam - Western", "GLUWEST", "5-1/8x18", 5.125, 18, true, false, 871, 948, 1498.54, 1671.85, 80.16,
         144.38, 0.7196, 0.9594, 3.2954},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.type) + " " + c.section + (c.wet ? " wet" : "") +
                     (c.topBraced ? " braced" : ""));
        removeResults();
        const std::string values = " 165 650 1800000 1450 145 560 1600000 1700000 35 3.7e-06\n";
        testing_support::writeFile(program.file("matl/timber/user.grd"),
                                   std::string("[StressGrades]\nType=") + c.type +
                                       "\nClass=Douglas Fir\nGrade=24F-V8\nValues=1100 1650 2400 2400" + values);
        testing_support::writeFile(program.file(std::string("dbase/timber/") + c.stem + ".arc"),
                                   std::string("DesignType=Timber\nSectionType=") + c.type + "\nUSName=" +
                                       c.section + "\nSIName=x\nActive=Yes\nValues=" + std::to_string(c.width) +
                                       " " + std::to_string(c.depth) + "\n");
        floorBeam("288", "0, 288", "2@5.5", false);
        userLoad(0, CASE_D, LOAD_UNIF, "0", 10.0, "288");
        userLoad(1, CASE_L, LOAD_UNIF, "0", 30.0, "288");
        TimberOption& o = check(c.type, "24F-V8", c.section);
        o.setTimberClassName("Douglas Fir");
        o.setIsRepetitiveUse(0);
        o.setIsWetUse(c.wet ? 1 : 0);
        o.SetTopFlgBraceOpt(c.topBraced ? BRACE_FULL : BRACE_AT_SUPPORTS);
        o.SetBotFlgBraceOpt(BRACE_FULL);
        o.setFloorTotalLoadDeflRatio(240);
        o.setFloorLiveLoadDeflRatio(360);
        solve(o);
        const tdes& r = TimberOption::memberDesign;
        ASSERT_EQ(r.num_sols, 1);
        EXPECT_EQ(r.c[0][0][11], c.CL);
        EXPECT_EQ(r.c[0][0][12], c.Cv);
        EXPECT_NEAR(r.fbx[0][0], c.fb, 0.01);
        EXPECT_NEAR(r.Fbx[0][0], c.Fb, 0.02);
        EXPECT_NEAR(std::fabs(r.fvy[0][0]), c.fv, 0.01);
        EXPECT_NEAR(r.Fvy[0][0], c.Fv, 0.01);
        EXPECT_NEAR(std::fabs(r.mlldeflx[0][0]), c.live, 0.0005);
        EXPECT_NEAR(std::fabs(r.mtldeflx[0][0]), c.total, 0.0005);
        EXPECT_NEAR(r.brglen[0][0], c.bearing, 0.0005);
        EXPECT_NEAR(r.brglen[0][1], c.bearing, 0.0005);
        EXPECT_EQ(r.status[0], 1);
    }
}

// The beam stability factor of each bracing of the edge in compression,
// worked by hand from NDS 1997 3.3.3: le by Table 3.3.3's rule for any load
// (2.06 lu below lu/d = 7, 1.63 lu + 3d up to 14.3, 1.84 lu beyond), RB =
// sqrt(le d / b^2), FbE = 0.438 E' / RB^2 for visually graded lumber, CL by
// 3.3-6. No. 2 Douglas Fir-Larch at 16 in (Fb 875 psi, E 1.6e6 psi, Cr 1.15),
// dead and floor live load together (CD 1.0), the other edge braced along
// its length.
// - Three spans of 144 in, 2x10 (CF 1.1: Fb* = 1106.9 psi), w = 6.944 lb/in:
//   over the interior supports M = -0.1 w L^2 = -14,400 lb-in, fb = 673.2
//   psi. The bottom edge braced at the supports only is unbraced over the
//   whole span, lu = 144 in: lu/d = 15.6, le = 264.96 in, RB = 33.00, FbE =
//   643.4 psi, CL = 0.548, F'b = 606.6 psi: 1.11, the beam fails in every
//   span. Braced at the inflection points too, the end span's bottom edge is
//   unbraced from 0.8 L, lu = 28.8 in: le = 59.33 in, FbE = 2873 psi, CL =
//   0.971, F'b = 1074.7 psi (0.63); the middle span's from its ends to
//   0.2764 L, lu = 39.8 in: CL = 0.951, F'b = 1052.9 psi (0.64). (The moment
//   read as a line between stations puts the zeros up to 0.3 in further.)
// - A 2x10 over 144 in with a 48 in overhang, the bottom braced at the
//   supports: the overhang's bottom edge is unbraced over its 48 in, lu/d =
//   5.19, le = 98.88 in, RB = 20.16, FbE = 1724 psi, CL = 0.931, F'b = 1030.4
//   psi against fb = w 48^2 / 2 / Sx = 374.0 psi; over the support the back
//   span checks the same moment with its own lu = 144 in: F'b = 606.6 psi,
//   0.62.
// - A 2x12 (CF 1.0: Fb* = 1006.25 psi) over 240 in, its top edge braced at
//   80 and 160 in, w = 4 lb/in: M = 28,800 lb-in, fb = 910.2 psi; lu = 80
//   in, lu/d = 7.11, le = 1.63 lu + 3 d = 164.15 in, RB = 28.65, FbE = 853.9
//   psi, CL = 0.742, F'b = 746.5 psi: 1.22, fails.
// - The same 2x12 over 300 in braced at the supports only: le = 1.84 x 300
//   = 552 in, RB = sqrt(552 x 11.25) / 1.5 = 52.5, past the 50 that 3.3.3.7
//   allows: the beam fails by that limit, and the check says so (it was
//   named "buckling fa > FcE", with no axial force in the beam). Every
//   ratio stands at the cap, so the first combination checked, dead load
//   alone (fb = 0.25 x 300^2 / 8 / 31.64 = 88.89 psi), is the one shown.
TEST_F(BeamMemberDesign, BeamStabilityFollowsTheBracingOfTheEdgeInCompression) {
    struct Case {
        const char *what, *members, *supports, *bearings, *section;
        double load; // lb/in, a quarter dead, the rest floor live
        int top, bottom;
        const char* points; // of the top edge
        int span;
        double fb, Fb, Fbtolerance, RB;
        int CL, ratio;
        const char* check;
        int status;
    };
    const double w = 62.5 * 16 / 144;
    const Case cases[] = {
        {"three spans, bottom at supports", "432", "0, 144, 288, 432", "4@3.5", "2x10", w, BRACE_FULL,
         BRACE_AT_SUPPORTS, "", 0, -673.19, 606.59, 0.05, 33.00, 548, 111, "bending fb/Fb", 0},
        {"three spans, bottom at supports (middle)", "432", "0, 144, 288, 432", "4@3.5", "2x10", w,
         BRACE_FULL, BRACE_AT_SUPPORTS, "", 1, -673.19, 606.59, 0.05, 33.00, 548, 111, "bending fb/Fb", 0},
        {"three spans, bottom at inflection points", "432", "0, 144, 288, 432", "4@3.5", "2x10", w,
         BRACE_FULL, BRACE_AT_INFLECTION_POINTS, "", 0, -673.19, 1074.75, 1.5, 15.62, 971, 63,
         "bending fb/Fb", 1},
        {"three spans, bottom at inflection points (middle)", "432", "0, 144, 288, 432", "4@3.5", "2x10", w,
         BRACE_FULL, BRACE_AT_INFLECTION_POINTS, "", 1, -673.19, 1052.86, 1.5, 18.36, 951, 64,
         "bending fb/Fb", 1},
        {"overhang, bottom at supports", "192", "0, 144", "2@3.5", "2x10", w, BRACE_FULL, BRACE_AT_SUPPORTS,
         "", 1, -374.00, 1030.35, 0.05, 20.16, 931, 36, "bending fb/Fb", 1},
        {"overhang's back span", "192", "0, 144", "2@3.5", "2x10", w, BRACE_FULL, BRACE_AT_SUPPORTS, "", 0,
         -374.00, 606.59, 0.05, 33.00, 548, 62, "bending fb/Fb", 1},
        {"top braced at given points", "240", "0, 240", "2@3.5", "2x12", 4.0, BRACE_AT_SPECIFIED_POINTS,
         BRACE_FULL, "80,160", 0, 910.22, 746.5, 0.1, 28.65, 742, 122, "bending fb/Fb", 0},
        {"RB past 50", "300", "0, 300", "2@3.5", "2x12", 1.0, BRACE_AT_SUPPORTS, BRACE_FULL, "", 0, 88.89,
         0.1, 0.1, 52.54, 0, 10000, "RB > 50", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        removeResults();
        floorBeam(c.members, c.supports, c.bearings, false);
        userLoad(0, CASE_D, LOAD_UNIF, "0", c.load / 4, c.members);
        userLoad(1, CASE_L, LOAD_UNIF, "0", c.load * 3 / 4, c.members);
        TimberOption& o = check("Dimensional", "No. 2", c.section);
        o.SetTopFlgBraceOpt(c.top);
        o.SetBotFlgBraceOpt(c.bottom);
        o.SetTopFlgBracePts(c.points);
        solve(o);
        const tdes& r = TimberOption::memberDesign;
        ASSERT_EQ(r.num_sols, 1);
        const int k = c.span;
        EXPECT_NEAR(r.fbx[0][k], c.fb, 0.05);
        EXPECT_NEAR(r.Fbx[0][k], c.Fb, c.Fbtolerance);
        EXPECT_NEAR(r.spanvalue[0][k][0], c.RB, c.Fbtolerance > 1 ? 0.06 : 0.005);
        EXPECT_NEAR(r.c[0][k][11], c.CL, c.Fbtolerance > 1 ? 1 : 0);
        EXPECT_EQ(r.fbxratio[0][k], c.ratio);
        EXPECT_STREQ(r.critical_equation[0][k], c.check);
        EXPECT_EQ(r.status[0], c.status);
    }
}

// The factors that do not depend on the load, of sections chosen at the
// edges of their rules (NDS 1997 Supplement Tables 4A, 4B and 4D), in wet
// service, repetitive at 16 in, under dead and floor live load (CD 1.0):
//   size factor CF on Fb, Ft and Fc by width (2-4 in 1.5, 1.5, 1.15; 6 in
//   1.3, 1.3, 1.1; 8 in 1.2 on a 2 in piece, 1.3 on a 4 in one; 10 in 1.1;
//   14 in 0.9 on all three), (12/d)^(1/9) = 0.972 on a 6x16 timber's Fb;
//   wet service CM 0.85 on Fb only when Fb CF is above 1150 psi (2x4: 875 x
//   1.5 = 1312.5; 2x6: 1137.5 keeps 1.0; No. 1 2x8: 1200; No. 1 2x10: 1100
//   keeps 1.0; Southern Pine Non-Dense No. 1 2x12, whose 12 in row gives Fb
//   1700 - 550 = 1150 psi, keeps 1.0 and was taken at 0.85); 0.8 on Fc above
//   750 psi; Fv 0.97, Fc perp 0.67, E 0.9; a timber's 1.0, 0.91 on Fc and
//   0.67 on Fc perp; Cr 1.15 on 2-4 in lumber, none on a timber;
//   Cfu 1.2 on a 2x12 laid flat.
// F'b = Fb CD CM CF Cfu Cr.
TEST_F(BeamMemberDesign, LoadIndependentFactorsOfEachSizeAndService) {
    struct Case {
        const char *type, *species, *grade, *section;
        int CFb, CFt, CFc, CMb, CMc, CMperp, CME, Cfu, Cr;
        double Fb;
    };
    const char* df = "Douglas Fir-Larch";
    const Case cases[] = {
        {"Dimensional", df, "No. 2", "2x4", 1500, 1500, 1150, 850, 800, 670, 900, 1000, 1150, 1282.97},
        {"Dimensional", df, "No. 2", "2x6", 1300, 1300, 1100, 1000, 800, 670, 900, 1000, 1150, 1308.125},
        {"Dimensional", df, "No. 1", "2x8", 1200, 1200, 1050, 850, 800, 670, 900, 1000, 1150, 1173.00},
        {"Dimensional", df, "No. 1", "2x10", 1100, 1100, 1000, 1000, 800, 670, 900, 1000, 1150, 1265.00},
        {"Dimensional", df, "No. 2", "4x8", 1300, 1200, 1050, 1000, 800, 670, 900, 1000, 1150, 1308.125},
        {"Dimensional", df, "No. 2", "2x14", 900, 900, 900, 1000, 800, 670, 900, 1000, 1150, 905.63},
        {"Dimensional", "Southern Pine", "Non-Dense No. 1", "2x12", 1000, 1000, 1000, 1000, 800, 670, 900,
         1000, 1150, 1322.50},
        {"Heavy Timber", df, "No. 1-Beams", "6x16", 972, 1000, 1000, 1000, 910, 670, 1000, 1000, 1000,
         1312.15},
        {"Dimensional - Flat Use", df, "No. 2", "2x12", 1000, 1000, 1000, 1000, 800, 670, 900, 1200, 1000,
         1050.00},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.grade) + " " + c.species + " " + c.section);
        removeResults();
        floorBeam("96", "0, 96", "2@5.5", false);
        userLoad(0, CASE_D, LOAD_UNIF, "0", 1.0, "96");
        userLoad(1, CASE_L, LOAD_UNIF, "0", 1.0, "96");
        TimberOption& o = check(c.type, c.grade, c.section);
        o.setTimberClassName(c.species);
        o.setIsWetUse(1);
        o.SetTopFlgBraceOpt(BRACE_FULL);
        o.SetBotFlgBraceOpt(BRACE_FULL);
        solve(o);
        const tdes& r = TimberOption::memberDesign;
        ASSERT_EQ(r.num_sols, 1);
        ASSERT_EQ(r.section_name[0], c.section);
        const short* f = r.c[0][0];
        EXPECT_EQ(f[0], 1000); // CD of dead and floor live load
        EXPECT_EQ(f[1], c.CFb);
        EXPECT_EQ(f[2], c.CFt);
        EXPECT_EQ(f[3], c.CFc);
        EXPECT_EQ(f[4], c.CMb);
        EXPECT_EQ(f[8], c.CMc);
        EXPECT_EQ(f[7], c.CMperp);
        EXPECT_EQ(f[9], c.CME);
        EXPECT_EQ(f[13], c.Cfu);
        EXPECT_EQ(f[14], c.Cr);
        EXPECT_NEAR(r.Fbx[0][0], c.Fb, 0.01);
    }
}

} // namespace
} // namespace beam_test
