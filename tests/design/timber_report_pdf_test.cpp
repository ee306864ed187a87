// The report of a solved and designed structure: a two-span floor beam of
// sawn lumber is solved (analysis and design passes), its struct.rtf is
// written with the design pages at each report level and the one-line
// summary from the shipped templates, and LibreOffice must read it: the PDF
// text holds the member's section, ratios and governing check.

#include "beam/cont_beam.h"
#include "codes/codes.h"
#include "design/timber_option.h"
#include "project/project.h"
#include "support/analysis_fixture.h"
#include "support/run_program.h"
#include "support/timber_option_setup.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace {

using testing_support::readFile;

class DesignedBeamReport : public testing_support::AnalysisFixture {
protected:
    void SetUp() override {
        startProject("report tests");
        const std::filesystem::path data = std::filesystem::path(KELDRIN_TEST_DATA_DIR) / ".." / "data";
        for (const char* sub : {"dbase", "matl", "reports"})
            std::filesystem::copy(data / sub, std::filesystem::path(program.path()) / sub,
                                  std::filesystem::copy_options::recursive);
        Units::PutUnit(US, LENGTH, LENGTH_IN);
        Units::SetArchitecturalNotation(0);
        beam = std::make_unique<contBeam>(project.get());
        project->SetStructureType(beam.get());
    }
    void TearDown() override {
        project->SetStructureType(nullptr);
        beam.reset();
        AnalysisFixture::TearDown();
    }

    // Two 12 ft spans of a floor at 16 in spacing: 40 psf live, 10 psf dead
    // and the self weight; No. 2 Douglas Fir-Larch designed for every member.
    TimberOption& solveTwoSpanFloorBeam() {
        beam->setData(BEAM_FLOOR, "Two-span floor beam", "288", "0, 144, 288", "3@3.5", "16", "0", 0.0, 12.0,
                      0, 0, beam->GetSubGradeModulus());
        Codes& codes = *beam->PCode();
        for (auto set : {&Codes::setPreCompConstruction, &Codes::setConstruction, &Codes::setPreCompDead,
                         &Codes::setRoof, &Codes::setUserSnow, &Codes::setUserWind})
            (codes.*set)(0.0);
        codes.SetBldgCode(1);
        codes.setPostCompDead(10.0);
        codes.setFloor(40.0);
        codes.setUseLLReduction(0);
        codes.setInclSelfWt(1);
        codes.setLoadsActDown(1);
        TimberOption* o = testing_support::addTimberOption(*beam, "Floor beam");
        EXPECT_NE(o, nullptr);
        EXPECT_NE(beam->setup(), -1);
        beam->solve();
        return *o;
    }

    std::unique_ptr<contBeam> beam;
};

TEST_F(DesignedBeamReport, StructReportReadsInAWordProcessor) {
    TimberOption& o = solveTwoSpanFloorBeam();
    FILE* design = std::fopen((folder() + "timber.out").c_str(), "r");
    ASSERT_NE(design, nullptr);
    ASSERT_EQ(o.ReadMemberDesign(design, 1, 1), 1);
    const tdes& r = TimberOption::memberDesign;
    const std::string section = r.section_name[r.pick];
    ASSERT_EQ(r.status[r.pick], 1) << section;
    const std::string equation =
        r.critical_equation[r.pick][0][0] ? r.critical_equation[r.pick][0] : r.critical_equation[r.pick][1];
    ASSERT_FALSE(equation.empty());

    const std::string report = folder() + "struct.rtf";
    {
        std::ofstream out(report, std::ios::binary);
        beam->setupHeaderRTF(out);
        o.outputSingleLineReport(design, out, 1, 1, 0);
        for (const DCTypes level : {DC_SUMMARY, DC_DETAILS}) {
            ASSERT_EQ(o.ReadMemberDesign(design, 1, 1), 1);
            o.outputDesignData(out, 1, 1, r.pick, 1, level);
        }
        out << "\\pard\\par}\n";
    }
    std::fclose(design);

    testing_support::TempFolder dir;
    ASSERT_EQ(
        testing_support::runProgram({"soffice", "-env:UserInstallation=file://" + dir.path() + "/profile",
                                     "--headless", "--convert-to", "pdf", "--outdir", dir.path(), report},
                                    dir.file("soffice.log"), 120),
        0)
        << readFile(dir.file("soffice.log"));
    ASSERT_EQ(testing_support::runProgram({"pdftotext", dir.file("struct.pdf"), dir.file("struct.txt")},
                                          dir.file("pdftotext.log")),
              0);
    const std::string text = readFile(dir.file("struct.txt"));
    for (const std::string& expected :
         {std::string("Design Option 1"), std::string("Floor beam"), section,
          std::string("Douglas Fir-Larch"), std::string("Summary of Checks"), std::string("Checks by Span"),
          std::string("Governing Check"), equation, std::string("Required Bearing Lengths"),
          std::string("Notes"), std::string("CF (b)"), std::string("Ratio (%)"),
          std::to_string(r.critical_ratio[r.pick][0])})
        EXPECT_NE(text.find(expected), std::string::npos) << expected << "\n" << text;
    EXPECT_EQ(text.find("BMP"), std::string::npos);
    EXPECT_EQ(text.find("QUOTE"), std::string::npos);
    // Each design page names the edition of the grade values it used (the
    // PDF text may break the sentence anywhere).
    std::string words;
    for (char c : text) {
        const bool space = c == '\n' || c == ' ' || c == '\f';
        if (!space || (!words.empty() && words.back() != ' ')) words += space ? ' ' : c;
    }
    std::size_t pages = 0;
    for (std::size_t at = words.find("NDS for Wood Construction, 1997 edition"); at != std::string::npos;
         at = words.find("NDS for Wood Construction, 1997 edition", at + 1))
        ++pages;
    EXPECT_EQ(pages, 2u) << "one design page per report level\n" << words;
}

} // namespace

#include "core/text_routines.h"
#include "design/design_choices.h"
#include "platform/sound.h"

#include <utility>
#include <vector>

namespace {

// The chosen solutions of a member are the ones the report prints: the
// dialog lists every kept section, starts the print list with the best one,
// and OK stores exactly the listed ones; Cancel stores nothing.
TEST_F(DesignedBeamReport, DesignChoicesSetThePrintFlags) {
    TimberOption& o = solveTwoSpanFloorBeam();
    FILE* design = std::fopen((folder() + "timber.out").c_str(), "r");
    ASSERT_NE(design, nullptr);
    ASSERT_EQ(o.ReadMemberDesign(design, 1, 1), 1);
    std::fclose(design);
    tdes& r = TimberOption::memberDesign;
    ASSERT_GE(r.num_sols, 3);
    const std::string best = r.section_name[r.pick];
    const std::string other = r.section_name[r.pick == 2 ? 1 : 2];
    r.sectionList[0] = 1; // a flag from before, kept by Cancel
    beam->option(1);      // the report makes the member's option current

    dialogs.clear();
    dialogs.press(platform::IDCANCEL);
    EXPECT_EQ(beam->GetDesignChoices(1, 1), 0);
    EXPECT_EQ(r.sectionList[0], 1);

    std::vector<std::string> available, printed;
    dialogs.fill = [&](platform::Dialog& d) {
        auto* choices = dynamic_cast<CDChoices*>(&d);
        ASSERT_NE(choices, nullptr);
        available = choices->GetAvailable();
        d.UserSelects(CDChoices::IDC_AVAILABLE, d.FindStringExact(CDChoices::IDC_AVAILABLE, -1, best));
        d.PressButton(CDChoices::IDC_ADD); // already listed: no second row
        d.UserSelects(CDChoices::IDC_AVAILABLE, d.FindStringExact(CDChoices::IDC_AVAILABLE, -1, other));
        d.PressButton(CDChoices::IDC_ADD);
        printed = choices->GetPrintList();
    };
    dialogs.press(platform::IDOK);
    EXPECT_EQ(beam->GetDesignChoices(1, 1), 1);
    ASSERT_EQ(dialogs.shown().size(), 2u);
    EXPECT_EQ(dialogs.shown()[1].caption, "Design Option 1 - Member 1");
    EXPECT_EQ(static_cast<int>(available.size()), r.num_sols);
    EXPECT_TRUE(std::is_sorted(available.begin(), available.end(),
                               [](const std::string& a, const std::string& b) { return kel::sizeNameLess(a, b); }));
    EXPECT_EQ(printed.size(), 2u);
    for (int s = 0; s < r.num_sols; ++s) {
        SCOPED_TRACE(r.section_name[s]);
        EXPECT_EQ(o.OkToPrint(s) != 0, r.section_name[s] == best || r.section_name[s] == other);
    }
}

TEST(DesignChoicesDialog, AddAndDeleteKeepTheListsSorted) {
    // Solutions 2x10, 2x12 and 3x10 with 2x12 the best.
    TimberOption option(nullptr);
    tdes& r = TimberOption::memberDesign;
    r.zero();
    r.num_sols = 3;
    r.pick = 1;
    r.section_name[0] = "3x10";
    r.section_name[1] = "2x12";
    r.section_name[2] = "2x10";
    CDChoices d(&option, 2, 7);
    d.OnInitDialog();
    EXPECT_EQ(d.GetWindowText(), "Design Option 2 - Member 7");
    EXPECT_EQ(d.GetAvailable(), (std::vector<std::string>{"2x10", "2x12", "3x10"}));
    const auto selected = [&d](int id) { return d.GetLBText(id, d.GetCurSel(id)); };
    const auto select = [&d](int id, const char* text) { d.UserSelects(id, d.FindString(id, -1, text)); };
    EXPECT_EQ(d.GetStrings(CDChoices::IDC_AVAILABLE), d.GetAvailable());
    EXPECT_EQ(selected(CDChoices::IDC_AVAILABLE), "3x10"); // the first solution's name
    EXPECT_EQ(d.GetPrintList(), (std::vector<std::string>{"2x12"}));
    select(CDChoices::IDC_AVAILABLE, "2x12");
    d.PressButton(CDChoices::IDC_ADD);
    EXPECT_EQ(d.GetPrintList(), (std::vector<std::string>{"2x12"}));
    select(CDChoices::IDC_AVAILABLE, "2x10");
    d.PressButton(CDChoices::IDC_ADD);
    EXPECT_EQ(d.GetPrintList(), (std::vector<std::string>{"2x10", "2x12"}));
    EXPECT_EQ(selected(CDChoices::IDC_PRINT), "2x10");
    EXPECT_EQ(d.GetStrings(CDChoices::IDC_PRINT), d.GetPrintList());
    select(CDChoices::IDC_PRINT, "2X12"); // found without regard to case
    d.PressButton(CDChoices::IDC_DELETE);
    EXPECT_EQ(d.GetPrintList(), (std::vector<std::string>{"2x10"}));
    d.PressButton(CDChoices::IDC_DELETE);
    EXPECT_TRUE(d.GetPrintList().empty());
    // An emptied list clears every flag and sets none.
    r.sectionList[1] = 1;
    d.PressButton(platform::IDOK);
    EXPECT_EQ(d.GetResult(), platform::IDOK);
    for (int s = 0; s < 3; ++s) EXPECT_EQ(option.OkToPrint(s), 0);
}

// The end of a solve is announced with the chime, when sounds are on.
class ChimingSolve : public DesignedBeamReport {
protected:
    void SetUp() override {
        // The settings file of the user's home, as the program keeps it.
        testing_support::writeFile(home.file("struct.ini"), "[Settings]\nSoundOn=Yes\n");
        DesignedBeamReport::SetUp();
    }
    // The project plays its closing sound after the test body.
    std::vector<std::pair<std::string, bool>> played;
};

TEST_F(ChimingSolve, TheEndOfASolveChimes) {
    platform::setSoundPlayer([&](const std::string& file, bool wait) { played.emplace_back(file, wait); });
    ASSERT_EQ(project->GetSoundOn(), 1);
    solveTwoSpanFloorBeam();
    ASSERT_FALSE(played.empty());
    EXPECT_EQ(played.back().first, program.path() + "/sounds/HourlyChime.wav");
    EXPECT_FALSE(played.back().second);
}

} // namespace
