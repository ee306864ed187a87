// A timber post under axial load alone, checked against the grade the option
// names: every grade of a class gives its own compression design value.

#include "joist_fixture.h"

#include <cmath>
#include <cstdio>
#include <memory>

namespace design_test {
namespace {

struct FileCloser {
    void operator()(FILE* f) const {
        if (f) std::fclose(f);
    }
};

// A 12 ft post pinned at both ends with a dead load P on its top: the
// member carries P in compression over its whole length and no moment.
class PostDesign : public JoistDesign {
protected:
    static constexpr double P = 10000.0; // lb
    static constexpr double L = 144.0;   // in
    double load = P;
    double length = L;

    void buildPost(const char* grade, const char* type = "Heavy Timber", const char* section = "6x6") {
        joist.L = length;
        results_test::Beam beam;
        beam.L = length;
        beam.E = 1.6e6;
        beam.A = 30.25;
        beam.I = 76.26;
        beam.shear = 0.0;
        structure = std::make_unique<JoistStructure>(beam, std::vector<std::vector<double>>{{1.0}});
        JoistStructure& s = *structure;
        elinfo element;
        element.activity = 1;
        element.number = 1;
        element.mat = 1;
        element.prop = 1;
        s.elements = {element};
        s.elementMap = {1};
        gp_mat material;
        material.activity = 1;
        material.number = 1;
        material.emod[0] = material.emod[1] = material.emod[2] = beam.E;
        s.materials = {material};
        gp_prop property;
        property.activity = 1;
        property.number = 1;
        property.value[0] = beam.A;
        property.value[1] = property.value[2] = beam.I;
        s.properties = {property};
        st_combs dead;
        dead.activity = 1;
        dead.number = 1;
        dead.kinds[3] = 1; // Dead
        dead.factors = "1.0*1";
        s.combinations = {dead};
        s.combinations.setCount(1);
        s.deadOnlyCombination = 0;
        st_envls envelope;
        envelope.activity = 1;
        envelope.number = 1;
        envelope.comb_list = "1";
        envelope.curve_fit = "N";
        s.envelopes = {envelope};
        s.envelopes.setCount(1);

        option = std::make_unique<TimberOption>(s.PProject());
        option->SetStructure(&s);
        option->SetDescription("Posts");
        option->setTimberTypeName(type);
        option->setTimberClassName("Douglas Fir-Larch");
        option->setTimberGradeName(grade);
        option->setDesignMode(MODE_CHECK);
        option->setSectionToCheck(section);
    }

    // The design step for the one member, as the joist's, with end forces
    // of axial compression only.
    void designPost(FILE* out) {
        JoistStructure& s = *structure;
        option->SetMemberDesign(1, 1, 0.0, 1, 1, 1, 1, 0, 0);
        ASSERT_EQ(s.Get3spc(1, 1), 1);
        std::vector<std::vector<double>> ends(12, std::vector<double>(1, 0.0));
        ends[2] = {load};  // the base pushes the member up
        ends[8] = {-load}; // the load pushes its top down
        int code0 = 0, code1 = 0;
        ASSERT_EQ(s.build(ends, &code0, &code1), 1);
        ASSERT_EQ(s.GetEnv(1), 1);
        ASSERT_EQ(s._bu_env(0, 1, nullptr, code0, code1), 1);
        curves.assign(12, std::vector<double>(Stations, 0.0));
        rows.clear();
        for (int row = 0; row < 12; ++row) {
            ASSERT_EQ(s.buildSpline(0, 0, row / 6, row % 6, Stations, length, length / (Stations - 1),
                                    curves[row].data()),
                      1);
            rows.push_back(curves[static_cast<std::size_t>(row)].data());
        }
        envelopeRows = rows.data();
        spanEnvelopes = &envelopeRows;
        values = &spanEnvelopes;
        option->SetMemberDetails(0, length, code0, code1, 360, 240);
        s._bu_env_reacts(1, 1, nullptr);
        option->Design(out, 1, Stations, values, 1, nullptr);
    }
};

// NDS 1997 Supplement Table 4D values of the Douglas Fir-Larch timbers
// (Fc, E), 6x6 (5.5 x 5.5 in, A = 30.25 in2), le = 144 in about both axes,
// CD = 0.9 (dead load), KcE = 0.3 and c = 0.8 (visually graded timbers),
// fc = 10000 / 30.25 = 330.58 psi:
//   FcE = 0.3 E / (144 / 5.5)^2, Fc* = 0.9 Fc, r = FcE / Fc*,
//   CP = (1 + r) / 1.6 - sqrt(((1 + r) / 1.6)^2 - r / 0.8), F'c = CP Fc*.
// The grades are in the order of the grade file, the last one last. A grade
// of Beams and Stringers is checked on a 6x10 (5.5 x 9.5 in, A = 52.25 in2),
// a size of its class; buckling across its 5.5 in face governs as for the
// 6x6, so F'c is the same and fc = 10000 / 52.25 = 191.39 psi (about the
// strong axis le/d = 144 / 9.5: FcE = 2089.1 psi for E 1.6e6).
TEST_F(PostDesign, EveryGradeOfTheClassIsCheckedWithItsOwnValues) {
    struct Case {
        const char* grade;
        const char* section;
        double area;     // in2
        double Fc, E;    // reference values
        double cp;       // column stability factor across the 5.5 in face
        double cpx;      // about the strong axis (the 6x10's 9.5 in depth)
        double FcPrime;  // psi
        int ratio;       // fc / F'c in hundredths
    };
    const Case cases[] = {
        {"Select Structural-Beams", "6x10", 52.25, 1100, 1.6e6, 0.5626, 0.8757, 556.96, 34},
        {"No. 1-Beams", "6x10", 52.25, 925, 1.6e6, 0.6285, 0.8995, 523.21, 37},
        {"No. 2-Beams", "6x10", 52.25, 600, 1.3e6, 0.7087, 0.9232, 382.71, 50},
        {"Select Structural-Posts", "6x6", 30.25, 1150, 1.6e6, 0.5456, 0.5456, 564.66, 59}, // 0.5855
        {"No. 1-Posts", "6x6", 30.25, 1000, 1.6e6, 0.5990, 0.5990, 539.14, 61},             // 0.6132
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.grade);
        buildPost(c.grade, "Heavy Timber", c.section);
        std::unique_ptr<FILE, FileCloser> out(std::tmpfile());
        designPost(out.get());
        const tdes& r = TimberOption::memberDesign;
        ASSERT_EQ(r.num_sols, 1);
        EXPECT_EQ(r.section_name[0], std::string(c.section));
        EXPECT_EQ(r.timber_grade, c.grade);
        // The reference values the report shows are the named grade's.
        EXPECT_FLOAT_EQ(r.gradevalue[0][4], static_cast<float>(c.Fc));
        EXPECT_FLOAT_EQ(r.gradevalue[0][1], static_cast<float>(c.E));
        EXPECT_NEAR(r.fa[0][0], -P / c.area, 0.01);
        EXPECT_NEAR(r.Fa[0][0], c.FcPrime, 0.01);
        EXPECT_EQ(r.axratio[0][0], c.ratio);
        EXPECT_STREQ(r.critical_equation[0][0], "axial fa/Fa");
        EXPECT_EQ(r.critical_ratio[0][0], c.ratio);
        EXPECT_EQ(r.c[0][0][0], 900);                          // CD
        EXPECT_NEAR(r.c[0][0][17], c.cpx * 1000, 1.0);         // CP about x
        EXPECT_NEAR(r.c[0][0][18], c.cp * 1000, 1.0);          // CP about y
        EXPECT_NEAR(r.spanvalue[0][0][4], 0.9 * c.Fc, 0.01);   // Fc*
        EXPECT_EQ(r.status[0], 1);
    }
}

// Two No. 2 Douglas Fir-Larch 2x6 with a 1-1/2 in gap, 96 in, 6000 lb dead
// (NDS 1997 15.2; Table 4A Fc 1300 psi, E 1,600,000 psi; CF 1.1; CD 0.9):
// Fc* = 0.9 x 1.1 x 1300 = 1287 psi, fc = 6000 / (2 x 8.25) = 363.64 psi.
// Across the gap each member buckles over its own 1.5 in: l1/d1 = 64 (at
// most 80), FcE = 0.3 x Kx 2.5 x 1.6e6 / 64^2 = 292.97 psi, FcE/Fc* =
// 0.22764, CP = 1.22764/1.6 - sqrt(0.76727^2 - 0.22764/0.8) = 0.21576, F'c =
// 277.68 psi: fc/F'c = 1.31, no good. About the other axis l2/d2 = 17.45 (at
// most 50) and FcE = 0.3 x 1.6e6 / 17.45^2 = 1575.5 psi without Kx, CP =
// 0.7559. The gap adds nothing and the built-up factor Kf does not apply.
TEST_F(PostDesign, ASpacedColumnBucklesAcrossItsGapAsOneMember) {
    load = 6000.0;
    length = 96.0;
    buildPost("No. 2", "Spaced Column", "(2) 2x6 gap 1-1/2");
    std::unique_ptr<FILE, FileCloser> out(std::tmpfile());
    designPost(out.get());
    const tdes& r = TimberOption::memberDesign;
    ASSERT_EQ(r.num_sols, 1);
    ASSERT_EQ(r.section_name[0], "(2) 2x6 gap 1-1/2");
    EXPECT_NEAR(r.fa[0][0], -363.64, 0.01);
    EXPECT_NEAR(r.Fa[0][0], 277.68, 0.05);
    EXPECT_EQ(r.axratio[0][0], 131);
    EXPECT_EQ(r.critical_ratio[0][0], 131);
    EXPECT_NEAR(r.c[0][0][18], 215.76, 1.0); // CP across the gap
    EXPECT_NEAR(r.c[0][0][17], 755.9, 1.0);  // CP of one member about its depth
    EXPECT_NEAR(r.spanvalue[0][0][2], 292.97, 0.01); // FcE across the gap
    EXPECT_NEAR(r.spanvalue[0][0][6], 64.0, 1e-3);   // l1/d1
    EXPECT_EQ(r.status[0], 0);

    // The search passes every pair of 2x4 and 2x6 by (each le/d across the gap
    // is 64 whatever the gap) and keeps the lightest pair that carries the
    // load, two 3x4 (2.5 x 3.5 in, 17.5 in2, fc = 342.86 psi): across the gap
    // l1/d1 = 38.4, FcE = 0.75 x 1.6e6 / 38.4^2 = 813.80 psi; about the 3.5 in
    // depth l2/d2 = 27.43, FcE = 0.3 x 1.6e6 / 27.43^2 = 638.02 psi governs:
    // Fc* = 0.9 x 1.15 x 1300 = 1345.5 psi, CP = 0.41522, F'c = 558.68 psi
    // (0.61).
    buildPost("No. 2", "Spaced Column", "(2) 2x6 gap 1-1/2");
    option->setDesignMode(MODE_DESIGN);
    std::unique_ptr<FILE, FileCloser> design(std::tmpfile());
    designPost(design.get());
    ASSERT_GE(r.num_sols, 1);
    EXPECT_EQ(r.section_name[r.pick].rfind("(2) 3x4", 0), 0u) << r.section_name[r.pick];
    EXPECT_EQ(r.status[r.pick], 1);
    EXPECT_EQ(r.axratio[r.pick][0], 61);
    for (int i = 0; i < r.num_sols; ++i) EXPECT_NE(r.section_name[i].rfind("(2) 2x4", 0), 0u) << r.section_name[i];
}

// A post 11'9-1/2" high, its unbraced lengths shown in feet and inches as
// 11'9-1/2": that is one length for its one span. Before, the dash of the
// fraction was read as a range, the list counted 108 values and the member
// was refused undesigned ("ColumnLx=11'9-1/2\" Gives 108 Values For 1
// Span"), as was any column whose height has an inch fraction once lengths
// were shown in feet and inches. Checked by hand as the grades above: le/d = 141.5 /
// 5.5 = 25.727, FcE = 0.3 x 1.6e6 / 25.727^2 = 725.19 psi, Fc* = 0.9 x 1150
// = 1035 psi, r = 0.70067, CP = 1.70067 / 1.6 - sqrt(1.06292^2 - r / 0.8) =
// 0.5590, F'c = 578.54 psi, fc = 330.58 psi: 57 %.
TEST_F(PostDesign, AnUnbracedLengthShownInFeetAndInchFractionsIsOneLength) {
    length = 141.5;
    buildPost("Select Structural-Posts");
    Units::PutUnit(US, LENGTH, LENGTH_FT);
    Units::SetArchitecturalNotation(1);
    option->setColumnLx("11'9-1/2\"");
    option->setColumnLy("11'9-1/2\"");
    ASSERT_EQ(option->GetColumnLx(), "11'9-1/2\"");
    std::unique_ptr<FILE, FileCloser> out(std::tmpfile());
    designPost(out.get());
    EXPECT_TRUE(option->GetDesignErrors().empty()) << option->GetDesignErrors().front();
    const tdes& r = TimberOption::memberDesign;
    ASSERT_EQ(r.num_sols, 1);
    EXPECT_NEAR(r.spanvalue[0][0][6], 25.727, 1e-3); // le/d
    EXPECT_NEAR(r.c[0][0][17], 559.0, 1.0);          // CP about x
    EXPECT_NEAR(r.Fa[0][0], 578.54, 0.01);
    EXPECT_EQ(r.axratio[0][0], 57);
    EXPECT_EQ(r.status[0], 1);

    // Two lengths for the one span are still two.
    buildPost("Select Structural-Posts");
    option->setColumnLx("5'9-1/2\",6'");
    std::unique_ptr<FILE, FileCloser> again(std::tmpfile());
    designPost(again.get());
    ASSERT_EQ(option->GetDesignErrors().size(), 1u);
    EXPECT_EQ(option->GetDesignErrors().front(),
              "Member 1: ColumnLx=5'9-1/2\",6' Gives 2 Values For 1 Span, One Per Span Is Read");
}

} // namespace
} // namespace design_test
