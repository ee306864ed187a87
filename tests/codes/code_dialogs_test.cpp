// The building-code dialogs run headless as a user drives them: the code and
// area loads dialog with its nested parameter, postal and combination
// dialogs, their OK checks in order with their messages, and what each
// apply step hands to the structure's codes.

#include "codes/code_area_dialog.h"
#include "codes/code_parameter_dialogs.h"
#include "codes/codes.h"
#include "codes/load_comb_dialog.h"
#include "codes/postal_values_dialog.h"
#include "core/units.h"
#include "model/model_only.h"
#include "platform/main_dialogs.h"
#include "platform/os.h"
#include "project/file_system.h"
#include "project/project.h"
#include "support/analysis_fixture.h"
#include "support/temp_folder.h"
#include "support/dialog_typing.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <type_traits>

namespace {

using testing_support::typeKeys;

// A structure that takes code input and area loads (as a roof or floor beam).
class CodeStructure : public ModelOnly {
public:
    using ModelOnly::ModelOnly;
    int AllowCodeInput() override { return codeInput; }
    int AllowAreaLoads() override { return areaLoads; }
    // Both answers are read at each call, so a test sets them to 0 before it opens a dialog to get
    // a structure that refuses code input or area loads.
    int codeInput = 1;
    int areaLoads = 1;
};

// Dialogs are built on *s and read the codes and the current units as they open, so a test sets
// both up before calling open(). Dialogs are locals of the test body and are gone before TearDown
// releases the structure they were given.
class CodeDialogs : public testing_support::AnalysisFixture {
protected:
    // The project has to be started first, because the structure is constructed on project.get().
    void SetUp() override {
        startProject("codes");
        s = std::make_unique<CodeStructure>(project.get());
        // The replaced receiver is kept for TearDown to put back. The lambda records the message
        // numbers in sent and holds this, so it must not stay installed after the fixture object
        // is gone.
        previousReceiver = platform::setMainWindowReceiver([this](unsigned m) {
            sent.push_back(m);
            return 1;
        });
    }
    // Undoes SetUp in reverse: the receiver that points into this fixture goes first, then the
    // structure, while the project it was built on is still there, and the base class comes last.
    void TearDown() override {
        platform::setMainWindowReceiver(previousReceiver);
        s.reset();
        // The unit system is static state shared by the whole process. A test that ends in SI
        // would otherwise change the texts and values the next test sees.
        Units reset(US);
        AnalysisFixture::TearDown();
    }
    Codes& codes() { return *s->PCode(); }
    // A solution file, so that its deletion shows.
    std::string solution() {
        const std::string path = project->PFileSystem()->GetFname() + "struct.out";
        // The unnamed stream is closed at the end of this statement, so the file is complete on
        // disk and not held open when a dialog comes to delete it.
        std::ofstream(path) << "solved\n";
        return path;
    }
    static bool exists(const std::string& path) { return std::ifstream(path).good(); }
    // Stands in for showing the dialog: OnInitDialog is called directly and there is no modal
    // loop, so the caller gets a live dialog to type into and press. Values set in the codes after
    // this call are not what the boxes were filled from.
    template <class DialogT> std::unique_ptr<DialogT> open() {
        auto d = std::make_unique<DialogT>(*s);
        d->OnInitDialog();
        return d;
    }

    std::unique_ptr<CodeStructure> s;
    platform::MainWindowReceiver previousReceiver;
    std::vector<unsigned> sent;
};

// ---- Code and area loads ----------------------------------------------------------------------

TEST_F(CodeDialogs, AnUntouchedOkKeepsTheDesignCodeChoicesAndCountsNothing) {
    struct Case {
        int concrete, masonry, building;
    };
    // The three sets differ in each of the choices, and the set of zeros shows that 0 is kept as a
    // real choice and not taken as unset.
    for (const Case& c : {Case{1, 1, 3}, Case{0, 0, 0}, Case{2, 1, 1}}) {
        SCOPED_TRACE(testing::Message() << c.concrete << c.masonry << c.building);
        codes().setConcreteCode(c.concrete);
        codes().setMasonryCode(c.masonry);
        codes().SetBldgCode(c.building);
        codes().setFloor(40.0);
        codes().setRoof(20.0);
        // Zeroed after the setters above, so that the count covers what the dialog does and not
        // the preparation. The message list is emptied for the same reason, as it is compared
        // whole below.
        s->changeCount = 0;
        sent.clear();
        auto d = open<CDlgCodes>();
        EXPECT_EQ(d->GetDlgItemText(CDlgCodes::IDC_FLOOR_LIVE), "40.0");
        EXPECT_EQ(d->GetDlgItemText(CDlgCodes::IDC_ROOF_LIVE), "20.0");
        d->PressButton(platform::IDOK);
        EXPECT_EQ(d->GetResult(), platform::IDOK);
        EXPECT_EQ(s->changeCount, 0);
        EXPECT_EQ(codes().GetConcreteCode(), c.concrete);
        EXPECT_EQ(codes().GetMasonryCode(), c.masonry);
        EXPECT_EQ(codes().GetBldgCode(), c.building);
        EXPECT_DOUBLE_EQ(codes().GetFloor(), 40.0);
        EXPECT_DOUBLE_EQ(codes().GetRoof(), 20.0);
        // The whole list is compared: OK sends this message exactly once, even though no value
        // changed, and sends nothing else.
        EXPECT_EQ(sent, std::vector<unsigned>{platform::WM_CODES_APPLIED});
    }
}

TEST_F(CodeDialogs, OkStoresEachBoxIntoItsOwnValue) {
    codes().SetBldgCode(3);
    auto d = open<CDlgCodes>();
    typeKeys(*d, CDlgCodes::IDC_FLOOR_LIVE, "50");
    typeKeys(*d, CDlgCodes::IDC_SNOW, "25.5");
    // The click switches the pattern option off, which is why 0 is expected from GetPatternLive
    // below.
    d->UserClicks(CDlgCodes::IDC_PATTERN);
    d->UserTypes(CDlgCodes::IDC_PERCENT, "75");
    // OK on this dialog stores straight into the codes, so counting starts right before it.
    s->changeCount = 0;
    d->PressButton(platform::IDOK);
    EXPECT_DOUBLE_EQ(codes().GetFloor(), 50.0);
    EXPECT_DOUBLE_EQ(codes().GetUserSnow(), 25.5);
    EXPECT_EQ(codes().GetPatternPerCent(), 75u);
    EXPECT_EQ(codes().GetPatternLive(), 0u);
    // One count for each value that really changed: floor load, snow load, pattern percentage and
    // the pattern option. Boxes left alone add nothing.
    EXPECT_EQ(s->changeCount, 4);
}

// Each of the three code windows shows the values of its own code, however
// the other two are set.
TEST_F(CodeDialogs, EachCodeWindowShowsItsOwnCodesValues) {
    // The exposure category is numbered differently from code to code: 2 is the D button for UBC,
    // while SBCCI has 3 for D and BOCA has 1 for B. The values differ between the three codes so
    // that a window reading another code's data fails.
    codes().setUBCData(2, 1.15, 80.0, 25.0, 2000.0, 1, 0, 0);
    // The argument order is not the same as for UBC. Here the three snow factors follow the snow
    // load, and the garage flag stands before the concentrated load, not after it: garage 0, load
    // 3000, wind open 1.
    codes().setBOCAData(1, 0.87, 90.0, 30.0, 0.9, 1.1, 1.05, 0, 3000.0, 1, 0);
    codes().setSBCCIData(3, 1.07, 100.0, 35.0, 1.2, 0.9, 0.95, 1, 4000.0, 1, 0);
    // Comparing numbers and not texts leaves the number of decimals out of this test. An empty box
    // makes std::stod throw, which also fails the test.
    const auto number = [](const platform::Dialog& d, int id) { return std::stod(d.GetDlgItemText(id)); };
    struct Shown {
        double windI, speed, snow, conc;
        int exposureButton, garage, windOpen;
    };
    // Generic because the control numbers belong to the window's class: wind speed is 1073 in the
    // UBC window and 1084 in the BOCA one. D is the dialog type behind the unique_ptr, so the same
    // names pick the right numbers for each window.
    const auto check = [&](const auto& d, const Shown& want) {
        using D = std::decay_t<decltype(*d)>;
        EXPECT_DOUBLE_EQ(number(*d, D::IDC_WIND_IMPORTANCE), want.windI);
        EXPECT_DOUBLE_EQ(number(*d, D::IDC_WIND_SPEED), want.speed);
        EXPECT_DOUBLE_EQ(number(*d, D::IDC_SNOW), want.snow);
        EXPECT_DOUBLE_EQ(number(*d, D::IDC_CONCENTRATED_LOAD), want.conc);
        EXPECT_EQ(d->IsDlgButtonChecked(want.exposureButton), 1);
        EXPECT_EQ(d->IsDlgButtonChecked(D::IDC_GARAGE), want.garage);
        EXPECT_EQ(d->IsDlgButtonChecked(D::IDC_WIND_OPEN), want.windOpen);
        EXPECT_EQ(d->IsDlgButtonChecked(D::IDC_ALWAYS_USE_POSTAL), 0);
    };
    {
        SCOPED_TRACE("UBC");
        auto d = open<CDUBC>();
        check(d, Shown{1.15, 80.0, 25.0, 2000.0, CDUBC::IDC_EXPOSURE_D, 1, 0});
    }
    {
        SCOPED_TRACE("BOCA");
        auto d = open<CDBOCA>();
        check(d, Shown{0.87, 90.0, 30.0, 3000.0, CDBOCA::IDC_EXPOSURE_B, 0, 1});
        EXPECT_DOUBLE_EQ(number(*d, CDBOCA::IDC_SNOW_EXPOSURE), 0.9);
        EXPECT_DOUBLE_EQ(number(*d, CDBOCA::IDC_SNOW_THERMAL), 1.1);
        EXPECT_DOUBLE_EQ(number(*d, CDBOCA::IDC_SNOW_IMPORTANCE), 1.05);
    }
    {
        SCOPED_TRACE("SBCCI");
        auto d = open<CDSBCCI>();
        check(d, Shown{1.07, 100.0, 35.0, 4000.0, CDSBCCI::IDC_EXPOSURE_D, 1, 1});
        EXPECT_DOUBLE_EQ(number(*d, CDSBCCI::IDC_SNOW_EXPOSURE), 1.2);
        EXPECT_DOUBLE_EQ(number(*d, CDSBCCI::IDC_SNOW_THERMAL), 0.9);
        EXPECT_DOUBLE_EQ(number(*d, CDSBCCI::IDC_SNOW_IMPORTANCE), 0.95);
    }
}

// Retyping the value a box shows passes through its first keystroke's value
// (40 through 4.0): what is stored is what the box shows at OK.
TEST_F(CodeDialogs, RetypingTheShownValueStoresIt) {
    codes().SetBldgCode(3);
    codes().setFloor(40.0);
    codes().setUserSnow(25.0);
    codes().setPostalCode(53223);
    auto d = open<CDlgCodes>();
    typeKeys(*d, CDlgCodes::IDC_FLOOR_LIVE, "40");
    typeKeys(*d, CDlgCodes::IDC_SNOW, "25");
    // The typed "40" is shown again in the box's own format, with one decimal.
    EXPECT_EQ(d->GetDlgItemText(CDlgCodes::IDC_FLOOR_LIVE), "40.0");
    d->PressButton(platform::IDOK);
    ASSERT_TRUE(d->IsEnded());
    EXPECT_DOUBLE_EQ(codes().GetFloor(), 40.0);
    EXPECT_DOUBLE_EQ(codes().GetUserSnow(), 25.0);

    // The postal code box takes input under a building code.
    codes().SetBldgCode(0);
    auto postal = open<CDlgCodes>();
    typeKeys(*postal, CDlgCodes::IDC_POSTAL, "53223");
    postal->PressButton(platform::IDOK);
    ASSERT_TRUE(postal->IsEnded());
    EXPECT_EQ(codes().GetPostalCode(), 53223u);

    codes().setUBCData(1, 1.0, 90.0, 25.0, 2000.0, 0, 0, 0);
    auto ubc = open<CDUBC>();
    // In the UBC window 1073 is the wind speed, 1075 the snow load and 1077 the concentrated load.
    // The same numbers are used in the tests below.
    typeKeys(*ubc, 1073, "90");
    typeKeys(*ubc, 1075, "25");
    typeKeys(*ubc, 1077, "2000");
    ubc->PressButton(platform::IDOK);
    ASSERT_TRUE(ubc->IsEnded());
    // Unlike the loads dialog, whose OK stores by itself, a parameter window's OK checks the boxes
    // and ends the dialog; the values reach the codes in ApplyData. A test that opens the window
    // directly has to make that call, after OK has succeeded.
    ubc->ApplyData();
    EXPECT_DOUBLE_EQ(codes().GetUBCWindSpeed(), 90.0);
    EXPECT_DOUBLE_EQ(codes().GetUBCSnow(), 25.0);
    EXPECT_DOUBLE_EQ(codes().GetUBCConcForce(), 2000.0);
}

// A value out of range read from a file is refused at OK like a typed one.
TEST_F(CodeDialogs, AnUntouchedValueOutOfRangeIsRefusedAtOk) {
    // Only the wind speed of 200 is out of its range of 70 to 130, so the message and the focus
    // can come from no other box.
    codes().setUBCData(1, 1.0, 200.0, 25.0, 2000.0, 0, 0, 0);
    auto d = open<CDUBC>();
    boxes.clear();
    d->PressButton(platform::IDOK);
    EXPECT_FALSE(d->IsEnded());
    EXPECT_EQ(boxes.lastText(), "Value beyond limits of 70 to 130 ");
    EXPECT_EQ(d->GetFocusItem(), 1073);
    // A refused OK leaves the same dialog open with the focus on the faulty box, so the value is
    // corrected there and OK is pressed again.
    typeKeys(*d, 1073, "90");
    d->PressButton(platform::IDOK);
    ASSERT_TRUE(d->IsEnded());
    d->ApplyData();
    EXPECT_DOUBLE_EQ(codes().GetUBCWindSpeed(), 90.0);
}

TEST_F(CodeDialogs, APercentageBeyond100IsRefusedAndNothingStored) {
    auto d = open<CDlgCodes>();
    // A valid edit made beside the bad percentage. If OK stored boxes as it went along, this 50
    // would reach the codes before the percentage was refused, and the count of 0 below would not
    // hold.
    typeKeys(*d, CDlgCodes::IDC_FLOOR_LIVE, "50");
    d->UserTypes(CDlgCodes::IDC_PERCENT, "150");
    s->changeCount = 0;
    d->PressButton(platform::IDOK);
    EXPECT_FALSE(d->IsEnded());
    EXPECT_EQ(boxes.lastText(), "Please enter value between 0 to 100");
    EXPECT_EQ(d->GetFocusItem(), CDlgCodes::IDC_PERCENT);
    EXPECT_EQ(s->changeCount, 0);
    // An emptied percentage box is refused as well. Reading it as 0 would let it through, since 0
    // lies within the accepted range.
    d->UserTypes(CDlgCodes::IDC_PERCENT, "");
    boxes.clear();
    d->PressButton(platform::IDOK);
    EXPECT_FALSE(d->IsEnded());
    EXPECT_EQ(d->GetFocusItem(), CDlgCodes::IDC_PERCENT);
}

TEST_F(CodeDialogs, AStructureWithoutCodeInputOrAreaLoadsShowsUserDefinedAndZeros) {
    s->codeInput = 0;
    s->areaLoads = 0;
    codes().setPreCompDead(7.0);
    codes().setFloor(40.0);
    auto d = open<CDlgCodes>();
    // Looks through the group from the first code button to the last and gives the one that is
    // checked; the user-defined choice is shown whatever the codes hold.
    EXPECT_EQ(d->GetCheckedRadioButton(CDlgCodes::IDC_UBC, CDlgCodes::IDC_USER), CDlgCodes::IDC_USER);
    for (int id : {CDlgCodes::IDC_UBC, CDlgCodes::IDC_BOCA, CDlgCodes::IDC_SBCCI, CDlgCodes::IDC_LL_REDUCTION})
        EXPECT_FALSE(d->IsItemEnabled(id)) << id;
    for (int id : CDlgCodes::loadBoxes) {
        EXPECT_FALSE(d->IsItemEnabled(id)) << id;
        EXPECT_EQ(d->GetDlgItemText(id), "0.0") << id;
    }
    // OK stores the zeros on display, so the floor load of 40 is lost, while the 7 set through
    // setPreCompDead must survive.
    d->PressButton(platform::IDOK);
    EXPECT_DOUBLE_EQ(codes().GetFloor(), 0.0);
    EXPECT_DOUBLE_EQ(codes().GetPreCompDead(), 7.0);
}

TEST_F(CodeDialogs, EveryClickOnACodeOpensItsParameters) {
    codes().SetBldgCode(3);
    auto d = open<CDlgCodes>();
    d->UserClicks(CDlgCodes::IDC_UBC);
    // The button is already selected at this second click, and the parameter window has to open
    // again all the same; a handler that reacted only to a change of selection would show one
    // window fewer.
    d->UserClicks(CDlgCodes::IDC_UBC);
    d->UserClicks(CDlgCodes::IDC_BOCA);
    d->UserClicks(CDlgCodes::IDC_SBCCI);
    EXPECT_EQ(dialogs.shownIds(), (std::vector<int>{CDUBC::IDD, CDUBC::IDD, CDBOCA::IDD, CDSBCCI::IDD}));
    EXPECT_TRUE(d->IsItemEnabled(CDlgCodes::IDC_CODES));
    // Combinations are entered under the user-defined choice, so picking a building code closes
    // that button and opens the one for the code's parameters.
    EXPECT_FALSE(d->IsItemEnabled(CDlgCodes::IDC_COMBINATIONS));
}

TEST_F(CodeDialogs, ANestedChangeDeletesTheSolutionWhateverTheOuterEnd) {
    // One press of a button that opens a nested dialog: fill is what the user does inside it
    // before OK, and deleted tells whether the solution file must then be gone.
    struct Case {
        const char* what;
        int button;
        std::function<void(platform::Dialog&)> fill;
        bool deleted;
    };
    const Case cases[] = {
        {"UBC wind speed changed", CDlgCodes::IDC_UBC,
         [](platform::Dialog& d) { typeKeys(d, 1073, "90"); }, true},
        {"UBC unchanged", CDlgCodes::IDC_UBC, [](platform::Dialog&) {}, false},
        {"a combination", CDlgCodes::IDC_COMBINATIONS,
         [](platform::Dialog& d) {
             d.UserTypes(CDLoadComb::IDC_DESCRIPTION, "Dead only");
             d.UserTypes(CDLoadComb::IDC_FACTORS, "1.4D");
             d.UserClicks(CDLoadComb::IDC_SAVE);
         },
         true},
        {"a combination's description alone", CDlgCodes::IDC_COMBINATIONS,
         [](platform::Dialog& d) {
             // Selects the combination stored in slot 0 before the loop and changes its name while
             // its factors stay the same. The results do not depend on the name, so the solution
             // is kept.
             d.UserSelects(CDLoadComb::IDC_LIST, 0);
             d.UserTypes(CDLoadComb::IDC_DESCRIPTION, "renamed");
             d.UserClicks(CDLoadComb::IDC_SAVE);
         },
         false},
    };
    codes().GetCombinations()[0].setData("Basic", "1D+1L");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The combinations button is disabled under a building code, so its cases start from 3,
        // the user-defined choice; the UBC cases start from 0.
        codes().SetBldgCode(c.button == CDlgCodes::IDC_COMBINATIONS ? 3 : 0);
        // Counted changes from before: the button compares before and after.
        s->changeCount = 5;
        // Written anew for each case, since the case before may have deleted it.
        const std::string out = solution();
        auto d = open<CDlgCodes>();
        // The nested dialog opens, is filled and is closed inside UserClicks, so both its edits
        // and the button that ends it must be set up before the click.
        dialogs.fill = c.fill;
        dialogs.press(platform::IDOK);
        d->UserClicks(c.button);
        EXPECT_EQ(!exists(out), c.deleted);
        // The nested change has already been applied by now. Cancel of the outer dialog neither
        // takes it back nor deletes a solution that was kept.
        d->PressButton(platform::IDCANCEL);
        EXPECT_EQ(!exists(out), c.deleted);
    }
}

// ---- Code parameters ----------------------------------------------------------------------------

TEST_F(CodeDialogs, ParameterChecksInOrderWithTheirMessages) {
    struct Case {
        const char* what;
        bool boca; // else UBC
        std::function<void(platform::Dialog&)> edit;
        int focus;
        // Compared as a whole text, so the blank that ends the "Value beyond limits" messages
        // counts.
        const char* message;
    };
    // The values lie a little outside one end of their range, as 69.9 does for 70 to 130 or 1.16
    // for 1 to 1.15, so a limit that is moved or left out shows up.
    const Case cases[] = {
        {"UBC importance 1.16", false, [](platform::Dialog& d) { typeKeys(d, 1072, "1.16"); }, 1072,
         "Value beyond limits of 1 to 1.15 "},
        {"UBC wind 69.9", false, [](platform::Dialog& d) { typeKeys(d, 1073, "69.9"); }, 1073,
         "Value beyond limits of 70 to 130 "},
        {"UBC force 3000.5", false, [](platform::Dialog& d) { typeKeys(d, 1077, "3000.5"); }, 1077,
         "Value beyond limits of 0 to 3000 "},
        {"BOCA importance 1.25", true, [](platform::Dialog& d) { typeKeys(d, 1083, "1.25"); }, 1083,
         "Please enter value between 0.800 to 1.200"},
        {"BOCA thermal 1.3", true, [](platform::Dialog& d) { typeKeys(d, 1037, "1.3"); }, 1037,
         "Please enter value between 0.830 to 1.200"},
        {"BOCA wind before thermal", true,
         [](platform::Dialog& d) {
             // Both boxes are wrong, and the thermal factor is typed first. The wind speed is
             // still the one reported, so the order of the checks is the dialog's own and not the
             // order of typing.
             typeKeys(d, 1037, "1.3");
             typeKeys(d, 1084, "131");
         },
         1084, "Value beyond limits of 70 to 130 "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Held through the common base class, so one loop can drive either window; the edits reach
        // the boxes by control number.
        std::unique_ptr<CodeParameterDialog> d;
        if (c.boca)
            d = open<CDBOCA>();
        else
            d = open<CDUBC>();
        c.edit(*d);
        boxes.clear();
        s->changeCount = 0;
        d->PressButton(platform::IDOK);
        EXPECT_FALSE(d->IsEnded());
        EXPECT_EQ(boxes.lastText(), c.message);
        EXPECT_EQ(d->GetFocusItem(), c.focus);
    }
    auto sbcci = open<CDSBCCI>();
    typeKeys(*sbcci, 1098, "1.25");
    sbcci->PressButton(platform::IDOK);
    // The same limits that BOCA reports with three decimals are reported here with four, so the
    // two texts cannot be merged without changing what the user sees.
    EXPECT_EQ(boxes.lastText(), "Please enter value between 0.8000 to 1.2000");
}

TEST_F(CodeDialogs, ParametersShownAreAcceptedUnchangedInEveryVelocityUnit) {
    struct Case {
        UnitsSystem system;
        UnitsValue unit;
        const char* shown;
    };
    // All four texts are the same speed of 70 mph. For example, 70 x 5280 / 3600 is 102.6667 ft/s,
    // and 70 x 1.609344 is 112.6541 km/h.
    for (const Case& c : {Case{US, VELOCITY_MPH, "70.0"}, Case{US, VELOCITY_FPS, "102.6667"},
                          Case{SI, VELOCITY_MPS, "31.2928"}, Case{SI, VELOCITY_KPH, "112.6541"}}) {
        SCOPED_TRACE(c.shown);
        Units::system = c.system;
        Units::PutUnit(c.system, VELOCITY, c.unit);
        // One mph is 17.6 inches per second, so this is 1232 in/s, converted to the unit chosen
        // above. 70 mph is the lower limit of the wind speed: a limit converted or rounded
        // differently from the value would refuse it at OK.
        codes().setUBCWindSpeed(Velocity(70.0 * 17.6).conv());
        auto d = open<CDUBC>();
        EXPECT_EQ(d->GetDlgItemText(1073), c.shown);
        s->changeCount = 0;
        d->PressButton(platform::IDOK);
        ASSERT_TRUE(d->IsEnded());
        d->ApplyData();
        EXPECT_EQ(s->changeCount, 0);
    }
}

// In metric units the boxes show four decimals of a converted value: 40 psf
// as 1.9152 kPa, 20 psf as 0.9576 kPa, 70 mph as 112.6541 km/h, 1000 lb as
// 4448.2216 N. OK on untouched boxes stored those texts: back in US units
// the floor live load was 39.9996 psf and the UBC snow load 19.9996 psf.
TEST_F(CodeDialogs, AnUntouchedMetricOkKeepsEveryValueExactly) {
    codes().SetBldgCode(0);
    codes().setFloor(40.0);
    codes().setRoof(20.0);
    codes().setPostCompDead(12.0);
    codes().setUBCData(1, 1.0, 70.0, 20.0, 1000.0, 0, 0, 0);
    codes().setBOCAData(1, 1.0, 70.0, 20.0, 0.7, 1.0, 1.0, 0, 1000.0, 0, 0);
    // Switched after the setters and back to US before the getters, since both work in the units
    // then in force. The same 40 must come back although the boxes in between showed 1.9152.
    Units::system = SI;
    auto d = open<CDlgCodes>();
    EXPECT_EQ(d->GetDlgItemText(CDlgCodes::IDC_FLOOR_LIVE), "1.9152");
    d->PressButton(platform::IDOK);
    ASSERT_TRUE(d->IsEnded());
    auto ubc = open<CDUBC>();
    EXPECT_EQ(ubc->GetDlgItemText(1075), "0.9576");
    ubc->PressButton(platform::IDOK);
    ASSERT_TRUE(ubc->IsEnded());
    ubc->ApplyData();
    auto boca = open<CDBOCA>();
    boca->PressButton(platform::IDOK);
    ASSERT_TRUE(boca->IsEnded());
    boca->ApplyData();
    Units::system = US;
    // The tolerance leaves room for the rounding of a conversion there and back, but not for
    // storing the shown text, which would be off by about 0.0004.
    EXPECT_NEAR(codes().GetFloor(), 40.0, 1e-9);
    EXPECT_NEAR(codes().GetRoof(), 20.0, 1e-9);
    EXPECT_NEAR(codes().GetPostCompDead(), 12.0, 1e-9);
    EXPECT_NEAR(codes().GetUBCWindSpeed(), 70.0, 1e-9);
    EXPECT_NEAR(codes().GetUBCSnow(), 20.0, 1e-9);
    EXPECT_NEAR(codes().GetUBCConcForce(), 1000.0, 1e-9);
    EXPECT_NEAR(codes().GetBOCAWindSpeed(), 70.0, 1e-9);
    EXPECT_NEAR(codes().GetBOCASnow(), 20.0, 1e-9);
    EXPECT_NEAR(codes().GetBOCAConcForce(), 1000.0, 1e-9);
}

TEST_F(CodeDialogs, ApplyCallsTheCodesSetterAndSaveAsDefaultCopiesThatCodeOnly) {
    // The project has Codes of its own, apart from the structure's, and these are the defaults
    // that the save option writes to.
    Codes& defaults = *project->PCode();
    // Taken beforehand to show that saving the UBC values leaves the defaults of another code as
    // they were.
    const double bocaDefault = defaults.GetBOCAWindSpeed();
    auto d = open<CDUBC>();
    d->UserClicks(1032); // exposure D
    typeKeys(*d, 1073, "90");
    d->UserClicks(CodeParameterDialog::IDC_SAVE_DEFAULT);
    s->changeCount = 0;
    d->PressButton(platform::IDOK);
    d->ApplyData();
    // Two values changed, the exposure and the wind speed. The copy into the project's defaults
    // adds nothing to the structure's count.
    EXPECT_EQ(s->changeCount, 2);
    EXPECT_EQ(codes().GetUBCExposureCat(), 2u);
    EXPECT_DOUBLE_EQ(codes().GetUBCWindSpeed(), 90.0);
    EXPECT_DOUBLE_EQ(defaults.GetUBCWindSpeed(), 90.0);
    EXPECT_EQ(defaults.GetUBCExposureCat(), 2u);
    EXPECT_DOUBLE_EQ(defaults.GetBOCAWindSpeed(), bocaDefault);
}

TEST_F(CodeDialogs, CancelOfParametersChangesNothing) {
    codes().SetBldgCode(3);
    auto d = open<CDlgCodes>();
    dialogs.fill = [](platform::Dialog& p) { typeKeys(p, 1073, "90"); };
    // The 90 is typed into the nested window, which is then cancelled, so ApplyData must not be
    // carried out for it.
    dialogs.press(platform::IDCANCEL);
    const double before = codes().GetUBCWindSpeed();
    d->UserClicks(CDlgCodes::IDC_UBC);
    EXPECT_DOUBLE_EQ(codes().GetUBCWindSpeed(), before);
}

// ---- Postal values ----------------------------------------------------------------------------

TEST_F(CodeDialogs, PostalValuesCheckWindAndSnowAndStoreIntoTheTable) {
    std::filesystem::create_directories(program.file("dbase"));
    testing_support::writeFile(program.file("dbase/zips.txt"), "53000 Milwaukee 90 30 100 100 90 30 100 100 90 30\n");
    // The postal code reaches the dialog through this global, so it is set before the dialog
    // opens. 53223 has no row of its own and is covered by the row for 53000.
    g_postalCode = 53223;
    {
        auto d = open<CDEditPostal>();
        EXPECT_EQ(d->GetWindowText(), "Postal Code Values - 53223");
        // Every wind box is checked at OK, typed or not: the other two hold 90.
        typeKeys(*d, CDEditPostal::IDC_UBC_WIND, "90");
        typeKeys(*d, CDEditPostal::IDC_SBCCI_WIND, "90");
        // The one wind speed below the limit of 70. It is typed last, and the focus must return to
        // it.
        typeKeys(*d, CDEditPostal::IDC_BOCA_WIND, "69.9");
        d->PressButton(platform::IDOK);
        EXPECT_FALSE(d->IsEnded());
        EXPECT_EQ(boxes.lastText(), "Value beyond limits of 70 to 130 ");
        EXPECT_EQ(d->GetFocusItem(), CDEditPostal::IDC_BOCA_WIND);
    }
    // A new dialog: nothing from the refused one above was applied, so the boxes are typed again.
    auto d = open<CDEditPostal>();
    typeKeys(*d, CDEditPostal::IDC_UBC_WIND, "95");
    typeKeys(*d, CDEditPostal::IDC_SBCCI_WIND, "90");
    typeKeys(*d, CDEditPostal::IDC_BOCA_WIND, "90");
    typeKeys(*d, CDEditPostal::IDC_SBCCI_SNOW, "42.5");
    // Every snow box is checked too: an empty one would store 0.
    typeKeys(*d, CDEditPostal::IDC_UBC_SNOW, "30");
    typeKeys(*d, CDEditPostal::IDC_BOCA_SNOW, "30");
    d->PressButton(platform::IDOK);
    ASSERT_TRUE(d->IsEnded());
    s->changeCount = 0;
    EXPECT_EQ(d->ApplyData(), 1);
    // The values went into the postal table, which is not part of the structure, so no change is
    // counted for it.
    EXPECT_EQ(s->changeCount, 0);
    double uw = 0, us = 0, sw = 0, ss = 0, bw = 0, bs = 0;
    // The six results come back as wind and snow for UBC, then SBCCI, then BOCA, which is not the
    // order in which the boxes are listed in the next test.
    codes().GetZipInfo(53223, uw, us, sw, ss, bw, bs);
    EXPECT_DOUBLE_EQ(uw, 95.0);
    EXPECT_DOUBLE_EQ(ss, 42.5);
}

// A code that a row covers opens with the row's six values in the units
// shown; OK with nothing edited leaves the table byte for byte as it was,
// whatever the units (70 mph shows as 112.6541 km/h, which would be written
// back as 70.0000025 mph; 20 psf as 0.9576 kPa, 19.9999 psf).
TEST_F(CodeDialogs, PostalValuesShowTheRowAndAnUntouchedOkKeepsTheTable) {
    struct Case {
        const char* what;
        UnitsSystem system;
        int velocity, pressure;
        const char* shown[6]; // UBC wind, UBC snow, BOCA wind, BOCA snow, SBCCI wind, SBCCI snow
    };
    // The texts have at most four decimals, with ending zeros dropped down to one decimal: 76.5
    // mph is exactly 112.2 ft/s and shows as "112.2", while 95 mph shows as "139.3333".
    const Case cases[] = {
        {"mph, psf", US, VELOCITY_MPH, PRESSURE_PSF, {"70.0", "20.0", "95.0", "40.0", "76.5", "35.0"}},
        {"ft/s, psf", US, VELOCITY_FPS, PRESSURE_PSF, {"102.6667", "20.0", "139.3333", "40.0", "112.2", "35.0"}},
        {"m/s, kPa", SI, VELOCITY_MPS, PRESSURE_KPA, {"31.2928", "0.9576", "42.4688", "1.9152", "34.1986", "1.6758"}},
        {"km/h, kPa", SI, VELOCITY_KPH, PRESSURE_KPA, {"112.6541", "0.9576", "152.8877", "1.9152", "123.1148", "1.6758"}},
    };
    // In a row the wind and snow pairs stand in the order UBC, SBCCI, BOCA, with two other numbers
    // between pairs: 70 20, then 76.5 35, then 95 40. The row for 53200 covers 53223 because the
    // next one starts at 53300. The comment line must survive too.
    const std::string table = "# postal rows\n53200 Milwaukee 70 20 100 100 76.5 35 100 100 95 40\n"
                              "53300 Other 90 30 100 100 90 30 100 100 90 30\n";
    std::filesystem::create_directories(program.file("dbase"));
    g_postalCode = 53223;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        testing_support::writeFile(program.file("dbase/zips.txt"), table);
        Units::SetIOSystem(c.system);
        Units::PutUnit(c.system, VELOCITY, c.velocity);
        Units::PutUnit(c.system, PRESSURE, c.pressure);
        auto d = open<CDEditPostal>();
        // In the order of the shown texts, so that one index serves both arrays.
        const int ids[6] = {CDEditPostal::IDC_UBC_WIND, CDEditPostal::IDC_UBC_SNOW, CDEditPostal::IDC_BOCA_WIND,
                            CDEditPostal::IDC_BOCA_SNOW, CDEditPostal::IDC_SBCCI_WIND, CDEditPostal::IDC_SBCCI_SNOW};
        for (int i = 0; i < 6; ++i) EXPECT_EQ(d->GetDlgItemText(ids[i]), c.shown[i]) << ids[i];
        boxes.clear();
        d->PressButton(platform::IDOK);
        // If OK is refused, the failure report carries the message the dialog gave; the check for
        // an empty list keeps lastText from being asked for when there was none.
        ASSERT_TRUE(d->IsEnded()) << (boxes.texts().empty() ? "" : boxes.lastText());
        EXPECT_EQ(d->ApplyData(), 1);
        EXPECT_EQ(testing_support::readFile(program.file("dbase/zips.txt")), table);
        // With nothing edited there is no rewrite of the table, and so no backup copy beside it
        // either.
        EXPECT_FALSE(std::filesystem::exists(program.file("dbase/zips.bak")));
        Units reset(US);
    }
}

// An edited box gives every digit typed, in the unit shown: 128.7475 km/h is
// 80.0000 mph (the box takes the four decimals it shows); the boxes left as
// they were keep the row's own values, not their rounded texts.
TEST_F(CodeDialogs, PostalValuesStoreWhatWasTypedAndKeepTheRest) {
    std::filesystem::create_directories(program.file("dbase"));
    testing_support::writeFile(program.file("dbase/zips.txt"),
                               "53200 Milwaukee 70 20 100 100 76.5 35 100 100 95 40\n");
    g_postalCode = 53223;
    Units::SetIOSystem(SI);
    Units::PutUnit(SI, VELOCITY, VELOCITY_KPH);
    Units::PutUnit(SI, PRESSURE, PRESSURE_KPA);
    auto d = open<CDEditPostal>();
    // 80 mph is 128.74752 km/h, so the typed text comes to about 79.99999 mph; the row must still
    // read 80.
    typeKeys(*d, CDEditPostal::IDC_UBC_WIND, "128.7475");
    EXPECT_EQ(d->GetDlgItemText(CDEditPostal::IDC_UBC_WIND), "128.7475");
    d->PressButton(platform::IDOK);
    ASSERT_TRUE(d->IsEnded());
    EXPECT_EQ(d->ApplyData(), 1);
    Units reset(US);
    // The covering row stays as it is, because it serves other postal codes too. A row for 53223
    // itself is added after it, with 1 in the second field, the new UBC wind speed, and the
    // remaining values copied from the covering row as 76.5 and 95, not as converted back from the
    // km/h texts.
    EXPECT_EQ(testing_support::readFile(program.file("dbase/zips.txt")),
              "53200 Milwaukee 70 20 100 100 76.5 35 100 100 95 40\n"
              "53223 1 80 20 100 100 76.5 35 100 100 95 40\n");
}

// The values of the row are never replaced by nothing: a box emptied shows
// 0.0, and a wind speed of 0 is refused with the range message; corrected,
// the row is stored with every other value as it was.
TEST_F(CodeDialogs, PostalValuesNeverStoreAnEmptyBox) {
    std::filesystem::create_directories(program.file("dbase"));
    const std::string table = "53200 Milwaukee 70 20 100 100 76.5 35 100 100 95 40\n";
    testing_support::writeFile(program.file("dbase/zips.txt"), table);
    g_postalCode = 53223;
    auto d = open<CDEditPostal>();
    d->UserTypes(CDEditPostal::IDC_BOCA_WIND, "");
    EXPECT_EQ(d->GetDlgItemText(CDEditPostal::IDC_BOCA_WIND), "0.0");
    boxes.clear();
    d->PressButton(platform::IDOK);
    EXPECT_FALSE(d->IsEnded());
    EXPECT_EQ(boxes.lastText(), "Value beyond limits of 70 to 130 ");
    EXPECT_EQ(d->GetFocusItem(), CDEditPostal::IDC_BOCA_WIND);
    // The refusal comes before anything is written, so the file is still the same at this point.
    EXPECT_EQ(testing_support::readFile(program.file("dbase/zips.txt")), table);
    typeKeys(*d, CDEditPostal::IDC_BOCA_WIND, "96");
    d->PressButton(platform::IDOK);
    ASSERT_TRUE(d->IsEnded());
    EXPECT_EQ(d->ApplyData(), 1);
    // The new row differs from the covering one in its first two fields and in the BOCA wind
    // speed, 95 to 96. The zero shown for a while leaves no trace.
    EXPECT_EQ(testing_support::readFile(program.file("dbase/zips.txt")),
              table + "53223 1 70 20 100 100 76.5 35 100 100 96 40\n");
}

// ---- User combinations ------------------------------------------------------------------------

TEST_F(CodeDialogs, CombinationsOfferAndWriteBack29Slots) {
    // A reference to the codes' own list, so the checks after ApplyData read what was really
    // stored there.
    std::vector<LoadCombination>& slots = codes().GetCombinations();
    // The list has 30 slots but the dialog offers 29 of them. The write-back must leave the size
    // at 30 and not cut the list down to what was offered.
    ASSERT_EQ(slots.size(), 30u);
    for (int i = 0; i < 29; ++i) slots[static_cast<std::size_t>(i)].setData("c" + std::to_string(i + 1), "1D");
    auto d = open<CDLoadComb>();
    EXPECT_EQ(d->slotCount(), 29);
    EXPECT_EQ(d->GetCount(CDLoadComb::IDC_LIST), 29);
    // A line is made of the slot number counted from 1, the factors, and the description in
    // brackets.
    EXPECT_EQ(d->GetLBText(CDLoadComb::IDC_LIST, 0), "#1 1D (c1)");
    // Every offered slot in use: Save replaces the last one, and it is kept.
    EXPECT_EQ(d->currentSlot(), 28);
    d->UserTypes(CDLoadComb::IDC_DESCRIPTION, "wind");
    d->UserTypes(CDLoadComb::IDC_FACTORS, "0.75D+0.75W");
    d->UserClicks(CDLoadComb::IDC_SAVE);
    d->PressButton(platform::IDOK);
    ASSERT_TRUE(d->IsEnded());
    s->changeCount = 0;
    d->ApplyData();
    // Index 28 is the slot shown as #29, the last one on offer.
    EXPECT_EQ(slots[28].GetFactorList(), "0.75D+0.75W");
    EXPECT_EQ(slots[28].GetDescription(), "wind");
    EXPECT_EQ(slots.size(), 30u);
    EXPECT_EQ(s->changeCount, 1);
}

TEST_F(CodeDialogs, CombinationSaveAndDoneChecks) {
    struct Case {
        const char* what;
        const char* description;
        const char* factors;
        int focus;
        const char* message;
    };
    // A load's code is read up to the next plus sign, so in "1.4D + 1.7L" the blank belongs to it
    // and the message names "D " with the blank. In "1.4D+1.7" no code follows the last factor,
    // and the message names the final character, 7.
    const Case cases[] = {
        {"no description", "", "1.4D", CDLoadComb::IDC_DESCRIPTION,
         "Please Enter The Description Of The Combination"},
        {"a description of blanks", "   ", "1.4D", CDLoadComb::IDC_DESCRIPTION,
         "Please Enter The Description Of The Combination"},
        {"a blank before a code", "d", "1.4D + 1.7L", CDLoadComb::IDC_FACTORS, "ERROR - Invalid String ->D "},
        {"a trailing factor", "d", "1.4D+1.7", CDLoadComb::IDC_FACTORS, "ERROR - Invalid Character ->7"},
        // The analysis would leave such a combination out.
        {"a pattern case's code", "d", "1D+1RULS", CDLoadComb::IDC_FACTORS, "ERROR - Invalid String ->RULS"},
        {"a moving load's code", "d", "1D+1fcls", CDLoadComb::IDC_FACTORS, "ERROR - Invalid String ->fcls"},
        {"no factors", "d", "", CDLoadComb::IDC_FACTORS, "Please Enter The Factors Of The Combination"},
        {"factors of blanks", "d", "  ", CDLoadComb::IDC_FACTORS,
         "Please Enter The Factors Of The Combination"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The dialog works on its own copy until ApplyData, which this loop does not call. So the
        // list is empty again for each case, although the case before ended with a combination
        // saved.
        auto d = open<CDLoadComb>();
        d->UserTypes(CDLoadComb::IDC_DESCRIPTION, c.description);
        d->UserTypes(CDLoadComb::IDC_FACTORS, c.factors);
        boxes.clear();
        d->UserClicks(CDLoadComb::IDC_SAVE);
        EXPECT_EQ(d->GetFocusItem(), c.focus);
        // Exactly one message: the first check that fails ends the Save.
        ASSERT_EQ(boxes.shown().size(), 1u);
        EXPECT_EQ(boxes.lastText(), c.message);
        EXPECT_TRUE(d->GetLBText(CDLoadComb::IDC_LIST, 0).empty());
        // The box corrected, Save takes the combination.
        d->UserTypes(c.focus, c.focus == CDLoadComb::IDC_DESCRIPTION ? "d" : "1.4D");
        boxes.clear();
        d->UserClicks(CDLoadComb::IDC_SAVE);
        EXPECT_TRUE(boxes.shown().empty()) << boxes.lastText();
        EXPECT_EQ(d->GetLBText(CDLoadComb::IDC_LIST, 0), "#1 1.4D (d)");
    }
    // Done takes an edit left unsaved in the form.
    auto d = open<CDLoadComb>();
    d->UserTypes(CDLoadComb::IDC_DESCRIPTION, "snow");
    d->UserTypes(CDLoadComb::IDC_FACTORS, "1D+1S");
    // Save is not clicked here: OK itself has to take the form's contents into the list before the
    // dialog ends.
    d->PressButton(platform::IDOK);
    ASSERT_TRUE(d->IsEnded());
    d->ApplyData();
    EXPECT_EQ(codes().GetCombinations()[0].GetFactorList(), "1D+1S");
}

TEST_F(CodeDialogs, DeletingTheMiddleCombinationLeavesAnEmptyLine) {
    std::vector<LoadCombination>& slots = codes().GetCombinations();
    for (int i = 0; i < 3; ++i) slots[static_cast<std::size_t>(i)].setData("c" + std::to_string(i + 1), "1D");
    auto d = open<CDLoadComb>();
    d->UserSelects(CDLoadComb::IDC_LIST, 1);
    d->UserClicks(CDLoadComb::IDC_DELETE);
    // Deleting clears the slot without moving the later ones up, so the third combination keeps
    // its number and is still found at index 2.
    EXPECT_TRUE(d->GetLBText(CDLoadComb::IDC_LIST, 1).empty());
    d->UserSelects(CDLoadComb::IDC_LIST, 2);
    EXPECT_EQ(d->GetDlgItemText(CDLoadComb::IDC_DESCRIPTION), "c3");
}

} // namespace
