#include "model_fixture.h"

#include "core/global_data.h"
#include "model/design_option.h"
#include "platform/project_dialogs.h"

#include <sstream>
#include <string>
#include <vector>

namespace model_test {
namespace {

using ApplicationBlockTest = ModelFixture;

std::string written(Structure& s) {
    std::ostringstream out;
    s.Write(out);
    return out.str();
}

void readInto(Structure& s, const std::string& text, int firstLine = 0) {
    std::istringstream in(text);
    int line = firstLine;
    s.Read(in, line);
}

std::vector<std::string> linesStartingWith(const std::string& text,
                                           const std::vector<std::string>& prefixes) {
    std::vector<std::string> out;
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) {
        for (const std::string& p : prefixes) {
            if (line.rfind(p, 0) == 0) out.push_back(line);
        }
    }
    return out;
}

// The texts of the error dialogs shown, first line and module line.
std::vector<std::string> errorTexts(const testing_support::ScriptedDialogs& dialogs) {
    std::vector<std::string> out;
    for (const testing_support::ShownDialog& d : dialogs.shown()) {
        if (d.templateId != platform::_reporterror::IDD) continue;
        auto line = [&d](int id) {
            auto it = d.texts.find(id);
            return it == d.texts.end() ? std::string() : it->second;
        };
        out.push_back(line(platform::IDC_LINE1) + " | " + line(platform::IDC_LINE2));
    }
    return out;
}

TEST_F(ApplicationBlockTest, WritesTheStructureSectionAfterTheOptions) {
    structure->title = "Roof beam B-2";
    structure->span = 288;
    structure->reports.setOptions(0, 1, 1, LC_DETAILS, LC_SUMMARY, DC_SINGLELINE);
    TestLoad snow(structure.get());
    snow.setLoadCase(CASE_S);
    snow.setType(LOAD_UNIF);
    snow.setDescr("Snow on low roof");
    snow.magnitude = -450;
    structure->loads.push_back(snow);
    EXPECT_TRUE(testing_support::matchesGolden(written(*structure), "model/golden/application_block.txt"));
}

TEST_F(ApplicationBlockTest, OptionsAndStructureDataReadBackToTheSameBytes) {
    structure->title = "Floor joists";
    structure->span = 168.5;
    structure->reports.setOptions(1, 0, 1, LC_SUMMARY, LC_DETAILS, DC_SUMMARY);
    for (int i = 0; i < 2; ++i) {
        TestLoad load(structure.get());
        load.setActive(i);
        load.setLoadCase(i == 0 ? CASE_L : CASE_W);
        load.setType(i == 0 ? LOAD_LINR : LOAD_CONC);
        load.setDescr(i == 0 ? "Storage" : "Uplift");
        load.magnitude = i == 0 ? 125.5 : -2.5e4;
        structure->loads.push_back(load);
    }
    structure->setDesignMode("Timber");
    for (int slot : {3, 1}) {
        structure->option(slot);
        structure->makeNewDesignOption();
        structure->option(slot)->SetDescription("Option in slot " + std::to_string(slot));
    }
    structure->setDesignMode("Arbitrary");
    structure->option(2);
    structure->makeNewDesignOption();
    structure->option(2)->SetDescription("Forces only");
    structure->setDesignMode("Timber");
    structure->option(3);
    const std::string text = written(*structure);
    EXPECT_EQ(structure->designMode, MATL_TIMBER);
    EXPECT_EQ(structure->designRecord, 3); // writing leaves the selection alone

    // Timber options by slot, then the arbitrary one; each pair before its lines.
    EXPECT_EQ(linesStartingWith(text, {"DesignMaterial=", "DesignType=", "OptionNumber="}),
              (std::vector<std::string>{"DesignMaterial=Timber", "DesignType=Timber", "OptionNumber=1",
                                        "DesignType=Timber", "OptionNumber=3", "DesignType=Arbitrary",
                                        "OptionNumber=2"}));

    TestStructure copy(project.get());
    readInto(copy, text);
    EXPECT_EQ(copy.designMode, MATL_TIMBER);
    EXPECT_EQ(copy.designRecord, 1);
    EXPECT_EQ(copy.title, "Floor joists");
    EXPECT_EQ(copy.span, 168.5);
    ASSERT_EQ(copy.loads.size(), 2u);
    EXPECT_EQ(copy.loads[0].GetActive(), 0);
    EXPECT_EQ(copy.loads[0].GetLoadCase(), CASE_L);
    EXPECT_EQ(copy.loads[0].GetType(), LOAD_LINR);
    EXPECT_EQ(copy.loads[1].GetDescr(), "Uplift");
    EXPECT_EQ(copy.loads[1].magnitude, -2.5e4);
    int geometry, load, data;
    LCTypes cases, combinations;
    DCTypes design;
    copy.reports.GetOptions(&geometry, &load, &data, &cases, &combinations, &design);
    EXPECT_EQ(load, 0);
    EXPECT_EQ(combinations, LC_DETAILS);
    EXPECT_EQ(design, DC_SUMMARY);
    ASSERT_NE(copy.option(1), nullptr);
    EXPECT_EQ(copy.option(2), nullptr);
    ASSERT_NE(copy.option(3), nullptr);
    EXPECT_EQ(copy.option(3)->GetDescription(), "Option in slot 3");
    copy.setDesignMode("Arbitrary");
    ASSERT_NE(copy.option(2), nullptr);
    EXPECT_EQ(copy.option(2)->GetDescription(), "Forces only");
    copy.setDesignMode("Timber");
    EXPECT_EQ(written(copy), text);
    EXPECT_TRUE(errorTexts(dialogs).empty());
}

TEST_F(ApplicationBlockTest, OptionNumbersAreTakenIntoTheTable) {
    readInto(*structure, "[DesignOptions]\n"
                         "DesignMaterial=Timber\n"
                         "DesignDescription=Before any number\n"
                         "OptionNumber=0\n"
                         "NumberOfDesigns=5\n"
                         "OptionNumber=45\n"
                         "DesignDescription=Last slot\n");
    ASSERT_NE(structure->option(1), nullptr);
    EXPECT_EQ(structure->option(1)->GetDescription(), "Before any number");
    EXPECT_EQ(structure->option(1)->GetNumberOfDesigns(), 5u);
    ASSERT_NE(structure->option(30), nullptr);
    EXPECT_EQ(structure->option(30)->GetDescription(), "Last slot");
    for (int slot = 2; slot < 30; ++slot) EXPECT_EQ(structure->option(slot), nullptr) << slot;
}

TEST_F(ApplicationBlockTest, UnknownHeadersAreReportedAndTheirLinesSkipped) {
    readInto(*structure,
             "[DesignOptions]\n"
             "DesignMaterial=Timber\n"
             "# a comment = not an entry\n"
             "[Drawing]\n"
             "Title=Not the structure's\n"
             "[structure]\n"
             "Title=Ridge beam\n"
             "Colour=blue\n"
             "no equals sign here\n"
             "DesignType=Arbitrary\n",
             40);
    // A line of a section that is no entry was meant as one: it is told too.
    EXPECT_EQ(errorTexts(dialogs),
              (std::vector<std::string>{"Invalid entry on line 44 | in Module Read INI",
                                        "Line 49 of [Structure]: \"no equals sign here\" is not an entry of the form "
                                        "key=value; the line is not read | in Module Read INI"}));
    EXPECT_EQ(structure->title, "Ridge beam");
    // Keys the structure section does not know go to the structure's reader.
    EXPECT_EQ(structure->otherKeys.size(), 2u);
    // The mode named by DesignMaterial is current after reading.
    EXPECT_EQ(structure->designMode, MATL_TIMBER);
    EXPECT_EQ(structure->option(0), nullptr); // no option lines, no option
}

// Design option numbers go through the one number reader: a value that is
// not a finite number, or an integer out of its range, is named with its
// section and line, and the option keeps what it held.
TEST_F(ApplicationBlockTest, OptionNumbersThatAreNotNumbersAreNamedAndNotTaken) {
    readInto(*structure,
             "[DesignOptions]\n"
             "DesignMaterial=Timber\n"
             "DesignType=Timber\n"
             "OptionNumber=1\n"
             "FactorOfSafety=nan\n"
             "MinimumDepth=1e400\n"
             "NumberOfDesigns=-3\n"
             "FloorLiveLoadDeflRatio=3,6\n"
             "OptionNumber=0x2\n"
             "RoofLiveLoadDeflRatio=2.5e2\n"
             "[Structure]\nTitle=Beam\n",
             10);
    EXPECT_EQ(errorTexts(dialogs), (std::vector<std::string>{
                                       "Line 15 of [DesignOptions]: \"nan\" is not a number for FactorOfSafety | in Module Read INI",
                                       "Line 16 of [DesignOptions]: \"1e400\" is not a number for MinimumDepth | in Module Read INI",
                                       "Line 17 of [DesignOptions]: \"-3\" is out of range for NumberOfDesigns | in Module Read INI",
                                       "Line 18 of [DesignOptions]: \"3,6\" is not a number for FloorLiveLoadDeflRatio | in Module Read INI",
                                       "Line 19 of [DesignOptions]: \"0x2\" is not a number for OptionNumber | in Module Read INI",
                                   }));
    structure->designMode = MATL_TIMBER;
    structure->designRecord = 1;
    DesignOption* option = structure->option(0);
    ASSERT_NE(option, nullptr);
    EXPECT_EQ(option->GetFactorOfSafety(), 1.0);
    EXPECT_EQ(option->GetNumberOfDesigns(), 10u);
    EXPECT_EQ(option->GetFloorLiveLoadDeflRatio(), 360);
    EXPECT_EQ(option->GetRoofLiveLoadDeflRatio(), 250);
    EXPECT_EQ(structure->title, "Beam");
}

// Brace points are lengths as the Timber window checks them: a list that is
// no list of lengths is named with its line and the option keeps its points.
TEST_F(ApplicationBlockTest, BracePointsThatAreNotLengthsAreNamedAndNotTaken) {
    readInto(*structure,
             "[DesignOptions]\n"
             "DesignMaterial=Timber\n"
             "DesignType=Timber\n"
             "OptionNumber=1\n"
             "BottomFlangeBracePoints=48, 96\n"
             "TopFlangeBracePoints=48,\n"
             "BottomFlangeBracePoints=four feet\n"
             "TopFlangeBracePoints=\n"
             "[Structure]\nTitle=Beam\n",
             10);
    EXPECT_EQ(errorTexts(dialogs), (std::vector<std::string>{
                                       "Line 16 of [DesignOptions]: \"48,\" is not a length in feet for TopFlangeBracePoints | in Module Read INI",
                                       "Line 17 of [DesignOptions]: \"four feet\" is not a length in feet for BottomFlangeBracePoints | in Module Read INI",
                                   }));
    structure->designMode = MATL_TIMBER;
    structure->designRecord = 1;
    DesignOption* option = structure->option(0);
    ASSERT_NE(option, nullptr);
    EXPECT_EQ(option->GetTopFlgBracePts(), "");
    // The bottom points are those of the line that was taken.
    const std::string kept = option->GetBotFlgBracePts();
    option->SetBotFlgBracePts("48, 96");
    EXPECT_EQ(kept, option->GetBotFlgBracePts());
}

TEST_F(ApplicationBlockTest, ValuesLoseTheirLeadingBlanksAndLineEnds) {
    readInto(*structure, "[Structure]\r\nTitle=   Porch header\r\nSpan=\t96\r\n");
    EXPECT_EQ(structure->title, "Porch header");
    EXPECT_EQ(structure->span, 96);
}

} // namespace
} // namespace model_test
