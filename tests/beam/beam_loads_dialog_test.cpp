// The beam's additional-loads dialog, run headless as a user drives it: the
// slot it opens on, Save's checks in their order with their messages, what
// Save, Delete, Done and Cancel leave in the copies and in the beam.

#include "beam/beam_loads_dialog.h"
#include "beam_fixture.h"
#include "design/timber_option.h"
#include "graphics/app_state.h"
#include "platform/main_dialogs.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace beam_test {
namespace {

using D = CDCBLoads;

// Fixture for the dialog tests: each test works in inches on the base fixture's beam, and messages
// meant for the main window land in a list instead of a window. The tests fill the beam first,
// open the dialog on it, drive it through UserSelects, UserTypes and UserClicks, then compare the
// dialog's copies with the beam's own loads.
class BeamLoadsDialog : public BeamFixture {
protected:
    void SetUp() override {
        BeamFixture::SetUp();
        inches();
        // The receiver answers 1 to each message and records it. It captures this, so it may not
        // stay installed after the fixture object is gone; the receiver it replaces is kept for
        // TearDown.
        previousReceiver = platform::setMainWindowReceiver([this](unsigned message) {
            sent.push_back(message);
            return 1;
        });
    }
    void TearDown() override {
        // Put back before the base class tears down, so that a message sent from there on goes to
        // the earlier receiver and not into this fixture.
        platform::setMainWindowReceiver(previousReceiver);
        BeamFixture::TearDown();
    }
    // Opens the dialog as DoModal would, before any button.
    std::unique_ptr<D> open() {
        // OnInitDialog is called directly, so no modal loop runs and the test keeps control
        // between clicks. Loads the dialog is to show must be in the beam before this call.
        auto d = std::make_unique<D>(*beam);
        d->OnInitDialog();
        return d;
    }
    // Type names stand in the list exactly as written, so the whole entry has to match. The search
    // starts at -1, ahead of the first entry.
    static void chooseType(D& d, const std::string& name) {
        d.UserSelects(D::IDC_TYPE, d.FindStringExact(D::IDC_TYPE, -1, name));
    }
    // Case entries end in their load-duration factor, which depends on the design option, so a
    // prefix is searched: "Floor Live" finds "Floor Live (100%)".
    static void chooseCase(D& d, const std::string& prefix) {
        d.UserSelects(D::IDC_CASE, d.FindString(D::IDC_CASE, -1, prefix));
    }
    // A valid uniform load typed into the form.
    static void typeUniform(D& d) {
        // The type comes first because choosing one can reset boxes already filled, as the test on
        // choosing Linear shows; typed earlier, the start and the value could be lost.
        chooseType(d, "Uniform");
        d.UserTypes(D::IDC_DESCRIPTION, "Floor");
        chooseCase(d, "Floor Live");
        // The blanks after the commas are deliberate: the stored list reads "2,4,6", which the
        // Save test checks.
        d.UserTypes(D::IDC_START, "2, 4, 6");
        d.UserTypes(D::IDC_LENGTH, "12");
        d.UserTypes(D::IDC_AT_START, "0.5");
        d.UserTypes(D::IDC_OFFSET, "0");
    }

    platform::MainWindowReceiver previousReceiver;
    // Message numbers in the order they arrived. A test that compares the list clears it before
    // the click it is about.
    std::vector<unsigned> sent;
};

TEST_F(BeamLoadsDialog, OpensOnTheSlotAfterTheLastLoad) {
    struct Case {
        std::vector<int> filled; // slots 0..29 holding a load
        int current;
    };
    // The slot after the highest filled one is expected, with gaps passed over: loads in 0 and 3
    // give 4, not 1. With slot 29 filled there is no slot after it and the dialog opens on 0,
    // whether or not 5 is filled too.
    const Case cases[] = {{{}, 0}, {{0, 3}, 4}, {{29}, 0}, {{5, 29}, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.filled.size() << " loads, expect " << c.current);
        // The beam is shared by the cases, so the loads of the previous one have to go. They are
        // all concentrated loads, and a concentrated load of zero counts as an empty slot.
        for (int k = 0; k < 30; ++k) beam->load(k)->setConc(0.0);
        for (int k : c.filled) userLoad(k, CASE_D, LOAD_CONC, "12", 100.0);
        auto d = open();
        EXPECT_EQ(d->currentSlot(), c.current);
        EXPECT_EQ(d->GetCurSel(D::IDC_SLOTS), c.current);
        EXPECT_EQ(d->GetCount(D::IDC_SLOTS), 30);
        // Both sides are booleans: a line must be empty exactly when its slot is not among the
        // filled ones, so a missing line and a surplus one both fail.
        for (int k = 0; k < 30; ++k) EXPECT_EQ(d->GetLBText(D::IDC_SLOTS, k).empty(), std::find(c.filled.begin(), c.filled.end(), k) == c.filled.end());
    }
}

TEST_F(BeamLoadsDialog, AnEmptyBeamShowsAConcentratedDeadLoadAndEmptyLines) {
    auto d = open();
    EXPECT_EQ(d->GetDlgItemText(D::IDC_CASE), "Dead (90%)");
    EXPECT_EQ(d->GetDlgItemText(D::IDC_TYPE), "Concentrated");
    // A concentrated load has neither a length nor a second value, so both boxes are closed to
    // input; choosing Linear opens them.
    EXPECT_FALSE(d->IsItemEnabled(D::IDC_LENGTH));
    EXPECT_FALSE(d->IsItemEnabled(D::IDC_AT_END));
    EXPECT_EQ(d->GetDlgItemText(D::IDC_AT_START_UNIT), "lb");
    EXPECT_EQ(d->GetDlgItemText(D::IDC_START_UNIT), "in");
    EXPECT_EQ(d->GetFocusItem(), D::IDC_DESCRIPTION);
    // Every case the beam offers, with its load-duration factor.
    const std::vector<std::string> expected = {"Construction (125%)", "Dead (90%)", "Earthquake in X (160%)",
                                               "Floor Live (100%)", "Roof Live (125%)"};
    for (const std::string& entry : expected) {
        SCOPED_TRACE(entry);
        EXPECT_GE(d->FindStringExact(D::IDC_CASE, -1, entry), 0);
    }
}

// The cases are listed at the factors the design takes for them: those of
// the option the beam designs with (the first active one), not of the first
// slot's whatever it holds. A glued laminated beam (GLB) takes dead and roof
// live loads at 100 %.
TEST_F(BeamLoadsDialog, TheCasesShowTheFactorsOfTheOptionTheBeamDesignsWith) {
    beam->setDesignMode("Timber");
    beam->option(1);
    // The option is made just when the beam has none at that number, so the test does not depend
    // on what the fixture set up.
    if (!beam->option(1)) beam->makeNewDesignOption();
    auto* first = dynamic_cast<TimberOption*>(beam->option(1));
    // The cast gives null when the option is not a timber one, and the calls below would go
    // through that pointer, so the test must stop here.
    ASSERT_NE(first, nullptr);
    first->SetDescription("Sawn");
    first->setTimberTypeName("Dimensional");
    first->setSnowFactor(1.15);
    beam->option(2);
    beam->makeNewDesignOption();
    auto* second = dynamic_cast<TimberOption*>(beam->option(2));
    ASSERT_NE(second, nullptr);
    second->SetDescription("Glulam");
    second->setTimberTypeName("Halvard GLB");
    // The timber type follows from the name set above. The 100 % expected for dead and roof live
    // loads rests on it being GLB, so this premise is checked before the list is.
    ASSERT_EQ(second->GetTimberType(), TT_GLB);
    second->setSnowFactor(1.25);
    second->SetActive(1);
    // Asking for an option also makes it the current one. Going back to 1 here lets the check in
    // the loop tell whether opening the dialog moved the current option to the one that designs.
    beam->option(1);
    struct Case {
        bool firstActive;
        std::vector<std::string> listed;
    };
    // The second option stays active throughout. With the first switched off, the second is the
    // first active one, and its snow factor 1.25 is listed as 125%. With both active the first
    // wins: 1.15 gives 115%, and sawn timber gives dead 90% and roof live 125%.
    const Case cases[] = {
        {false, {"Dead (100%)", "Roof Live (100%)", "Floor Live (100%)", "Snow Condition 1 (125%)"}},
        {true, {"Dead (90%)", "Roof Live (125%)", "Floor Live (100%)", "Snow Condition 1 (115%)"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.firstActive ? "the first option designs" : "the second option designs");
        first->SetActive(c.firstActive ? 1 : 0);
        // Opened after the active flag is set, and anew for each case, so that the list is built
        // for the option that designs in this case.
        auto d = open();
        for (const std::string& entry : c.listed)
            EXPECT_GE(d->FindStringExact(D::IDC_CASE, -1, entry), 0) << entry;
        EXPECT_EQ(beam->GetDesignRecord(), 1) << "the option being edited stays the current one";
    }
}

TEST_F(BeamLoadsDialog, SaveChecksInOrderWithTheirMessages) {
    // One edit that spoils a valid uniform load, with the box the caret must end in and the text
    // the user must see.
    struct Case {
        const char* what;
        std::function<void(D&)> edit;
        int focus;
        const char* message; // "" none; "*" the validator's own
    };
    // Each edit leaves the other boxes valid, so the message can come from the one fault alone.
    // The cases with two faults fix the order of the checks: start value before end value, and
    // value before offset. The bound is tried with 100000000, just above 99999999.9999.
    const Case cases[] = {
        {"no description", [](D& d) { d.UserTypes(D::IDC_DESCRIPTION, ""); }, D::IDC_DESCRIPTION,
         "Please Enter The Description Of The Load"},
        {"a description of blanks", [](D& d) { d.UserTypes(D::IDC_DESCRIPTION, "   "); }, D::IDC_DESCRIPTION,
         "Please Enter The Description Of The Load"},
        {"bad start list", [](D& d) { d.UserTypes(D::IDC_START, "2;4"); }, D::IDC_START, "*"},
        {"comma in the value", [](D& d) { d.UserTypes(D::IDC_AT_START, "1,5"); }, D::IDC_AT_START,
         "Load at Start: Invalid input-> ,"},
        {"letter in the value", [](D& d) { d.UserTypes(D::IDC_AT_START, "12a"); }, D::IDC_AT_START,
         "Load at Start: Invalid input-> a"},
        {"comma in the offset", [](D& d) { d.UserTypes(D::IDC_OFFSET, "1,2"); }, D::IDC_OFFSET, " Invalid input-> ,"},
        {"value beyond the bound", [](D& d) { d.UserTypes(D::IDC_AT_START, "100000000"); }, D::IDC_AT_START,
         "Value beyond the limit of -99999999.9999 to 99999999.9999"},
        {"end value of a linear load beyond the bound", [](D& d) {
             // Choosing Linear empties the start and puts the value back to 0, so these boxes are
             // typed again. The start value 0.5 is within the bound, which lets the check get as
             // far as the end value.
             chooseType(d, "Linear");
             d.UserTypes(D::IDC_START, "2");
             d.UserTypes(D::IDC_LENGTH, "12");
             d.UserTypes(D::IDC_AT_START, "0.5");
             d.UserTypes(D::IDC_AT_END, "-100000000");
         }, D::IDC_AT_END, "Value beyond the limit of -99999999.9999 to 99999999.9999"},
        {"both values of a linear load beyond the bound", [](D& d) {
             chooseType(d, "Linear");
             d.UserTypes(D::IDC_START, "2");
             d.UserTypes(D::IDC_LENGTH, "12");
             d.UserTypes(D::IDC_AT_START, "100000000");
             d.UserTypes(D::IDC_AT_END, "100000000");
         }, D::IDC_AT_START, "Value beyond the limit of -99999999.9999 to 99999999.9999"},
        {"the first of two faults", [](D& d) {
             d.UserTypes(D::IDC_AT_START, "1,5");
             d.UserTypes(D::IDC_OFFSET, "1,2");
         }, D::IDC_AT_START, "Load at Start: Invalid input-> ,"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto d = open();
        typeUniform(*d);
        c.edit(*d);
        // The focus is moved away from the edited box first; otherwise it could be in the expected
        // box merely because that was typed in last.
        d->SetFocusItem(D::IDC_SLOTS);
        // Boxes shown while the form was being filled are dropped, so what is read below came from
        // Save.
        boxes.clear();
        d->UserClicks(D::IDC_SAVE);
        EXPECT_EQ(d->GetFocusItem(), c.focus);
        // For "*" the wording belongs to the validator, so the test asks just that exactly one box
        // came up.
        if (std::string(c.message).empty())
            EXPECT_TRUE(boxes.shown().empty());
        else if (std::string(c.message) == "*")
            EXPECT_EQ(boxes.shown().size(), 1u);
        else
            EXPECT_EQ(boxes.lastText(), c.message);
        EXPECT_TRUE(d->GetLBText(D::IDC_SLOTS, 0).empty()) << "nothing is saved";
        EXPECT_FALSE(d->IsEnded());
    }
}

TEST_F(BeamLoadsDialog, AValueBeyondTheBoundIsCorrectedWhereTheCaretStands) {
    auto d = open();
    typeUniform(*d);
    chooseType(*d, "Linear");
    d->UserTypes(D::IDC_START, "2");
    d->UserTypes(D::IDC_LENGTH, "12");
    d->UserTypes(D::IDC_AT_START, "10");
    d->UserTypes(D::IDC_AT_END, "250000000");
    boxes.clear();
    d->UserClicks(D::IDC_SAVE);
    ASSERT_EQ(d->GetFocusItem(), D::IDC_AT_END);
    EXPECT_EQ(boxes.lastText(), "Value beyond the limit of -99999999.9999 to 99999999.9999");
    // Typed into whichever box has the focus, as a user would who types on after closing the
    // message. With the caret in the start box, 25 would replace the 10 there and both values
    // checked below would be wrong.
    d->UserTypes(d->GetFocusItem(), "25");
    boxes.clear();
    d->UserClicks(D::IDC_SAVE);
    EXPECT_TRUE(boxes.shown().empty());
    EXPECT_EQ(d->copy(0).GetType(), LOAD_LINR);
    EXPECT_DOUBLE_EQ(d->copy(0).GetLinrBeg(), 10.0);
    EXPECT_DOUBLE_EQ(d->copy(0).GetLinrEnd(), 25.0);
}

// An emptied value box is no zero typed: Save asked nothing and stored the
// load as 0, so it left the list. It asks for the value with the caret in
// the box, and stores the value then typed there.
TEST_F(BeamLoadsDialog, SaveAsksForAnEmptiedValueAndStoresItOnceTyped) {
    // The form is filled with a valid load, then one box gets the typed text, empty or blanks;
    // that same box must be asked for.
    struct Case {
        const char* what;
        bool linear;
        int box;
        const char* typed;
        const char* message;
    };
    for (const Case& c : {Case{"uniform, value emptied", false, D::IDC_AT_START, "", "Please Enter The Load At Start"},
                          Case{"uniform, value of blanks", false, D::IDC_AT_START, "  ",
                               "Please Enter The Load At Start"},
                          Case{"linear, start emptied", true, D::IDC_AT_START, "", "Please Enter The Load At Start"},
                          Case{"linear, end emptied", true, D::IDC_AT_END, "", "Please Enter The Load At End"}}) {
        SCOPED_TRACE(c.what);
        auto d = open();
        typeUniform(*d);
        if (c.linear) {
            chooseType(*d, "Linear");
            d->UserTypes(D::IDC_START, "2");
            d->UserTypes(D::IDC_LENGTH, "12");
            d->UserTypes(D::IDC_AT_START, "10");
            d->UserTypes(D::IDC_AT_END, "20");
        }
        d->UserTypes(c.box, c.typed);
        // The caret is parked in another box, so that finding it in the emptied one afterwards is
        // the work of Save.
        d->SetFocusItem(D::IDC_DESCRIPTION);
        boxes.clear();
        d->UserClicks(D::IDC_SAVE);
        // The last text is read just when a box was shown; with none, the comparison fails on an
        // empty text.
        EXPECT_EQ(boxes.shown().empty() ? "" : boxes.lastText(), c.message);
        EXPECT_TRUE(d->GetLBText(D::IDC_SLOTS, 0).empty()) << "nothing is saved";
        ASSERT_EQ(d->GetFocusItem(), c.box);
        // The value goes to the focused box and not to a named one, so the checks below also prove
        // that the caret stood where the correction belongs.
        d->UserTypes(d->GetFocusItem(), "0.75");
        boxes.clear();
        d->UserClicks(D::IDC_SAVE);
        EXPECT_TRUE(boxes.shown().empty());
        if (!c.linear)
            EXPECT_DOUBLE_EQ(d->copy(0).GetUnif(), 0.75);
        else
            EXPECT_DOUBLE_EQ(c.box == D::IDC_AT_START ? d->copy(0).GetLinrBeg() : d->copy(0).GetLinrEnd(), 0.75);
    }
}

// Done on a load the beam holds whose value box was emptied stored it as 0:
// the load vanished from the beam without a word. Done asks for the value,
// the beam keeps its load, and the value typed where the caret stands is
// what Done stores.
TEST_F(BeamLoadsDialog, DoneAsksForTheValueOfAHeldLoadWhoseBoxIsEmptied) {
    // The boxes emptied and the one asked for are kept apart, since with both values of a linear
    // load gone the start is asked for first.
    struct Case {
        const char* what;
        LoadTypes type;
        std::vector<int> emptied;
        int asked;
        const char* message;
    };
    for (const Case& c : {Case{"a concentrated load's value", LOAD_CONC, {D::IDC_AT_START}, D::IDC_AT_START,
                               "Please Enter The Load At Start"},
                          Case{"a uniform load's value", LOAD_UNIF, {D::IDC_AT_START}, D::IDC_AT_START,
                               "Please Enter The Load At Start"},
                          Case{"both values of a linear load", LOAD_LINR, {D::IDC_AT_START, D::IDC_AT_END},
                               D::IDC_AT_START, "Please Enter The Load At Start"},
                          Case{"a linear load's end", LOAD_LINR, {D::IDC_AT_END}, D::IDC_AT_END,
                               "Please Enter The Load At End"}}) {
        SCOPED_TRACE(c.what);
        // The held load is written anew for each case, as the one before ended with 7.5 stored in
        // the beam. A concentrated load gets length 0, the others 48; a linear load's two values
        // are set separately below.
        contBeamLoads& held = userLoad(0, CASE_D, c.type, "12", 500.0, c.type == LOAD_CONC ? "0" : "48");
        held.setDescr("Held");
        if (c.type == LOAD_LINR) {
            held.setLinrBeg(Load(5.0).conv());
            held.setLinrEnd(Load(8.0).conv());
        }
        // Reads the beam's load and not the dialog's copy, because what Done does to the beam is
        // the point here. The box matters for a linear load alone, to tell its start from its end.
        const auto value = [this, &c](int box) {
            const contBeamLoads& l = *beam->load(0);
            if (c.type == LOAD_CONC) return l.GetConc();
            if (c.type == LOAD_UNIF) return l.GetUnif();
            return box == D::IDC_AT_START ? l.GetLinrBeg() : l.GetLinrEnd();
        };
        const double before = value(c.asked);
        beam->changeCount = 0;
        auto d = open();
        // The dialog opens on slot 1, the one after the held load, so slot 0 must be selected to
        // bring that load into the form.
        d->UserSelects(D::IDC_SLOTS, 0);
        for (int box : c.emptied) d->UserTypes(box, "");
        boxes.clear();
        d->UserClicks(D::IDC_DONE);
        EXPECT_FALSE(d->IsEnded());
        EXPECT_EQ(boxes.shown().empty() ? "" : boxes.lastText(), c.message);
        // A refused Done must leave no trace: the value is as it was before the dialog opened, and
        // the change counter has not moved.
        EXPECT_DOUBLE_EQ(value(c.asked), before);
        EXPECT_EQ(beam->changeCount, 0);
        // Recorded as a failure followed by continue, where an ASSERT would end the whole test and
        // leave the remaining cases untried. Typing on would be pointless once the dialog has
        // ended or the caret is elsewhere.
        if (d->IsEnded() || d->GetFocusItem() != c.asked) {
            ADD_FAILURE() << "the caret is not in the box asked for";
            continue;
        }
        // Each emptied box is filled, not just the one asked for; with both linear values gone,
        // the end would be asked for next.
        for (int box : c.emptied) d->UserTypes(box, "7.5");
        boxes.clear();
        d->UserClicks(D::IDC_DONE);
        ASSERT_TRUE(d->IsEnded()) << boxes.lastText();
        for (int box : c.emptied) EXPECT_DOUBLE_EQ(value(box), 7.5);
    }
}

TEST_F(BeamLoadsDialog, SaveStoresTheWholeListAndMovesOn) {
    auto d = open();
    typeUniform(*d);
    d->UserClicks(D::IDC_SAVE);
    // A reference into the dialog's copies, so it is valid no longer than the dialog. Slot 0 is
    // where the load went, since the beam was empty on opening.
    const contBeamLoads& saved = d->copy(0);
    EXPECT_EQ(saved.GetType(), LOAD_UNIF);
    EXPECT_EQ(std::string(saved.GetLoadCaseName()), "Floor Live");
    EXPECT_EQ(saved.startText(), "2,4,6");
    EXPECT_DOUBLE_EQ(saved.GetUnif(), 0.5);
    // The line gives the slot counted from 1, the description, then in brackets the case letter,
    // type, starts, length, value and offset.
    EXPECT_EQ(d->GetLBText(D::IDC_SLOTS, 0), "#1 Floor [L UNIF 2,4,6 12 0.5 0]");
    EXPECT_EQ(d->currentSlot(), 1);
    EXPECT_EQ(beam->load(0)->GetUnif(), 0.0) << "the beam is untouched until Done";
}

TEST_F(BeamLoadsDialog, TheListShowsEachLoadTypeWithItsOffset) {
    contBeamLoads& point = userLoad(0, CASE_D, LOAD_CONC, "24", 500.0);
    point.setDescr("Post");
    point.setOffset("3");
    contBeamLoads& ramp = userLoad(1, CASE_L, LOAD_LINR, "6", 0.0, "120");
    ramp.setDescr("Drift");
    ramp.setLinrBeg(10.0);
    ramp.setLinrEnd(25.5);
    auto d = open();
    // A concentrated load's line has no length: start 24, value 500, offset 3. The linear one
    // below has its length 120 and both values, 10 and 25.5, before the offset, which is 0 as none
    // was set.
    EXPECT_EQ(d->GetLBText(D::IDC_SLOTS, 0), "#1 Post [D CONC 24 500 3]");
    EXPECT_EQ(d->GetLBText(D::IDC_SLOTS, 1), "#2 Drift [L LINR 6 120 10 25.5 0]");
    EXPECT_TRUE(d->GetLBText(D::IDC_SLOTS, 2).empty());
}

TEST_F(BeamLoadsDialog, DeleteClearsASlotToADeadLoad) {
    // Neither the case nor the type is the one a cleared slot has, so the checks on the copy show
    // that Delete reset both.
    userLoad(0, CASE_L, LOAD_UNIF, "0", 10.0, "24");
    auto d = open();
    d->UserSelects(D::IDC_SLOTS, 0);
    d->UserClicks(D::IDC_DELETE);
    EXPECT_EQ(d->copy(0).GetLoadCase(), CASE_D);
    EXPECT_EQ(d->copy(0).GetType(), LOAD_CONC);
    EXPECT_TRUE(d->GetLBText(D::IDC_SLOTS, 0).empty());
    // The cleared slot is shown with a case the list offers.
    d->UserSelects(D::IDC_SLOTS, 0);
    EXPECT_EQ(d->GetDlgItemText(D::IDC_CASE), "Dead (90%)");
}

TEST_F(BeamLoadsDialog, ChoosingLinearResetsTheFormAndKeepsTheDescription) {
    auto d = open();
    d->UserTypes(D::IDC_DESCRIPTION, "Ramp");
    d->UserTypes(D::IDC_START, "12");
    d->UserTypes(D::IDC_AT_START, "5");
    chooseType(*d, "Linear");
    EXPECT_EQ(d->GetDlgItemText(D::IDC_DESCRIPTION), "Ramp");
    EXPECT_EQ(d->GetDlgItemText(D::IDC_START), "");
    EXPECT_EQ(d->GetDlgItemText(D::IDC_AT_START), "0");
    EXPECT_TRUE(d->IsItemEnabled(D::IDC_AT_END));
    EXPECT_TRUE(d->IsItemEnabled(D::IDC_LENGTH));
    // The unit follows the type: a linear load is a force per length, where the concentrated load
    // the form opened with was in lb.
    EXPECT_EQ(d->GetDlgItemText(D::IDC_AT_START_UNIT), "pli");
    d->UserClicks(D::IDC_CANCEL);
    EXPECT_EQ(d->GetResult(), platform::IDCANCEL);
    // The type chosen in the form stays in the dialog: after Cancel the beam's slot is still the
    // concentrated load it was.
    EXPECT_EQ(beam->load(0)->GetType(), LOAD_CONC);
    EXPECT_EQ(g_structureReady, 1);
}

TEST_F(BeamLoadsDialog, DoneChecksAFormThatHoldsALoadAsSaveDoes) {
    struct Case {
        const char* what;
        std::function<void(D&)> edit;
        bool ends;
        int focus;
        const char* message;
    };
    // The valid load has to remain the last case, since the checks after the loop read what it
    // left in the beam and in the change counter.
    const Case cases[] = {
        {"untouched free slot", [](D&) {}, true, 0, ""},
        {"new load, no description", [](D& d) {
             // The value of 100 makes the form hold a load, so the missing description is now
             // asked for; the untouched form before it has none and may end.
             d.UserTypes(D::IDC_START, "12");
             d.UserTypes(D::IDC_AT_START, "100");
         }, false, D::IDC_DESCRIPTION, "Please Enter The Description Of The Load"},
        {"new load beyond the bound", [](D& d) {
             d.UserTypes(D::IDC_DESCRIPTION, "Big");
             d.UserTypes(D::IDC_AT_START, "100000000");
         }, false, D::IDC_AT_START, "Value beyond the limit of -99999999.9999 to 99999999.9999"},
        {"new load, valid", [](D& d) {
             d.UserTypes(D::IDC_DESCRIPTION, "Post");
             d.UserTypes(D::IDC_START, "12");
             d.UserTypes(D::IDC_AT_START, "100");
         }, true, 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        beam->load(0)->setConc(0.0);
        beam->changeCount = 0;
        sent.clear();
        // Set to 0 so that the 1 found after a completed Done was put there by the dialog.
        g_structureReady = 0;
        auto d = open();
        c.edit(*d);
        boxes.clear();
        d->UserClicks(D::IDC_DONE);
        EXPECT_EQ(d->IsEnded(), c.ends);
        if (!c.ends) {
            EXPECT_EQ(d->GetFocusItem(), c.focus);
            if (*c.message) {
                EXPECT_EQ(boxes.lastText(), c.message);
            }
            EXPECT_EQ(beam->changeCount, 0);
            continue;
        }
        EXPECT_EQ(d->GetResult(), platform::IDOK);
        EXPECT_EQ(g_structureReady, 1);
        // Exactly one refresh message, and no other, goes to the main window, also when the slot
        // was left untouched.
        EXPECT_EQ(sent, std::vector<unsigned>{platform::WM_REFRESH_PLOT_COMBO});
    }
    // The valid new load reached the beam, counted.
    EXPECT_DOUBLE_EQ(beam->load(0)->GetConc(), 100.0);
    EXPECT_EQ(std::string(beam->load(0)->GetDescr()), "Post");
    EXPECT_GT(beam->changeCount, 0);
}

// A value that does not start with a digit is no zero: typed over a load it
// is refused with the field named, the load stays, and nothing unreadable
// (nan) reaches the beam.
TEST_F(BeamLoadsDialog, DoneRefusesAValueThatIsNoNumberAndKeepsTheLoad) {
    struct Case {
        const char* typed;
        const char* message;
    };
    // The first character that cannot belong to a number is named, so "O500" reports O. A
    // character of several bytes is reported whole, not by its first byte. "-" and "5-3" consist
    // of permitted characters but form no number, so they get the other message, with the entire
    // text quoted.
    for (const Case& c : {Case{"O500", "Load at Start: Invalid input-> O"},
                          Case{"$500", "Load at Start: Invalid input-> $"},
                          Case{"0,5", "Load at Start: Invalid input-> ,"},
                          Case{"\xEF\xBC\x95\xEF\xBC\x90\xEF\xBC\x90", "Load at Start: Invalid input-> \xEF\xBC\x95"},
                          Case{"nan", "Load at Start: Invalid input-> n"},
                          Case{"-", "Load at Start: \"-\" is not a number"},
                          Case{"5-3", "Load at Start: \"5-3\" is not a number"}}) {
        SCOPED_TRACE(c.typed);
        // Stored anew for each case, because the previous one ended with 600 in the beam.
        userLoad(0, CASE_D, LOAD_CONC, "12", 500.0).setDescr("Post");
        beam->changeCount = 0;
        auto d = open();
        d->UserSelects(D::IDC_SLOTS, 0);
        d->UserTypes(D::IDC_AT_START, c.typed);
        boxes.clear();
        d->UserClicks(D::IDC_DONE);
        EXPECT_FALSE(d->IsEnded());
        EXPECT_EQ(boxes.lastText(), c.message);
        EXPECT_EQ(d->GetFocusItem(), D::IDC_AT_START);
        EXPECT_DOUBLE_EQ(beam->load(0)->GetConc(), 500.0);
        EXPECT_EQ(beam->changeCount, 0);
        // Save refuses it the same way, and the copy keeps the load.
        boxes.clear();
        // The refused Done left the dialog open with the same text in the box, so Save can be
        // tried on it without typing again.
        d->UserClicks(D::IDC_SAVE);
        EXPECT_EQ(boxes.lastText(), c.message);
        EXPECT_DOUBLE_EQ(d->copy(0).GetConc(), 500.0);
        // Corrected, Done takes it.
        d->UserTypes(D::IDC_AT_START, "600");
        d->UserClicks(D::IDC_DONE);
        EXPECT_TRUE(d->IsEnded());
        EXPECT_DOUBLE_EQ(beam->load(0)->GetConc(), 600.0);
    }
}

// In metres the form shows a load's distances to the millimetre. Looking at
// a load and pressing Done stored those texts: 10.3 in (0.262 m) came back
// as 10.315 in, a 47.7 in length (1.212 m) as 47.717 in, a 2.2 in offset
// (0.056 m) as 2.205 in. A distance typed anew is taken as typed.
TEST_F(BeamLoadsDialog, DoneOnALoadLookedAtInMetresKeepsItsDistances) {
    contBeamLoads& storage = userLoad(0, CASE_L, LOAD_UNIF, "10.3, 130", 40.0, "47.7");
    storage.setDescr("Storage");
    storage.setOffset("2.2");
    // Switched after the load is stored, so its distances went in as inches and just the dialog
    // works in metres.
    Units::system = SI;
    auto d = open();
    d->UserSelects(D::IDC_SLOTS, 0);
    // 10.3 in is 0.26162 m, shown as 0.262; 130 in is 3.302 m to the last digit. The first start
    // is the one that would change if the shown text were stored.
    EXPECT_EQ(d->GetDlgItemText(D::IDC_START), "0.262,3.302");
    d->UserClicks(D::IDC_DONE);
    ASSERT_TRUE(d->IsEnded()) << boxes.lastText();
    EXPECT_EQ(beam->load(0)->startText(), "10.3,130");
    EXPECT_NEAR(beam->load(0)->lengthValue(), 47.7, 1e-9);
    EXPECT_NEAR(beam->load(0)->offsetValue(), 2.2, 1e-9);

    auto retyped = open();
    retyped->UserSelects(D::IDC_SLOTS, 0);
    // The start list alone is retyped. 0.25 m is 9.84252 in and 3.302 m is 130 in, while the
    // length, left as shown, must keep its 47.7 in: distances are kept or replaced box by box.
    retyped->UserTypes(D::IDC_START, "0.25,3.302");
    retyped->UserClicks(D::IDC_DONE);
    ASSERT_TRUE(retyped->IsEnded());
    Units::system = US;
    EXPECT_EQ(beam->load(0)->startText(), "9.84252,130");
    EXPECT_NEAR(beam->load(0)->lengthValue(), 47.7, 1e-9);
}

TEST_F(BeamLoadsDialog, AZeroOrEmptyValueStillClearsTheFormWithoutAWord) {
    for (const char* typed : {"0", "0.0000", "", "  "}) {
        SCOPED_TRACE(typed);
        // Slot 0 must hold no load here. The same empty text over a load the beam holds makes Done
        // ask for the value, whereas on a free slot the form simply holds no load and Done ends.
        beam->load(0)->setConc(0.0);
        auto d = open();
        d->UserTypes(D::IDC_AT_START, typed);
        boxes.clear();
        d->UserClicks(D::IDC_DONE);
        EXPECT_TRUE(d->IsEnded());
        EXPECT_TRUE(boxes.shown().empty());
        EXPECT_EQ(beam->load(0)->GetConc(), 0.0);
    }
}

TEST_F(BeamLoadsDialog, DoneWithoutEditsCountsNoChange) {
    userLoad(0, CASE_D, LOAD_CONC, "12", 100.0).setDescr("Post");
    // The value has more decimals than a form is likely to show; if Done stored a shortened text
    // for it, the load would differ and the counter would move.
    userLoad(1, CASE_L, LOAD_UNIF, "0,24", 3.3333333, "24").setDescr("Floor");
    beam->changeCount = 0;
    auto d = open();
    // Selecting the slot brings the uniform load into the form, so Done has a filled form to
    // compare and not just an empty slot.
    d->UserSelects(D::IDC_SLOTS, 1);
    d->UserClicks(D::IDC_DONE);
    EXPECT_EQ(d->GetResult(), platform::IDOK);
    EXPECT_EQ(beam->changeCount, 0);
}

TEST_F(BeamLoadsDialog, CancelLeavesTheBeamAsItWas) {
    auto d = open();
    typeUniform(*d);
    d->UserClicks(D::IDC_SAVE);
    // Save has put the load into the dialog's copy by now, so Cancel has something to discard; the
    // beam's slot and counter must show nothing of it.
    d->UserClicks(D::IDC_CANCEL);
    EXPECT_EQ(d->GetResult(), platform::IDCANCEL);
    EXPECT_EQ(beam->load(0)->GetUnif(), 0.0);
    EXPECT_EQ(beam->changeCount, 0);
}

} // namespace
} // namespace beam_test
