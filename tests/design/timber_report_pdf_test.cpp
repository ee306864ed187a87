// The report of a solved and designed structure: a two-span floor beam of
// sawn lumber is solved (analysis and design passes), its struct.rtf is
// written with the design pages at each report level and the one-line
// summary from the shipped templates, and LibreOffice must read it: the PDF
// text holds the member's section, ratios and governing check.

#include "beam/cont_beam.h"
#include "codes/codes.h"
#include "design/timber_option.h"
#include "support/analysis_fixture.h"
#include "support/run_program.h"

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
        beam->setData(BEAM_FLOOR, "Two-span floor beam", "288", "0, 144, 288", "3@3.5", "16", "0", 0.0, 12.0, 0,
                      0, beam->GetSubGradeModulus());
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
        beam->setDesignMode("Timber");
        beam->option(1);
        beam->makeNewDesignOption();
        auto* o = dynamic_cast<TimberOption*>(beam->option(1));
        EXPECT_NE(o, nullptr);
        o->SetStructure(beam.get());
        o->SetActive(1);
        o->SetDescription("Floor beam");
        o->setMemberList("All");
        o->setTimberTypeName("Dimensional");
        o->setTimberClassName("Douglas Fir-Larch");
        o->setTimberGradeName("No. 2");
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
    const std::string equation = r.critical_equation[r.pick][0][0] ? r.critical_equation[r.pick][0]
                                                                   : r.critical_equation[r.pick][1];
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
    ASSERT_EQ(testing_support::runProgram({"soffice", "-env:UserInstallation=file://" + dir.path() + "/profile",
                                           "--headless", "--convert-to", "pdf", "--outdir", dir.path(), report},
                                          dir.file("soffice.log"), 120),
              0)
        << readFile(dir.file("soffice.log"));
    ASSERT_EQ(testing_support::runProgram({"pdftotext", dir.file("struct.pdf"), dir.file("struct.txt")},
                                          dir.file("pdftotext.log")),
              0);
    const std::string text = readFile(dir.file("struct.txt"));
    for (const std::string& expected :
         {std::string("Design Option 1"), std::string("Floor beam"), section, std::string("Douglas Fir-Larch"),
          std::string("Summary of Checks"), std::string("Checks by Span"), std::string("Governing Check"), equation,
          std::string("Required Bearing Lengths"), std::string("Notes"), std::string("CF (b)"),
          std::string("Ratio (%)"), std::to_string(r.critical_ratio[r.pick][0])})
        EXPECT_NE(text.find(expected), std::string::npos) << expected << "\n" << text;
    EXPECT_EQ(text.find("BMP"), std::string::npos);
    EXPECT_EQ(text.find("QUOTE"), std::string::npos);
}

} // namespace
