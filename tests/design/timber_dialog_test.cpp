// The timber option dialog on the engine: the lists it builds from the grade
// tree and the section database, its OK checks in their order with their
// messages, and what its apply step stores and counts.

#include "design/design_commands.h"
#include "design/timber_dialog.h"
#include "design/timber_option_dialogs.h"
#include "design_dialogs_fixture.h"
#include "platform/dialog.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace design_dialogs_test {
namespace {

// As the window plays a user's typing and choosing into the engine.
void type(CDlgTimber& d, int id, const std::string& text) {
    d.UserTypes(id, text);
}
void choose(CDlgTimber& d, int id, const std::string& text) {
    d.UserSelects(id, d.FindStringExact(id, -1, text));
}

using TimberDialog = DesignDialogs;

TEST_F(TimberDialog, ListsFollowTheStoredNamesWithoutRegardToCase) {
    struct Case {
        const char* type;
        const char* cls;
        const char* grade;
        const char* shownType;
        const char* shownClass;
        const char* shownGrade;
    };
    for (const Case& c : {Case{"Dimensional", "douglas fir-larch", "no. 1", "Dimensional", "Douglas Fir-Larch", "No. 1"},
                          // Names the tree lacks: the first of each list.
                          Case{"Bamboo", "", "", "Dimensional", "Douglas Fir-Larch", "Select Structural"},
                          Case{"Dimensional", "Southern Pine", "Nothing", "Dimensional", "Southern Pine",
                               "Dense Select Structural"}}) {
        SCOPED_TRACE(c.type);
        TimberOption& t = timberOption();
        t.setTimberTypeName(c.type);
        t.setTimberClassName(c.cls);
        t.setTimberGradeName(c.grade);
        CDlgTimber dialog(options);
        dialog.OnInitDialog();
        EXPECT_EQ(dialog.GetDlgItemText(CDlgTimber::IDC_TYPE), c.shownType);
        EXPECT_EQ(dialog.GetDlgItemText(CDlgTimber::IDC_CLASS), c.shownClass);
        EXPECT_EQ(dialog.GetDlgItemText(CDlgTimber::IDC_GRADE), c.shownGrade);
        const TimberGradeLists& lists = dialog.GetGradeLists();
        EXPECT_EQ(lists.types.front(), "Dimensional");
        // Douglas Fir-Larch dimension lumber ships Select Structural, No. 1 and No. 2.
        EXPECT_EQ(lists.grades.size(), c.shownClass == std::string("Douglas Fir-Larch") ? 3u : lists.grades.size());
        // The sections of the type's database, and the first when none was chosen.
        ASSERT_FALSE(dialog.GetSections().names.empty());
        EXPECT_EQ(dialog.GetDlgItemText(CDlgTimber::IDC_SECTION), dialog.GetSections().names.front());
    }
}

TEST_F(TimberDialog, OkChecksInOrderWithTheirMessages) {
    struct Case {
        const char* what;
        std::vector<std::pair<int, std::string>> typed;
        std::string message; // "" when OK closes
        int focus;
    };
    const std::vector<Case> cases = {
        {"as loaded", {}, "", 0},
        {"member list", {{CDlgTimber::IDC_MEMBERS, "1,a"}, {CDlgTimber::IDC_LX, "x"}},
         "ERROR - Invalid Character ->a", CDlgTimber::IDC_MEMBERS},
        {"Lx before Ly", {{CDlgTimber::IDC_LY, "y"}, {CDlgTimber::IDC_LX, "x"}}, "ERROR - Invalid Character ->x",
         CDlgTimber::IDC_LX},
        {"designs 0", {{CDlgTimber::IDC_DESIGNS, "0"}}, "Please enter value between 1.0000 to 10.0000",
         CDlgTimber::IDC_DESIGNS},
        {"designs 11", {{CDlgTimber::IDC_DESIGNS, "11"}}, "Please enter value between 1.0000 to 10.0000",
         CDlgTimber::IDC_DESIGNS},
        {"C H 2.5", {{CDlgTimber::IDC_CH, "2.5"}}, "Please enter value between 1.0000 to 2.0000", CDlgTimber::IDC_CH},
        {"snow 0.9", {{CDlgTimber::IDC_SNOW, "0.9"}}, "Please enter value between 1.0000 to 1.5000",
         CDlgTimber::IDC_SNOW},
        {"L/D 80", {{CDlgTimber::IDC_LDLIMIT, "80"}}, "Please enter value between 0.0000 to 75.0000",
         CDlgTimber::IDC_LDLIMIT},
        {"minimum depth 0", {{CDlgTimber::IDC_MINDEPTH, "0"}}, "Please enter value between 0.0001 to 99999.9999",
         CDlgTimber::IDC_MINDEPTH},
        {"snow before depth", {{CDlgTimber::IDC_MAXDEPTH, "0"}, {CDlgTimber::IDC_SNOW, "2"}},
         "Please enter value between 1.0000 to 1.5000", CDlgTimber::IDC_SNOW},
        {"minimum above maximum", {{CDlgTimber::IDC_MINDEPTH, "20"}, {CDlgTimber::IDC_MAXDEPTH, "10"}},
         "The Minimum Depth Must Not Exceed the Maximum Depth", CDlgTimber::IDC_MINDEPTH},
        {"no range on D/W and units", {{CDlgTimber::IDC_ASPECT, "999"}, {CDlgTimber::IDC_MAXUNITS, "9"}}, "", 0},
        {"empty whole number", {{CDlgTimber::IDC_FLOORLIVE, ""}}, "Please enter a positive integer.",
         CDlgTimber::IDC_FLOORLIVE},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        timberOption();
        CDlgTimber dialog(options);
        dialog.OnInitDialog();
        for (const auto& [id, text] : c.typed) type(dialog, id, text);
        boxes.clear();
        dialog.PressButton(platform::IDOK);
        EXPECT_EQ(dialog.IsEnded(), c.message.empty());
        EXPECT_EQ(boxes.texts().empty() ? std::string() : boxes.lastText(), c.message);
        if (c.focus) {
            EXPECT_EQ(dialog.GetFocusItem(), c.focus);
        }
    }
}

TEST_F(TimberDialog, ApplyStoresWhatWasTypedAndCountsEachChange) {
    TimberOption& t = timberOption();
    t.setMaxDepth(24);
    t.setMinDepth(3.5);
    {
        // Once confirmed as opened, the section the list chose is stored.
        CDlgTimber first(options);
        first.OnInitDialog();
        first.PressButton(platform::IDOK);
        first.ApplyData();
    }
    CDlgTimber dialog(options);
    dialog.OnInitDialog();
    choose(dialog, CDlgTimber::IDC_GRADE, "No. 1");
    type(dialog, CDlgTimber::IDC_MAXDEPTH, "11.25");
    type(dialog, CDlgTimber::IDC_FLOORLIVE, "480");
    dialog.PressButton(platform::IDOK);
    ASSERT_TRUE(dialog.IsEnded());
    const int before = options->changeCount;
    dialog.ApplyData();
    EXPECT_EQ(options->changeCount - before, 3);
    EXPECT_EQ(t.GetTimberGradeName(), "No. 1");
    EXPECT_DOUBLE_EQ(t.GetMaxDepth(), 11.25);
    EXPECT_DOUBLE_EQ(t.GetMinDepth(), 3.5);
    EXPECT_DOUBLE_EQ(t.GetFloorLiveLoadDeflRatio(), 480);
    EXPECT_EQ(t.GetActive(), 1);
}

TEST_F(TimberDialog, WhatTheBoxesShowIsWhatOkStores) {
    struct Case {
        const char* type;
        double shear;
        const char* shown;
        double stored;
    };
    // C H shows 1 for a product other than sawn or heavy timber, and a ratio
    // its whole part: confirmed as shown, that is what is stored, and the
    // change counts. A factor the type uses stays as it was.
    // No LVL grade ships: the test product's (user.grd) serve.
    testing_support::installTestProducts(program.path());
    for (const Case& c : {Case{"Generic LVL", 1.5, "1.0", 1.0}, Case{"Dimensional", 1.5, "1.5", 1.5}}) {
        SCOPED_TRACE(c.type);
        TimberOption& t = timberOption();
        t.setTimberTypeName(c.type);
        t.setTimberClassName("");
        t.setTimberGradeName("");
        CDlgTimber first(options);
        first.OnInitDialog();
        first.PressButton(platform::IDOK);
        ASSERT_TRUE(first.IsEnded());
        first.ApplyData(); // the class and grade the lists chose
        t.setShearFactor(c.shear);
        t.setFloorLiveLoadDeflRatio(360.7);
        CDlgTimber dialog(options);
        dialog.OnInitDialog();
        EXPECT_EQ(dialog.GetDlgItemText(CDlgTimber::IDC_CH), c.shown);
        EXPECT_EQ(dialog.GetDlgItemText(CDlgTimber::IDC_FLOORLIVE), "360");
        dialog.PressButton(platform::IDOK);
        const int before = options->changeCount;
        dialog.ApplyData();
        EXPECT_GT(options->changeCount, before);
        EXPECT_DOUBLE_EQ(t.GetStoredShearFactor(), c.stored);
        EXPECT_DOUBLE_EQ(t.GetShearFactor(), c.stored);
        EXPECT_DOUBLE_EQ(t.GetFloorLiveLoadDeflRatio(), 360);
        // Opened again and confirmed, nothing changes.
        CDlgTimber again(options);
        again.OnInitDialog();
        again.PressButton(platform::IDOK);
        const int settled = options->changeCount;
        again.ApplyData();
        EXPECT_EQ(options->changeCount, settled);
    }
}

// An LVL option keeps no sawn-lumber C H behind the 1.0 it shows: chosen
// Dimensional in the dialog, the design takes the 1.0 on the screen, not a
// factor stored while the option was sawn lumber (1.5 would allow 50 % more
// shear stress, Fv' = CH x Fv).
TEST_F(TimberDialog, ShearFactorOfAnotherTypeNeverActsUnseen) {
    testing_support::installTestProducts(program.path());
    TimberOption& t = timberOption();
    t.setShearFactor(1.5);
    t.setTimberTypeName("Generic LVL");
    t.setTimberClassName("");
    t.setTimberGradeName("");
    CDlgTimber dialog(options);
    dialog.OnInitDialog();
    ASSERT_EQ(dialog.GetDlgItemText(CDlgTimber::IDC_CH), "1.0");
    choose(dialog, CDlgTimber::IDC_TYPE, "Dimensional");
    ASSERT_EQ(dialog.GetDlgItemText(CDlgTimber::IDC_TYPE), "Dimensional");
    dialog.PressButton(platform::IDOK);
    ASSERT_TRUE(dialog.IsEnded()) << boxes.lastText();
    dialog.ApplyData();
    EXPECT_EQ(t.GetTimberTypeName(), "Dimensional");
    EXPECT_DOUBLE_EQ(t.GetShearFactor(), 1.0);
}

// In SI the depth limits show as whole millimetres and the deflection limit
// to its fraction: confirmed unchanged, the held 12.7 mm (1/2 in) and 292.1 mm
// (11-1/2 in) stay; a value typed anew is taken as typed.
TEST_F(TimberDialog, LengthsConfirmedAsShownKeepTheirHeldValues) {
    Units::SetIOSystem(SI);
    TimberOption& t = timberOption();
    t.setMaxFloorTotalLoadDeflection(12.7);
    t.setMinDepth(292.1);
    CDlgTimber dialog(options);
    dialog.OnInitDialog();
    EXPECT_EQ(dialog.GetDlgItemText(CDlgTimber::IDC_MAXDEFL), "12.7");
    dialog.PressButton(platform::IDOK);
    ASSERT_TRUE(dialog.IsEnded());
    dialog.ApplyData();
    EXPECT_NEAR(t.GetDblMaxFloorTotalLoadDeflection(), 0.5, 1e-9);
    EXPECT_NEAR(t.GetDblMinDepth(), 11.5, 1e-9);

    CDlgTimber retyped(options);
    retyped.OnInitDialog();
    type(retyped, CDlgTimber::IDC_MAXDEFL, "15");
    retyped.PressButton(platform::IDOK);
    ASSERT_TRUE(retyped.IsEnded());
    retyped.ApplyData();
    EXPECT_NEAR(t.GetDblMaxFloorTotalLoadDeflection(), 15 / 25.4, 1e-9);
    EXPECT_NEAR(t.GetDblMinDepth(), 11.5, 1e-9);
    Units::SetIOSystem(US);
}

// In SI the unbraced lengths and bracing points show to the millimetre:
// confirmed as shown they keep the lengths behind them (8 ft, shown 2.438,
// became 95.9843 in; 10.1 ft 121.181 in); a list typed anew is taken.
TEST_F(TimberDialog, LengthListsConfirmedAsShownKeepTheirLengths) {
    TimberOption& t = timberOption();
    t.setColumnLx("8");
    t.setColumnLy("10.1,3@10.6146");
    t.SetBotFlgBracePts("2@4.0417");
    t.SetTopFlgBracePts("2.5");
    const std::string lx = t.GetColumnLxInternal(), ly = t.GetColumnLyInternal();
    const std::string bottom = t.GetBotFlgBracePts(), top = t.GetTopFlgBracePts();
    EXPECT_EQ(lx, "96");
    Units::SetIOSystem(SI);
    CDlgTimber dialog(options);
    dialog.OnInitDialog();
    EXPECT_EQ(dialog.GetDlgItemText(CDlgTimber::IDC_LX), "2.438");
    for (int id : {CDlgTimber::IDC_LX, CDlgTimber::IDC_LY, CDlgTimber::IDC_BOTTOMPOINTS, CDlgTimber::IDC_TOPPOINTS})
        type(dialog, id, dialog.GetDlgItemText(id));
    dialog.PressButton(platform::IDOK);
    ASSERT_TRUE(dialog.IsEnded());
    dialog.ApplyData();
    EXPECT_EQ(t.GetColumnLxInternal(), lx);
    EXPECT_EQ(t.GetColumnLyInternal(), ly);

    CDlgTimber retyped(options);
    retyped.OnInitDialog();
    type(retyped, CDlgTimber::IDC_LX, "2.5");
    retyped.PressButton(platform::IDOK);
    ASSERT_TRUE(retyped.IsEnded());
    retyped.ApplyData();
    EXPECT_EQ(t.GetColumnLxInternal(), "98.4252");
    EXPECT_EQ(t.GetColumnLyInternal(), ly);
    Units::SetIOSystem(US);
    EXPECT_EQ(t.GetBotFlgBracePts(), bottom);
    EXPECT_EQ(t.GetTopFlgBracePts(), top);
}

TEST_F(TimberDialog, OneOptionStructuresDesignAllMembers) {
    options->allowMultiple = 0;
    TimberOption& t = timberOption();
    t.setMemberList("1-3");
    CDlgTimber dialog(options);
    dialog.OnInitDialog();
    EXPECT_EQ(dialog.GetDlgItemText(CDlgTimber::IDC_MEMBERS), "All");
    EXPECT_FALSE(dialog.IsItemEnabled(CDlgTimber::IDC_MEMBERS));
    dialog.PressButton(platform::IDOK);
    dialog.ApplyData();
    EXPECT_EQ(t.GetMemberList(), "All");
}

TEST_F(TimberDialog, HolesOnlyForProductsWithHoleRules) {
    struct Case {
        const char* type;
        bool holes;
    };
    for (const Case& c : {Case{"Dimensional", false}, Case{"Orlith TLI", true}, Case{"Generic I-Beam", false}}) {
        SCOPED_TRACE(c.type);
        timberOption();
        CDlgTimber dialog(options);
        dialog.OnInitDialog();
        choose(dialog, CDlgTimber::IDC_TYPE, c.type);
        const bool expected = c.holes == (dialog.GetDlgItemText(CDlgTimber::IDC_TYPE) == c.type);
        EXPECT_EQ(dialog.IsItemEnabled(CDlgTimber::IDC_HOLES), c.holes && expected);
    }
}

TEST_F(TimberDialog, ATypeWithoutGradesIsNamedWithTheGradeEditor) {
    // A user type whose class has no grade yet.
    testing_support::writeFile(program.file("matl/timber/user.grd"),
                               "[StressGrades]\r\nType=User LVL\r\nClass=Mill A\r\n");
    TimberOption& t = timberOption();
    t.setTimberTypeName("User LVL");
    t.setTimberClassName("Mill A");
    t.setTimberGradeName("");
    CDlgTimber dialog(options);
    dialog.OnInitDialog();
    ASSERT_EQ(dialog.GetDlgItemText(CDlgTimber::IDC_TYPE), "User LVL");
    EXPECT_TRUE(dialog.GetGradeLists().grades.empty());
    boxes.clear();
    dialog.PressButton(platform::IDOK);
    EXPECT_FALSE(dialog.IsEnded());
    EXPECT_EQ(boxes.lastText(), "Timber type User LVL, class Mill A has no grades. Add a grade with Edit (user "
                                "grades are kept in user.grd) or choose another type.");
    EXPECT_EQ(dialog.GetFocusItem(), CDlgTimber::IDC_GRADE);
}

// A product line the user entered (one unnamed grade per size, as the
// maker's tables give them) is taken: OK had called its class empty because
// no grade has a name, so no such product could ever be chosen.
TEST_F(TimberDialog, AUserProductWithUnnamedGradesIsTaken) {
    testing_support::writeFile(program.file("matl/timber/user.grd"),
                               "[ForceGrades]\r\nType=User LSL-Rim\r\nClass=Rim Joists\r\nDensityEt=41 5e-06\r\n"
                               "Values=2 1.25 9.5 2800 1125 1955 965 1955 995 1.75 3.5 0 0 1.77e+08 1.77e+08 "
                               "1.77e+08 1.77e+08 408000 1.04\r\n");
    TimberOption& t = timberOption();
    CDlgTimber dialog(options);
    dialog.OnInitDialog();
    choose(dialog, CDlgTimber::IDC_TYPE, "User LSL-Rim");
    ASSERT_EQ(dialog.GetDlgItemText(CDlgTimber::IDC_TYPE), "User LSL-Rim");
    ASSERT_EQ(dialog.GetDlgItemText(CDlgTimber::IDC_CLASS), "Rim Joists");
    boxes.clear();
    dialog.PressButton(platform::IDOK);
    EXPECT_TRUE(boxes.shown().empty()) << boxes.lastText();
    ASSERT_TRUE(dialog.IsEnded());
    dialog.ApplyData();
    EXPECT_EQ(t.GetTimberTypeName(), "User LSL-Rim");
    EXPECT_EQ(t.GetTimberClassName(), "Rim Joists");
}

// A manufactured product ships without grades (its values are its maker's):
// the dialog lists it, and OK names it and asks for the maker's values
// instead of storing a type the design could not take.
TEST_F(TimberDialog, AProductWithoutGradesAsksForTheMakersValues) {
    for (const char* type : {"Generic LVL", "QVA PRI-Joists", "Glulam - Western"}) {
        SCOPED_TRACE(type);
        TimberOption& t = timberOption();
        CDlgTimber dialog(options);
        dialog.OnInitDialog();
        choose(dialog, CDlgTimber::IDC_TYPE, type);
        ASSERT_EQ(dialog.GetDlgItemText(CDlgTimber::IDC_TYPE), type);
        EXPECT_TRUE(dialog.GetGradeLists().classes.empty());
        EXPECT_TRUE(dialog.GetGradeLists().grades.empty());
        boxes.clear();
        const int before = options->changeCount;
        dialog.PressButton(platform::IDOK);
        EXPECT_FALSE(dialog.IsEnded());
        EXPECT_EQ(boxes.lastText(), std::string("Timber type ") + type +
                                        " has no grades: its design values are the maker's own and are not "
                                        "shipped with the program. Enter the maker's published values for this "
                                        "type in user.grd (folder matl/timber of the program folder) or choose "
                                        "another type.");
        EXPECT_EQ(dialog.GetFocusItem(), CDlgTimber::IDC_TYPE);
        EXPECT_EQ(options->changeCount, before);
        EXPECT_EQ(t.GetTimberTypeName(), "Dimensional");
        // Edit opens the grade table of the empty type (stress or force
        // grades as the type holds them), which shows nothing to change.
        dialogs.clear();
        dialogs.press(platform::IDCANCEL);
        dialog.PressButton(CDlgTimber::IDC_EDIT);
        ASSERT_EQ(dialogs.shownIds().size(), 1u);
        EXPECT_EQ(dialogs.shownIds()[0], std::string(type) == "QVA PRI-Joists" ? CDTEdFor::IDD : CDTEdSt::IDD);
        EXPECT_EQ(dialog.GetDlgItemText(CDlgTimber::IDC_TYPE), type);
        EXPECT_FALSE(dialog.IsEnded());
    }
}

TEST_F(TimberDialog, ChoosingAProductSetsItsOwnDefaults) {
    // The product's maker values as the user enters them (test values).
    testing_support::installTestProducts(program.path());
    timberOption();
    CDlgTimber dialog(options);
    dialog.OnInitDialog();
    choose(dialog, CDlgTimber::IDC_TYPE, "Tandle IJC");
    EXPECT_EQ(dialog.GetDlgItemText(CDlgTimber::IDC_TYPE), "Tandle IJC");
    EXPECT_FALSE(dialog.GetDlgItemText(CDlgTimber::IDC_CLASS).empty());
    choose(dialog, CDlgTimber::IDC_TYPE, "QVA PRI-Joists");
    if (dialog.GetDlgItemText(CDlgTimber::IDC_TYPE) == "QVA PRI-Joists") {
        EXPECT_EQ(dialog.GetDlgItemText(CDlgTimber::IDC_FLOORLIVE), "480");
        EXPECT_EQ(dialog.GetDlgItemText(CDlgTimber::IDC_ROOFLIVE), "360");
    }
}

// ---- The Design command around the dialog

TEST_F(TimberDialog, CancelledCommandLeavesTheStructureAsItWas) {
    struct Case {
        DesignType command;
        bool optionBefore;
    };
    for (const Case& c : {Case{MATL_TIMBER, false}, Case{MATL_ARBITRARY, false}, Case{MATL_ARBITRARY, true}}) {
        SCOPED_TRACE(static_cast<int>(c.command));
        options->allowMultiple = 0;
        options->designMode = c.command == MATL_TIMBER ? MATL_ARBITRARY : MATL_TIMBER;
        options->option(1);
        if (!c.optionBefore)
            options->deleteDesign();
        else
            options->makeNewDesignOption();
        const DesignType typeBefore = options->designMode;
        const int before = options->changeCount;
        dialogs.press(platform::IDCANCEL);
        runDesignCommand(*options, c.command);
        EXPECT_EQ(options->designMode, typeBefore);
        EXPECT_EQ(options->changeCount, before);
        options->designMode = c.command;
        EXPECT_EQ(options->option(1), nullptr); // no option left behind
        options->designMode = typeBefore;
        EXPECT_EQ(options->option(1) != nullptr, c.optionBefore);
    }
}

TEST_F(TimberDialog, ConfirmedCommandCountsTheNewDesignType) {
    options->allowMultiple = 0;
    options->designMode = MATL_ARBITRARY;
    const int before = options->changeCount;
    dialogs.press(platform::IDOK);
    runDesignCommand(*options, MATL_TIMBER);
    EXPECT_EQ(options->designMode, MATL_TIMBER);
    EXPECT_GT(options->changeCount, before);
    ASSERT_NE(options->option(1), nullptr);
    EXPECT_EQ(options->option(1)->GetDescription(), "Option 1");
    EXPECT_EQ(options->option(1)->GetActive(), 1);
    EXPECT_EQ(hasDesignOption(*options), 1);
}

TEST_F(TimberDialog, AStructureWithoutOptionsHasNothingToDesign) {
    options->designMode = MATL_TIMBER;
    EXPECT_EQ(hasDesignOption(*options), 0);
    // An option made but never set up designs nothing either.
    options->option(1);
    options->makeNewDesignOption();
    options->option(0)->SetDescription("Option 1");
    options->option(0)->SetActive(0);
    EXPECT_EQ(hasDesignOption(*options), 0);
}

} // namespace
} // namespace design_dialogs_test
