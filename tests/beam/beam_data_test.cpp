// The beam's data, its loads, its files and the wizard hand-off.

#include "beam_fixture.h"

#include "graphics/app_state.h"
#include "codes/codes.h"
#include "core/c_number.h"
#include "core/number_field.h"
#include "design/timber_option.h"
#include "platform/os.h"
#include "platform/property_sheet.h"
#include "support/temp_folder.h"

#include <fstream>
#include <functional>
#include <sstream>

namespace beam_test {
namespace {

using testing_support::readFile;
using testing_support::writeFile;

TEST_F(BeamFixture, NewBeamWithoutDefaultsFileIsATwoSpanFloorBeam) {
    EXPECT_EQ(beam->GetDescription(), "No Name");
    EXPECT_EQ(beam->GetBeamType(), BEAM_FLOOR);
    EXPECT_EQ(beam->memberLengthsText(), "288");
    EXPECT_EQ(beam->supportPointsText(), "0, 144, 288");
    EXPECT_EQ(beam->supportWidthsText(), "3@3.5");
    EXPECT_DOUBLE_EQ(beam->spacingValue(), 12.0);
    EXPECT_EQ(beam->GetRise(), 0.0);
    EXPECT_EQ(beam->GetRun(), 12.0);
    EXPECT_EQ(beam->GetLeftEndFixed(), 0);
    EXPECT_EQ(beam->GetRightEndFixed(), 0);
    EXPECT_EQ(beam->GetWizardTimberGrade(), "Select Structural");
    // The name list ends in a null pointer rather than carrying a count: names stand at 0 to 2 and
    // the null at 3, so a fourth load type would have to move that end mark.
    const char** types = beam->GetLoadTypeNameList();
    EXPECT_STREQ(types[0], "Concentrated");
    EXPECT_STREQ(types[2], "Linear");
    EXPECT_EQ(types[3], nullptr);
}

// The beam type can be set by number or by name, and the two differ in a side effect: by number a
// grade beam also moves the building code to 3, by name the code is left alone.
TEST_F(BeamFixture, BeamTypeSetters) {
    // Code 0 is set first so that the 3 expected below can come from nothing but SetBeamType.
    beam->PCode()->SetBldgCode(0);
    beam->SetBeamType(2);
    EXPECT_EQ(beam->GetBeamType(), BEAM_GRADE);
    EXPECT_EQ(beam->PCode()->GetBldgCode(), 3) << "a grade beam takes no building-code loads";
    EXPECT_EQ(beam->AllowCodeInput(), 0);

    // A second beam is needed because the first is a grade beam already; on it the call by name
    // would prove nothing.
    auto fresh = std::make_unique<contBeam>(project.get());
    fresh->PCode()->SetBldgCode(0);
    fresh->SetBeamType("gradebeam");
    EXPECT_EQ(fresh->GetBeamType(), BEAM_GRADE);
    EXPECT_EQ(fresh->PCode()->GetBldgCode(), 0) << "by name the code stays";
    // A number or a name that stands for no beam type leaves the type as it was, so after both
    // calls the beam is still a grade beam.
    fresh->SetBeamType(7);
    fresh->SetBeamType("Attic");
    EXPECT_EQ(fresh->GetBeamType(), BEAM_GRADE);
    // Type names are matched without regard to letter case: the wizard file writes "RoofBeam", and
    // "roofbeam" is taken as well.
    fresh->SetWizardBeamType("roofbeam");
    EXPECT_EQ(fresh->GetWizardBeamType(), WIZARD_ROOF);
}

TEST_F(BeamFixture, AreaLoadsNeedASpacingAndHugeValuesStoreZero) {
    inches();
    // A spacing of exactly 0 is what turns area loads off; the next check shows that even 0.0001
    // is enough to allow them again.
    beam->SetBeamSpacing("0");
    EXPECT_EQ(beam->AllowAreaLoads(), 0);
    beam->SetBeamSpacing("0.0001");
    EXPECT_EQ(beam->AllowAreaLoads(), 1);
    // A value as large as 2e200 is stored as 0 instead of being kept or cut down to a limit, so
    // the getter gives 0.
    beam->SetWizardDead(2e200);
    EXPECT_EQ(beam->GetWizardDead(), 0.0);
    beam->SetBeamType(BEAM_ROOF);
    // The answer follows from the beam's type and not from the member asked about: 99 is far
    // beyond this beam's single member and still gets the same 1.
    EXPECT_EQ(beam->IsMemberRoof(1), beam->IsMemberRoof(99));
    EXPECT_EQ(beam->IsMemberRoof(1), 1);
}

// CopyFrom counts one change per field that differs.
// A load slot puts something on the member when its own kind of value is
// not 0 and, for a spread load, it has a length; the values of other kinds it
// still holds do not count.
TEST_F(BeamFixture, ALoadCarriesOnlyItsOwnKindOfValue) {
    // Each row fills the value fields of one load, also those its type doesn't use, so that a
    // value of the wrong kind has a chance to be counted by mistake.
    struct Case {
        const char* name;
        int type;
        double conc, unif, linrBeg, linrEnd;
        const char* length;
        bool carries;
    };
    const Case cases[] = {
        {"point load", LOAD_CONC, 500, 0, 0, 0, "0", true},
        {"point load of 0 beside a uniform value", LOAD_CONC, 0, 100, 0, 0, "12", false},
        {"uniform load", LOAD_UNIF, 0, 100, 0, 0, "12", true},
        {"uniform load without a length", LOAD_UNIF, 0, 100, 0, 0, "0", false},
        {"uniform load of 0 beside a point value", LOAD_UNIF, 500, 0, 0, 0, "12", false},
        {"linear load rising from 0", LOAD_LINR, 0, 0, 0, 50, "12", true},
        {"linear load without a length", LOAD_LINR, 0, 0, 20, 50, "0", false},
        {"linear load of 0 at both ends", LOAD_LINR, 0, 100, 0, 0, "12", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new load for each row keeps the values of one row from reaching the next.
        contBeamLoads l(beam.get());
        l.setType(c.type);
        l.setConc(c.conc);
        l.setUnif(c.unif);
        l.setLinrBeg(c.linrBeg);
        l.setLinrEnd(c.linrEnd);
        l.setLoadLength(c.length);
        // The point value is handed in while the other values are the load's own. In the row
        // "uniform load of 0 beside a point value" 500 is passed, and the answer must still be
        // false because the type is uniform.
        EXPECT_EQ(l.carriesLoad(l.concValue()), c.carries);
    }
}

TEST_F(BeamFixture, LoadCopyFromCountsChanges) {
    inches();
    // The first function sets the load up, the second makes the edit, and the number is how many
    // changes CopyFrom must count between the two.
    struct Case {
        const char* name;
        std::function<void(contBeamLoads&)> before, after;
        int changes;
    };
    // The rows mark out what counts as different: letter case in a description does, a force of
    // 0.00005 against 0 does not, and blanks in a list do not, so "12, 48" equals "12,48".
    const std::vector<Case> cases = {
        {"description letter case", [](contBeamLoads& l) { l.setDescr("Snow"); },
         [](contBeamLoads& l) { l.setDescr("snow"); }, 1},
        {"tiny force", [](contBeamLoads& l) { l.setConc(0.0); },
         [](contBeamLoads& l) { l.setConc(Force(0.00005).conv()); }, 0},
        {"last start moved", [](contBeamLoads& l) { l.setLoadStart("12, 48"); },
         [](contBeamLoads& l) { l.setLoadStart("12, 60"); }, 1},
        // Moving only an earlier load is an edit too: the whole list counts.
        {"first start moved", [](contBeamLoads& l) { l.setLoadStart("12, 48"); },
         [](contBeamLoads& l) { l.setLoadStart("24, 48"); }, 1},
        {"same list", [](contBeamLoads& l) { l.setLoadStart("12, 48"); },
         [](contBeamLoads& l) { l.setLoadStart("12,48"); }, 0},
        {"case and type", [](contBeamLoads& l) { l.setLoadCase(3); },
         [](contBeamLoads& l) {
             // The setup of this row sets just the case and leaves the type at its starting value,
             // so this edit differs in two fields and must count 2.
             l.setLoadCase(4);
             l.setType(1);
         },
         2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The target is the beam's own load while the other two are loose loads, so the counting
        // is seen on the beam through the target's CopyFrom.
        contBeamLoads& target = *beam->load(0);
        contBeamLoads start(beam.get());
        c.before(start);
        target.CopyFrom(&start);
        contBeamLoads edited(beam.get());
        // The edited load starts as a full copy of the first one; whatever the edit function
        // doesn't touch is therefore equal and can't add to the count.
        start.CopyTo(&edited);
        c.after(edited);
        // The reset has to stand between the two CopyFrom calls: the first one brings the target
        // to the starting values and may count changes of its own, which must not mix with those
        // of the edit.
        beam->ResetState();
        target.CopyFrom(&edited);
        EXPECT_EQ(beam->changeCount, c.changes);
        // The target must end up with the new start list whether or not a change was counted.
        EXPECT_EQ(target.startText(), edited.startText());
    }
}

TEST_F(BeamFixture, LoadLinesByType) {
    inches();
    contBeamLoads l(beam.get());
    // Names the tables do not hold are refused: the load keeps its type and
    // case (never case 0, which no combination may hold).
    const long refusedBefore = kel::refusedEntries();
    // Both lines carry a known key with an unknown name, so each adds one to the count of refused
    // entries. That count runs on across tests, which is why it is compared with the value taken
    // just before.
    l.Read("LoadType", "Sideways");
    l.Read("LoadCase", "Gravity");
    EXPECT_EQ(l.GetType(), LOAD_CONC);
    EXPECT_EQ(l.GetLoadCase(), CASE_D);
    EXPECT_EQ(kel::refusedEntries(), refusedBefore + 2);

    // The key is written in small letters here and as "LoadType" above; both must reach the same
    // field.
    l.Read("loadtype", "Uniform");
    l.Read("LoadUniform", "25");
    l.Read("LoadLength", "96");
    l.Read("LoadStartDistance", "12");
    std::ostringstream uniform;
    l.Write(uniform);
    // Write puts out the lines that belong to the load's type: a uniform load has its length and
    // its uniform value, and no line for a point value.
    EXPECT_NE(uniform.str().find("LoadLength=96\n"), std::string::npos) << uniform.str();
    EXPECT_NE(uniform.str().find("LoadUniform=25\n"), std::string::npos);
    EXPECT_EQ(uniform.str().find("LoadConcentrated="), std::string::npos);

    // Switching the type doesn't clear the length of 96 read earlier. Write must leave it out by
    // looking at the type, since a point load has no length.
    l.Read("LoadType", "Concentrated");
    l.Read("LoadConcentrated", "1500");
    std::ostringstream conc;
    l.Write(conc);
    EXPECT_EQ(conc.str().find("LoadLength="), std::string::npos);
    EXPECT_NE(conc.str().find("LoadConcentrated=1500\n"), std::string::npos);

    // The load still holds 25 uniform, 1500 concentrated and a length of 96, but its linear values
    // were never set. IsEmpty must look at the linear pair alone.
    l.Read("LoadType", "Linear");
    EXPECT_TRUE(l.IsEmpty()) << "a linear load of 0 at both ends is empty";
}

// A list that ends in a comma reads as one more item of 0: a span of 0, or a
// support at the beam's start. A structure file's list lines so written are
// refused and counted, and the beam keeps the list it had.
TEST_F(BeamFixture, FileListsEndingInACommaAreRefused) {
    inches();
    // These are the lists that must survive the refused lines below. They are valid and differ
    // from the new beam's, so a fall back to the constructor's values would show as well.
    beam->setData(BEAM_FLOOR, "Header", "2@144", "0, 144, 288", "3@5.5", "16", "96", 0.0, 12.0, 0, 0, 150.0);
    // The function picks the getter that belongs to the key, and the last field is the text this
    // getter must still return.
    struct Case {
        const char* key;
        const char* text;
        std::function<std::string()> list;
        std::string kept;
    };
    const auto spans = [this] { return beam->GetMemberLengthList(); };
    const auto supports = [this] { return beam->GetSupportPointList(); };
    const auto widths = [this] { return beam->GetSupportWidthList(); };
    // The second row has blanks on both sides of the comma, so looking at the last character alone
    // is not enough to find it. The kept supports read "0,144,288" though they were set with
    // blanks, as the getter gives the list without them.
    for (const Case& c : {Case{"MemberLengths", "144,", spans, "2@144"},
                          Case{"MemberLengths", "2@144 , ", spans, "2@144"},
                          Case{"SupportPoints", "0, 96,", supports, "0,144,288"},
                          Case{"SupportWidths", "5.5,", widths, "3@5.5"}}) {
        SCOPED_TRACE(std::string(c.key) + "=" + c.text);
        const long refusedBefore = kel::refusedEntries();
        beam->ReadStructure(c.key, c.text);
        // One refused line counts once, even where the items before its last comma could have been
        // read: "144," must not leave a list of one span behind.
        EXPECT_EQ(kel::refusedEntries(), refusedBefore + 1);
        EXPECT_EQ(c.list(), c.kept);
    }
}

// Every value of the [Structure] block reads back as it was written.
TEST_F(BeamFixture, StructureBlockReadsBackEqual) {
    inches();
    beam->setData(BEAM_ROOF, "Garage header", "2@144, 96", "0, 144, 288, 384", "4@5.5", "16", "96", 3.0, 12.0, 1,
                  0, 150.0);
    // Slots count from 0 and the file's load numbers from 1: slot 2 is written as LoadNumber=3 and
    // slot 6 as LoadNumber=7, which the searches below rely on.
    userLoad(2, CASE_L, LOAD_UNIF, "0, 144", 40.0, "48").setDescr("Storage");
    userLoad(6, CASE_D, LOAD_CONC, "200", 1200.0).setOffset("2");
    std::ostringstream written;
    beam->WriteStructure(written);
    const std::string text = written.str();
    // The beam's own lines come first, in the order older files have them.
    EXPECT_EQ(text.substr(0, text.find("LoadNumber=")),
              "Description=Garage header\nBeamType=Roof\nRise=3\nRun=12\nEaveHt=96\nSubGradeModulus=150\n"
              "MemberLengths=2@144,96\nSupportPoints=0,144,288,384\nSupportWidths=4@5.5\nSpacing=16\n"
              "LeftEndFixed=Yes\nRightEndFixed=No\n");
    EXPECT_EQ(text.find("LoadNumber=1\n"), std::string::npos) << "empty loads are not written";
    EXPECT_NE(text.find("LoadNumber=3\n"), std::string::npos);
    EXPECT_NE(text.find("LoadNumber=7\n"), std::string::npos);

    contBeam back(project.get());
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) {
        // The split is at the first equals sign, so a value may hold further ones. The beam gets
        // its lines in file order because each LoadNumber line chooses the load that the load
        // lines after it fill.
        const auto eq = line.find('=');
        back.ReadStructure(line.substr(0, eq).c_str(), line.substr(eq + 1).c_str());
    }
    // Writing the second beam and comparing the texts covers each written value at once, order
    // included. The checks after it look at the values in the beam itself, which equal texts alone
    // don't show.
    std::ostringstream again;
    back.WriteStructure(again);
    EXPECT_EQ(again.str(), text);
    EXPECT_EQ(back.GetBeamType(), BEAM_ROOF);
    EXPECT_EQ(back.memberLengthsText(), "2@144,96");
    EXPECT_DOUBLE_EQ(back.load(2)->unifValue(), 40.0);
    EXPECT_DOUBLE_EQ(back.load(6)->offsetValue(), 2.0);
}

// A structure saved in metric units keeps its lengths to ten figures, not to
// the millimetre the display shows: 16 in was written as 0.406 m and read
// back as 15.984 in, 3.5 in bearings as 89 mm (3.504 in), a load 47.7 in
// long as 1.212 m (47.716 in): every save moved them.
TEST_F(BeamFixture, AMetricStructureBlockReadsBackTheSameLengths) {
    // The lengths are given in inches first and the units are switched afterwards, so the beam
    // holds known inch values before anything is written in metric.
    inches();
    beam->setData(BEAM_ROOF, "Metric", "121, 95.3", "0, 121, 216.3", "3@3.5", "16", "123.37", 3.0, 12.0, 0, 0,
                  150.0);
    userLoad(2, CASE_L, LOAD_UNIF, "10.3, 130", 40.0, "47.7").setDescr("Storage");
    userLoad(6, CASE_D, LOAD_CONC, "200.2", 1200.0).setOffset("2.2");
    // The texts are taken while US units are still in force and are compared below after the
    // switch back, so both sides are read in the same units.
    const std::string lengths = beam->memberLengthsText(), points = beam->supportPointsText(),
                      widths = beam->supportWidthsText();
    for (UnitsValue unit : {LENGTH_M, LENGTH_MM}) {
        SCOPED_TRACE(unit);
        // The unit settings are shared by all beams and not kept in one. From here to the switch
        // back, both the writing and the reading below work in SI with the length unit of this
        // round.
        Units::system = SI;
        Units::PutUnit(SI, LENGTH, unit);
        std::ostringstream written;
        beam->Write(written);
        const std::string text = written.str();
        // The figures are exact conversions: 16 in times 0.0254 is 0.4064 m, and 121 in is 3.0734
        // m. Support widths are in millimetres even while lengths are in metres, so 3.5 in becomes
        // 88.9.
        if (unit == LENGTH_M) {
            EXPECT_NE(text.find("\nSpacing=0.4064\n"), std::string::npos) << text;
            EXPECT_NE(text.find("\nSupportWidths=3@88.9\n"), std::string::npos) << text;
            EXPECT_NE(text.find("\nMemberLengths=3.0734,2.42062\n"), std::string::npos) << text;
        }

        contBeam back(project.get());
        std::istringstream in(text);
        std::string line;
        while (std::getline(in, line)) {
            const auto eq = line.find('=');
            // A line without an equals sign holds no key and value and is passed over; without
            // this test the position would be npos and the split would hand on the whole line as
            // both key and value.
            if (eq != std::string::npos) back.ReadStructure(line.substr(0, eq).c_str(), line.substr(eq + 1).c_str());
        }
        // Back to US units before anything is compared, otherwise the getters that follow the
        // display units would answer in metric. The US length unit is still inches, since the loop
        // changed the SI one alone.
        Units::system = US;
        // So tight a tolerance works because these lengths need few metric digits: an eave height
        // of 123.37 in is exactly 3.133598 m, well within ten figures.
        EXPECT_NEAR(back.spacingValue(), 16.0, 1e-9);
        EXPECT_NEAR(back.eaveValue(), 123.37, 1e-9);
        EXPECT_EQ(back.memberLengthsText(), lengths);
        EXPECT_EQ(back.supportPointsText(), points);
        EXPECT_EQ(back.supportWidthsText(), widths);
        // The two assertions end the test on a null load, before the lines below read through the
        // pointer.
        ASSERT_NE(back.load(2), nullptr);
        ASSERT_NE(back.load(6), nullptr);
        EXPECT_EQ(back.load(2)->GetLoadStart(), "10.3,130");
        EXPECT_EQ(back.load(2)->GetLoadLength(), "47.7");
        EXPECT_NEAR(back.load(6)->offsetValue(), 2.2, 1e-9);
    }
}

// A LoadNumber outside 1..30 names no load: it is refused with a message,
// as the column's is, and its lines are dropped up to the next valid
// LoadNumber instead of being laid over another load.
TEST_F(BeamFixture, LoadNumberOutOfRangeIsRefusedWithAMessage) {
    inches();
    boxes.clear();
    dialogs.clear();
    // Followed through: 100 goes to load 2, the lines after 31 and after 0 have no load to go to,
    // so 999 and "lost" are dropped, and load 3 opens the way again for 300.
    const char* lines[][2] = {{"LoadNumber", "2"},         {"LoadType", "Concentrated"},
                              {"LoadConcentrated", "100"}, {"LoadNumber", "31"},
                              {"LoadConcentrated", "999"}, {"LoadNumber", "0"},
                              {"LoadDescription", "lost"}, {"LoadNumber", "3"},
                              {"LoadConcentrated", "300"}};
    for (auto& kv : lines) beam->ReadStructure(kv[0], kv[1]);
    EXPECT_DOUBLE_EQ(beam->load(1)->concValue(), 100.0);
    // An empty description here shows that "lost" didn't fall back on load 2, the last load that
    // had been chosen before the bad numbers.
    EXPECT_EQ(beam->load(1)->GetDescr(), "");
    EXPECT_DOUBLE_EQ(beam->load(2)->concValue(), 300.0);
    // These are the first and the last slot, where 0 and 31 would land if the number were pulled
    // into range instead of refused.
    for (int slot : {0, 29}) EXPECT_EQ(beam->load(slot)->concValue(), 0.0);
    // The message may come up as a plain box or as a dialog with several texts. Both are gathered
    // into one string, so the test doesn't depend on which kind is used.
    std::string shown;
    for (const auto& b : boxes.shown()) shown += b.text + "\n";
    for (const auto& d : dialogs.shown())
        for (const auto& [id, text] : d.texts) shown += text + "\n";
    for (const char* number : {"LoadNumber=31 names no load", "LoadNumber=0 names no load"})
        EXPECT_NE(shown.find(number), std::string::npos) << number << " in:\n" << shown;
}

// Every number and length of the [Structure] block goes through the strict
// readers: a text they refuse is an error that names the file, the section
// and the line, and the value stays what it was (never "10" for "10,000",
// never 0 for "nan", never a feet part dropped in an inch file).
TEST_F(BeamFixture, StructureBlockRefusesWhatItCannotReadWithItsLine) {
    struct Case {
        const char* key;
        const char* value;
        bool feet;           // lengths shown in feet (else inches)
        const char* problem; // the end of the message; empty when the value is read
        double read;         // the value after the line (load 1's, or the spacing), internal units
    };
    // Refused and accepted texts stand side by side, which fixes the limits: a run of 0.00009 is
    // refused and 0.0001 is read. The same 1'4" is an error in an inch file and 16 in a feet file.
    const Case cases[] = {
        {"LoadConcentrated", "10,000", false, "\"10,000\" is not a number for LoadConcentrated", 0.0},
        {"LoadConcentrated", "nan", false, "\"nan\" is not a number for LoadConcentrated", 0.0},
        {"LoadConcentrated", "1e201", false, "\"1e201\" is out of range for LoadConcentrated", 0.0},
        {"LoadConcentrated", "10000", false, "", 10000.0},
        {"Spacing", "1'4\"", false,
         "\"1'4\"\" is not a length in inches for Spacing: feet and inch marks are read only where lengths are in feet", 12.0},
        {"Spacing", "sixteen", false, "\"sixteen\" is not a length in inches for Spacing", 12.0},
        {"Spacing", "16", false, "", 16.0},
        // A feet file reads the feet: 1 ft 4 in is 16 in.
        {"Spacing", "1'4\"", true, "", 16.0},
        {"LoadStartDistance", "6'", false,
         "\"6'\" is not a length in inches for LoadStartDistance: feet and inch marks are read only where lengths are in feet", 0.0},
        {"LoadStartDistance", "6'", true, "", 72.0},
        // A run the model takes for none is refused as the roof page refuses
        // it; the run held before (12) stays.
        {"Run", "0", false,
         "\"0\" is out of range for Run: it must be at least 0.0001, as a roof with no run gives no rafter to design",
         12.0},
        {"Run", "-12", false, "\"-12\" is out of range for Run: it must be at least 0.0001", 12.0},
        {"Run", "0.00009", false, "\"0.00009\" is out of range for Run: it must be at least 0.0001", 12.0},
        {"Run", "0.0001", false, "", 0.0001},
        {"Run", "4", false, "", 4.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key) + "=" + c.value);
        // The units are shared settings, so each row sets both of them, the notation for feet
        // marks included; a feet row would otherwise change how the next inch row is read.
        Units::PutUnit(US, LENGTH, c.feet ? LENGTH_FT : LENGTH_IN);
        Units::SetArchitecturalNotation(c.feet ? 1 : 0);
        // Each row needs a new beam: the rows with a refused run expect the constructor's 12,
        // which an earlier row that was read would have replaced.
        beam = std::make_unique<contBeam>(project.get());
        boxes.clear();
        dialogs.clear();
        // The block is laid out so that the line under test is the fifth, the number the message
        // must give. LoadNumber and LoadType come before it so that a load value has a load to go
        // to.
        std::istringstream in(std::string("[Structure]\nSpacing=12\nLoadNumber=1\nLoadType=Concentrated\n") +
                              c.key + "=" + c.value + "\n");
        int lineNumber = 0;
        beam->Read(in, lineNumber);
        std::string shown;
        for (const auto& b : boxes.shown()) shown += b.text + "\n";
        for (const auto& d : dialogs.shown())
            for (const auto& [id, text] : d.texts) shown += text + "\n";
        // The key decides which value is looked at, and a key without a branch of its own falls
        // through to the point value of load 1. A row with a new key needs a branch here too.
        const double value = std::string(c.key) == "Spacing"             ? beam->spacingValue()
                             : std::string(c.key) == "Run"               ? beam->GetRun()
                             : std::string(c.key) == "LoadStartDistance" ? kel::atofC(beam->load(0)->startText().c_str())
                                                                         : beam->load(0)->concValue();
        EXPECT_DOUBLE_EQ(value, c.read);
        // A row without a problem must show nothing at all, so a warning on a value that was read
        // correctly fails the test as well.
        if (*c.problem == '\0') {
            EXPECT_EQ(shown, "");
        } else {
            // Read through the project, the structure file's path follows the
            // section ("of [Structure] in /home/a/struct.inp").
            EXPECT_NE(shown.find("Line 5 of [Structure]: " + std::string(c.problem)),
                      std::string::npos)
                << shown;
        }
    }
}

TEST_F(BeamFixture, DefaultsFileRoundTripAndSkips) {
    defaultsFolder();
    // The beam needs no lists for this round trip, so they are empty. The type, the slope and the
    // fixed right end differ from a new beam's, so finding them later shows that the file was
    // read.
    beam->setData(BEAM_ROOF, "Porch", "", "", "", "", "", 4.0, 12.0, 0, 1, 0.0);
    beam->setDesignMode("Timber");
    beam->CopyToDefault();
    const std::string text = readFile(beam->defaultsPath());
    EXPECT_NE(text.find("BeamType=Roof\nRise=4\nRun=12\n"), std::string::npos) << text;
    EXPECT_NE(text.find("DesignMode=Timber\n"), std::string::npos);

    // Three lines that must do no harm follow the good ones: one behind a # sign, one with an
    // unknown key and one with no equals sign. Were the first taken as a key, the description
    // would be "Commented" and not "Porch".
    writeFile(beam->defaultsPath(), text + "#Description=Commented\nNoSuchKey=5\nno equals sign\n");
    // The constructor reads the defaults file by itself, so the file has to be complete before
    // this line.
    contBeam fresh(project.get());
    EXPECT_EQ(fresh.GetDescription(), "Porch");
    EXPECT_EQ(fresh.GetBeamType(), BEAM_ROOF);
    EXPECT_EQ(fresh.GetRightEndFixed(), 1);
    EXPECT_EQ(fresh.GetRise(), 4.0);
}

// The keys of a written file, in order, up to the first of `stop`.
std::vector<std::string> keysOf(const std::string& text, const std::string& stop) {
    std::vector<std::string> keys;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        // Without an equals sign find returns npos, and substr then gives the whole line as the
        // key.
        const std::string key = line.substr(0, line.find('='));
        // The stop key itself is not added. An empty stop text matches a blank line, so with it
        // the keys run to the first blank line or to the end of the file.
        if (key == stop) break;
        keys.push_back(key);
    }
    return keys;
}

// Every value of the defaults and of the wizard answers is written under its
// key, in the order older files have them, and comes back into a new beam.
TEST_F(BeamFixture, DefaultsAndWizardAnswersKeepEveryValue) {
    inches();
    defaultsFolder();
    // This beam must be built before CopyToDefault writes the file, because a beam built later
    // starts from the saved values. It is the measure for the check that the test really changed
    // each value.
    contBeam plain(project.get()); // no files yet: the constructor's beam
    // From here to the timber grade each value is chosen to differ from the new beam's. A value
    // added to the files needs such a line here and an entry in the table below.
    beam->setData(BEAM_ROOF, "Porch roof", "120, 96", "0, 120, 216", "3@5.5", "24", "108", 5.0, 10.0, 1, 1,
                  250000.0);
    beam->SetWizardBeamType(WIZARD_ROOF);
    beam->SetWizardSpan1("100");
    beam->SetWizardSpan2("90");
    beam->SetWizardSpan3("80");
    beam->SetWizardSpan4("70");
    beam->SetWizardBrgLen("5.5");
    beam->SetWizardLeftCant(1);
    beam->SetWizardRightCant(1);
    beam->SetWizardBeamSpacing("19.2");
    beam->SetWizardDead(15.0);
    beam->SetWizardLive(30.0);
    beam->SetWizardEnterAdditional(1);
    beam->SetWizardRise(6.0);
    beam->SetWizardRun(9.0);
    beam->SetWizardTimberType("Glulam");
    beam->SetWizardTimberClass("24F-V4");
    beam->SetWizardTimberGrade("DF/DF");
    beam->CopyToDefault();
    beam->WriteWizardSettings();

    // DesignMode ends the comparison, so the lines from there on are left out of it.
    EXPECT_EQ(keysOf(readFile(beam->defaultsPath()), "DesignMode"),
              (std::vector<std::string>{"Description", "BeamType", "Rise", "Run", "EaveHt", "SubGradeModulus",
                                        "MemberLengths", "SupportPoints", "SupportWidths", "Spacing",
                                        "LeftEndFixed", "RightEndFixed"}));
    EXPECT_EQ(keysOf(readFile(beam->wizardPath()), ""),
              (std::vector<std::string>{"WizardBeamType", "WizardSpan1", "WizardSpan2", "WizardSpan3",
                                        "WizardSpan4", "WizardBrgLen", "WizardLeftCant", "WizardRightCant",
                                        "WizardBeamSpacing", "WizardDead", "WizardLive", "WizardEnterAdditional",
                                        "WizardRise", "WizardRun", "WizardTimberType", "WizardTimberClass",
                                        "WizardTimberGrade"}));

    contBeam fresh(project.get());
    // The constructor takes in the defaults but not the wizard's answers; those have to be asked
    // for with this call.
    fresh.ReadWizardSettings();
    // Each entry turns its value into text so that numbers, flags and names can share one loop.
    // std::to_string keeps six decimals, so finer differences don't show here; the exact values
    // have tests of their own.
    const std::pair<const char*, std::function<std::string(contBeam&)>> values[] = {
        {"description", [](contBeam& b) { return b.GetDescription(); }},
        {"type", [](contBeam& b) { return std::to_string(b.GetBeamType()); }},
        {"rise", [](contBeam& b) { return std::to_string(b.GetRise()); }},
        {"run", [](contBeam& b) { return std::to_string(b.GetRun()); }},
        {"eave", [](contBeam& b) { return b.GetEaveHt(); }},
        {"subgrade", [](contBeam& b) { return std::to_string(b.GetSubGradeModulus()); }},
        {"lengths", [](contBeam& b) { return b.GetMemberLengthList(); }},
        {"supports", [](contBeam& b) { return b.GetSupportPointList(); }},
        {"widths", [](contBeam& b) { return b.GetSupportWidthList(); }},
        {"spacing", [](contBeam& b) { return b.GetBeamSpacing(); }},
        {"left fixed", [](contBeam& b) { return std::to_string(b.GetLeftEndFixed()); }},
        {"right fixed", [](contBeam& b) { return std::to_string(b.GetRightEndFixed()); }},
        {"wizard type", [](contBeam& b) { return std::to_string(b.GetWizardBeamType()); }},
        {"span 1", [](contBeam& b) { return b.GetWizardSpan1(); }},
        {"span 2", [](contBeam& b) { return b.GetWizardSpan2(); }},
        {"span 3", [](contBeam& b) { return b.GetWizardSpan3(); }},
        {"span 4", [](contBeam& b) { return b.GetWizardSpan4(); }},
        {"bearing", [](contBeam& b) { return std::to_string(b.GetWizardBrgLen()); }},
        {"left cantilever", [](contBeam& b) { return std::to_string(b.GetWizardLeftCant()); }},
        {"right cantilever", [](contBeam& b) { return std::to_string(b.GetWizardRightCant()); }},
        {"wizard spacing", [](contBeam& b) { return b.GetWizardBeamSpacing(); }},
        {"dead", [](contBeam& b) { return std::to_string(b.GetWizardDead()); }},
        {"live", [](contBeam& b) { return std::to_string(b.GetWizardLive()); }},
        {"additional", [](contBeam& b) { return std::to_string(b.GetWizardEnterAdditional()); }},
        {"wizard rise", [](contBeam& b) { return std::to_string(b.GetWizardRise()); }},
        {"wizard run", [](contBeam& b) { return std::to_string(b.GetWizardRun()); }},
        {"timber type", [](contBeam& b) { return b.GetWizardTimberType(); }},
        {"timber class", [](contBeam& b) { return b.GetWizardTimberClass(); }},
        {"timber grade", [](contBeam& b) { return b.GetWizardTimberGrade(); }},
    };
    for (const auto& [name, value] : values) {
        // This first check guards the test itself: if a value were equal to the new beam's, the
        // second check would pass even with its key missing from the file.
        EXPECT_NE(value(*beam), value(plain)) << name << ": the test sets a value of its own";
        EXPECT_EQ(value(fresh), value(*beam)) << name;
    }
}

// The defaults a user saves come back as the numbers the user gave, not six
// digits of their internal values (300000 pcf is 173.6111... lb/in³).
TEST_F(BeamFixture, DefaultsComeBackAsTheUsersNumbers) {
    defaultsFolder();
    // The modulus is given in pcf and held per cubic inch, divided by 1728. Six digits of that,
    // 173.611, would come back as 299999.808, which the exact comparison below doesn't accept.
    beam->setSubGradeModulus(300000.0);
    beam->CopyToDefault();
    contBeam fresh(project.get());
    EXPECT_DOUBLE_EQ(fresh.GetSubGradeModulus(), 300000.0);
}

// The shipped defaults and wizard files hold the new beam's values exactly:
// a subgrade modulus of 300000 pcf, area loads of 10 psf dead and 40 psf live.
TEST_F(BeamFixture, ShippedDefaultsHoldTheirNumbersExactly) {
    // The shipped files are found from the test data folder and copied to the paths this beam
    // uses, so the test reads the real contents without working on the originals.
    const std::string shipped = std::string(KELDRIN_TEST_DATA_DIR) + "/../data/defaults/";
    defaultsFolder();
    writeFile(beam->defaultsPath(), readFile(shipped + "RUVIZEVO.def"));
    writeFile(beam->wizardPath(), readFile(shipped + "RUVIZEVO.wiz"));
    contBeam fresh(project.get());
    fresh.ReadWizardSettings();
    // An exact comparison is needed: a shipped file that held the internal value in six digits
    // would be off by a fraction of a pound and still look right when rounded.
    EXPECT_DOUBLE_EQ(fresh.GetSubGradeModulus(), 300000.0);
    EXPECT_DOUBLE_EQ(fresh.GetWizardDead(), 10.0);
    EXPECT_DOUBLE_EQ(fresh.GetWizardLive(), 40.0);
}

// Save As Default and the wizard memory say so when their file cannot be
// written, and leave what was there.
TEST_F(BeamFixture, UnwritableDefaultsAreReported) {
    // An ordinary file that takes the folder's name makes writing fail on every platform, as no
    // file can be made beneath it, and needs no change of permissions.
    writeFile(program.file("defaults"), "a file where the folder should be");
    boxes.clear();
    beam->CopyToDefault();
    beam->WriteWizardSettings();
    // Two writes fail and each must report once. The sum over boxes and dialogs leaves open which
    // kind of window carries the message.
    ASSERT_EQ(boxes.shown().size() + dialogs.shown().size(), 2u);
    EXPECT_EQ(readFile(program.file("defaults")), "a file where the folder should be");
}

TEST_F(BeamFixture, WizardSettingsKeepRawValues) {
    defaultsFolder();
    beam->SetWizardDead(10.0); // psf
    beam->SetWizardBeamType(WIZARD_ROOF);
    beam->SetWizardRightCant(1);
    beam->SetWizardTimberClass("Hem-Fir");
    beam->SetWizardTimberGrade("No. 1");
    beam->WriteWizardSettings();
    const std::string text = readFile(beam->wizardPath());
    // 10 psf is 0.069444... psi: written with every digit it needs, it reads
    // back as 10 psf, not the 9.99999 psf of six digits.
    EXPECT_NE(text.find("WizardDead=0.069444444444444448\n"), std::string::npos) << text;
    // The type is written by name and not by number, so the file doesn't depend on the numeric
    // values of the constants.
    EXPECT_NE(text.find("WizardBeamType=RoofBeam\n"), std::string::npos);
    // The wizard's timber ends the file.
    EXPECT_NE(text.find("WizardTimberClass=Hem-Fir\nWizardTimberGrade=No. 1\n"), std::string::npos) << text;

    contBeam back(project.get());
    back.ReadWizardSettings();
    EXPECT_DOUBLE_EQ(back.GetWizardDead(), 10.0);
    EXPECT_EQ(back.GetWizardRightCant(), 1);
    EXPECT_EQ(back.GetWizardBeamType(), WIZARD_ROOF);
    EXPECT_EQ(back.GetWizardTimberClass(), "Hem-Fir");
    EXPECT_EQ(back.GetWizardTimberGrade(), "No. 1");
}

TEST_F(BeamFixture, ModelBlockIsSkippedToItsEndLine) {
    // The block is the text given to the reader, and the other text is what the next getline must
    // find in the stream once the reader is done.
    struct Case {
        const char* block;
        const char* next;
    };
    // In the first block the end line is found whatever its letter case, and the stream stands at
    // the line after it. In the second the blank after the bracket keeps it from matching, so the
    // reader runs to the end and nothing is left.
    for (const Case& c : {Case{"[Nodes]\n1 0 0 0\n[endtelkan]\nAfter=1\n", "After=1"},
                          Case{"[Nodes]\n[EndTELKAN] \nAfter=1\n", ""}}) {
        std::istringstream in(c.block);
        int lineNumber = 0;
        beam->ReadTELKAN(in, lineNumber);
        std::string rest;
        std::getline(in, rest);
        EXPECT_EQ(rest, c.next);
    }
}

// The wizard's spans become one member on supports; cantilevers take a span
// off the support list.
TEST_F(BeamFixture, WizardHandOff) {
    inches();
    // The four spans and two cantilever flags go in; the lists and the flags as the hand-off
    // leaves them come out, since it may take a cantilever back.
    struct Case {
        double spans[4];
        int left, right;
        const char *members, *supports, *widths;
        int leftAfter, rightAfter;
    };
    // Spans of 0 are skipped: 120, 144 and 36 add up to 300, and the right cantilever leaves no
    // support at 300. Two supports must remain, so one span gives up both cantilevers, two spans
    // keep the left one, and three keep both.
    const Case cases[] = {
        {{120, 0, 144, 36}, 0, 1, "300", "0,120,264", "3@3.5", 0, 1},
        {{120, 0, 0, 0}, 1, 1, "120", "0,120", "2@3.5", 0, 0},
        {{60, 120, 0, 0}, 1, 1, "180", "60,180", "2@3.5", 1, 0},
        {{60, 120, 60, 0}, 1, 1, "240", "60,180", "2@3.5", 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.members);
        SCOPED_TRACE(c.supports);
        // The span setters take text, as a dialog field gives it, and to_string sends 120 as
        // "120.000000". The member list must still come out as "300", without the trailing zeros.
        beam->SetWizardSpan1(std::to_string(c.spans[0]).c_str());
        beam->SetWizardSpan2(std::to_string(c.spans[1]).c_str());
        beam->SetWizardSpan3(std::to_string(c.spans[2]).c_str());
        beam->SetWizardSpan4(std::to_string(c.spans[3]).c_str());
        beam->SetWizardLeftCant(c.left);
        beam->SetWizardRightCant(c.right);
        beam->SetWizardBrgLen("3.5");
        // The wizard setters above may count changes too; the reset makes sure that the count
        // below belongs to the hand-off.
        beam->ResetState();
        beam->CopyFromWizard();
        // The whole hand-off counts as one change, however many of the beam's values it replaces.
        EXPECT_EQ(beam->changeCount, 1);
        EXPECT_EQ(beam->memberLengthsText(), c.members);
        EXPECT_EQ(beam->supportPointsText(), c.supports);
        EXPECT_EQ(beam->supportWidthsText(), c.widths);
        EXPECT_EQ(beam->GetWizardLeftCant(), c.leftAfter);
        EXPECT_EQ(beam->GetWizardRightCant(), c.rightAfter);
    }
}

TEST_F(BeamFixture, WizardKindsSetCodesAndDesignOption) {
    inches();
    beam->setDesignMode("Timber");
    // Code 0 is put in first so that the 3 found after the quick beam's hand-off can be seen to
    // come from it.
    beam->PCode()->SetBldgCode(0);
    beam->SetWizardBeamType(WIZARD_QUICK);
    beam->CopyFromWizard();
    EXPECT_EQ(beam->AllowAreaLoads(), 0) << "a quick beam has no spacing";
    EXPECT_EQ(beam->PCode()->GetBldgCode(), 3);
    // The cast gives null both for a missing option and for one of another kind, and the assertion
    // after it ends the test before the pointer is used.
    auto* option = dynamic_cast<TimberOption*>(beam->option(1));
    ASSERT_NE(option, nullptr);
    EXPECT_EQ(option->GetDescription(), "Option 1");
    EXPECT_EQ(option->GetIsRepetitiveUse(), 0);
    EXPECT_EQ(option->GetTimberClassName(), "Douglas Fir-Larch");

    // The same beam goes through a second hand-off as a roof, which must undo what the quick beam
    // set: it gets a spacing again, and its option changes to repetitive use.
    beam->SetWizardBeamType(WIZARD_ROOF);
    beam->SetWizardBeamSpacing("24");
    beam->SetWizardLive(20.0);
    beam->CopyFromWizard();
    EXPECT_EQ(beam->GetBeamType(), BEAM_ROOF);
    EXPECT_DOUBLE_EQ(beam->spacingValue(), 24.0);
    // The test sets no rise. A new beam has 0, so the 3 is the wizard's own starting answer,
    // brought over by the hand-off.
    EXPECT_EQ(beam->GetRise(), 3.0);
    // For a roof the wizard's live load of 20 arrives as the roof load. The dead load of 10 was
    // not set here and is the wizard's starting value.
    EXPECT_NEAR(beam->PCode()->GetRoof(), 20.0, 1e-9);
    EXPECT_NEAR(beam->PCode()->GetPostCompDead(), 10.0, 1e-9);
    EXPECT_EQ(beam->PCode()->GetLoadsActDown(), 1);
    EXPECT_EQ(option->GetIsRepetitiveUse(), 1);
}

TEST_F(BeamFixture, SetupFromWizardsRunsTheLoadsDialogOnlyAfterOk) {
    defaultsFolder();
    struct Case {
        int wizardAnswer;
        std::vector<std::string> opened;
    };
    // An answer of 0 leaves out the loads dialog but still sets up the beam, so the checks after
    // the call are the same for both rows. It is not a cancel, which has its own test.
    for (const Case& c : {Case{platform::IDOK, {"wizard", "loads", "repaint"}},
                          Case{0, {"wizard", "repaint"}}}) {
        windows.opened.clear();
        windows.wizardAnswer = c.wizardAnswer;
        // This function stands in for the user at the wizard page. The 10 feet typed here must be
        // found in the wizard file as 120, in inches.
        windows.onWizard = [](contBeam& b) { b.SetWizardSpan2("10'"); };
        beam->SetupFromWizards();
        EXPECT_EQ(windows.opened, c.opened);
        EXPECT_EQ(beam->GetDesignMode(), MATL_TIMBER);
        EXPECT_GT(beam->nodes.count(), 0) << "the model is built";
        EXPECT_NE(readFile(beam->wizardPath()).find("WizardSpan2=120\n"), std::string::npos);
    }
}

// Cancel in the wizard: the opener takes the new beam back, and the answers
// kept for the next wizard are the ones it started from.
TEST_F(BeamFixture, ACancelledWizardSetsNothingUp) {
    defaultsFolder();
    // The file is there before the wizard opens, so its span of 96 is the answer the wizard starts
    // from and the one that must still be there after Cancel.
    writeFile(beam->wizardPath(), "WizardBeamType=RoofBeam\nWizardSpan1=96\n");
    windows.opened.clear();
    windows.wizardAnswer = platform::IDCANCEL;
    // The typed 20 feet would be saved as 240, so finding 96 in the file shows that Cancel dropped
    // the edit.
    windows.onWizard = [](contBeam& b) { b.SetWizardSpan1("20'"); };
    EXPECT_EQ(beam->SetupFromWizards(), 0);
    EXPECT_EQ(windows.opened, std::vector<std::string>{"wizard"}) << "no loads dialog, nothing drawn";
    const std::string kept = readFile(beam->wizardPath());
    EXPECT_NE(kept.find("WizardSpan1=96"), std::string::npos) << kept;

    // The same edit ended with Finish returns 1 and is saved, which shows that the return value
    // and the kept file depend on how the wizard was closed.
    windows.wizardAnswer = platform::ID_WIZFINISH;
    EXPECT_EQ(beam->SetupFromWizards(), 1);
    EXPECT_NE(readFile(beam->wizardPath()).find("WizardSpan1=240\n"), std::string::npos);
}

TEST_F(BeamFixture, SetDataCountsTextsAsTyped) {
    inches();
    // Just the lengths vary; the rest is what the beam already holds, so a count above 0 can come
    // from the lengths alone. The strings behind c_str() live to the end of the call expression,
    // so the pointers are good while setData runs.
    auto apply = [&](const char* lengths) {
        beam->setData(BEAM_FLOOR, "No Name", lengths, beam->GetSupportPointList().c_str(),
                      beam->GetSupportWidthList().c_str(), beam->GetBeamSpacing().c_str(),
                      beam->GetEaveHt().c_str(), 0.0, 12.0, 0, 0, beam->GetSubGradeModulus());
    };
    beam->ResetState();
    // The beam's own text goes back in unchanged first, which proves that the other arguments add
    // nothing to the count.
    apply(beam->GetMemberLengthList().c_str());
    EXPECT_EQ(beam->changeCount, 0);
    apply("288.0");
    EXPECT_EQ(beam->changeCount, 1) << "the same length in another notation is a typed change";
}

TEST_F(BeamFixture, GeometryEditDeletesTheSolutionOnlyWhenSomethingChanged) {
    inches();
    windows.geometryAnswer = platform::IDOK;
    writeFile(folder() + "struct.out", "old results");
    // No edit function is set yet, so this is a dialog closed with OK and nothing altered. The old
    // results still fit the beam and must stay.
    beam->processRightMouseButtonUp();
    EXPECT_TRUE(platform::fileExists(folder() + "struct.out"));
    // Now the dialog changes the beam before it is accepted, so the results on disk belong to a
    // beam that no longer exists and the file has to go.
    windows.onGeometry = [](contBeam& b) {
        b.setData(BEAM_FLOOR, "Edited", "288", "0, 288", "2@3.5", "12", "0", 0, 12, 0, 0, b.GetSubGradeModulus());
    };
    beam->processRightMouseButtonUp();
    EXPECT_FALSE(platform::fileExists(folder() + "struct.out"));
    // The edited beam is one member on supports at 0 and 288, which gives two nodes; the middle
    // support of the new beam is gone.
    EXPECT_EQ(beam->nodes.count(), 2) << "the model is set up again";
}

} // namespace
} // namespace beam_test

namespace beam_test {
namespace {

TEST_F(BeamFixture, LongDefaultsLinesAreReadWhole) {
    defaultsFolder();
    // At 400 characters the line would overrun a short fixed buffer. The rest of a split line
    // would then be taken for a line of its own, so the type on the next line is checked as well.
    const std::string description(400, 'd');
    testing_support::writeFile(beam->defaultsPath(), "Description=" + description + "\nBeamType=Roof\n");
    contBeam fresh(project.get());
    EXPECT_EQ(fresh.GetDescription(), description);
    EXPECT_EQ(fresh.GetBeamType(), BEAM_ROOF);
}

} // namespace
} // namespace beam_test

namespace beam_test {
namespace {

TEST_F(BeamFixture, RightClickByPlotMode) {
    inches();
    writeFile(folder() + "struct.out", "old results");
    windows.loadsAnswer = platform::IDOK;
    // Three clicks open two windows: the display and render modes together account for the one
    // graphics window, and the load mode opens the loads dialog.
    beam->processRightMouseButtonUp(PLOT_DISPLAY);
    beam->processRightMouseButtonUp(PLOT_RENDER);
    beam->processRightMouseButtonUp(PLOT_LOAD);
    EXPECT_EQ(windows.opened, (std::vector<std::string>{"graphics", "loads"}));
    EXPECT_TRUE(platform::fileExists(folder() + "struct.out")) << "nothing changed, nothing deleted";
    // The edit goes through CopyFrom on the beam's own load, the call that counts changes. A new
    // description alone is enough to make the old results out of date.
    windows.onLoads = [](contBeam& b) {
        contBeamLoads edited(&b);
        edited.setDescr("edited in the dialog");
        b.load(0)->CopyFrom(&edited);
    };
    beam->processRightMouseButtonUp(PLOT_LOAD);
    EXPECT_FALSE(platform::fileExists(folder() + "struct.out"));
    // After the results are deleted the structure must be marked ready again, so an edit of the
    // loads leaves a model that has been set up anew.
    EXPECT_EQ(g_structureReady, 1);
}

} // namespace
} // namespace beam_test
