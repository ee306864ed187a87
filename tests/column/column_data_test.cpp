// The column's data, its loads and its files.

#include "column_fixture.h"

#include "codes/codes.h"
#include "column/column_text.h"
#include "support/temp_folder.h"

#include <cmath>
#include <functional>
#include <sstream>

namespace column_test {
namespace {

using testing_support::readFile;
using testing_support::writeFile;

constexpr double halfPi = 1.5707963267948966;

// Every text the user was shown, boxes and error dialogs alike.
std::string everythingShown(const testing_support::ScriptedMessageBox& boxes,
                            const testing_support::ScriptedDialogs& dialogs) {
    std::string all;
    for (const auto& box : boxes.shown()) all += box.text + "\n";
    for (const auto& dialog : dialogs.shown())
        for (const auto& [id, text] : dialog.texts) all += text + "\n";
    return all;
}

void expectNewColumn(contColumn& c) {
    EXPECT_EQ(c.GetDescription(), "No Name");
    EXPECT_EQ(c.memberLengthsText(), "144");
    EXPECT_NEAR(c.elevationValue(), halfPi, 1e-9) << "a new column stands vertical";
    EXPECT_EQ(c.rollValue(), 0.0);
    EXPECT_EQ(c.GetBaseFixity(), BASE_PINNED);
    EXPECT_EQ(c.GetTopIsCantilever(), 0);
    EXPECT_EQ(c.GetPerCentFix(), 50u);
}

TEST_F(ColumnFixture, NewColumnWithoutDefaultsFileIsOneVerticalMember) {
    inchesAndDegrees();
    expectNewColumn(*column);
    EXPECT_NEAR(column->GetElevationAngle(), 90.0, 1e-12);
    EXPECT_EQ(column->GetWizardColumnType(), COLUMN_BEAM_COLUMN);
    EXPECT_EQ(column->GetWallWizardHeight(), "96");
    EXPECT_EQ(column->GetWallWizardColumnSpacing(), "16");
    EXPECT_NEAR(column->GetWallWizardLoad() * Load(1.0).GetConv(), 500.0 / 12.0, 1e-9) << "500 plf";
    EXPECT_EQ(column->GetWallWizardHorizontal(), 0.0);
    EXPECT_EQ(column->GetSimpleWizardLength(), "144");
    EXPECT_NEAR(column->GetSimpleWizardAxial(), 500.0, 1e-9);
    EXPECT_EQ(column->GetTwoStoryWizardLength1(), "144");
    EXPECT_EQ(column->GetTwoStoryWizardLength2(), "144");
    EXPECT_EQ(column->GetWizardTimberType(), "Heavy Timber");
    EXPECT_EQ(column->GetWizardTimberClass(), "Douglas Fir-Larch");
    EXPECT_EQ(column->GetWizardTimberGrade(), "Select Structural-Posts");
    EXPECT_EQ(column->PCode()->GetBldgCode(), 3) << "a column takes no building-code input";
    const char** types = column->GetLoadTypeNameList();
    EXPECT_STREQ(types[0], "Concentrated");
    EXPECT_STREQ(types[2], "Linear");
    EXPECT_EQ(types[3], nullptr);
    const char** cases = column->GetLoadCaseNameList();
    int offered = 0;
    while (cases[offered]) ++offered;
    EXPECT_STREQ(cases[offered - 1], "Wind in Neg Z");
}

TEST_F(ColumnFixture, ADefaultsFileWithNoneOfItsKeysLeavesTheNewColumn) {
    writeFile(defaultsFolder() + "/REDIDARU.def", "# nothing of ours\nUnknown=3\nno equals sign\n");
    contColumn fresh(project.get());
    expectNewColumn(fresh);
}

// A column carries no floor or roof area: no spacing, no code input, and a
// tributary area that is not 0 whatever the member.
TEST_F(ColumnFixture, AnswersToTheStructureQuestions) {
    for (int member : {0, 1, 7}) {
        EXPECT_EQ(column->MemberTribArea(member), 0.0001);
        EXPECT_EQ(column->MemberSpacing(member), 0.0);
        EXPECT_EQ(column->IsMemberRoof(member), 0);
    }
    EXPECT_EQ(column->AllowMultipleOptions(), 0);
    EXPECT_EQ(column->AllowCodeInput(), 0);
    EXPECT_EQ(column->AllowAreaLoads(), 0);
}

TEST_F(ColumnFixture, BaseFixityAndWizardTypeSetters) {
    struct Case {
        const char* name;
        int fixity;
    };
    // Names are compared without regard to case, as by every other name
    // setter: "fixed" is a fixed base.
    for (const Case& c : {Case{"Fixed", BASE_FIXED}, Case{"fixed", BASE_FIXED}, Case{"50percentfixed", BASE_50_PERCENT},
                          Case{"USER", BASE_USER}, Case{"Pinned", BASE_PINNED}, Case{"", BASE_PINNED}}) {
        SCOPED_TRACE(c.name);
        column->SetBaseFixity(BASE_USER);
        column->SetBaseFixity(c.name);
        EXPECT_EQ(column->GetBaseFixity(), c.fixity);
    }
    column->SetBaseFixity(BASE_FIXED);
    column->SetBaseFixity(4);
    EXPECT_EQ(column->GetBaseFixity(), BASE_PINNED);
    column->SetBaseFixity(BASE_USER);
    EXPECT_STREQ(column->GetBaseFixityName(), "User");

    column->SetWizardColumnType("twostory");
    EXPECT_EQ(column->GetWizardColumnType(), COLUMN_TWO_STORY);
    column->SetWizardColumnType(5);
    column->SetWizardColumnType("Tower");
    EXPECT_EQ(column->GetWizardColumnType(), COLUMN_TWO_STORY);
    EXPECT_STREQ(column->GetWizardColumnName(), "TwoStory");
}

TEST_F(ColumnFixture, LoadComponentNamesAndValues) {
    contColumnLoads l(column.get());
    l.setLoadComp("vout");
    EXPECT_EQ(l.GetComponent(), COMP_AXIAL) << "names are compared, not abbreviations";
    l.setLoadCompAbbr("vout");
    EXPECT_EQ(l.GetComponent(), COMP_SHEAR_OUT);
    EXPECT_STREQ(l.GetLoadCompName(), "Shear - Out of Plane");
    l.SetComponent(7);
    EXPECT_EQ(l.GetComponent(), COMP_SHEAR_OUT);
    l.setLoadComp("moment - minor axis");
    EXPECT_STREQ(l.GetLoadCompAbbr(), "Mmin");

    // A concentrated load keeps a force and a moment; its component picks one.
    l.setLoadComp("Axial");
    l.setConcValue(50.0);
    l.SetComponent(COMP_MOMENT_MINOR);
    EXPECT_EQ(l.GetConc(), 0.0);
    l.setConcValue(1200.0);
    EXPECT_EQ(l.concForceValue(), 50.0) << "the force stays stored beside the new moment";
    EXPECT_EQ(l.concValue(), 1200.0);
    l.SetComponent(COMP_AXIAL);
    EXPECT_EQ(l.concValue(), 50.0);
}

TEST_F(ColumnFixture, LoadCopyFromCountsEachDifference) {
    inchesAndDegrees();
    contColumnLoads base(column.get());
    base.setType(static_cast<int>(LOAD_CONC));
    base.setLoadStart("24, 96");
    base.setConcValue(800.0);
    struct Case {
        const char* what;
        std::function<void(contColumnLoads&)> edit;
        int changes;
    };
    const Case cases[] = {
        {"nothing", [](contColumnLoads&) {}, 0},
        {"the component only", [](contColumnLoads& l) { l.SetComponent(COMP_SHEAR_IN); }, 1},
        // The last position is the same: moving an earlier one is still an edit.
        {"an earlier position only", [](contColumnLoads& l) { l.setLoadStart("36, 96"); }, 1},
        {"offset X and Y", [](contColumnLoads& l) {
             l.setOffsetX("2");
             l.setOffsetY("3");
         }, 2},
        {"below the rounding", [](contColumnLoads& l) { l.setConcValue(800.00001); }, 0},
        {"the moment, which a force load keeps unused", [](contColumnLoads& l) {
             l.SetComponent(COMP_MOMENT_MAJOR);
             l.setConcValue(10.0);
             l.SetComponent(COMP_AXIAL);
         }, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        contColumnLoads target(column.get());
        base.CopyTo(&target);
        contColumnLoads edited(column.get());
        base.CopyTo(&edited);
        c.edit(edited);
        column->ResetState();
        target.CopyFrom(&edited);
        EXPECT_EQ(column->changeCount, c.changes);
        EXPECT_EQ(target.startText(), edited.startText());
        EXPECT_EQ(target.GetComponent(), edited.GetComponent());
    }
}

// The value line of a concentrated load means what its component says,
// whichever of the two lines comes first.
TEST_F(ColumnFixture, AConcentratedValueBeforeItsComponentKeepsItsValue) {
    inchesAndDegrees();
    struct Case {
        const char* lines;
        double force, moment;
    };
    const Case cases[] = {
        {"LoadComponent=Moment - Major Axis\nLoadConcentrated=1200\n", 0.0, 1200.0},
        {"LoadConcentrated=1200\nLoadComponent=Moment - Major Axis\n", 0.0, 1200.0},
        {"LoadConcentrated=75\nLoadComponent=Shear - In Plane\n", 75.0, 0.0},
        {"LoadComponent=Moment - Minor Axis\nLoadConcentrated=40\nLoadComponent=Axial\n", 40.0, 0.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lines);
        contColumn fresh(project.get());
        readBlock(fresh, std::string("LoadNumber=4\nLoadType=Concentrated\n") + c.lines);
        const contColumnLoads& l = *fresh.load(3);
        // Moments in ft-lb in the file: 12 in-lb each.
        EXPECT_NEAR(l.concForceValue(), c.force, 1e-9);
        EXPECT_NEAR(l.concMomentValue(), c.moment * Moment(1.0).GetConv(), 1e-9);
        EXPECT_NE(writeBlock(fresh).find("LoadNumber=4\n"), std::string::npos);
    }
}

// A LoadNumber line starts its load afresh: a value read under an earlier
// LoadNumber line of the same slot stays where its component then put it.
TEST_F(ColumnFixture, ALoadNumberLineStartsItsLoadAfresh) {
    inchesAndDegrees();
    contColumn fresh(project.get());
    readBlock(fresh, "LoadNumber=4\nLoadType=Concentrated\nLoadConcentrated=75\n"
                     "LoadNumber=4\nLoadComponent=Moment - Major Axis\n");
    const contColumnLoads& l = *fresh.load(3);
    EXPECT_NEAR(l.concForceValue(), 75.0, 1e-9);
    EXPECT_NEAR(l.concMomentValue(), 0.0, 1e-9);
}

TEST_F(ColumnFixture, EmptyLoadsAreNotWritten) {
    inchesAndDegrees();
    contColumnLoads& moment = *column->load(0);
    moment.SetComponent(COMP_MOMENT_MAJOR);
    moment.setType(static_cast<int>(LOAD_CONC));
    moment.SetComponent(COMP_AXIAL);
    moment.setConcValue(50.0);
    moment.SetComponent(COMP_MOMENT_MAJOR);
    contColumnLoads& uniform = *column->load(1);
    uniform.setType(static_cast<int>(LOAD_UNIF));
    contColumnLoads& linear = *column->load(2);
    linear.setType(static_cast<int>(LOAD_LINR));
    linear.setLinrEnd(1.0);
    const std::string text = writeBlock(*column);
    EXPECT_EQ(text.find("LoadNumber=1\n"), std::string::npos) << "a moment load of 0 beside a force of 50";
    EXPECT_EQ(text.find("LoadNumber=2\n"), std::string::npos);
    EXPECT_NE(text.find("LoadNumber=3\n"), std::string::npos);
}

// Every value of the [Structure] block reads back as it was written; the
// lines are those of the file format.
TEST_F(ColumnFixture, StructureBlockReadsBackEqual) {
    inchesAndDegrees();
    column->setData("Two Story Column C4", "120, 144", 90.0, 15.5, 62.9, BASE_USER, 1);
    contColumnLoads& axial = *column->load(0);
    axial.setDescr("Column Load");
    axial.setLoadStart("120, 264");
    axial.setOffsetY("1.5");
    axial.setConcValue(1500.0);
    contColumnLoads& wind = *column->load(4);
    wind.setLoadCase(static_cast<int>(CASE_W));
    wind.setType(static_cast<int>(LOAD_UNIF));
    wind.SetComponent(COMP_SHEAR_OUT);
    wind.setLoadStart("0");
    wind.setLoadLength("264");
    wind.setUnifValue(2.0e6); // lb/in
    contColumnLoads& moment = *column->load(29);
    moment.SetComponent(COMP_MOMENT_MINOR);
    moment.setLoadStart("200");
    moment.setConc(0.000125);

    const std::string text = writeBlock(*column);
    const std::string head = "Description=Two Story Column C4\nMemberLengths=120,144\nTopIsCantilever=1\n"
                             "ElevationAngle=90.0000\nRollAngle=15.5000\nBaseFixity=User\nUserPerCentFix=62\n"
                             "LoadNumber=1\nLoadDescription=Column Load\nLoadType=Concentrated\nLoadCase=Dead\n"
                             "LoadComponent=Axial\nLoadOffsetX=0\nLoadOffsetY=1.5\nLoadStartDistance=120,264\n"
                             "LoadConcentrated=1500\n";
    EXPECT_EQ(text.substr(0, head.size()), head);
    // Load values in plain decimals, never with an exponent.
    EXPECT_NE(text.find("LoadNumber=5\n"), std::string::npos);
    EXPECT_NE(text.find("LoadLength=264\nLoadUniform=2000000\n"), std::string::npos) << text;
    EXPECT_NE(text.find("LoadComponent=Moment - Minor Axis\n"), std::string::npos);
    EXPECT_NE(text.find("LoadConcentrated=0.000125\n"), std::string::npos) << text;
    EXPECT_EQ(text.find("e+"), std::string::npos);
    EXPECT_EQ(text.find("e-"), std::string::npos);

    contColumn back(project.get());
    readBlock(back, text);
    EXPECT_EQ(writeBlock(back), text);
    EXPECT_EQ(back.GetTopIsCantilever(), 1);
    EXPECT_EQ(back.GetBaseFixity(), BASE_USER);
    EXPECT_EQ(back.GetPerCentFix(), 62u);
    EXPECT_DOUBLE_EQ(back.elevationValue(), halfPi);
    EXPECT_NEAR(back.GetRollAngle(), 15.5, 1e-12);
    EXPECT_DOUBLE_EQ(back.load(0)->offsetYValue(), 1.5);
    EXPECT_EQ(back.load(4)->unifValue(), 2.0e6);
    EXPECT_EQ(back.load(4)->GetComponent(), COMP_SHEAR_OUT);
}

// Angles of any size read from a file keep the column a line within one
// turn; text that is no number, or a value beyond 1e200, is refused and the
// angle keeps what it held (it no longer reads as 0).
TEST_F(ColumnFixture, AnglesReadFromAFileStayWithinOneTurn) {
    inchesAndDegrees();
    constexpr double anyWithinATurn = 1000.0;
    constexpr double refused = -1000.0;
    struct Case {
        const char* value;
        double degrees;
    };
    for (const Case& c : {Case{"450", 90.0}, Case{"-720.5", -0.5}, Case{"1e300", refused}, Case{"nan", refused},
                          Case{"1e15", anyWithinATurn}, Case{"-1e18", anyWithinATurn}, Case{"abc", refused},
                          Case{"30", 30.0}}) {
        SCOPED_TRACE(c.value);
        contColumn fresh(project.get());
        const double held[2] = {fresh.GetElevationAngle(), fresh.GetRollAngle()};
        fresh.ReadStructure("ElevationAngle", c.value);
        fresh.ReadStructure("rollangle", c.value);
        const double read[2] = {fresh.GetElevationAngle(), fresh.GetRollAngle()};
        for (int i = 0; i < 2; ++i) {
            EXPECT_LT(std::fabs(read[i]), 360.0);
            if (c.degrees == refused) {
                EXPECT_EQ(read[i], held[i]);
            } else if (c.degrees != anyWithinATurn) {
                EXPECT_NEAR(read[i], c.degrees, 1e-6);
            }
        }
    }
}

TEST(ColumnText, LoadValuesAndAnglesWithoutExponents) {
    struct Case {
        double x;
        const char* decimal;
        const char* angle;
    };
    for (const Case& c : {Case{1500.0, "1500", "1500.0000"}, Case{-666.6666667, "-666.667", "-666.6666667"},
                          Case{1.5e-7, "0.00000015", "1.5e-07"}, Case{123456789.0, "123457000", "1.23457e+08"},
                          Case{2.2222222, "2.22222", "2.2222222"}, Case{0.0, "0", "0.0000"},
                          Case{90.0, "90", "90.0000"}, Case{1.5707963267948966, "1.5708", "1.570796327"}}) {
        SCOPED_TRACE(c.decimal);
        EXPECT_EQ(column_text::decimalText(c.x), c.decimal);
        EXPECT_EQ(column_text::angleText(c.x), c.angle);
    }
}

TEST_F(ColumnFixture, MalformedStructureLines) {
    inchesAndDegrees();
    // A per cent that is no number is refused: the value held before stays.
    const unsigned held = column->GetPerCentFix();
    readBlock(*column, "Nonsense=1\nUserPerCentFix=abc\nTopIsCantilever=yes\nBaseFixity=Clamped\n"
                       "graphicsNoSuchSetting=4\nreportsNoSuchSwitch=1\nmemberlengths=96, 48\n");
    EXPECT_EQ(column->GetPerCentFix(), held);
    EXPECT_EQ(column->GetTopIsCantilever(), 1);
    EXPECT_EQ(column->GetBaseFixity(), BASE_PINNED);
    EXPECT_EQ(column->memberLengthsText(), "96,48");
    column->ReadStructure("UserPerCentFix", "-5");
    EXPECT_EQ(column->GetPerCentFix(), 0u) << "a negative per cent does not wrap round";
    column->ReadStructure("UserPerCentFix", "75");
    EXPECT_EQ(column->GetPerCentFix(), 75u);
    column->ReadStructure(nullptr, "1");
    column->ReadStructure("Description", nullptr);
    EXPECT_EQ(column->GetDescription(), "");
}

// A LoadNumber outside 1..30 names no load: it is refused with a warning,
// and its lines are dropped up to the next valid LoadNumber instead of being
// laid over another load or past the thirty slots.
TEST_F(ColumnFixture, LoadNumberOutOfRangeIsRefusedWithAWarning) {
    inchesAndDegrees();
    boxes.clear();
    dialogs.clear();
    readBlock(*column, "LoadNumber=2\nLoadType=Concentrated\nLoadConcentrated=100\n"
                       "LoadNumber=31\nLoadConcentrated=999\nLoadNumber=0\nLoadDescription=lost\n"
                       "LoadNumber=-4\nLoadNumber=x\nLoadNumber=3\nLoadConcentrated=300\n");
    EXPECT_DOUBLE_EQ(column->load(1)->concValue(), 100.0);
    EXPECT_EQ(column->load(1)->GetDescr(), "");
    EXPECT_DOUBLE_EQ(column->load(2)->concValue(), 300.0);
    for (int slot : {0, 29}) EXPECT_EQ(column->load(slot)->concValue(), 0.0);
    const std::string shown = everythingShown(boxes, dialogs);
    for (const char* number : {"LoadNumber=31", "LoadNumber=0", "LoadNumber=-4", "LoadNumber=x"})
        EXPECT_NE(shown.find(number), std::string::npos) << number << " in:\n" << shown;
    EXPECT_EQ(shown.find("LoadNumber=3 "), std::string::npos);
}

TEST_F(ColumnFixture, DefaultsFileRoundTrip) {
    inchesAndDegrees();
    defaultsFolder();
    column->setData("Porch post", "108", 90.0, 0.0, 50.0, BASE_FIXED, 1);
    column->setDesignMode("Timber");
    column->CopyToDefault();
    const std::string text = readFile(column->defaultsPath());
    EXPECT_EQ(text, "Description=Porch post\nMemberLengths=108\nTopIsCantilever=Yes\n"
                    "ElevationAngle=1.570796327\nRollAngle=0.0000\nBaseFixity=Fixed\nUserPerCentFix=50\n"
                    "DesignMode=Timber\n" +
                        text.substr(text.find("DesignMode=Timber\n") + 18));

    contColumn fresh(project.get());
    EXPECT_EQ(fresh.GetDescription(), "Porch post");
    EXPECT_EQ(fresh.GetTopIsCantilever(), 1);
    EXPECT_EQ(fresh.GetBaseFixity(), BASE_FIXED);
    EXPECT_EQ(fresh.memberLengthsText(), "108");
    EXPECT_EQ(fresh.GetDesignMode(), MATL_TIMBER);
    EXPECT_NEAR(fresh.elevationValue(), halfPi, 1e-9) << "the radians read back vertical";

    // Written by hand: lower-case names and a four-decimal angle as older
    // files hold them.
    writeFile(column->defaultsPath(), "BaseFixity=fixed\nElevationAngle=1.0472\nTopIsCantilever=0\n"
                                      "RollAngle=7.0\n");
    contColumn hand(project.get());
    EXPECT_EQ(hand.GetBaseFixity(), BASE_FIXED);
    EXPECT_NEAR(hand.GetElevationAngle(), 60.0, 1e-3);
    EXPECT_NEAR(hand.rollValue(), 7.0 - 2.0 * 3.141592653589793, 1e-12) << "within one turn";
    EXPECT_EQ(hand.GetTopIsCantilever(), 0);
}

// The shipped defaults file holds the constructor's column.
TEST_F(ColumnFixture, ShippedDefaultsAreTheNewColumn) {
    const std::string shipped = std::string(KELDRIN_TEST_DATA_DIR) + "/../data/defaults/REDIDARU.def";
    writeFile(defaultsFolder() + "/REDIDARU.def", readFile(shipped));
    contColumn fresh(project.get());
    expectNewColumn(fresh);
    EXPECT_NEAR(fresh.elevationValue(), halfPi, 1e-9);

    writeFile(defaultsFolder() + "/REDIDARU.wiz",
              readFile(std::string(KELDRIN_TEST_DATA_DIR) + "/../data/defaults/REDIDARU.wiz"));
    fresh.ReadWizardSettings();
    EXPECT_EQ(fresh.GetWizardColumnType(), COLUMN_BEAM_COLUMN);
    EXPECT_EQ(fresh.GetWizardTimberGrade(), "Select Structural-Posts");
    EXPECT_DOUBLE_EQ(fresh.GetWallWizardLoad(), 500.0); // plf
}

TEST_F(ColumnFixture, UnwritableDefaultsAreReported) {
    writeFile(program.file("defaults"), "a file where the folder should be");
    boxes.clear();
    dialogs.clear();
    column->CopyToDefault();
    column->WriteWizardSettings();
    ASSERT_EQ(boxes.shown().size() + dialogs.shown().size(), 2u);
    EXPECT_EQ(readFile(program.file("defaults")), "a file where the folder should be");
}

TEST_F(ColumnFixture, WizardSettingsKeepRawValues) {
    inchesAndDegrees();
    defaultsFolder();
    column->ReadWizardSettings(); // no file yet: nothing changes
    EXPECT_EQ(column->GetWizardColumnType(), COLUMN_BEAM_COLUMN);
    column->SetWizardColumnType(COLUMN_WALL);
    column->SetWallWizardHorizontal(20.0); // psf
    column->SetTwoStoryWizardWeakEcc2("2.5");
    column->SetTwoStoryWizardStrongWind(120.0); // lb/in, inches shown
    column->SetWizardTimberGrade("No. 1");
    column->WriteWizardSettings();
    const std::string text = readFile(column->wizardPath());
    // Raw values with every digit they need: 500 plf is 41.666... lb/in.
    EXPECT_EQ(text.rfind("WizardColumnType=Wall\nWallWizColSpacing=16\nWallWizHeight=96\n"
                         "WallWizLoad=41.666666666666664\n",
                         0),
              0u)
        << text;
    EXPECT_NE(text.find("WallWizHor=0.1388888888888889\n"), std::string::npos) << text;
    EXPECT_NE(text.find("TwoStWizWeakEcc2=2.5\n"), std::string::npos);
    EXPECT_NE(text.find("TwoStWizStrongWind=120\nTwoStWizWeakWind=0\n"), std::string::npos);
    EXPECT_NE(text.find("WizardTimberGrade=No. 1\n"), std::string::npos);

    contColumn back(project.get());
    back.ReadWizardSettings();
    EXPECT_EQ(back.GetWizardColumnType(), COLUMN_WALL);
    EXPECT_DOUBLE_EQ(back.GetWallWizardHorizontal(), 20.0);
    EXPECT_EQ(back.GetTwoStoryWizardWeakEcc2(), "2.5");
    EXPECT_NEAR(back.GetTwoStoryWizardStrongWind(), 120.0, 1e-9);
    EXPECT_EQ(back.GetWizardTimberGrade(), "No. 1");
}

// Every wizard answer is written under its key, in the order older files
// have them, and comes back into a new column.
TEST_F(ColumnFixture, WizardAnswersKeepEveryValue) {
    inchesAndDegrees();
    defaultsFolder();
    contColumn plain(project.get()); // no files yet: the constructor's column
    const std::vector<std::string> keys = {
        "WizardColumnType", "WallWizColSpacing",  "WallWizHeight",    "WallWizLoad",        "WallWizHor",
        "SimpWizLength",    "SimpWizAxial",       "SimpWizStrongEcc", "SimpWizWeakEcc",     "TwoStWizLength1",
        "TwoStWizAxial1",   "TwoStWizStrongEcc1", "TwoStWizWeakEcc1", "TwoStWizLength2",    "TwoStWizAxial2",
        "TwoStWizStrongEcc2", "TwoStWizWeakEcc2", "TwoStWizStrongWind", "TwoStWizWeakWind", "WizardTimberType",
        "WizardTimberClass", "WizardTimberGrade"};
    // One distinct value a box: the value i + 1.5 for the i-th of the file.
    using Text = void (contColumn::*)(const char*);
    using Number = void (contColumn::*)(double);
    const Text texts[] = {&contColumn::SetWallWizardColumnSpacing, &contColumn::SetWallWizardHeight,
                          &contColumn::SetSimpleWizardLength,      &contColumn::SetSimpleWizardStrongEcc,
                          &contColumn::SetSimpleWizardWeakEcc,     &contColumn::SetTwoStoryWizardLength1,
                          &contColumn::SetTwoStoryWizardStrongEcc1, &contColumn::SetTwoStoryWizardWeakEcc1,
                          &contColumn::SetTwoStoryWizardLength2,   &contColumn::SetTwoStoryWizardStrongEcc2,
                          &contColumn::SetTwoStoryWizardWeakEcc2};
    const Number numbers[] = {&contColumn::SetWallWizardLoad,         &contColumn::SetWallWizardHorizontal,
                              &contColumn::SetSimpleWizardAxial,      &contColumn::SetTwoStoryWizardAxial1,
                              &contColumn::SetTwoStoryWizardAxial2,   &contColumn::SetTwoStoryWizardStrongWind,
                              &contColumn::SetTwoStoryWizardWeakWind};
    double next = 1.5;
    for (Text set : texts) (column.get()->*set)(std::to_string(next++).c_str());
    for (Number set : numbers) (column.get()->*set)(next++);
    column->SetWizardColumnType(COLUMN_TWO_STORY);
    column->SetWizardTimberType("Glulam");
    column->SetWizardTimberClass("24F-V4");
    column->SetWizardTimberGrade("DF/DF");
    column->WriteWizardSettings();

    std::vector<std::string> written;
    std::istringstream in(readFile(column->wizardPath()));
    for (std::string line; std::getline(in, line);) written.push_back(line.substr(0, line.find('=')));
    EXPECT_EQ(written, keys);

    contColumn fresh(project.get());
    fresh.ReadWizardSettings();
    const std::pair<const char*, std::function<std::string(contColumn&)>> values[] = {
        {"type", [](contColumn& c) { return std::to_string(c.GetWizardColumnType()); }},
        {"wall spacing", [](contColumn& c) { return c.GetWallWizardColumnSpacing(); }},
        {"wall height", [](contColumn& c) { return c.GetWallWizardHeight(); }},
        {"wall load", [](contColumn& c) { return std::to_string(c.GetWallWizardLoad()); }},
        {"wall wind", [](contColumn& c) { return std::to_string(c.GetWallWizardHorizontal()); }},
        {"length", [](contColumn& c) { return c.GetSimpleWizardLength(); }},
        {"axial", [](contColumn& c) { return std::to_string(c.GetSimpleWizardAxial()); }},
        {"strong ecc", [](contColumn& c) { return c.GetSimpleWizardStrongEcc(); }},
        {"weak ecc", [](contColumn& c) { return c.GetSimpleWizardWeakEcc(); }},
        {"length 1", [](contColumn& c) { return c.GetTwoStoryWizardLength1(); }},
        {"axial 1", [](contColumn& c) { return std::to_string(c.GetTwoStoryWizardAxial1()); }},
        {"strong ecc 1", [](contColumn& c) { return c.GetTwoStoryWizardStrongEcc1(); }},
        {"weak ecc 1", [](contColumn& c) { return c.GetTwoStoryWizardWeakEcc1(); }},
        {"length 2", [](contColumn& c) { return c.GetTwoStoryWizardLength2(); }},
        {"axial 2", [](contColumn& c) { return std::to_string(c.GetTwoStoryWizardAxial2()); }},
        {"strong ecc 2", [](contColumn& c) { return c.GetTwoStoryWizardStrongEcc2(); }},
        {"weak ecc 2", [](contColumn& c) { return c.GetTwoStoryWizardWeakEcc2(); }},
        {"strong wind", [](contColumn& c) { return std::to_string(c.GetTwoStoryWizardStrongWind()); }},
        {"weak wind", [](contColumn& c) { return std::to_string(c.GetTwoStoryWizardWeakWind()); }},
        {"timber type", [](contColumn& c) { return c.GetWizardTimberType(); }},
        {"timber class", [](contColumn& c) { return c.GetWizardTimberClass(); }},
        {"timber grade", [](contColumn& c) { return c.GetWizardTimberGrade(); }},
    };
    for (const auto& [name, value] : values) {
        EXPECT_NE(value(*column), value(plain)) << name << ": the test sets a value of its own";
        EXPECT_EQ(value(fresh), value(*column)) << name;
    }
}

TEST_F(ColumnFixture, ModelBlockIsSkippedToItsEndLine) {
    std::istringstream in("[Nodes]\n1 0 0 0\n[endtelkan]\nAfter=1\n");
    int lineNumber = 0;
    column->ReadTELKAN(in, lineNumber);
    std::string rest;
    std::getline(in, rest);
    EXPECT_EQ(rest, "After=1");
    EXPECT_EQ(lineNumber, 3);
}

} // namespace
} // namespace column_test
