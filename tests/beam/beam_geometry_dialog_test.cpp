// The beam's geometry dialog, run headless as a user drives it: OK's checks
// in their order, and what ApplyData hands to the beam (slope and eave caps,
// no change counted for values confirmed as shown).

#include "beam/beam_geometry_dialog.h"
#include "beam_fixture.h"
#include "core/length.h"
#include "project/project.h"
#include "support/dialog_typing.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace beam_test {
namespace {

using D = CDContBm;

struct LengthUnitCase {
    const char* what;
    UnitsValue unit;
};

class BeamGeometryDialog : public BeamFixture {
protected:
    std::unique_ptr<D> open() {
        auto d = std::make_unique<D>(*beam);
        d->OnInitDialog();
        return d;
    }
    // OK, and ApplyData when it closed the dialog; the changes counted.
    int confirm(D& d) {
        beam->changeCount = 0;
        d.PressButton(platform::IDOK);
        if (d.IsEnded() && d.GetResult() == platform::IDOK) d.ApplyData();
        return beam->changeCount;
    }
};

TEST_F(BeamGeometryDialog, OkChecksInOrder) {
    struct Case {
        const char* what;
        std::function<void(D&)> edit;
        int focus;
        const char* message; // "" none, "*" the validator's own
    };
    const Case cases[] = {
        {"spacing", [](D& d) { d.UserTypes(D::IDC_SPACING, "1;2"); }, D::IDC_SPACING, "*"},
        {"member lengths", [](D& d) { d.UserTypes(D::IDC_MEMBER_LENGTHS, "12;4"); }, D::IDC_MEMBER_LENGTHS, "*"},
        {"support widths", [](D& d) { d.UserTypes(D::IDC_SUPPORT_WIDTHS, "3.5;"); }, D::IDC_SUPPORT_WIDTHS, "*"},
        {"support points", [](D& d) { d.UserTypes(D::IDC_SUPPORT_POINTS, "0 ;144"); }, D::IDC_SUPPORT_POINTS, "*"},
        {"no member lengths", [](D& d) { d.UserTypes(D::IDC_MEMBER_LENGTHS, ""); }, D::IDC_MEMBER_LENGTHS, ""},
        {"run of 0", [](D& d) { d.UserTypes(D::IDC_RUN, "0.0"); }, D::IDC_RUN,
         "Please enter value between 0.0001 to 99.9999"},
        {"spacing before run", [](D& d) {
             d.UserTypes(D::IDC_RUN, "0.0");
             d.UserTypes(D::IDC_SPACING, "1;2");
         }, D::IDC_SPACING, "*"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        beam->SetBeamType(BEAM_ROOF);
        beam->setRise(4.0);
        auto d = open();
        c.edit(*d);
        boxes.clear();
        d->SetFocusItem(D::IDC_DESCRIPTION);
        EXPECT_EQ(confirm(*d), 0);
        EXPECT_FALSE(d->IsEnded());
        EXPECT_EQ(d->GetFocusItem(), c.focus);
        if (std::string(c.message) == "*")
            EXPECT_EQ(boxes.shown().size(), 1u);
        else if (*c.message)
            EXPECT_EQ(boxes.lastText(), c.message);
        else
            EXPECT_TRUE(boxes.shown().empty());
    }
}

// Retyping what a box shows stores it, though the typing passes through
// other texts (12 through 1.0); a slip put right after another box was
// edited, or a box corrected back after a refusal, is taken as shown.
TEST_F(BeamGeometryDialog, RetypedAndCorrectedBoxesStoreWhatTheyShow) {
    inches();
    beam->SetBeamType(BEAM_ROOF);
    beam->setRise(3.0);
    beam->setRun(12.0);
    beam->SetBeamSpacing("16");
    beam->setMemberLengthList("144,144");
    auto d = open();
    const std::string lengths = d->GetDlgItemText(D::IDC_MEMBER_LENGTHS);
    testing_support::typeKeys(*d, D::IDC_RUN, "12");
    testing_support::typeKeys(*d, D::IDC_RISE, "3");
    testing_support::typeKeys(*d, D::IDC_SPACING, "16");
    d->UserTypes(D::IDC_MEMBER_LENGTHS, "144,14"); // a slip
    testing_support::typeKeys(*d, D::IDC_EAVE, d->GetDlgItemText(D::IDC_EAVE));
    d->UserTypes(D::IDC_MEMBER_LENGTHS, lengths); // put right
    confirm(*d);
    ASSERT_TRUE(d->IsEnded());
    EXPECT_DOUBLE_EQ(beam->GetRun(), 12.0);
    EXPECT_DOUBLE_EQ(beam->GetRise(), 3.0);
    EXPECT_EQ(beam->GetMemberLengthList(), "144,144");
    Length spacing;
    spacing.translateString(beam->GetBeamSpacing());
    EXPECT_DOUBLE_EQ(static_cast<double>(spacing), 16.0);

    auto again = open();
    again->UserTypes(D::IDC_MEMBER_LENGTHS, "144;144");
    boxes.clear();
    again->PressButton(platform::IDOK);
    EXPECT_FALSE(again->IsEnded());
    again->UserTypes(D::IDC_MEMBER_LENGTHS, lengths);
    boxes.clear();
    again->PressButton(platform::IDOK);
    EXPECT_TRUE(again->IsEnded());
    EXPECT_TRUE(boxes.shown().empty());
}

TEST_F(BeamGeometryDialog, ApplyHandsTheValuesOnWithTheirCaps) {
    struct Case {
        const char* what;
        std::function<void(D&)> edit;
        double rise, run, eave;
        int kind;
    };
    const float r12x6 = static_cast<float>(1.732f * 6.0f);
    const Case cases[] = {
        {"rise over run 2 becomes 1.732", [](D& d) {
             d.UserTypes(D::IDC_RISE, "12");
             d.UserTypes(D::IDC_RUN, "6.0");
         }, r12x6, 6.0, 0.0, BEAM_ROOF},
        {"rise over run 1.75 stays", [](D& d) {
             d.UserTypes(D::IDC_RISE, "10.5");
             d.UserTypes(D::IDC_RUN, "6.0");
         }, 10.5, 6.0, 0.0, BEAM_ROOF},
        {"eave of 70 ft becomes 60 ft", [](D& d) { d.UserTypes(D::IDC_EAVE, "840"); }, 4.0, 12.0, 720.0, BEAM_ROOF},
        {"eave of 60 ft stays", [](D& d) { d.UserTypes(D::IDC_EAVE, "720"); }, 4.0, 12.0, 720.0, BEAM_ROOF},
        {"grade beam", [](D& d) { d.UserClicks(D::IDC_GRADE); }, 4.0, 12.0, 0.0, BEAM_GRADE},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        inches();
        beam->SetBeamType(BEAM_ROOF);
        beam->setRise(4.0);
        beam->setRun(12.0);
        beam->setEaveHt("0");
        auto d = open();
        c.edit(*d);
        EXPECT_GT(confirm(*d), 0);
        EXPECT_DOUBLE_EQ(beam->GetRise(), c.rise);
        EXPECT_DOUBLE_EQ(beam->GetRun(), c.run);
        EXPECT_DOUBLE_EQ(beam->eaveValue(), c.eave);
        EXPECT_EQ(beam->GetBeamType(), c.kind);
        EXPECT_EQ(project->beamKind, c.kind);
    }
}

TEST_F(BeamGeometryDialog, AFloorBeamKeepsItsSlopeBoxesDisabled) {
    beam->SetBeamType(BEAM_FLOOR);
    auto d = open();
    for (int id : {D::IDC_RISE, D::IDC_RUN, D::IDC_EAVE, D::IDC_MODULUS}) EXPECT_FALSE(d->IsItemEnabled(id)) << id;
    d->UserClicks(D::IDC_ROOF);
    for (int id : {D::IDC_RISE, D::IDC_RUN, D::IDC_EAVE}) EXPECT_TRUE(d->IsItemEnabled(id)) << id;
    EXPECT_FALSE(d->IsItemEnabled(D::IDC_MODULUS));
}

TEST_F(BeamGeometryDialog, AnUntouchedOkCountsNoChangeInEveryNotation) {
    struct Case {
        const char* what;
        std::function<void()> units;
    };
    const Case cases[] = {
        {"feet and inches", [] {
             Units::PutUnit(US, LENGTH, LENGTH_FT);
             Units::SetArchitecturalNotation(1);
         }},
        {"decimal feet", [] {
             Units::PutUnit(US, LENGTH, LENGTH_FT);
             Units::SetArchitecturalNotation(0);
         }},
        {"decimal inches", [] {
             Units::PutUnit(US, LENGTH, LENGTH_IN);
             Units::SetArchitecturalNotation(0);
         }},
        {"metres", [] { Units::system = SI; }},
        {"millimetres", [] {
             Units::system = SI;
             Units::PutUnit(SI, LENGTH, LENGTH_MM);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Units reset(US);
        inches();
        beam->SetBeamType(BEAM_ROOF);
        beam->setRise(4.1);
        beam->setRun(12.0);
        beam->setEaveHt("123.37");
        beam->SetBeamSpacing("16.125");
        beam->setSubGradeModulus(173.6111);
        c.units();
        auto d = open();
        EXPECT_EQ(confirm(*d), 0);
        EXPECT_TRUE(d->IsEnded());
    }
    Units reset(US);
}

// Metric boxes show metres to the millimetre and sizes to the whole
// millimetre. An untouched OK must hand the beam its own values, not the
// rounded texts: 16 in shown as 0.406 m came back as 15.984 in, the 3.5 in
// bearings shown as 89 mm as 3.504 in, a 10'1" span shown as 3.073 m as
// 120.98 in.
TEST_F(BeamGeometryDialog, AnUntouchedMetricOkKeepsEveryLengthToTheFraction) {
    for (LengthUnitCase c : {LengthUnitCase{"metres", LENGTH_M}, LengthUnitCase{"millimetres", LENGTH_MM}}) {
        SCOPED_TRACE(c.what);
        Units reset(US);
        inches();
        beam->SetBeamType(BEAM_ROOF);
        beam->setData(BEAM_ROOF, "Metric", "121, 95.3", "0, 121, 216.3", "3@3.5", "16", "123.37", 4.0, 12.0, 0, 0,
                      beam->GetSubGradeModulus());
        const std::string lengths = beam->memberLengthsText(), points = beam->supportPointsText(),
                          widths = beam->supportWidthsText();
        Units::system = SI;
        Units::PutUnit(SI, LENGTH, c.unit);
        auto d = open();
        EXPECT_EQ(confirm(*d), 0);
        EXPECT_TRUE(d->IsEnded());
        EXPECT_NEAR(beam->spacingValue(), 16.0, 1e-9);
        EXPECT_NEAR(beam->eaveValue(), 123.37, 1e-9);
        EXPECT_EQ(beam->memberLengthsText(), lengths);
        EXPECT_EQ(beam->supportPointsText(), points);
        EXPECT_EQ(beam->supportWidthsText(), widths);
    }
    Units reset(US);
}

// Feet and inches show a 64th of an inch at best: a beam entered in metres
// (0.61 m spacing, 24.0157 in; 6.1 m span, 240.157 in) and confirmed untouched
// after a switch to US units moved to 2'1/32" (24.03125 in) and 20'5/32"
// (240.156 in).
TEST_F(BeamGeometryDialog, AnUntouchedFeetInchOkKeepsLengthsFinerThanTheFraction) {
    inches();
    beam->setData(BEAM_ROOF, "Metric", "240.157", "0, 240.157", "2@3.5", "24.0157", "0", 3.0, 12.0, 0, 0,
                  beam->GetSubGradeModulus());
    Units::PutUnit(US, LENGTH, LENGTH_FT);
    Units::SetArchitecturalNotation(1);
    auto d = open();
    EXPECT_EQ(d->GetDlgItemText(D::IDC_SPACING), "2'1/32\"");
    EXPECT_EQ(confirm(*d), 0);
    EXPECT_NEAR(beam->spacingValue(), 24.0157, 1e-7);
    EXPECT_EQ(beam->memberLengthsText(), "240.157");
    EXPECT_EQ(beam->supportPointsText(), "0,240.157");
    Units reset(US);
}

} // namespace
} // namespace beam_test
