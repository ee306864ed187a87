// The column's geometry and additional-loads dialogs run headless as a user
// drives them: OK's and Save's checks in order with their messages, what the
// apply steps hand to the column, and angles that survive an untouched OK.

#include "column/column_geometry_dialog.h"
#include "column/column_loads_dialog.h"
#include "design/timber_option.h"
#include "column_fixture.h"
#include "support/dialog_typing.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace column_test {
namespace {

using testing_support::typeKeys;
using G = CContColumn;
using L = CDCoLoads;

// The tests share the column, the recorded message boxes and the unit helper that come from
// ColumnFixture. The two dialogs finish differently: after IDOK ends the geometry dialog the tests
// call ApplyData to hand the form over, while the loads dialog has written its loads to the column
// by the time IDOK ends it.
class ColumnDialogs : public ColumnFixture {
protected:
    // OnInitDialog is called by hand because no window system does it here. It fills the boxes
    // from the column under the units in force at that moment, so a test sets up both before
    // calling open.
    template <class DialogT> std::unique_ptr<DialogT> open() {
        auto d = std::make_unique<DialogT>(*column);
        d->OnInitDialog();
        return d;
    }
    // The lookup runs over the whole list (-1) and needs the full entry text. Going through
    // UserSelects lets the dialog react as it does to a user, which the tests rely on when the
    // component list and the units follow the type.
    static void chooseType(L& d, const std::string& name) {
        d.UserSelects(L::IDC_TYPE, d.FindStringExact(L::IDC_TYPE, -1, name));
    }
    // The components on offer depend on the load type, so a test that needs both picks the type
    // first.
    static void chooseComponent(L& d, const std::string& name) {
        d.UserSelects(L::IDC_COMPONENT, d.FindStringExact(L::IDC_COMPONENT, -1, name));
    }
    // The loads dialog on a linear wind load of 500 to 300 pli over 12 in
    // from 24 in, the column's first, its change count at zero.
    std::unique_ptr<L> openOnLinearWind() {
        // Inches come first so that the start "24" and the length "12" are taken as inches.
        inchesAndDegrees();
        contColumnLoads& l = *column->load(0);
        l.setType(static_cast<int>(LOAD_LINR));
        l.setDescr("Wind");
        l.setLoadStart("24");
        l.setLoadLength("12");
        l.setLinrBeg(500.0);
        l.setLinrEnd(300.0);
        // Zeroed after the setters, so that what a test reads later was counted by the dialog
        // alone.
        column->changeCount = 0;
        auto d = open<L>();
        // The dialog opens on the free slot after the last load, here slot 1; selecting slot 0
        // brings the wind load into the boxes.
        d->UserSelects(L::IDC_SLOTS, 0);
        return d;
    }
};

// ---- Geometry -------------------------------------------------------------------------------------

TEST_F(ColumnDialogs, AnglesShownAndConfirmedChangeNothing) {
    // One angle, the unit it is shown in and the text expected in the box. The same
    // 1.5707963267948966 rad reads "1.5708" in radians, with four decimals, and "90.0" in degrees,
    // with one.
    struct Case {
        UnitsValue rotation;
        double radians;
        const char* shown;
    };
    const Case cases[] = {
        {ROTATION_RAD, 1.5707963267948966, "1.5708"},
        {ROTATION_DEG, 1.5707963267948966, "90.0"},
        {ROTATION_DEG, 45.5 * 3.141592653589793 / 180.0, "45.5"},
        {ROTATION_RAD, 0.7853981633974483, "0.7854"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shown);
        // The unit must be in place before conv() is called and the dialog opened, and must stay
        // the same until the final comparison, which converts the same radians again.
        Units::PutUnit(US, ROTATION, c.rotation);
        Rotation angle(c.radians);
        // The column's own description and lengths are passed back in, so the elevation is the
        // value under test.
        column->setData(column->GetDescription().c_str(), column->GetMemberLengthList().c_str(), angle.conv(), 0.0,
                        0, 0, 0);
        auto d = open<G>();
        EXPECT_EQ(d->GetDlgItemText(G::IDC_ELEVATION), c.shown);
        column->changeCount = 0;
        d->PressButton(platform::IDOK);
        ASSERT_TRUE(d->IsEnded());
        // Reached only if OK closed the dialog, since the ASSERT above leaves the test otherwise.
        // A form that was refused is never applied.
        d->ApplyData();
        EXPECT_EQ(column->changeCount, 0);
        // The tolerance is far finer than the text on show. Reading "0.7854" back would be off by
        // about 1.8e-6 rad and would miss 1e-12, so the stored angle has to be kept rather than
        // parsed from the box.
        EXPECT_NEAR(Rotation(c.radians).conv(), column->GetElevationAngle(), 1e-12);
    }
}

// Metric boxes show the spans to the millimetre: an untouched OK must hand
// the column its own lengths. 10'1" and 9'7-1/4" shown as 3.073 m and
// 2.927 m came back as 120.984 in and 115.236 in.
TEST_F(ColumnDialogs, AnUntouchedMetricOkKeepsTheSpanLengths) {
    // Plain decimal inches, so that "121, 115.25" is read as two lengths in inches and not in
    // feet-and-inches notation.
    Units::PutUnit(US, LENGTH, LENGTH_IN);
    Units::SetArchitecturalNotation(0);
    column->setData(column->GetDescription().c_str(), "121, 115.25", 0.0, 0.0, 0, 0, 0);
    const std::string lengths = column->memberLengthsText();
    // The system changes after the column has its lengths and before the dialog reads them: 121 in
    // x 0.0254 = 3.0734 m, shown as 3.073, and 115.25 in gives 2.92735 m, shown as 2.927.
    Units::system = SI;
    auto d = open<G>();
    EXPECT_EQ(d->GetDlgItemText(G::IDC_SPANS), "3.073,2.927");
    column->changeCount = 0;
    d->PressButton(platform::IDOK);
    ASSERT_TRUE(d->IsEnded());
    d->ApplyData();
    // Back to US units before the lengths are read, so that both texts being compared were made
    // under the same system.
    Units::system = US;
    EXPECT_EQ(column->changeCount, 0);
    EXPECT_EQ(column->memberLengthsText(), lengths);
}

// Here the boxes are really typed in, though with the values already held, so OK has to take the
// typed text. Each angle must come back as the number typed, to within a few units in the last
// place, whatever conversion it passes through on the way.
TEST_F(ColumnDialogs, RetypedAnglesAndPercentageStoreWhatTheyShow) {
    inchesAndDegrees();
    column->SetElevationAngle(90.0);
    column->SetRollAngle(45.0);
    column->SetBaseFixity(3);
    column->SetPerCentFix(50);
    auto d = open<G>();
    testing_support::typeKeys(*d, G::IDC_ELEVATION, "90");
    testing_support::typeKeys(*d, G::IDC_ROLL, "45");
    testing_support::typeKeys(*d, G::IDC_PERCENT, "50");
    d->PressButton(platform::IDOK);
    ASSERT_TRUE(d->IsEnded());
    d->ApplyData();
    EXPECT_DOUBLE_EQ(column->GetElevationAngle(), 90.0);
    EXPECT_DOUBLE_EQ(column->GetRollAngle(), 45.0);
    EXPECT_EQ(column->GetPerCentFix(), 50u);
}

// Each case opens a new dialog, spoils one field and presses OK. The dialog must stay open with
// the caret in that field; ApplyData is not called, so no case changes the column for the next
// one.
TEST_F(ColumnDialogs, GeometryOkChecksInOrder) {
    struct Case {
        const char* what;
        UnitsValue rotation;
        std::function<void(G&)> edit;
        int focus;
        // The exact text of the last box, or one of two special values: "*" accepts whatever text
        // is shown as long as there is exactly one box, and an empty string means the caret moves
        // without a box.
        const char* message;
    };
    // The angle limits follow the unit: 90.5 is just past 90 degrees, and 1.6 rad is just past a
    // quarter turn, which the message gives as 1.57.
    const Case cases[] = {
        {"bad spans", ROTATION_DEG, [](G& d) { d.UserTypes(G::IDC_SPANS, "12;4"); }, G::IDC_SPANS, "*"},
        {"no spans", ROTATION_DEG, [](G& d) { d.UserTypes(G::IDC_SPANS, ""); }, G::IDC_SPANS, ""},
        {"elevation 90.5", ROTATION_DEG, [](G& d) { typeKeys(d, G::IDC_ELEVATION, "90.5"); }, G::IDC_ELEVATION,
         "Please enter value between 0.00 to 90.00"},
        {"roll 1.6 rad", ROTATION_RAD, [](G& d) { typeKeys(d, G::IDC_ROLL, "1.6"); }, G::IDC_ROLL,
         "Please enter value between 0.00 to 1.57"},
        {"percent 150", ROTATION_DEG, [](G& d) {
             // The percentage box is enabled by choosing Other, so that click comes before the
             // typing.
             d.UserClicks(G::IDC_OTHER);
             d.UserTypes(G::IDC_PERCENT, "150");
         }, G::IDC_PERCENT, "Please enter value between 0.00 to 100.00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Units::PutUnit(US, ROTATION, c.rotation);
        auto d = open<G>();
        c.edit(*d);
        // Cleared after the edit, so that only boxes raised by OK are counted.
        boxes.clear();
        d->PressButton(platform::IDOK);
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

// Follows one form from typing to the column: boxes that tidy their own text, a box that is
// switched off while it still holds a value, and the number of changes counted at the end.
TEST_F(ColumnDialogs, GeometryApplyHandsTheFormToTheColumn) {
    inchesAndDegrees();
    auto d = open<G>();
    EXPECT_FALSE(d->IsItemEnabled(G::IDC_PERCENT));
    d->UserTypes(G::IDC_DESCRIPTION, "Post P1");
    d->UserTypes(G::IDC_SPANS, "96, 120");
    typeKeys(*d, G::IDC_ROLL, "30");
    d->UserClicks(G::IDC_OTHER);
    // The percentage box corrects itself while it is typed in, before OK: emptied it shows "0",
    // and "05" loses its leading zero.
    d->UserTypes(G::IDC_PERCENT, "");
    EXPECT_EQ(d->GetDlgItemText(G::IDC_PERCENT), "0");
    d->UserTypes(G::IDC_PERCENT, "05");
    EXPECT_EQ(d->GetDlgItemText(G::IDC_PERCENT), "5");
    // Pinned switches the percentage box off but does not clear it, which is why 5 still reaches
    // the column further down.
    d->UserClicks(G::IDC_PINNED);
    EXPECT_FALSE(d->IsItemEnabled(G::IDC_PERCENT));
    d->UserClicks(G::IDC_TOP_CANTILEVER);
    column->changeCount = 0;
    d->PressButton(platform::IDOK);
    ASSERT_TRUE(d->IsEnded());
    d->ApplyData();
    EXPECT_EQ(column->GetDescription(), "Post P1");
    // The list is stored without the blank that was typed after the comma.
    EXPECT_EQ(column->GetMemberLengthList(), "96,120");
    EXPECT_NEAR(column->GetRollAngle(), 30.0, 1e-9);
    EXPECT_EQ(column->GetBaseFixity(), 0);
    EXPECT_EQ(column->GetPerCentFix(), 5u) << "the percentage typed before Pinned is still handed on";
    EXPECT_EQ(column->GetTopIsCantilever(), 1);
    // Base fixity ends at 0 and the elevation was not touched, so neither adds to the five.
    EXPECT_EQ(column->changeCount, 5) << "description, spans, roll, percentage and cantilever";
}

// The wizard takes a column's braced lengths from its height; a new height typed
// in Geometry carries them along, or the column would be checked for buckling
// over its old, shorter length. A braced length of the engineer's own stays.
TEST_F(ColumnDialogs, BracedLengthsTakenFromTheHeightFollowANewHeight) {
    inchesAndDegrees();
    column->setMemberLengthList("120");
    // The design mode is set before the option is made, because the test needs a timber option.
    // The cast below gives null for another kind, and the ASSERT then stops the test before the
    // pointer is used.
    column->setDesignMode("Timber");
    column->option(1);
    column->makeNewDesignOption();
    auto* o = dynamic_cast<TimberOption*>(column->option(1));
    ASSERT_NE(o, nullptr);
    // The x list has the same text as the member length and must follow it; the y list differs and
    // must stay.
    o->setColumnLx("120");
    o->setColumnLy("60");

    auto d = open<G>();
    EXPECT_EQ(d->GetDlgItemText(G::IDC_SPANS), "120");
    typeKeys(*d, G::IDC_SPANS, "168");
    d->PressButton(platform::IDOK);
    ASSERT_TRUE(d->IsEnded());
    d->ApplyData();
    EXPECT_EQ(column->GetMemberLengthList(), "168");
    EXPECT_EQ(o->GetColumnLx(), "168");
    EXPECT_EQ(o->GetColumnLy(), "60") << "typed apart from the height: the engineer's own bracing";
    // The check length is worked out from the stored lists and the member lengths by this call, so
    // it has to run before GetCheckLx is read.
    o->AddMembersLenToLx(o->GetColumnLx(), o->GetColumnLy(), column->MemberLengthsForLx());
    EXPECT_EQ(o->GetCheckLx(), "168") << "the check reads the new height";

    // OK on the form as shown changes neither list.
    d = open<G>();
    d->PressButton(platform::IDOK);
    ASSERT_TRUE(d->IsEnded());
    d->ApplyData();
    EXPECT_EQ(o->GetColumnLx(), "168");
    EXPECT_EQ(o->GetColumnLy(), "60");
}

// Calls setData directly, without a dialog, to pin down when a braced length follows: its text
// must equal the old member length list, and that list must not be empty. The x and y lists are
// judged separately.
TEST_F(ColumnDialogs, OnlyBracedLengthsEqualToTheOldMemberLengthsFollowThem) {
    inchesAndDegrees();
    struct Case {
        const char* before;
        const char* lx;
        const char* ly;
        const char* after;
        const char* lxAfter;
        const char* lyAfter;
    };
    // In the first case lx "120,144" equals the old list and becomes "120,156", while ly "0"
    // stays. In the fourth, the old list and both braced lists are empty; that must not count as a
    // match, or both would turn into "144". In the last, "120,120,120" means the same lengths as
    // "3@120" but is written differently, so it stays.
    const Case cases[] = {
        {"120,144", "120,144", "0", "120,156", "120,156", "0"}, // two stories; a wall's sheathed y axis
        {"120", "", "", "144", "", ""},                         // empty lists read the member lengths anyway
        {"120", "96", "120", "144", "96", "144"},               // braced at 8' about x, at the ends about y
        {"", "", "", "144", "", ""},                            // no old lengths to match
        {"3@120", "3@120", "120,120,120", "3@132", "3@132", "120,120,120"}, // matched as written
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.before) + " -> " + c.after);
        // A new column for each case, so that no option or braced length is carried over. The old
        // column goes away here, so the option pointer is fetched again below.
        column = std::make_unique<contColumn>(project.get());
        column->setMemberLengthList(c.before);
        column->option(1);
        column->makeNewDesignOption();
        DesignOption* o = column->option(1);
        ASSERT_NE(o, nullptr);
        o->setColumnLx(c.lx);
        o->setColumnLy(c.ly);
        column->setData("Post", c.after, 90.0, 0.0, 0.0, 0, 0);
        EXPECT_EQ(o->GetColumnLx(), c.lxAfter);
        EXPECT_EQ(o->GetColumnLy(), c.lyAfter);
    }
}

// ---- Additional loads ------------------------------------------------------------------------------

TEST_F(ColumnDialogs, LoadsOpenAfterTheLastLoadAndShowItsComponentUnits) {
    inchesAndDegrees();
    // Loads in slots 0 to 2 make slot 3 the first free one, where the dialog must open. The free
    // slot is in the list too, with an empty text.
    for (int k = 0; k < 3; ++k) {
        column->load(k)->setConc(100.0);
        column->load(k)->setDescr("P");
        column->load(k)->setLoadStart("96");
    }
    auto d = open<L>();
    EXPECT_EQ(d->currentSlot(), 3);
    EXPECT_FALSE(d->GetLBText(L::IDC_SLOTS, 2).empty());
    EXPECT_TRUE(d->GetLBText(L::IDC_SLOTS, 3).empty());
    // The slot is numbered from 1 in the text. The brackets hold case, type, component, start,
    // value and the two offsets; a concentrated load has no length to show.
    EXPECT_EQ(d->GetLBText(L::IDC_SLOTS, 0), "#1 P [D CONC A 96 100 0 0]");
    // A moment takes no offsets, so both boxes go off and the unit becomes ft-lb.
    chooseComponent(*d, "Moment - Major Axis");
    EXPECT_EQ(d->GetDlgItemText(L::IDC_AT_START_UNIT), "ft-lb");
    EXPECT_FALSE(d->IsItemEnabled(L::IDC_OFFSET_X));
    EXPECT_FALSE(d->IsItemEnabled(L::IDC_OFFSET_Y));
    // A uniform load offers only two components and the moment is not kept, so the choice moves to
    // the in-plane shear, and the unit becomes a load per length.
    chooseType(*d, "Uniform");
    EXPECT_EQ(d->GetDlgItemText(L::IDC_COMPONENT), "Shear - In Plane");
    EXPECT_TRUE(d->IsItemEnabled(L::IDC_LENGTH));
    EXPECT_EQ(d->GetDlgItemText(L::IDC_AT_START_UNIT), "pli");
    EXPECT_EQ(d->GetCount(L::IDC_COMPONENT), 2);
}

// Extends the list text to loads with a length. A uniform load shows start, length and one value;
// a linear one shows start, length and both end values. The offsets come last, and one that was
// never set reads 0.
TEST_F(ColumnDialogs, TheLoadListShowsEachLoadTypeWithItsComponentAndOffsets) {
    inchesAndDegrees();
    contColumnLoads& wind = *column->load(0);
    wind.setType(LOAD_UNIF);
    wind.setDescr("Wind");
    // componentName gives the text that setLoadComp takes. The second load sets no component and
    // is listed as A.
    wind.setLoadComp(contColumnLoads::componentName(COMP_SHEAR_IN));
    wind.setLoadStart("0");
    wind.setLoadLength("96");
    wind.setUnif(12.5);
    wind.setOffsetX("2");
    contColumnLoads& ramp = *column->load(1);
    ramp.setType(LOAD_LINR);
    ramp.setDescr("Ramp");
    ramp.setLoadStart("12");
    ramp.setLoadLength("48");
    ramp.setLinrBeg(4.0);
    ramp.setLinrEnd(0.125);
    ramp.setOffsetY("1.5");
    auto d = open<L>();
    EXPECT_EQ(d->GetLBText(L::IDC_SLOTS, 0), "#1 Wind [D UNIF Vin 0 96 12.5 2 0]");
    EXPECT_EQ(d->GetLBText(L::IDC_SLOTS, 1), "#2 Ramp [D LINR A 12 48 4 0.125 0 1.5]");
    EXPECT_TRUE(d->GetLBText(L::IDC_SLOTS, 2).empty());
}

// Each case starts from a form that Save would accept, spoils it in one way and saves. No case
// presses Done, so the column stays without loads and each new dialog opens on slot 0.
TEST_F(ColumnDialogs, LoadsSaveChecksInOrderWithTheirMessages) {
    struct Case {
        const char* what;
        std::function<void(L&)> edit;
        int focus;
        const char* message;
    };
    // Bad characters are reported by the first one found: "12a" names a. When both values are
    // beyond the bound or both are empty, the start is named, so it is checked before the end.
    // 100000000 is only 0.0001 past the bound.
    const Case cases[] = {
        {"no description", [](L& d) { d.UserTypes(L::IDC_DESCRIPTION, ""); }, L::IDC_DESCRIPTION,
         "Please Enter The Description Of The Load"},
        {"a description of blanks", [](L& d) { d.UserTypes(L::IDC_DESCRIPTION, " \t "); }, L::IDC_DESCRIPTION,
         "Please Enter The Description Of The Load"},
        {"comma in the value", [](L& d) { d.UserTypes(L::IDC_AT_START, "1,5"); }, L::IDC_AT_START,
         "Load at Start: Invalid input-> ,"},
        {"letter in the value", [](L& d) { d.UserTypes(L::IDC_AT_START, "12a"); }, L::IDC_AT_START,
         "Load at Start: Invalid input-> a"},
        {"second point in offset", [](L& d) { d.UserTypes(L::IDC_OFFSET_X, "1.2.3"); }, L::IDC_OFFSET_X,
         " Invalid input-> ."},
        {"start value beyond the bound", [](L& d) { d.UserTypes(L::IDC_AT_START, "100000000"); }, L::IDC_AT_START,
         "Value beyond the limit of -99999999.9999 to 99999999.9999"},
        {"negative start value beyond the bound", [](L& d) { d.UserTypes(L::IDC_AT_START, "-100000000"); },
         L::IDC_AT_START, "Value beyond the limit of -99999999.9999 to 99999999.9999"},
        {"end value of a linear load beyond the bound", [](L& d) {
             // The type is chosen first and the start value typed again after it, so that the end
             // value is the one thing left to refuse, whatever the change of type does to the
             // boxes.
             chooseType(d, "Linear");
             d.UserTypes(L::IDC_AT_START, "1000");
             d.UserTypes(L::IDC_AT_END, "100000000");
         }, L::IDC_AT_END, "Value beyond the limit of -99999999.9999 to 99999999.9999"},
        {"negative end value beyond the bound", [](L& d) {
             chooseType(d, "Linear");
             d.UserTypes(L::IDC_AT_START, "1000");
             d.UserTypes(L::IDC_AT_END, "-123456789");
         }, L::IDC_AT_END, "Value beyond the limit of -99999999.9999 to 99999999.9999"},
        {"both values beyond the bound", [](L& d) {
             chooseType(d, "Linear");
             d.UserTypes(L::IDC_AT_START, "100000000");
             d.UserTypes(L::IDC_AT_END, "100000000");
         }, L::IDC_AT_START, "Value beyond the limit of -99999999.9999 to 99999999.9999"},
        {"empty start value", [](L& d) { d.UserTypes(L::IDC_AT_START, ""); }, L::IDC_AT_START,
         "Please Enter The Load At Start"},
        {"empty end value of a linear load", [](L& d) {
             chooseType(d, "Linear");
             d.UserTypes(L::IDC_AT_START, "1000");
             d.UserTypes(L::IDC_AT_END, "");
         }, L::IDC_AT_END, "Please Enter The Load At End"},
        {"both values empty", [](L& d) {
             chooseType(d, "Linear");
             d.UserTypes(L::IDC_AT_START, "");
             d.UserTypes(L::IDC_AT_END, "");
         }, L::IDC_AT_START, "Please Enter The Load At Start"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        inchesAndDegrees();
        auto d = open<L>();
        d->UserTypes(L::IDC_DESCRIPTION, "Axial");
        d->UserTypes(L::IDC_START, "96");
        d->UserTypes(L::IDC_AT_START, "1000");
        c.edit(*d);
        // The caret is parked on the description so that finding it in another box shows that Save
        // moved it there.
        d->SetFocusItem(L::IDC_DESCRIPTION);
        boxes.clear();
        d->UserClicks(L::IDC_SAVE);
        EXPECT_EQ(d->GetFocusItem(), c.focus);
        if (*c.message)
            EXPECT_EQ(boxes.lastText(), c.message);
        else
            EXPECT_TRUE(boxes.shown().empty());
        // The first slot is still blank in the list: a refused load is not stored even in the
        // dialog.
        EXPECT_TRUE(d->GetLBText(L::IDC_SLOTS, 0).empty());
    }
}

// The caret position is part of the behaviour here: the user goes on typing where Save left it,
// and the second Save must accept the load.
TEST_F(ColumnDialogs, LoadsSaveAsksForAnEmptyValueAndStoresItOnceTyped) {
    inchesAndDegrees();
    auto d = open<L>();
    d->UserTypes(L::IDC_DESCRIPTION, "Axial");
    d->UserTypes(L::IDC_START, "96");
    d->UserTypes(L::IDC_AT_START, "");
    d->SetFocusItem(L::IDC_DESCRIPTION);
    boxes.clear();
    d->UserClicks(L::IDC_SAVE);
    // An ASSERT, because the next input goes to whichever box has the caret; elsewhere the value
    // would land in the wrong field.
    ASSERT_EQ(d->GetFocusItem(), L::IDC_AT_START);
    EXPECT_EQ(boxes.lastText(), "Please Enter The Load At Start");
    // The user types the value where the caret stands and saves again.
    d->UserTypes(d->GetFocusItem(), "1250");
    boxes.clear();
    d->UserClicks(L::IDC_SAVE);
    EXPECT_TRUE(boxes.shown().empty());
    // copy() reads the dialog's own set of loads, which Save fills. The column does not have the
    // load yet.
    EXPECT_DOUBLE_EQ(d->copy(0).GetConc(), 1250.0);
    EXPECT_EQ(d->copy(0).GetDescr(), "Axial");
}

// Runs one dialog through Save, Delete and Done, then opens two more on the same column for an
// untouched Done and a Cancel. The steps build on each other, so their order matters.
TEST_F(ColumnDialogs, LoadsSaveDeleteDoneAndCancel) {
    inchesAndDegrees();
    auto d = open<L>();
    chooseType(*d, "Linear");
    d->UserTypes(L::IDC_DESCRIPTION, "Wind");
    // FindString matches the beginning of an entry, which is enough here because the list adds the
    // duration factor after the name.
    d->UserSelects(L::IDC_CASE, d->FindString(L::IDC_CASE, -1, "Wind in Pos X"));
    // One load may have several starts; they are kept together as "2,4,6", without the blanks.
    d->UserTypes(L::IDC_START, "2, 4, 6");
    d->UserTypes(L::IDC_LENGTH, "12");
    d->UserTypes(L::IDC_AT_START, "1.5");
    d->UserTypes(L::IDC_AT_END, "99999999.9999"); // the bound itself is a load
    d->UserClicks(L::IDC_SAVE);
    EXPECT_DOUBLE_EQ(d->copy(0).GetLinrEnd(), 99999999.9999);
    EXPECT_EQ(d->copy(0).startText(), "2,4,6");
    EXPECT_EQ(d->copy(0).GetComponent(), COMP_SHEAR_IN);
    // Save moves on to the next free slot, so slot 0 has to be selected again before Delete can
    // act on it.
    EXPECT_EQ(d->currentSlot(), 1);
    // Delete gives a Dead load, which the case list offers.
    d->UserSelects(L::IDC_SLOTS, 0);
    d->UserClicks(L::IDC_DELETE);
    EXPECT_EQ(d->copy(0).GetLoadCase(), CASE_D);
    EXPECT_EQ(d->copy(0).GetComponent(), COMP_AXIAL);
    // Selecting the slot again fills the boxes from the emptied load, so the case shown is the one
    // that was stored.
    d->UserSelects(L::IDC_SLOTS, 0);
    EXPECT_EQ(d->GetDlgItemText(L::IDC_CASE), "Dead (90%)");
    // Done on the free slot with a new load: checked as Save checks it.
    d->UserTypes(L::IDC_AT_START, "250");
    d->UserTypes(L::IDC_START, "48");
    d->UserTypes(L::IDC_DESCRIPTION, "");
    boxes.clear();
    d->PressButton(platform::IDOK);
    EXPECT_FALSE(d->IsEnded());
    EXPECT_EQ(d->GetFocusItem(), L::IDC_DESCRIPTION);
    EXPECT_EQ(boxes.lastText(), "Please Enter The Description Of The Load");
    d->UserTypes(L::IDC_DESCRIPTION, "Floor");
    column->changeCount = 0;
    d->PressButton(platform::IDOK);
    ASSERT_TRUE(d->IsEnded());
    // No ApplyData here: Done itself has written the load to the column.
    EXPECT_DOUBLE_EQ(column->load(0)->GetConc(), 250.0);
    EXPECT_EQ(column->load(0)->GetDescr(), "Floor");
    EXPECT_GT(column->changeCount, 0);

    auto again = open<L>();
    column->changeCount = 0;
    again->PressButton(platform::IDOK);
    EXPECT_EQ(column->changeCount, 0) << "an untouched Done counts nothing";

    // The column now holds one load, so this dialog opens on slot 1. Save puts 5 into the dialog's
    // copy, Cancel drops it, and the column's second load still reads 0.
    auto cancelled = open<L>();
    cancelled->UserTypes(L::IDC_AT_START, "5");
    cancelled->UserTypes(L::IDC_DESCRIPTION, "x");
    cancelled->UserClicks(L::IDC_SAVE);
    cancelled->PressButton(platform::IDCANCEL);
    EXPECT_DOUBLE_EQ(column->load(1)->GetConc(), 0.0);
}

// Done checks a load's values as Save does, whatever was typed last: an
// empty value box (a linear load's end went to the column as 0) and a value
// past the bound at the end (solved as typed) are refused with Save's
// message, the caret in that box and the column unchanged; the value typed
// where the caret stands is stored by the next Done.
TEST_F(ColumnDialogs, DoneAsksForAndBoundsBothValuesAsSaveDoes) {
    // One value box of the wind load, what is typed into it and the message Done must give. The
    // other value stays valid, so the caret must end in the box named here.
    struct Case {
        const char* what;
        int box;
        std::string typed;
        std::string message;
    };
    const std::string bound = "Value beyond the limit of -99999999.9999 to 99999999.9999";
    for (const Case& c : {Case{"empty end", L::IDC_AT_END, "", "Please Enter The Load At End"},
                          Case{"empty start", L::IDC_AT_START, "", "Please Enter The Load At Start"},
                          Case{"end past the bound", L::IDC_AT_END, "100000000", bound},
                          Case{"end past the negative bound", L::IDC_AT_END, "-250000000", bound},
                          Case{"start past the bound", L::IDC_AT_START, "100000000", bound}}) {
        SCOPED_TRACE(c.what);
        // Sets the load and the change count afresh for each case; the case before has ended with
        // 750 stored in one of the values.
        auto d = openOnLinearWind();
        d->UserTypes(c.box, c.typed);
        d->SetFocusItem(L::IDC_DESCRIPTION);
        boxes.clear();
        d->PressButton(platform::IDOK);
        // With no box shown this compares an empty text, so a missing message is reported as a
        // plain mismatch.
        EXPECT_EQ(boxes.shown().empty() ? "" : boxes.lastText(), c.message);
        EXPECT_DOUBLE_EQ(column->load(0)->GetLinrBeg(), 500.0);
        EXPECT_DOUBLE_EQ(column->load(0)->GetLinrEnd(), 300.0);
        EXPECT_EQ(column->changeCount, 0);
        EXPECT_FALSE(d->IsEnded());
        EXPECT_EQ(d->GetFocusItem(), c.box);
        // The EXPECTs above report but do not stop. Without this, a failed case would go on to
        // type 750 into a closed dialog or another box.
        if (d->IsEnded() || d->GetFocusItem() != c.box) continue;
        // Corrected where the caret stands, the load goes to the column.
        d->UserTypes(d->GetFocusItem(), "750");
        boxes.clear();
        d->PressButton(platform::IDOK);
        ASSERT_TRUE(d->IsEnded()) << boxes.lastText();
        EXPECT_TRUE(boxes.shown().empty());
        EXPECT_DOUBLE_EQ(c.box == L::IDC_AT_END ? column->load(0)->GetLinrEnd() : column->load(0)->GetLinrBeg(),
                         750.0);
    }
}

// An emptied value box of a load the column holds is no zero typed: Done
// asks for the value as Save does and leaves the load as it was (it stored
// the empty box as 0, and so dropped the load without a word).
TEST_F(ColumnDialogs, DoneAsksForTheValueOfAHeldLoadWhoseBoxIsEmptied) {
    // The load is already in the column and only its boxes are emptied. With both values emptied
    // the start is asked for first, and blanks count as empty.
    struct Case {
        const char* what;
        bool linear; // else a concentrated load of 1250 lb at 96 in
        std::vector<int> emptied;
        // Cases that leave this out empty the box completely; the last one leaves three blanks.
        const char* left = ""; // what the user leaves in an emptied box
    };
    for (const Case& c : {Case{"a concentrated load's value", false, {L::IDC_AT_START}},
                          Case{"both values of a linear load", true, {L::IDC_AT_START, L::IDC_AT_END}},
                          Case{"a value left as blanks", false, {L::IDC_AT_START}, "   "}}) {
        SCOPED_TRACE(c.what);
        std::unique_ptr<L> d;
        if (c.linear) {
            d = openOnLinearWind();
        } else {
            inchesAndDegrees();
            contColumnLoads& l = *column->load(0);
            // The type is set again in each case because slot 0 may still hold the linear load:
            // the third case follows one.
            l.setType(static_cast<int>(LOAD_CONC));
            l.setDescr("Post");
            l.setLoadStart("96");
            l.setConc(1250.0);
            column->changeCount = 0;
            d = open<L>();
            d->UserSelects(L::IDC_SLOTS, 0);
        }
        for (int box : c.emptied) d->UserTypes(box, c.left);
        boxes.clear();
        d->PressButton(platform::IDOK);
        EXPECT_FALSE(d->IsEnded());
        EXPECT_EQ(boxes.shown().empty() ? "" : boxes.lastText(), "Please Enter The Load At Start");
        EXPECT_EQ(d->GetFocusItem(), L::IDC_AT_START);
        // The value is read by the accessor for the load's type: 500 at the start of the linear
        // load, 1250 for the concentrated one.
        EXPECT_DOUBLE_EQ(c.linear ? column->load(0)->GetLinrBeg() : column->load(0)->GetConc(),
                         c.linear ? 500.0 : 1250.0);
        EXPECT_EQ(column->changeCount, 0);
    }
}

// In metres the form shows a load's distances to the millimetre: looking at
// a load and pressing Done stored those texts (10.3 in as 0.262 m came back
// as 10.315 in, a 2.2 in eccentricity as 0.056 m as 2.205 in).
TEST_F(ColumnDialogs, DoneOnALoadLookedAtInMetresKeepsItsDistances) {
    inchesAndDegrees();
    auto d = open<L>();
    d->UserTypes(L::IDC_DESCRIPTION, "Beam");
    d->UserTypes(L::IDC_START, "10.3");
    d->UserTypes(L::IDC_AT_START, "1000");
    d->UserTypes(L::IDC_OFFSET_X, "2.2");
    d->UserTypes(L::IDC_OFFSET_Y, "1.3");
    // Save puts the load into the dialog's copy and Done takes it to the column. The ASSERT on
    // "10.3" makes sure the exact text arrived before the metric part starts.
    d->UserClicks(L::IDC_SAVE);
    d->PressButton(platform::IDOK);
    ASSERT_TRUE(d->IsEnded());
    ASSERT_EQ(column->load(0)->startText(), "10.3");

    // Switched before the second dialog opens, so that its boxes are filled in metres: 10.3 in x
    // 0.0254 = 0.26162 m, shown as 0.262.
    Units::system = SI;
    auto looked = open<L>();
    looked->UserSelects(L::IDC_SLOTS, 0);
    EXPECT_EQ(looked->GetDlgItemText(L::IDC_START), "0.262");
    looked->PressButton(platform::IDOK);
    ASSERT_TRUE(looked->IsEnded()) << boxes.lastText();
    // Inches again before the column is read, so that the start text can be compared with "10.3".
    Units::system = US;
    EXPECT_EQ(column->load(0)->startText(), "10.3");
    // An offset taken from the rounded text would be about 0.005 in away, far outside this
    // tolerance.
    EXPECT_NEAR(column->load(0)->offsetXValue(), 2.2, 1e-9);
    EXPECT_NEAR(column->load(0)->offsetYValue(), 1.3, 1e-9);
}

// A value that is no number, typed over a load, is refused with the field
// named on OK: the load stays, and nan or a value a load reads as 0 never
// reaches the column.
TEST_F(ColumnDialogs, LoadsOkRefusesAValueThatIsNoNumberAndKeepsTheLoad) {
    struct Case {
        const char* what;
        int box;
        std::string typed;
        std::string message;
    };
    // A one with 201 zeros is 1e201. A double still holds it as a finite number, so it has to be
    // refused for its size and not because it cannot be read.
    const std::string huge = "1" + std::string(201, '0');
    // The message quotes the first bad character whole: for the full-width digits that is all
    // three of its bytes, not just one. "nan" is stopped at its first letter, although common
    // number parsers accept the word. The huge value gets its own message, not the one about the
    // usual bound.
    for (const Case& c : {Case{"letter O", L::IDC_AT_START, "O500", "Load at Start: Invalid input-> O"},
                          Case{"dollar", L::IDC_AT_START, "$500", "Load at Start: Invalid input-> $"},
                          Case{"decimal comma", L::IDC_AT_START, "0,5", "Load at Start: Invalid input-> ,"},
                          Case{"full-width digits", L::IDC_AT_START, "\xEF\xBC\x95\xEF\xBC\x90\xEF\xBC\x90",
                               "Load at Start: Invalid input-> \xEF\xBC\x95"},
                          Case{"nan", L::IDC_AT_START, "nan", "Load at Start: Invalid input-> n"},
                          Case{"beyond 1e200 at the end", L::IDC_AT_END, huge,
                               "Load at End: the value is too large to be a load"}}) {
        SCOPED_TRACE(c.what);
        auto d = openOnLinearWind();
        d->UserTypes(c.box, c.typed);
        boxes.clear();
        d->PressButton(platform::IDOK);
        EXPECT_FALSE(d->IsEnded());
        EXPECT_EQ(boxes.lastText(), c.message);
        EXPECT_EQ(d->GetFocusItem(), c.box);
        EXPECT_DOUBLE_EQ(column->load(0)->GetLinrBeg(), 500.0);
        EXPECT_DOUBLE_EQ(column->load(0)->GetLinrEnd(), 300.0);
        EXPECT_EQ(column->changeCount, 0);
    }
}

// The factor is part of each entry's text, so the two exact searches fail if the name or the
// percentage changes.
TEST_F(ColumnDialogs, CasesCarryTheirDurationFactors) {
    // A column takes no building code: earthquakes are listed at 160 %.
    auto d = open<L>();
    EXPECT_GE(d->FindStringExact(L::IDC_CASE, -1, "Dead (90%)"), 0);
    EXPECT_GE(d->FindStringExact(L::IDC_CASE, -1, "Wind in Pos X (160%)"), 0);
    const int quake = d->FindString(L::IDC_CASE, -1, "Earthquake in X");
    // The earthquake entry is looked up by its beginning, and its factor is checked only when the
    // list has such an entry.
    if (quake >= 0) {
        EXPECT_EQ(d->GetLBText(L::IDC_CASE, quake), "Earthquake in X (160%)");
    }
}

} // namespace
} // namespace column_test
