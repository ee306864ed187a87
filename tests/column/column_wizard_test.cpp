// The column wizard's hand-off, the geometry edit and the right click.

#include "column_fixture.h"

#include "graphics/app_state.h"
#include "codes/codes.h"
#include "core/input_checks.h"
#include "design/timber_option.h"
#include "model/design_option.h"
#include "platform/message_box.h"
#include "platform/os.h"
#include "project/project.h"
#include "support/temp_folder.h"

#include <cmath>

namespace column_test {
namespace {

using testing_support::readFile;
using testing_support::writeFile;

// Ninety degrees in radians. elevationValue() holds radians, while setData and GetElevationAngle
// work in degrees under the units these tests choose.
constexpr double halfPi = 1.5707963267948966;

// What a wizard load must be, in internal units (lb, lb/in, in).
struct Expected {
    LoadCases kind;
    LoadTypes type;
    int component;
    const char* description;
    // Compared as display text, not as a number, so "264" has to match the units and format in
    // force when the load is read.
    const char* start;
    // Pounds for a LOAD_CONC load, pounds per inch otherwise. The sign counts.
    double value;
    // Compared for distributed loads alone. The two offsets below are compared for concentrated
    // loads alone, so a row can leave out the fields its type does not use.
    double length = 0.0;
    double offsetX = 0.0;
    double offsetY = 0.0;
};

// The tolerances are half a unit of the last digit written in the tests: 666.67 may stand for
// 666.6667 lb, and 2.2222 for 2.22222 lb/in.
void expectLoad(contColumnLoads& l, const Expected& e) {
    EXPECT_EQ(l.GetLoadCase(), e.kind);
    EXPECT_EQ(l.GetType(), e.type);
    EXPECT_EQ(l.GetComponent(), e.component);
    EXPECT_EQ(l.GetDescr(), e.description);
    EXPECT_EQ(l.GetLoadStart(), e.start);
    if (e.type == LOAD_CONC) {
        EXPECT_NEAR(l.concValue(), e.value, 0.005);
        EXPECT_NEAR(l.offsetXValue(), e.offsetX, 1e-9);
        EXPECT_NEAR(l.offsetYValue(), e.offsetY, 1e-9);
    } else {
        EXPECT_NEAR(l.unifValue(), e.value, 0.00005);
        EXPECT_NEAR(l.lengthValue(), e.length, 1e-9);
    }
}

class ColumnWizard : public ColumnFixture {
protected:
    // The tests write lengths as plain inches and axial loads as positive numbers. Both rest on
    // the two settings made here after the base set-up.
    void SetUp() override {
        ColumnFixture::SetUp();
        inchesAndDegrees();
        column->PCode()->setLoadsActDown(1);
    }
    // The loads of the slots up to the first empty one.
    int loadsMade() {
        // Counting stops at the first gap, so a load left in a later slot is not included. The
        // bound is tested before the slot is read, which keeps n inside the load slots when all of
        // them are filled.
        int n = 0;
        while (n < contColumn::loadSlots && !column->load(n)->IsEmpty()) ++n;
        return n;
    }
    // Null when option 1 is absent or is not a timber option, so the tests assert on the pointer
    // before they use it.
    TimberOption* option1() { return dynamic_cast<TimberOption*>(column->option(1)); }
};

// A stud wall 96 in high, studs at 16 in, 500 plf: each stud carries
// 500/12 x 16 = 666.67 lb; 20 psf of wind is 20/144 x 16 = 2.2222 lb/in on it.
TEST_F(ColumnWizard, WallLoadsFromTheWallLoadAndTheWind) {
    column->setDesignMode("Timber");
    column->SetWizardColumnType(COLUMN_WALL);
    column->SetWallWizardHeight("96");
    column->SetWallWizardColumnSpacing("16");
    column->SetWallWizardLoad(Load(500.0 / 12.0).conv());
    column->load(0)->setOffsetX("3"); // a wall load keeps the offsets of its slot
    // Every value here differs from what a wall column must end with: two members, 30 degrees, a
    // roll of 10, a fixed base and a cantilever top. The checks after the hand-off therefore prove
    // that each was overwritten, not that it was right beforehand.
    column->setData("Wall Column", "144, 48", 30.0, 10.0, 50.0, BASE_FIXED, 1);
    // Clears the changes counted by setData, so the 1 expected below belongs to the hand-off
    // alone. It counts once as a whole, not once for each field it writes.
    column->ResetState();
    column->CopyFromWizard();
    EXPECT_EQ(column->changeCount, 1);
    EXPECT_EQ(column->memberLengthsText(), "96");
    EXPECT_DOUBLE_EQ(column->elevationValue(), halfPi);
    EXPECT_EQ(column->rollValue(), 0.0);
    EXPECT_EQ(column->GetTopIsCantilever(), 0);
    EXPECT_EQ(column->GetBaseFixity(), BASE_PINNED);
    EXPECT_EQ(column->GetCurrentLoadIndex(), 0);
    EXPECT_EQ(loadsMade(), 1);
    // The load starts at 96 in, the top of the stud. Its X offset of 3 was put in the slot
    // beforehand and survives.
    expectLoad(*column->load(0),
               {CASE_D, LOAD_CONC, COMP_AXIAL, "Column Load", "96", 666.67, 0.0, 3.0, 0.0});
    TimberOption* o = option1();
    ASSERT_NE(o, nullptr);
    EXPECT_EQ(o->GetDescription(), "Option 1");
    EXPECT_EQ(o->GetColumnKx(), "1");
    EXPECT_EQ(o->GetColumnLx(), "96");
    EXPECT_EQ(o->GetColumnLy(), "0"); // braced along the wall by the sheathing
    {
        // Shown in feet and inches, the Timber dialog takes it back as it is.
        Units::SetArchitecturalNotation(1);
        // Zero is the awkward value for this notation: its text must pass the dialog's length
        // check and still read back as 0, or reopening the dialog would lose the bracing.
        const std::string shown = o->GetColumnLy();
        EXPECT_TRUE(kel::checkLengthListString(1, 1, kel::footMarkAllowed(), shown)) << shown;
        o->setColumnLy(shown);
        EXPECT_EQ(o->GetColumnLyInternal(), "0") << shown;
        // The notation is set through a static call and outlasts this block, so it is put back
        // before more lengths are read as text.
        Units::SetArchitecturalNotation(0);
    }
    EXPECT_EQ(o->GetBotFlgBraceOpt(), BRACE_FULL);
    EXPECT_EQ(o->GetTopFlgBraceOpt(), BRACE_FULL);
    EXPECT_EQ(o->GetIsRepetitiveUse(), 0);
    EXPECT_EQ(o->GetTimberGradeName(), "Select Structural-Posts");
    EXPECT_EQ(column->PCode()->GetBldgCode(), 3);

    // Loads taken as acting upward: the axial load is entered negative.
    column->PCode()->setLoadsActDown(0);
    // Each further hand-off fills the slots again from slot 0. With the wind added, the next one
    // therefore ends with three loads and not with a longer list.
    column->CopyFromWizard();
    EXPECT_NEAR(column->load(0)->concValue(), -666.67, 0.005);

    column->PCode()->setLoadsActDown(1);
    column->SetWallWizardHorizontal(20.0); // psf
    column->CopyFromWizard();
    EXPECT_EQ(loadsMade(), 3);
    // One wind pressure gives two loads over the full 96 in, equal and opposite: CASE_W with the
    // sign of the answer and CASE_WNX with the sign turned.
    expectLoad(*column->load(1), {CASE_W, LOAD_UNIF, COMP_SHEAR_IN, "Wind Load", "0", 2.2222, 96.0});
    expectLoad(*column->load(2), {CASE_WNX, LOAD_UNIF, COMP_SHEAR_IN, "Wind Load", "0", -2.2222, 96.0});
}

TEST_F(ColumnWizard, SingleStoryLoadWithItsEccentricities) {
    column->setDesignMode("Timber");
    column->SetWizardColumnType(COLUMN_SINGLE_STORY);
    column->SetSimpleWizardLength("132");
    column->SetSimpleWizardAxial(12500.0);
    // The strong eccentricity becomes the load's Y offset and the weak one its X offset. The two
    // values differ, so a swap would show as 2.75 and 1.5 changing places.
    column->SetSimpleWizardStrongEcc("2.75");
    column->SetSimpleWizardWeakEcc("1.5");
    column->CopyFromWizard();
    EXPECT_EQ(column->memberLengthsText(), "132");
    EXPECT_EQ(loadsMade(), 1);
    expectLoad(*column->load(0),
               {CASE_D, LOAD_CONC, COMP_AXIAL, "Column Load", "132", 12500.0, 0.0, 1.5, 2.75});
    TimberOption* o = option1();
    ASSERT_NE(o, nullptr);
    EXPECT_EQ(o->GetColumnLx(), "132");
    // Unlike the wall, this column has no sheathing to brace it, so the weak-axis length is the
    // full 132 in and the flanges are braced at the supports alone.
    EXPECT_EQ(o->GetColumnLy(), "132");
    EXPECT_EQ(o->GetBotFlgBraceOpt(), BRACE_AT_SUPPORTS);
    EXPECT_EQ(o->GetTopFlgBraceOpt(), BRACE_AT_SUPPORTS);
}

// Story 2 is the bottom story: 120 in under a 144 in story 1.
TEST_F(ColumnWizard, TwoStoryLoadsAtEachFloor) {
    column->setDesignMode("Timber");
    column->SetWizardColumnType(COLUMN_TWO_STORY);
    column->SetTwoStoryWizardLength1("144");
    column->SetTwoStoryWizardLength2("120");
    column->SetTwoStoryWizardAxial1(3000.0);
    column->SetTwoStoryWizardAxial2(4500.0);
    // Each story gets one eccentricity, on a different axis, so an offset that went to the wrong
    // story or the wrong axis would show up in the loads below.
    column->SetTwoStoryWizardStrongEcc1("1");
    column->SetTwoStoryWizardWeakEcc2("0.5");
    // A load of an earlier column in a later slot keeps what it held.
    column->load(7)->setConcValue(99.0);
    column->CopyFromWizard();
    // The member list runs from the bottom up, so the length of story 2 comes first. The loads
    // follow the same order: slot 0 at 120 in carries the 4500 lb of story 2, slot 1 at 120 + 144
    // = 264 in the 3000 lb of story 1.
    EXPECT_EQ(column->memberLengthsText(), "120,144");
    EXPECT_EQ(loadsMade(), 2) << "no wind: two loads";
    expectLoad(*column->load(0), {CASE_D, LOAD_CONC, COMP_AXIAL, "Column Load", "120", 4500.0, 0.0, 0.5, 0.0});
    expectLoad(*column->load(1), {CASE_D, LOAD_CONC, COMP_AXIAL, "Column Load", "264", 3000.0, 0.0, 0.0, 1.0});
    EXPECT_EQ(column->load(7)->concValue(), 99.0);
    TimberOption* o = option1();
    ASSERT_NE(o, nullptr);
    EXPECT_EQ(o->GetColumnLx(), "120,144");
    EXPECT_EQ(o->GetColumnLy(), "120,144");

    // These winds are already loads per length, so no spacing enters. The strong wind acts as
    // COMP_SHEAR_IN in slots 2 and 3, the weak one as COMP_SHEAR_OUT in slots 4 and 5, each over
    // both stories. A negative answer keeps its sign in CASE_W: -4 gives -4 there and +4 in
    // CASE_WNX.
    column->SetTwoStoryWizardStrongWind(10.0); // lb/in
    column->SetTwoStoryWizardWeakWind(-4.0);
    column->CopyFromWizard();
    EXPECT_EQ(loadsMade(), 6);
    expectLoad(*column->load(2), {CASE_W, LOAD_UNIF, COMP_SHEAR_IN, "Wind Load", "0", 10.0, 264.0});
    expectLoad(*column->load(3), {CASE_WNX, LOAD_UNIF, COMP_SHEAR_IN, "Wind Load", "0", -10.0, 264.0});
    expectLoad(*column->load(4), {CASE_W, LOAD_UNIF, COMP_SHEAR_OUT, "Wind Load", "0", -4.0, 264.0});
    expectLoad(*column->load(5), {CASE_WNX, LOAD_UNIF, COMP_SHEAR_OUT, "Wind Load", "0", 4.0, 264.0});
}

// A beam-column takes its geometry and loads from the dialogs: the wizard
// hand-off sets design option 1 and the code alone.
TEST_F(ColumnWizard, BeamColumnKeepsItsGeometryAndLoads) {
    column->setDesignMode("Timber");
    column->SetWizardColumnType(COLUMN_BEAM_COLUMN);
    column->setData("Beam Column", "60, 60", 45.0, 0.0, 50.0, BASE_FIXED, 1);
    column->load(0)->setConcValue(250.0);
    column->CopyFromWizard();
    // The wall test starts from a similar setData call and ends with a new length, angle and base.
    // Here the same kind of values must come through the hand-off untouched.
    EXPECT_EQ(column->memberLengthsText(), "60,60");
    EXPECT_NEAR(column->GetElevationAngle(), 45.0, 1e-12);
    EXPECT_EQ(column->GetBaseFixity(), BASE_FIXED);
    EXPECT_EQ(column->load(0)->concValue(), 250.0);
    ASSERT_NE(option1(), nullptr);
    EXPECT_EQ(option1()->GetDescription(), "Option 1");
}

// Each case runs SetupFromWizards on a new column and compares the windows opened, in order, with
// the state left behind. The test windows record their names in opened and run the onWizard and
// onGeometry hooks in place of a user's input.
TEST_F(ColumnWizard, SetupFromWizardsByTheWayTheWizardEnded) {
    defaultsFolder();
    writeFile(column->wizardPath(), "WizardColumnType=SingleStory\nSimpWizLength=100\n");
    struct Case {
        const char* what;
        // Finish builds the column from the saved answers, here 100 in long. Cancel leaves the new
        // column's 144 in. IDOK with a beam-column goes on to the geometry and load dialogs.
        int wizardAnswer;
        int geometryAnswer;
        // The exact order is compared. Cancelling the geometry dialog does not stop the load
        // dialog from opening after it.
        std::vector<std::string> opened;
        const char* members;
        const char* description;
    };
    const Case cases[] = {
        {"Finish", ColumnWindows::finished, 0, {"wizard", "repaint"}, "100", "No Name"},
        {"Cancel", platform::IDCANCEL, 0, {"wizard", "repaint"}, "144", "No Name"},
        {"a beam-column, its geometry taken", platform::IDOK, platform::IDOK,
         {"wizard", "geometry", "loads", "repaint"}, "72,72", "Beam Column"},
        // Cancel in the geometry dialog applies nothing.
        {"a beam-column, its geometry cancelled", platform::IDOK, platform::IDCANCEL,
         {"wizard", "geometry", "loads", "repaint"}, "144", "No Name"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new column for each case, so that a type or geometry taken in one case cannot pass for
        // the result of the next.
        contColumn fresh(project.get());
        setColumnWindows(&windows);
        windows.opened.clear();
        windows.wizardAnswer = c.wizardAnswer;
        windows.geometryAnswer = c.geometryAnswer;
        // The type changes to a beam-column in the IDOK cases alone. Finish and Cancel keep the
        // single-story type read from the answers file.
        windows.onWizard = [&c](contColumn& col) {
            if (c.wizardAnswer == platform::IDOK) col.SetWizardColumnType(COLUMN_BEAM_COLUMN);
        };
        // The same edit is offered whatever the answer, so the result depends on geometryAnswer:
        // "72,72" when taken, "144" when cancelled.
        windows.onGeometry = [](contColumn& col) { col.setData("Beam Column", "72, 72", 90.0, 0.0, 50.0, 0, 0); };
        // Lowered first, so the 1 checked below can come from nothing but this run.
        g_structureReady = 0;
        fresh.SetupFromWizards();
        EXPECT_EQ(windows.opened, c.opened);
        EXPECT_EQ(fresh.GetDesignMode(), MATL_TIMBER);
        EXPECT_NE(fresh.option(1), nullptr);
        EXPECT_EQ(fresh.memberLengthsText(), c.members);
        EXPECT_EQ(fresh.GetDescription(), c.description);
        EXPECT_EQ(g_structureReady, 1);
        EXPECT_NE(readFile(fresh.wizardPath()).find("SimpWizLength=100\n"), std::string::npos)
            << "the wizard's answers are kept for the next run";
        // Puts the same starting answers back for the next case, whatever this run saved.
        writeFile(fresh.wizardPath(), "WizardColumnType=SingleStory\nSimpWizLength=100\n");
    }
}

// The pages store as they go and the first page writes the description; a
// wizard that ends with Cancel puts all of it back: the column, its change
// count and the answers saved for the next run are as they were.
TEST_F(ColumnWizard, ACancelledWizardPutsBackWhatItsPagesStored) {
    defaultsFolder();
    writeFile(column->wizardPath(), "WizardColumnType=Wall\nWallWizHeight=96\nWizardTimberGrade=No. 1\n");
    column->SetDescription("Stud at grid B");
    column->ResetState();
    // Held by the project and not by the column, so undoing the wizard has to reach beyond the
    // column. The -1 differs from the kind the page stores, which makes the restore visible.
    project->wizardColumnKind = -1;
    const std::string members = column->memberLengthsText();
    windows.wizardAnswer = platform::IDCANCEL;
    // Plays the pages: it changes the description, the project's column kind and several answers
    // before the wizard ends.
    windows.onWizard = [this](contColumn& c) {
        c.SetDescription("Simple Column");
        project->wizardColumnKind = COLUMN_SINGLE_STORY;
        c.SetWizardColumnType(COLUMN_SINGLE_STORY);
        c.SetWallWizardHeight("144");
        c.SetSimpleWizardAxial(2500.0);
        c.SetWizardTimberGrade("No. 2");
    };
    column->SetupFromWizards();
    EXPECT_EQ(column->GetDescription(), "Stud at grid B");
    EXPECT_EQ(column->changeCount, 0);
    EXPECT_EQ(project->wizardColumnKind, -1);
    EXPECT_EQ(column->GetWizardColumnType(), COLUMN_WALL);
    EXPECT_EQ(column->GetWallWizardHeight(), "96");
    // The answers file has no axial load, so 500 is what the column held without one. The page's
    // 2500 must be gone.
    EXPECT_NEAR(column->GetSimpleWizardAxial(), 500.0, 1e-9);
    EXPECT_EQ(column->GetWizardTimberGrade(), "No. 1");
    EXPECT_EQ(column->memberLengthsText(), members);
    const std::string saved = readFile(column->wizardPath());
    EXPECT_NE(saved.find("WallWizHeight=96\n"), std::string::npos);
    EXPECT_NE(saved.find("WizardTimberGrade=No. 1\n"), std::string::npos);

    // Finish keeps what the pages stored.
    windows.wizardAnswer = ColumnWindows::finished;
    // The onWizard hook is still in place and makes the same edits again, so the answer alone
    // decides whether they stay.
    column->SetupFromWizards();
    EXPECT_EQ(column->GetDescription(), "Simple Column");
    EXPECT_EQ(column->GetWizardTimberGrade(), "No. 2");
}

// setData takes the description, member list, elevation, roll, per cent, base fixity and
// cantilever flag, and adds one to changeCount for each that differs from the stored value.
TEST_F(ColumnFixture, SetDataCountsEachChangeAndStoresInRange) {
    inchesAndDegrees();
    column->ResetState();
    column->setData("No Name", "144", 90.0, 0.0, 50.0, BASE_PINNED, 0);
    EXPECT_EQ(column->changeCount, 0) << "the present values";
    column->setData("No Name", "144", 90.00001, 0.0, 50.0, BASE_PINNED, 0);
    EXPECT_EQ(column->changeCount, 0) << "below the rounding";

    // The per cent loses its fraction, 62.9 becoming 62. The fixity of 7 is compared before it is
    // brought into range, so it counts as a change although BASE_PINNED is stored again.
    column->setData("No Name", "144", 90.0, 0.0, 62.9, 7, 0);
    EXPECT_EQ(column->changeCount, 2) << "the per cent, and a fixity of 7 that differs from every stored one";
    EXPECT_EQ(column->GetPerCentFix(), 62u);
    EXPECT_EQ(column->GetBaseFixity(), BASE_PINNED);

    column->ResetState();
    // All seven arguments count. "144.0" is the same length as "144" but still a change, so the
    // list is compared as text.
    column->setData("C1", "144.0", 85.0, 5.0, -10.0, BASE_USER, 1);
    EXPECT_EQ(column->changeCount, 7);
    EXPECT_EQ(column->GetPerCentFix(), 0u) << "a negative per cent is no fixity";
    EXPECT_NEAR(column->GetElevationAngle(), 85.0, 1e-12);
    EXPECT_NEAR(column->GetRollAngle(), 5.0, 1e-12);
    EXPECT_EQ(column->GetTopIsCantilever(), 1);
    EXPECT_EQ(column->GetBaseFixity(), BASE_USER);
}

TEST_F(ColumnFixture, RightClickByPlotMode) {
    inchesAndDegrees();
    writeFile(folder() + "struct.out", "old results");
    // Both dialogs answer OK without an edit. The results file must survive that, since it is a
    // change, not the OK, that makes old results invalid.
    windows.loadsAnswer = platform::IDOK;
    windows.geometryAnswer = platform::IDOK;
    g_structureReady = 0;
    // Five clicks open three windows: the load and geometry modes each open their own dialog, and
    // of the first three modes one opens the graphics window.
    for (int mode : {PLOT_DISPLAY, PLOT_RENDER, PLOT_DETAIL, PLOT_LOAD, PLOT_GEOMETRY})
        column->processRightMouseButtonUp(mode);
    EXPECT_EQ(windows.opened, (std::vector<std::string>{"graphics", "loads", "geometry"}));
    EXPECT_TRUE(platform::fileExists(folder() + "struct.out")) << "nothing changed, nothing deleted";
    EXPECT_EQ(g_structureReady, 0) << "the column's load window does not set the drawing flag";

    // Edits a copy and writes it back, so the changed start reaches the column through CopyFrom.
    windows.onLoads = [](contColumn& c) {
        contColumnLoads edited(&c);
        c.load(0)->CopyTo(&edited);
        edited.setLoadStart("12");
        c.load(0)->CopyFrom(&edited);
    };
    column->processRightMouseButtonUp(PLOT_LOAD);
    EXPECT_FALSE(platform::fileExists(folder() + "struct.out"));

    // The click above deleted the file, so it is written again before the geometry dialog is
    // tried.
    writeFile(folder() + "struct.out", "old results");
    windows.onLoads = nullptr;
    windows.geometryAnswer = platform::IDCANCEL;
    windows.onGeometry = [](contColumn& c) { c.setData("Edited", "96", 90.0, 0.0, 50.0, 0, 0); };
    column->processRightMouseButtonUp(PLOT_GEOMETRY);
    EXPECT_TRUE(platform::fileExists(folder() + "struct.out"));
    // Same edit as the cancelled click. With OK it is kept, and the old results go with it.
    windows.geometryAnswer = platform::IDOK;
    column->processRightMouseButtonUp(PLOT_GEOMETRY);
    EXPECT_FALSE(platform::fileExists(folder() + "struct.out"));
    EXPECT_EQ(column->memberLengthsText(), "96");
}

} // namespace
} // namespace column_test

namespace column_test {
namespace {

// The exact definitions of the pound-force and the inch. Expected values are worked out from these
// and not from the program's own unit tables, so an error in a table cannot cancel itself out.
constexpr double newtonsPerPound = 4.4482216152605;
constexpr double metresPerInch = 0.0254;

// The wizard answered in metres, kilonewtons and kilopascals: the loads it
// makes are those answers converted, and the two-story column's upper load
// and wind land on its top however the display texts round.
class ColumnWizardSI : public ColumnWizard {
protected:
    // The base set-up chooses inches, so the SI units have to be set after it.
    void SetUp() override {
        ColumnWizard::SetUp();
        Units::SetIOSystem(SI);
        Units::PutUnit(SI, LENGTH, LENGTH_M);
        Units::PutUnit(SI, FORCE, FORCE_KN);
        Units::PutUnit(SI, PRESSURE, PRESSURE_KPA);
        column->setDesignMode("Timber");
    }
    // The unit tables carry six significant digits of the published factors,
    // as the stored member-length list does of its inches.
    static constexpr double close = 1e-6;
    // A relative tolerance: half a unit in the sixth digit is at most 5 parts in a million. For a
    // top at 216.535 in it allows about 0.001 in.
    static constexpr double listClose = 5e-6;
    static double pounds(double kN) { return kN * 1000.0 / newtonsPerPound; }
    // Pounds per metre times metres per inch: 0.32 kN/m is 71.94 lb/m, or 1.827 lb/in.
    static double poundsPerInch(double kNperM) { return pounds(kNperM) * metresPerInch; }
    static double inches(double m) { return m / metresPerInch; }
};

TEST_F(ColumnWizardSI, WallLoadsConverted) {
    column->SetWizardColumnType(COLUMN_WALL);
    column->SetWallWizardHeight("2.44");
    column->SetWallWizardColumnSpacing("0.4");
    column->SetWallWizardLoad(7.3);       // kN/m of wall
    column->SetWallWizardHorizontal(0.8); // kPa
    column->CopyFromWizard();
    ASSERT_EQ(loadsMade(), 3);
    // 7.3 kN/m on studs 0.4 m apart is 2.92 kN for each stud, about 656.4 lb. concValue() gives it
    // in pounds, and GetConc() below in the display unit.
    EXPECT_NEAR(column->load(0)->concValue(), pounds(7.3 * 0.4), pounds(2.92) * close);
    EXPECT_NEAR(column->load(0)->GetConc(), 2.92, 1e-9);
    // Both texts must be the same, so that the load sits exactly at the top however the height is
    // rounded for display.
    EXPECT_EQ(column->load(0)->GetLoadStart(), column->GetMemberLengthList());
    EXPECT_NEAR(column->load(1)->unifValue(), poundsPerInch(0.8 * 0.4), poundsPerInch(0.32) * close);
    EXPECT_NEAR(column->load(1)->GetUnif(), 0.32, 1e-9);
    EXPECT_NEAR(column->load(2)->unifValue(), -poundsPerInch(0.32), poundsPerInch(0.32) * close);
    EXPECT_NEAR(column->load(1)->lengthValue(), inches(2.44), 1e-9);
}

TEST_F(ColumnWizardSI, SingleStoryLoadConverted) {
    column->SetWizardColumnType(COLUMN_SINGLE_STORY);
    column->SetSimpleWizardLength("3.6");
    column->SetSimpleWizardAxial(25.0); // kN
    column->SetSimpleWizardStrongEcc("0.05");
    // A negative eccentricity must keep its sign through the conversion.
    column->SetSimpleWizardWeakEcc("-0.02");
    column->CopyFromWizard();
    ASSERT_EQ(loadsMade(), 1);
    const contColumnLoads& l = *column->load(0);
    EXPECT_NEAR(l.concValue(), pounds(25.0), pounds(25.0) * close);
    EXPECT_NEAR(l.offsetYValue(), inches(0.05), 1e-9);
    EXPECT_NEAR(l.offsetXValue(), inches(-0.02), 1e-9);
    EXPECT_EQ(column->GetMemberLengthList(), column->load(0)->GetLoadStart());
}

TEST_F(ColumnWizardSI, TwoStoryUpperLoadsOnTheTopWhateverTheRounding) {
    column->SetWizardColumnType(COLUMN_TWO_STORY);
    // Each story rounds down to the shown millimetre, their sum rounds up.
    column->SetTwoStoryWizardLength2("2.5004");
    // 2.5004 m and 3.0004 m show as 2.500 and 3.000, which add up to 5.500. The unrounded sum,
    // 5.5008, would show as 5.501, so a load placed there would lie 1 mm above the top of the
    // column.
    column->SetTwoStoryWizardLength1("3.0004");
    column->SetTwoStoryWizardAxial2(40.0);
    column->SetTwoStoryWizardAxial1(18.5);
    column->SetTwoStoryWizardStrongWind(1.2); // kN/m
    column->CopyFromWizard();
    ASSERT_EQ(loadsMade(), 4);
    // Load positions are checked against the column as set up, so a failure here ends the test
    // before the refusals and the length are read.
    ASSERT_GE(column->setup(), 0);
    EXPECT_EQ(column->refusedLoadPositions(), 0);
    const double top = column->columnLength();
    EXPECT_NEAR(top, inches(5.5), inches(5.5) * listClose) << "the stories as shown: 2.500 m and 3.000 m";
    Length upper;
    // Turns the display text back into an internal length, so that the load's position and the
    // column's top are compared in the same unit.
    upper.translateString(column->load(1)->GetLoadStart().c_str());
    EXPECT_NEAR(static_cast<double>(upper), top, top * listClose) << column->load(1)->GetLoadStart();
    EXPECT_NEAR(column->load(0)->concValue(), pounds(40.0), pounds(40.0) * close);
    EXPECT_NEAR(column->load(1)->concValue(), pounds(18.5), pounds(18.5) * close);
    for (int slot : {2, 3}) {
        EXPECT_NEAR(column->load(slot)->lengthValue(), top, top * listClose) << "the wind covers the column, no more";
        // Slots 2 and 3 hold the two opposite wind directions, so the sizes are compared without
        // their signs.
        EXPECT_NEAR(std::fabs(column->load(slot)->unifValue()), poundsPerInch(1.2), poundsPerInch(1.2) * close);
    }
}

} // namespace
} // namespace column_test
