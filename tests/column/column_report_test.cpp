// The column's structure report: its templates and their generator, the
// title, geometry, loads, forces and design sections of a solved and designed
// two-span column, and the document in a word processor at each setting of
// the report switches.

#include "member/structure_report.h"
#include "codes/codes.h"
#include "column/column_report.h"
#include "column/cont_column.h"
#include "core/number_routines.h"
#include "design/timber_option.h"
#include "model/rtf_engine.h"
#include "platform/os.h"
#include "project/file_system.h"
#include "project/project.h"
#include "results/member_span_results.h"
#include "solver/results_state.h"
#include "support/analysis_fixture.h"
#include "support/rtf_lines.h"
#include "support/run_program.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <sstream>

namespace {

using testing_support::fieldCount;
using testing_support::markedLines;
using testing_support::readFile;
namespace fs = std::filesystem;

const std::string repository = std::string(KELDRIN_TEST_DATA_DIR) + "/..";
const std::string shippedReports = repository + "/data/reports/";
const std::string generator = repository + "/data-src/reports/make_column_templates.py";

int count(const std::string& text, const std::string& what) {
    int n = 0;
    for (std::size_t p = text.find(what); p != std::string::npos; p = text.find(what, p + 1)) ++n;
    return n;
}

std::string field(const std::string& value) {
    return "QUOTE \"" + value + "\"";
}

TEST(ColumnReportTemplates, EveryLineHoldsTheFieldsItIsWrittenWith) {
    struct Template {
        const char* name;
        std::map<int, int> fields; // line -> fields the report writes
    };
    const Template templates[] = {
        {"ptoxco01.rtf", {{6, 0}}},
        {"ptoxco02.rtf",
         {{6, 0},
          {7, 5},
          {8, 6},
          {9, 3},
          {10, 0},
          {11, 0},
          {12, 1},
          {13, 1},
          {14, 2},
          {15, 0},
          {16, 0},
          {17, 0}}},
        {"ptoxco03.rtf",
         {{6, 0}, {7, 6}, {8, 1}, {9, 9}, {10, 9}, {11, 0}, {12, 1}, {13, 0}, {14, 1}, {15, 1}, {16, 0}}},
        {"ptoxco04.rtf",
         {{6, 2},
          {7, 10},
          {8, 11},
          {9, 11},
          {10, 1},
          {11, 8},
          {12, 9},
          {13, 9},
          {14, 0},
          {15, 6},
          {16, 7},
          {17, 7}}},
    };
    for (const Template& t : templates) {
        SCOPED_TRACE(t.name);
        testing_support::expectTemplateFields(shippedReports + t.name, t.fields);
    }
}

TEST(ColumnReportTemplates, AreWhatTheirGeneratorGives) {
    testing_support::TempFolder scratch;
    const std::string output = scratch.file("check.txt");
    EXPECT_EQ(
        testing_support::runProgram({"python3", generator, "--check", repository + "/data/reports"}, output),
        0)
        << readFile(output);
    // The timber pages' generator, whose command line this one shares.
    EXPECT_EQ(
        testing_support::runProgram({"python3", repository + "/data-src/reports/make_timber_templates.py",
                                     "--check", repository + "/data/reports"},
                                    output),
        0)
        << readFile(output);
    // The check can fail: a copy with one template changed is named.
    ASSERT_EQ(testing_support::runProgram({"python3", generator, scratch.path()}, output), 0)
        << readFile(output);
    const std::string loads = scratch.file("ptoxco03.rtf");
    std::string bytes = readFile(loads);
    ASSERT_NE(bytes.find("Loads act positive"), std::string::npos);
    bytes.replace(bytes.find("Loads act positive"), 18, "Loads act negative");
    testing_support::writeFile(loads, bytes);
    EXPECT_EQ(testing_support::runProgram({"python3", generator, "--check", scratch.path()}, output), 1);
    EXPECT_EQ(readFile(output), "ptoxco03.rtf\n");
}

TEST(ColumnReportTexts, BaseFixityReadsAsTheSentenceOfItsLine) {
    struct Case {
        int fixity;
        unsigned perCent;
        const char* text;
    };
    for (const Case& c : {Case{BASE_PINNED, 50, "to be pinned"},
                          Case{BASE_50_PERCENT, 75, "to be 50 % fixed"}, Case{BASE_FIXED, 0, "to be fixed"},
                          Case{BASE_USER, 75, "to be 75 % fixed"}, Case{BASE_USER, 0, "to be 0 % fixed"}}) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(column_report::baseFixityText(c.fixity, c.perCent), c.text);
    }
}

TEST(ColumnReportTexts, NumbersPrintInPlainDecimalsWithoutANegativeZero) {
    struct Case {
        double value;
        const char* text;
    };
    for (const Case& c : {Case{1500.0, "1500"}, Case{12.5, "12.5"}, Case{0.0125, "0.0125"}, Case{-250.0, "-250"},
                          Case{-0.00001, "0"}, Case{1234567.0, "1234567"}}) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(structure_report::plainNumber(c.value), c.text);
    }
    // A value that rounds to zero has no sign; a real one keeps it.
    EXPECT_EQ(structure_report::format("%7.1f", -0.01), "    0.0");
    EXPECT_EQ(structure_report::format("%7.2f", -0.001), "   0.00");
    EXPECT_EQ(structure_report::format("%7.1f", -0.05), "   -0.1");
    EXPECT_EQ(structure_report::format("%7.1f", -259.8), " -259.8");
}

TEST(ColumnReportTexts, AMomentCellHoldsBothSignsOrTheOneThatIsThere) {
    struct Case {
        const char *largest, *least, *cell;
    };
    for (const Case& c :
         {Case{"  633.8", " -720.0", "  633.8 / -720.0"},
          Case{"   15.0", "-1234567.0", "   15.0 / -1234567.0"}, Case{"  360.0", "", "  360.0"},
          Case{"", " -720.0", "-720.0"}, Case{"  633.8", "    0.0", "  633.8"},
          Case{"    0.0", " -720.0", "-720.0"}, Case{"    0.0", "    0.0", "    0.0"}, Case{"", "", ""}}) {
        SCOPED_TRACE(std::string(c.largest) + " | " + c.least);
        EXPECT_EQ(structure_report::momentPair(c.largest, c.least), c.cell);
    }
}

// A timber option whose design pages are one marked line each, so that the
// assembly of the design section shows.
class MarkedTimberOption : public TimberOption {
public:
    using TimberOption::TimberOption;
    void outputDesignData(std::ostream& report, int optionNumber, int member, int solution, int designData,
                          DCTypes level) override {
        report << "\\pard Design page of option " << optionNumber << " member " << member << " solution "
               << solution << " data " << designData << " level " << static_cast<int>(level) << "\\par\n";
    }
    void outputSingleLineReport(FILE*, std::ostream& report, int optionNumber, int members,
                                int designData) override {
        report << "\\pard Design lines of option " << optionNumber << " members " << members << " data "
               << designData << "\\par\n";
    }
};

class ColumnReport : public testing_support::AnalysisFixture {
protected:
    void SetUp() override {
        startProject("column report tests");
        const fs::path data = fs::path(KELDRIN_TEST_DATA_DIR) / ".." / "data";
        for (const char* sub : {"dbase", "matl", "reports"})
            fs::copy(data / sub, fs::path(program.path()) / sub, fs::copy_options::recursive);
        Units::PutUnit(US, LENGTH, LENGTH_IN);
        Units::SetArchitecturalNotation(0);
        column = std::make_unique<contColumn>(project.get());
        project->SetStructureType(column.get());
        column->setMemberLengthList("96, 48");
        Codes& code = *column->PCode();
        code.SetBldgCode(3);
        code.setInclSelfWt(0);
        code.setPatternLive(0);
        code.setLoadsActDown(1);
    }
    void TearDown() override {
        project->SetStructureType(nullptr);
        column.reset();
        AnalysisFixture::TearDown();
    }

    // Solves the column and designs it with a timber option whose pages are
    // marked lines.
    void solve(bool design = true) {
        if (design) {
            column->setDesignMode("Timber");
            column->option(1);
            column->timberOptions[0] = std::make_unique<MarkedTimberOption>(project.get());
            auto* o = dynamic_cast<TimberOption*>(column->option(1));
            ASSERT_NE(o, nullptr);
            o->SetStructure(column.get());
            o->SetActive(1);
            o->SetDescription("Column");
            o->setMemberList("All");
            o->setTimberTypeName("Dimensional");
            o->setTimberClassName("Douglas Fir-Larch");
            o->setTimberGradeName("No. 2");
            o->setDesignMode(MODE_DESIGN);
        }
        placeLoads();
        ASSERT_NE(column->setup(), -1);
        column->solve();
        ASSERT_TRUE(platform::fileExists(folder() + "struct.out")) << readFile(folder() + "telkan.err");
        ASSERT_NE(column->setup(), -1);
    }
    // A vertical column of members 96 and 48 in, pinned at its base and
    // braced across at 96 and 144 in, with the loads of caseSet.
    void placeLoads() {
        for (int slot = 0; slot < contColumn::loadSlots; ++slot) {
            column->load(slot)->setType(LOAD_CONC);
            column->load(slot)->setConc(0.0);
        }
        int slot = 0;
        for (int c : caseSet) {
            switch (c) {
            case 1:
                userLoad(slot, CASE_D, LOAD_CONC, COMP_AXIAL, "144", 1000.0);
                break;
            case 2:
                userLoad(slot, CASE_W, LOAD_UNIF, COMP_SHEAR_IN, "0", 10.0, 0.0, "144");
                break;
            case 3:
                userLoad(slot, CASE_L, LOAD_CONC, COMP_AXIAL, "90", 500.0);
                break;
            case 4:
                userLoad(slot, CASE_WZ, LOAD_UNIF, COMP_SHEAR_OUT, "0", 5.0, 0.0, "144");
                break;
            case 6:
                userLoad(slot, CASE_W, LOAD_CONC, COMP_AXIAL, "144", -1500.0);
                break;
            default:
                userLoad(slot, CASE_S, LOAD_CONC, COMP_AXIAL, "60", 200.0);
            }
            ++slot;
        }
    }
    void switches(int geometry, int loads, int data, LCTypes cases, LCTypes combinations, DCTypes design) {
        column->reports()->setOptions(geometry, loads, data, cases, combinations, design);
    }
    std::string section(void (contColumn::*write)(std::ostream&)) {
        std::ostringstream out;
        (column.get()->*write)(out);
        return out.str();
    }
    std::string forces(OutputTypes kind) {
        std::ostringstream out;
        column->outputForces(out, kind);
        return out.str();
    }
    // The column's templates in the program folder with every body line
    // replaced by its number and as many fields as the shipped line has
    // ("\pard L8 " and the fields), so that each line written and its values
    // show.
    void markTemplates() {
        for (const char* name : {"ptoxco01.rtf", "ptoxco02.rtf", "ptoxco03.rtf", "ptoxco04.rtf"}) {
            std::vector<std::string> lines;
            int last = -1;
            ASSERT_EQ(kel::loadRtfLines(shippedReports + name, lines, last), 1);
            std::ofstream out(program.file(std::string("reports/") + name),
                              std::ios::binary | std::ios::trunc);
            for (int i = 0; i <= last; ++i) {
                const std::string& line = lines[static_cast<std::size_t>(i)];
                if (i < 6 || i == last) {
                    out << line << "\n";
                    continue;
                }
                out << "\\pard L" << i;
                for (int f = 0; f < fieldCount(line); ++f)
                    out << " {\\field{\\*\\fldinst { QUOTE \"" << f << "\" }}{\\fldrslt {" << f << "}}}";
                out << "\\par\n";
            }
        }
    }
    using Lines = std::vector<std::pair<int, std::vector<std::string>>>;
    static std::vector<std::vector<std::string>> valuesOf(const Lines& lines, int number) {
        std::vector<std::vector<std::string>> found;
        for (const auto& [n, values] : lines)
            if (n == number) found.push_back(values);
        return found;
    }
    static std::vector<int> numbers(const Lines& lines) {
        std::vector<int> found;
        for (const auto& line : lines) found.push_back(line.first);
        return found;
    }
    // A concentrated, uniform or linear user load in a slot; values in display units.
    contColumnLoads& userLoad(int slot, LoadCases kind, LoadTypes type, ColumnComp component,
                              const char* start, double first, double second = 0.0,
                              const char* length = "0") {
        contColumnLoads& l = *column->load(slot);
        l.setLoadCase(static_cast<int>(kind));
        l.setType(static_cast<int>(type));
        l.SetComponent(component);
        l.setLoadStart(start);
        l.setLoadLength(length);
        if (type == LOAD_CONC) l.setConc(first);
        if (type == LOAD_UNIF) l.setUnif(first);
        if (type == LOAD_LINR) {
            l.setLinrBeg(first);
            l.setLinrEnd(second);
        }
        return l;
    }

    std::unique_ptr<contColumn> column;
    // The user loads of the solved column by their number, in slots from 0:
    // 1 Dead, 1000 lb down on the top; 2 Wind, 10 lb/in across the column in
    // its plane; 3 Floor Live, 500 lb down at 90 in, which loads only the
    // lower span; 4 Wind in Z, 5 lb/in out of its plane; 5 Snow, 200 lb down
    // at 60 in.
    std::vector<int> caseSet = {1, 2, 3, 4};
};

TEST_F(ColumnReport, GeometryGivesEachSpanItsProjectionsAndUnbracedLengths) {
    solve();
    markTemplates();
    struct Case {
        const char* name;
        double elevation, roll; // degrees
        int fixity;
        unsigned perCent;
        int cantilever;
        const char* horizontal[3];
        const char* vertical[3];
    };
    const Case cases[] = {
        {"vertical", 90.0, 0.0, BASE_PINNED, 50, 0, {"0", "0", "0"}, {"96", "48", "144"}},
        {"horizontal, rolled, user fixity",
         0.0,
         30.0,
         BASE_USER,
         75,
         1,
         {"96", "48", "144"},
         {"0", "0", "0"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        column->SetElevationAngle(c.elevation);
        column->SetRollAngle(c.roll);
        column->SetBaseFixity(c.fixity);
        column->SetPerCentFix(c.perCent);
        column->SetTopIsCantilever(c.cantilever);
        const Lines lines = markedLines(section(&contColumn::outputGeomData));
        const auto rows = valuesOf(lines, 8);
        ASSERT_EQ(rows.size(), 2u);
        // Lx and Ly: the option gives no unbraced lengths, so the span's own.
        EXPECT_EQ(rows[0], (std::vector<std::string>{"1", c.horizontal[0], c.vertical[0], "96", "96", "96"}));
        EXPECT_EQ(rows[1], (std::vector<std::string>{"2", c.horizontal[1], c.vertical[1], "48", "48", "48"}));
        ASSERT_EQ(valuesOf(lines, 9).size(), 1u);
        EXPECT_EQ(valuesOf(lines, 9)[0], (std::vector<std::string>{c.horizontal[2], c.vertical[2], "144"}));
        EXPECT_EQ(valuesOf(lines, 7)[0], std::vector<std::string>(5, "in"));
        EXPECT_EQ(valuesOf(lines, 12).size(), c.elevation != 0.0 ? 1u : 0u);
        EXPECT_EQ(valuesOf(lines, 13).size(), c.roll != 0.0 ? 1u : 0u);
        EXPECT_EQ(valuesOf(lines, 15).size(), c.cantilever ? 1u : 0u);
        ASSERT_EQ(valuesOf(lines, 14).size(), 1u);
        EXPECT_EQ(valuesOf(lines, 14)[0][0], "Bottom is ");
        EXPECT_EQ(valuesOf(lines, 14)[0][1], column_report::baseFixityText(c.fixity, c.perCent));
    }
    EXPECT_EQ(valuesOf(markedLines(section(&contColumn::outputGeomData)), 13)[0][0], "30 deg");
    column->SetElevationAngle(90.0);
    EXPECT_EQ(valuesOf(markedLines(section(&contColumn::outputGeomData)), 12)[0][0], "90 deg");
    // The option's unbraced length about x, its last item holding on: Ly
    // stays the span's own.
    column->option(1)->setColumnLx("48");
    const auto rows = valuesOf(markedLines(section(&contColumn::outputGeomData)), 8);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0][4], "48");
    EXPECT_EQ(rows[1][4], "48");
    EXPECT_EQ(rows[0][5], "96");
}

// The span table prints the unbraced lengths the timber check buckles each
// span over: a 0 is a span braced over its length (a stud held by its
// sheathing about its weak axis), not the span; a list shorter than the
// members is completed with their lengths, as the check completes it.
TEST_F(ColumnReport, GeometryPrintsTheUnbracedLengthsTheCheckUses) {
    solve();
    markTemplates();
    ASSERT_NE(dynamic_cast<TimberOption*>(column->option(1)), nullptr);
    struct Case {
        const char* lx;
        const char* ly;
        const char* rows[2][2]; // Lx, Ly of spans 1 (96 in) and 2 (48 in)
    };
    const Case cases[] = {
        {"", "", {{"96", "96"}, {"48", "48"}}},
        {"", "0", {{"96", "0"}, {"48", "48"}}},
        {"40", "0, 0", {{"40", "0"}, {"48", "0"}}},
        {"24, 30", "", {{"24", "96"}, {"30", "48"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.lx) + " / " + c.ly);
        column->option(1)->setColumnLx(c.lx);
        column->option(1)->setColumnLy(c.ly);
        const auto rows = valuesOf(markedLines(section(&contColumn::outputGeomData)), 8);
        ASSERT_EQ(rows.size(), 2u);
        for (int i = 0; i < 2; ++i) {
            EXPECT_EQ(rows[static_cast<std::size_t>(i)][4], c.rows[i][0]) << "span " << i + 1;
            EXPECT_EQ(rows[static_cast<std::size_t>(i)][5], c.rows[i][1]) << "span " << i + 1;
        }
    }
}

TEST_F(ColumnReport, GeometryWithoutResultsOrOptionKeepsItsTextLines) {
    solve(false);
    markTemplates();
    // No design option: the unbraced lengths read 0.
    Lines lines = markedLines(section(&contColumn::outputGeomData));
    ASSERT_EQ(valuesOf(lines, 8).size(), 2u);
    EXPECT_EQ(valuesOf(lines, 8)[0][4], "0");
    EXPECT_EQ(valuesOf(lines, 8)[0][5], "0");
    // No results: the span table goes, the rest stays.
    fs::remove(folder() + "struct.idx");
    lines = markedLines(section(&contColumn::outputGeomData));
    EXPECT_EQ(numbers(lines), (std::vector<int>{6, 10, 11, 12, 14, 16, 17}));
    EXPECT_TRUE(column->results().vmd.empty());
}

TEST_F(ColumnReport, LoadsListTheLoadsWithAValueAndTheUserCodeNotes) {
    markTemplates();
    userLoad(0, CASE_D, LOAD_CONC, COMP_AXIAL, "144", 1000.0).setDescr("Roof");
    contColumnLoads& wind = userLoad(2, CASE_W, LOAD_LINR, COMP_SHEAR_IN, "0", 0.0, 200.0, "144");
    wind.setDescr("Wind");
    wind.setOffsetY("2");
    // A moment of 0 is not listed, even with a value in its force field.
    contColumnLoads& moment = userLoad(3, CASE_D, LOAD_CONC, COMP_AXIAL, "96", 700.0);
    moment.SetComponent(COMP_MOMENT_MAJOR);
    userLoad(5, CASE_WZ, LOAD_UNIF, COMP_SHEAR_OUT, "0, 48", 5.5, 0.0, "96").setDescr("Side");
    Lines lines = markedLines(section(&contColumn::outputLoadData));
    EXPECT_EQ(numbers(lines), (std::vector<int>{6, 7, 8, 9, 8, 9, 8, 10, 11, 12, 13, 15, 16}));
    // The force and the distributed-load unit, readable in one head.
    EXPECT_EQ(valuesOf(lines, 7)[0],
              (std::vector<std::string>{"in", "in", "lb, pli", "lb, pli", "in", "in"}));
    EXPECT_EQ(valuesOf(lines, 8)[0][0], "Roof");
    EXPECT_EQ(valuesOf(lines, 9)[0],
              (std::vector<std::string>{"Dead", "Concentrated", "Axial", "144", "", "1000 lb", "", "0", "0"}));
    EXPECT_EQ(valuesOf(lines, 9)[1], (std::vector<std::string>{"Wind in Pos X", "Linear", "Shear - In Plane",
                                                               "0", "144", "0 pli", "200 pli", "0", "2"}));
    EXPECT_EQ(valuesOf(lines, 10)[0],
              (std::vector<std::string>{"Wind in Pos Z", "Uniform", "Shear - Out of Plane", "0,48", "96",
                                        "5.5 pli", "", "0", "0"}));
    EXPECT_EQ(valuesOf(lines, 12)[0][0], "down");
    EXPECT_EQ(valuesOf(lines, 15)[0][0], "is not");

    // One listed load, patterns on, self weight on, loads acting up.
    for (int slot : {2, 5}) {
        column->load(slot)->setType(LOAD_CONC);
        column->load(slot)->setConc(0.0);
    }
    Codes& code = *column->PCode();
    code.setPatternLive(1);
    code.setPatternPerCent(75);
    code.setInclSelfWt(1);
    code.setLoadsActDown(0);
    lines = markedLines(section(&contColumn::outputLoadData));
    EXPECT_EQ(numbers(lines), (std::vector<int>{6, 7, 8, 10, 11, 12, 13, 14, 15, 16}));
    EXPECT_EQ(valuesOf(lines, 12)[0][0], "up");
    // At 75 per cent the pattern takes three quarters of the live load off
    // the spans it leaves unloaded: they carry 25 per cent, as the sentence says.
    EXPECT_EQ(valuesOf(lines, 14)[0][0], "25");
    EXPECT_EQ(valuesOf(lines, 15)[0][0], "is");
    // A code other than User Defined (the column offers none, a file may
    // hold one) has no notes.
    code.SetBldgCode("UBC 1997");
    ASSERT_EQ(code.GetBldgCode(), 0);
    lines = markedLines(section(&contColumn::outputLoadData));
    EXPECT_EQ(numbers(lines), (std::vector<int>{6, 7, 8, 10}));
    // The force unit alone.
    EXPECT_EQ(valuesOf(lines, 7)[0][2], "lb");
}

TEST_F(ColumnReport, ForcesSummaryGivesTheClosedFormExtremesAndReactions) {
    solve();
    markTemplates();
    const Lines lines = markedLines(forces(OUT_CASE_SUMMARY));
    // Each support: the case of the largest vertical reaction, then each
    // case that gives a horizontal reaction its largest value, on rows of
    // their own.
    EXPECT_EQ(numbers(lines), (std::vector<int>{10, 11, 12, 13, 14, 15, 16, 16, 16, 16, 16, 16, 17}));
    EXPECT_EQ(valuesOf(lines, 10)[0][0], "Cases");
    EXPECT_EQ(valuesOf(lines, 11)[0],
              (std::vector<std::string>{"lb", "lb", "lb", "ft-lb", "ft-lb", "ft-lb", "in", "in"}));
    // Spans 96 and 48 under 10 lb/in in plane and 5 lb/in out of it: the
    // moment over the middle support -w (96^3 + 48^3) / (8 x 144) = -8640
    // in-lb = -720 ft-lb, end shears 390, 570 | 420, 60 (half out of plane);
    // the largest axial force is the dead load's 1000 lb. Each moment cell
    // holds both signs: between the supports 390^2 / 20 = 7605 in-lb = 633.75
    // ft-lb in span 1 and 60^2 / 20 = 180 in-lb = 15 ft-lb in span 2. A load
    // out of the plane takes no sign from the loads' direction, so its
    // forces have the other sign: 360 over the support, -316.875 and -7.5
    // between.
    const auto span1 = valuesOf(lines, 12)[0];
    const auto span2 = valuesOf(lines, 13)[0];
    EXPECT_EQ(std::vector<std::string>(span1.begin(), span1.begin() + 7),
              (std::vector<std::string>{"1", "-1000.0", " -570.0", "  285.0", "  633.8 / -720.0",
                                        "  360.0 / -316.9", ""}));
    EXPECT_EQ(std::vector<std::string>(span2.begin(), span2.begin() + 7),
              (std::vector<std::string>{"2", "-1000.0", "  420.0", " -210.0", "   15.0 / -720.0",
                                        "  360.0 / -7.5", ""}));
    // Every row holds its own case's reactions, as the detailed table does:
    // the dead load's 1000 lb at the base comes with no horizontal force,
    // the wind's 390 lb in plane and 195 lb out of it each with its own case.
    std::vector<std::vector<std::string>> reactions = valuesOf(lines, 16);
    reactions.push_back(valuesOf(lines, 17)[0]);
    const std::vector<std::vector<std::string>> hand = {
        {"1", "Dead", "    0.0", "    0.0", " 1000.0", "    0.0", "    0.0"},
        {"", "Wind in Pos X", " -390.0", "    0.0", "    0.0", "    0.0", "    0.0"},
        {"", "Wind in Pos Z", "    0.0", "  195.0", "    0.0", "    0.0", "    0.0"},
        // The braced points carry no vertical force: led by their largest
        // horizontal one.
        {"2", "Wind in Pos X", " -990.0", "    0.0", "    0.0", "    0.0", "    0.0"},
        {"", "Wind in Pos Z", "    0.0", "  495.0", "    0.0", "    0.0", "    0.0"},
        {"3", "Wind in Pos X", "  -60.0", "    0.0", "    0.0", "    0.0", "    0.0"},
        {"", "Wind in Pos Z", "    0.0", "   30.0", "    0.0", "    0.0", "    0.0"},
    };
    EXPECT_EQ(reactions, hand);
    // The summary's rows are rows of the detailed table.
    const Lines details = markedLines(forces(OUT_CASE_DETAILS));
    std::vector<std::vector<std::string>> detailRows = valuesOf(details, 16);
    detailRows.push_back(valuesOf(details, 17)[0]);
    for (const auto& row : reactions) {
        bool found = false;
        for (const auto& d : detailRows) found = found || std::equal(row.begin() + 1, row.end(), d.begin() + 1, d.end());
        EXPECT_TRUE(found) << row[1] << " " << row[2];
    }
}

// A 60 in column at 60 degrees from the horizontal, pinned at its base and
// braced across at its top (a support turned with the column), under 10 lb/in
// across it: each end takes wL/2 = 300 lb across the column, along
// (-sin 60, cos 60), so both supports give PX = -300 sin 60 = -259.8 and PY =
// 300 cos 60 = 150 lb in global axes, the top one too, whose file values are
// in the turned axes of its bracing.
// A load of 1500 lb/in across the column is listed as "1500 pli", never 1.5e+03.
TEST_F(ColumnReport, LoadIntensitiesAreListedInPlainDecimals) {
    caseSet = {};
    placeLoads();
    userLoad(0, CASE_W, LOAD_UNIF, COMP_SHEAR_IN, "0", 1500.0, 0.0, "144");
    userLoad(1, CASE_W, LOAD_LINR, COMP_SHEAR_IN, "0", 1250.0, 2500.0, "96");
    // Each row names the unit of its own value: a table of forces,
    // intensities and moments has all three in its head.
    userLoad(2, CASE_D, LOAD_CONC, COMP_AXIAL, "144", 2500000.0);
    contColumnLoads& moment = *column->load(3);
    moment.setLoadCase(CASE_D);
    moment.setType(LOAD_CONC);
    moment.SetComponent(COMP_MOMENT_MAJOR);
    moment.setLoadStart("144");
    moment.setConc(1500.0);
    markTemplates();
    const Lines lines = markedLines(section(&contColumn::outputLoadData));
    const auto first = valuesOf(lines, 9);
    const auto last = valuesOf(lines, 10);
    ASSERT_EQ(first.size(), 3u);
    ASSERT_EQ(last.size(), 1u);
    EXPECT_EQ(first[0][5], "1500 pli");
    EXPECT_EQ(first[1][5], "1250 pli");
    EXPECT_EQ(first[1][6], "2500 pli");
    EXPECT_EQ(first[2][5], "2500000 lb");
    EXPECT_EQ(last[0][5], "1500 ft-lb");
    EXPECT_EQ(last[0][6], "");
    EXPECT_EQ(valuesOf(lines, 7)[0][2], "lb, pli, ft-lb");
}

TEST_F(ColumnReport, AnInclinedColumnsReactionsArePrintedInGlobalAxes) {
    column->setMemberLengthList("60");
    column->SetElevationAngle(60.0);
    caseSet = {};
    placeLoads();
    userLoad(0, CASE_W, LOAD_UNIF, COMP_SHEAR_IN, "0", 10.0, 0.0, "60");
    ASSERT_NE(column->setup(), -1);
    column->solve();
    ASSERT_TRUE(platform::fileExists(folder() + "struct.out")) << readFile(folder() + "telkan.err");
    ASSERT_NE(column->setup(), -1);
    markTemplates();
    const Lines lines = markedLines(forces(OUT_CASE_DETAILS));
    std::vector<std::vector<std::string>> rows = valuesOf(lines, 16);
    for (const auto& row : valuesOf(lines, 17)) rows.push_back(row);
    ASSERT_EQ(rows.size(), 2u);
    for (const auto& row : rows) {
        SCOPED_TRACE("support " + row[0]);
        ASSERT_GE(row.size(), 5u);
        EXPECT_EQ(row[2], " -259.8");
        EXPECT_EQ(row[4], "  150.0");
    }
}

TEST_F(ColumnReport, ASpanWithoutForcesHasNoSummaryRowAndTheRowBeforeClosesTheTable) {
    // The live load at 90 in leaves the upper span without forces, and the
    // column's other load cases carry nothing.
    caseSet = {3};
    solve(false);
    markTemplates();
    const Lines lines = markedLines(forces(OUT_CASE_SUMMARY));
    EXPECT_TRUE(valuesOf(lines, 12).empty());
    ASSERT_EQ(valuesOf(lines, 13).size(), 1u);
    EXPECT_EQ(valuesOf(lines, 13)[0][0], "1");
    EXPECT_EQ(valuesOf(lines, 13)[0][1], " -500.0");
}

TEST_F(ColumnReport, ForcesDetailsAreTheSolvedModelsValues) {
    solve();
    markTemplates();
    const Lines lines = markedLines(forces(OUT_CASE_DETAILS));
    // The station arrays of the solved model, read as any reader does.
    std::ifstream out(folder() + "struct.out", std::ios::binary),
        index(folder() + "struct.idx", std::ios::binary);
    int columns = 0;
    ASSERT_EQ(column->ReadBUVM(out, index, 1, FIRST_ORDER_ANALYSIS, DISPLAY_CASES, columns), 1);
    ASSERT_GE(columns, 4);
    std::vector<std::string> names(static_cast<std::size_t>(columns));
    for (int i = 0; i < column->cases.count(); ++i) {
        const st_cases& c = column->cases[static_cast<std::size_t>(i)];
        if (c.number >= 1 && c.number <= columns)
            names[static_cast<std::size_t>(c.number - 1)] = c.description;
    }
    auto text = [](double v, auto quantity) {
        return kel::checkTol(v) ? structure_report::format("%7.1f", decltype(quantity)(v).conv())
                                : std::string();
    };
    std::vector<std::vector<std::string>> major, minor;
    double offset = 0.0;
    for (std::size_t s = 0; s < 2; ++s) {
        for (std::size_t c = 0; c < static_cast<std::size_t>(columns); ++c) {
            const std::size_t last = static_cast<std::size_t>(column->spanResults()._nbrks[s][c] - 1);
            for (int axis : {0, 1}) {
                const std::size_t v = axis == 0 ? 1 : 0, m = axis == 0 ? 0 : 1,
                                  a = static_cast<std::size_t>(axis);
                const double mMax = column->spanResults()._maxmom[s][a][c];
                std::vector<std::string> row = {
                    "",
                    names[c],
                    text(column->spanResults()._vr[s][c][2][0], Force()),
                    text(column->spanResults()._vr[s][c][v][0], Force()),
                    text(column->spanResults()._vl[s][c][v][last], Force()),
                    text(column->spanResults()._mr[s][c][m][0], Moment()),
                    text(column->spanResults()._ml[s][c][m][last], Moment()),
                    text(mMax, Moment()),
                    kel::checkTol(mMax)
                        ? structure_report::format("%7.1f", column->spanResults()._xdist[s][a][c] + offset)
                        : "",
                    "",
                    kel::checkTol(column->spanResults()._maxd[s][a][c])
                        ? structure_report::format("%7.3f",
                                                   Displacement(column->spanResults()._maxd[s][a][c]).conv())
                        : ""};
                bool any = false;
                for (int f : {2, 3, 4, 5, 6, 7, 10}) any = any || !row[static_cast<std::size_t>(f)].empty();
                if (any) (axis == 0 ? major : minor).push_back(row);
            }
        }
        offset +=
            column->spanResults()._xp[s][0][static_cast<std::size_t>(column->spanResults()._nbrks[s][0] - 1)];
    }
    column->spanResults()._free3spc(2, columns);
    // The report's rows without their span numbers, table by table.
    std::vector<std::vector<std::string>> written[2];
    int table = -1;
    for (const auto& [n, values] : lines) {
        if (n == 6) ++table;
        if ((n == 8 || n == 9) && table >= 0 && table < 2) {
            auto row = values;
            row[0].clear();
            written[table].push_back(row);
        }
    }
    EXPECT_EQ(valuesOf(lines, 6)[0], (std::vector<std::string>{"Major Axis", "Cases"}));
    EXPECT_EQ(valuesOf(lines, 6)[1], (std::vector<std::string>{"Minor Axis", "Cases"}));
    EXPECT_EQ(written[0], major);
    EXPECT_EQ(written[1], minor);
    // Closed forms of the wind case in span 1: the largest moment
    // 390^2 / 20 = 7605 in-lb = 633.75 ft-lb, 39 in above the base.
    ASSERT_GE(written[0].size(), 2u);
    EXPECT_EQ(written[0][1][1], "Wind in Pos X");
    EXPECT_EQ(written[0][1][7], "  633.8");
    EXPECT_EQ(written[0][1][8], "   39.0");
    // The live load at 90 in loads the lower span alone; its row there is
    // written although no later span has a row of that case, and the table
    // ends on its closing line with the last row written.
    bool liveRow = false;
    for (const auto& row : written[0]) liveRow = liveRow || (row[1] == "Floor Live" && row[2] == " -500.0");
    EXPECT_TRUE(liveRow);
    std::vector<int> rowLines;
    for (int n : numbers(lines))
        if (n == 8 || n == 9) rowLines.push_back(n);
    EXPECT_EQ(std::count(rowLines.begin(), rowLines.end(), 9), 2);
    // Span numbers on the first row of each span.
    EXPECT_EQ(valuesOf(lines, 8)[0][0], "1");
}

TEST_F(ColumnReport, AColumnWithoutOutOfPlaneLoadsHasOnlyMajorAxisTables) {
    caseSet = {1, 2, 3};
    solve();
    markTemplates();
    for (OutputTypes kind : {OUT_CASE_DETAILS, OUT_COMB_DETAILS}) {
        SCOPED_TRACE(kind);
        const Lines lines = markedLines(forces(kind));
        ASSERT_EQ(valuesOf(lines, 6).size(), 1u);
        EXPECT_EQ(valuesOf(lines, 6)[0][0], "Major Axis");
        EXPECT_FALSE(valuesOf(lines, 9).empty());
    }
}

TEST_F(ColumnReport, CombinationKindsTakeTheEnvelopes) {
    solve();
    markTemplates();
    Lines lines = markedLines(forces(OUT_COMB_SUMMARY));
    EXPECT_EQ(valuesOf(lines, 10)[0][0], "Combinations");
    EXPECT_EQ(valuesOf(lines, 15)[0][0], "Comb.");
    // Over every envelope the same extremes as over the cases, each case
    // being part of some combination here.
    ASSERT_EQ(valuesOf(lines, 12).size(), 1u);
    EXPECT_EQ(valuesOf(lines, 12)[0][2], " -570.0");
    EXPECT_EQ(valuesOf(lines, 12)[0][4], "  633.8 / -720.0");
    EXPECT_EQ(valuesOf(lines, 12)[0][5], "  360.0 / -316.9");
    // Span 2's peaks between its supports (15 ft-lb at 138 in, 7.5 out of
    // the plane) lie between the envelope's sampled points: they come from
    // the combinations the envelopes gather.
    ASSERT_EQ(valuesOf(lines, 13).size(), 1u);
    EXPECT_EQ(valuesOf(lines, 13)[0][4], "   15.0 / -720.0");
    EXPECT_EQ(valuesOf(lines, 13)[0][5], "  360.0 / -7.5");
    // Three supports, each led by a row of its own number; the largest
    // horizontal reactions stand on rows of the envelopes that give them.
    std::vector<std::vector<std::string>> summary = valuesOf(lines, 16);
    ASSERT_EQ(valuesOf(lines, 17).size(), 1u);
    summary.push_back(valuesOf(lines, 17)[0]);
    std::vector<std::string> numbered;
    bool base390 = false;
    for (const auto& row : summary) {
        if (!row[0].empty()) numbered.push_back(row[0]);
        base390 = base390 || (numbered.size() == 1 && row[2] == " -390.0");
    }
    EXPECT_EQ(numbered, (std::vector<std::string>{"1", "2", "3"}));
    EXPECT_TRUE(base390);

    lines = markedLines(forces(OUT_COMB_DETAILS));
    // Every summary row is the detailed table's row of its envelope.
    std::vector<std::vector<std::string>> detailRows = valuesOf(lines, 16);
    for (const auto& row : valuesOf(lines, 17)) detailRows.push_back(row);
    for (const auto& row : summary) {
        bool found = false;
        for (const auto& d : detailRows) found = found || std::equal(row.begin() + 1, row.end(), d.begin() + 1, d.end());
        EXPECT_TRUE(found) << row[1] << " " << row[2];
    }
    EXPECT_EQ(valuesOf(lines, 6)[0], (std::vector<std::string>{"Major Axis", "Combinations"}));
    EXPECT_EQ(valuesOf(lines, 6)[1], (std::vector<std::string>{"Minor Axis", "Combinations"}));
    EXPECT_EQ(valuesOf(lines, 7)[0][0], "Case");
    // One row per envelope and span; the reactions per envelope and support.
    int envelopes = 0;
    for (int e = 0; e < column->envelopes.count(); ++e)
        envelopes += column->envelopes[static_cast<std::size_t>(e)].activity == 1;
    ASSERT_GT(envelopes, 1);
    EXPECT_EQ(static_cast<int>(valuesOf(lines, 16).size() + valuesOf(lines, 17).size()), 3 * envelopes);
    // The peaks of the span results where the shear is zero: span 1 starts
    // with 390 lb of shear under 10 lb/in, M = 390^2 / 20 = 7605 in-lb =
    // 633.75 ft-lb at 39 in; span 2 starts with 420 lb over a moment of -8640
    // in-lb, M = -8640 + 420 x 42 - 10 x 42^2 / 2 = 180 in-lb = 15 ft-lb at
    // 96 + 42 = 138 in, which the envelope's sampled points miss.
    // The major axis table comes first, then the minor one.
    std::vector<std::vector<std::string>> wind;
    for (const auto& [n, row] : lines)
        if ((n == 8 || n == 9) && row[1] == "Dead+Wind in Pos X") wind.push_back(row);
    ASSERT_GE(wind.size(), 2u);
    EXPECT_NEAR(std::stod(wind[0][7]), 633.75, 0.051); // printed to 0.1
    EXPECT_NEAR(std::stod(wind[0][8]), 39.0, 0.01);
    EXPECT_NEAR(std::stod(wind[1][7]), 15.0, 0.01);
    EXPECT_NEAR(std::stod(wind[1][8]), 138.0, 0.01);
}

// 1000 lb of dead load presses the column down and 1500 lb of wind lifts
// its top: the base bears 1000 lb under dead load and is pulled up by
// 1500 - 1000 = 500 lb under dead load and wind. The combinations' summary
// gives the base its bearing and, on a row of its own named after the lifting
// combination, the uplift that its anchorage must hold; the braced points,
// held across only, get no such row.
TEST_F(ColumnReport, ABaseThatTheWindLiftsShowsItsUpliftBesideItsBearing) {
    caseSet = {1, 6};
    solve(false);
    markTemplates();
    const Lines lines = markedLines(forces(OUT_COMB_SUMMARY));
    std::vector<std::vector<std::string>> rows = valuesOf(lines, 16);
    for (const auto& row : valuesOf(lines, 17)) rows.push_back(row);
    std::vector<std::string> uplift, bearing;
    for (const auto& row : rows) {
        if (row[1].find("(uplift)") != std::string::npos) uplift = row;
        if (row[4] == " 1000.0") bearing = row;
    }
    ASSERT_FALSE(bearing.empty()) << "the base's bearing";
    ASSERT_FALSE(uplift.empty()) << "the base's uplift";
    EXPECT_EQ(uplift[1], "Dead+Wind in Pos X (uplift)");
    EXPECT_EQ(uplift[4], " -500.0");
    EXPECT_EQ(uplift[0], "") << "the uplift follows its support's numbered row";
    int lifted = 0;
    for (const auto& row : rows) lifted += row[1].find("(uplift)") != std::string::npos;
    EXPECT_EQ(lifted, 1);
}

TEST_F(ColumnReport, ForcesWithoutResultsWriteNothing) {
    markTemplates();
    for (OutputTypes kind : {OUT_CASE_SUMMARY, OUT_CASE_DETAILS, OUT_COMB_SUMMARY, OUT_COMB_DETAILS})
        EXPECT_EQ(forces(kind), "") << kind;
}

TEST_F(ColumnReport, DesignBlocksAfterTheFirstSectionStartOnANewPageUnderTheTitle) {
    solve();
    ASSERT_TRUE(platform::fileExists(folder() + "timber.out")) << readFile(folder() + "telkan.err");
    struct Case {
        const char* name;
        int geometry;
        DCTypes level;
        int pages, titles;
        const char* block;
    };
    // The design gives several sections; without a choice the chosen one prints.
    for (const Case& c :
         {Case{"details alone", 0, DC_DETAILS, 0, 1, "Design page of option 1 member 1 solution"},
          Case{"after the geometry", 1, DC_DETAILS, 1, 2, "Design page of option 1 member 1"},
          Case{"single lines", 1, DC_SINGLELINE, 0, 1, "Design lines of option 1 members 1 data 1"}}) {
        SCOPED_TRACE(c.name);
        switches(c.geometry, 0, 1, LC_NONE, LC_NONE, c.level);
        ASSERT_EQ(column->CreateReports(), 1);
        const std::string rtf = readFile(folder() + "struct.rtf");
        EXPECT_EQ(count(rtf, c.block), 1) << rtf;
        EXPECT_EQ(count(rtf, "\\page"), c.pages);
        EXPECT_EQ(count(rtf, "Continuous Column Analysis and Design"), c.titles);
        EXPECT_EQ(rtf.substr(rtf.size() - 10), "\\pard\\par}");
    }
    // Without its design file the design section fails: the report is
    // abandoned, and the one the folder holds stays whole and closed.
    const std::string before = readFile(folder() + "struct.rtf");
    fs::remove(folder() + "timber.out");
    switches(1, 0, 1, LC_NONE, LC_NONE, DC_SUMMARY);
    EXPECT_EQ(column->CreateReports(), -1);
    const std::string rtf = readFile(folder() + "struct.rtf");
    EXPECT_EQ(rtf, before);
    EXPECT_NE(rtf.find("Column Geometry"), std::string::npos);
    EXPECT_EQ(rtf.substr(rtf.size() - 10), "\\pard\\par}");
}

TEST_F(ColumnReport, AReportStraightAfterTheSolveReadsTheSolvedModel) {
    // The solve leaves the model as the analysis split it.
    placeLoads();
    ASSERT_NE(column->setup(), -1);
    column->solve();
    switches(1, 0, 0, LC_SUMMARY, LC_NONE, DC_DETAILS);
    // No design option: the design section has nothing to write.
    ASSERT_EQ(column->CreateReports(), 1);
    const std::string rtf = readFile(folder() + "struct.rtf");
    EXPECT_NE(rtf.find(field(" -570.0")), std::string::npos) << rtf;
    EXPECT_NE(rtf.find(field("144")), std::string::npos) << rtf;
    EXPECT_EQ(rtf.find("\\page"), std::string::npos);
}

TEST_F(ColumnReport, AReportThatCannotBeWrittenFails) {
    switches(0, 0, 0, LC_NONE, LC_NONE, DC_NONE);
    ASSERT_EQ(column->CreateReports(), 1);
    const std::string rtf = readFile(folder() + "struct.rtf");
    EXPECT_EQ(count(rtf, "Continuous Column Analysis and Design"), 1);
    fs::remove(folder() + "struct.rtf");
    fs::create_directory(folder() + "struct.rtf");
    EXPECT_EQ(column->CreateReports(), -1);
}

TEST_F(ColumnReport, EverySwitchConvertsToPdfWithItsTexts) {
    solve();
    userLoad(0, CASE_D, LOAD_CONC, COMP_AXIAL, "144", 1000.0).setDescr("Roof post");
    userLoad(1, CASE_W, LOAD_UNIF, COMP_SHEAR_IN, "0", 10.0, 0.0, "144").setDescr("Wind on the wall");
    struct Setting {
        const char* name;
        int geometry, loads, data;
        LCTypes cases, combinations;
        DCTypes design;
        std::vector<std::string> shows, hides;
    };
    const std::vector<std::string> headings = {"Column Geometry",
                                               "User Loads",
                                               "Extreme Member Forces of the Load Cases",
                                               "Major Axis Member Forces of the Load Cases",
                                               "Extreme Member Forces of the Load Combinations",
                                               "Major Axis Member Forces of the Load Combinations",
                                               "Design page"};
    auto without = [&](std::initializer_list<const char*> kept) {
        std::vector<std::string> hidden;
        for (const std::string& h : headings)
            if (std::none_of(kept.begin(), kept.end(), [&](const char* k) { return h == k; }))
                hidden.push_back(h);
        return hidden;
    };
    const std::vector<Setting> settings = {
        {"geometry",
         1,
         0,
         0,
         LC_NONE,
         LC_NONE,
         DC_NONE,
         {"Column Geometry", "Vertical", "144", "90 deg", "Bottom is to be pinned."},
         without({"Column Geometry"})},
        {"loads",
         0,
         1,
         0,
         LC_NONE,
         LC_NONE,
         DC_NONE,
         {"User Loads", "Roof post", "Wind on the wall", "Shear - In Plane", "lb, pli",
          "Loads act positive down."},
         without({"User Loads"})},
        {"case summary",
         0,
         0,
         0,
         LC_SUMMARY,
         LC_NONE,
         DC_NONE,
         {"Extreme Member Forces of the Load Cases", "-570.0", "633.8 / -720.0", "360.0 / -316.9",
          "15.0 / -720.0", "360.0 / -7.5", "Support Reactions", "1000.0"},
         without({"Extreme Member Forces of the Load Cases"})},
        {"case details",
         0,
         0,
         0,
         LC_DETAILS,
         LC_NONE,
         DC_NONE,
         {"Major Axis Member Forces of the Load Cases", "Minor Axis Member Forces of the Load Cases",
          "633.8"},
         without({"Major Axis Member Forces of the Load Cases"})},
        {"combination summary",
         0,
         0,
         0,
         LC_NONE,
         LC_SUMMARY,
         DC_NONE,
         {"Extreme Member Forces of the Load Combinations", "Comb.", "633.8 / -720.0", "15.0 / -720.0"},
         without({"Extreme Member Forces of the Load Combinations"})},
        {"combination details",
         0,
         0,
         0,
         LC_NONE,
         LC_DETAILS,
         DC_NONE,
         {"Major Axis Member Forces of the Load Combinations", "Dead+Wind in Pos X"},
         without({"Major Axis Member Forces of the Load Combinations"})},
        {"design",
         0,
         0,
         1,
         LC_NONE,
         LC_NONE,
         DC_DETAILS,
         {"Design page of option 1 member 1"},
         without({"Design page"})},
        {"design lines",
         0,
         0,
         0,
         LC_NONE,
         LC_NONE,
         DC_SINGLELINE,
         {"Design lines of option 1 members 1 data 0"},
         without({})},
        // The design-data switch only details the design pages.
        {"design data", 0, 0, 1, LC_NONE, LC_NONE, DC_NONE, {}, without({})},
        {"all",
         1,
         1,
         1,
         LC_DETAILS,
         LC_DETAILS,
         DC_SUMMARY,
         {"Column Geometry", "User Loads", "Major Axis Member Forces of the Load Cases",
          "Major Axis Member Forces of the Load Combinations", "Support Reactions",
          "Design page of option 1 member 1", "Roof post", "633.8"},
         {}},
    };
    std::vector<std::string> files;
    for (std::size_t i = 0; i < settings.size(); ++i) {
        const Setting& s = settings[i];
        switches(s.geometry, s.loads, s.data, s.cases, s.combinations, s.design);
        ASSERT_EQ(column->CreateReports(), 1) << s.name;
        const std::string copy = program.file("report" + std::to_string(i) + ".rtf");
        fs::copy_file(folder() + "struct.rtf", copy, fs::copy_options::overwrite_existing);
        files.push_back(copy);
    }
    const std::vector<std::string> texts = testing_support::documentTexts(files, program.path());
    for (std::size_t i = 0; i < settings.size(); ++i) {
        const Setting& s = settings[i];
        SCOPED_TRACE(s.name);
        const std::string& text = texts[i];
        EXPECT_NE(text.find("Continuous Column Analysis and Design"), std::string::npos) << text;
        for (const std::string& expected : s.shows)
            EXPECT_NE(text.find(expected), std::string::npos) << expected << "\n" << text;
        for (const std::string& absent : s.hides)
            EXPECT_EQ(text.find(absent), std::string::npos) << absent << "\n" << text;
        // No field code, marker or RTF word shows through.
        for (const char* leftover : {"QUOTE", "fldinst", "\\", "|BMP", "{", "}"})
            EXPECT_EQ(text.find(leftover), std::string::npos) << leftover << "\n" << text;
    }
}

// The forces tables as a word processor lays them out: every number of a
// seven-digit moment ("-1234567.0" in ft-lb, as %7.1f prints it) stays whole
// on one line of its row in the detail, summary and reaction tables, a
// summary's pair of them ("1234567.0 / -1234567.0") stays on one line of its
// cell, and no head word is broken across lines.
TEST_F(ColumnReport, SevenDigitForcesAndTheHeadWordsFitTheirColumns) {
    const std::string path = program.file("wide.rtf");
    // A summary's moment cells hold both signs.
    const std::string pair = "1234567.0 / -1234567.0";
    {
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        column->setupHeaderRTF(out);
        ASSERT_EQ(column->loadRTF((shippedReports + "ptoxco04.rtf").c_str()), 1);
        const std::string big = "-1234567.0";
        column->printfRTF(out, 6, "Major Axis", "Cases");
        column->printfRTF(out, 7, "Cases", "lb", "lb", "lb", "ft-lb", "ft-lb", "ft-lb", "in", "ft-lb", "in");
        for (int line : {8, 8, 9})
            column->printfRTF(out, line, "2", "Dead", big, big, big, big, big, big, "  151.2", big, "-12.345");
        column->printfRTF(out, 10, "Cases");
        column->printfRTF(out, 11, "lb", "lb", "lb", "ft-lb", "ft-lb", "ft-lb", "in", "in");
        column->printfRTF(out, 12, "1", big, big, big, pair, pair, big, "-12.345", "-12.345");
        column->printfRTF(out, 13, "2", big, big, big, pair, pair, big, "-12.345", "-12.345");
        column->printfRTF(out, 14);
        column->printfRTF(out, 15, "Cases", "lb", "lb", "lb", "ft-lb", "ft-lb");
        column->printfRTF(out, 16, "1", "Wind in Pos X", big, big, big, big, big);
        column->printfRTF(out, 17, "2", "Wind in Pos X", big, big, big, big, big);
        column->writeRTF(out, "\\pard\\par}");
    }
    const std::string text = testing_support::documentTexts({path}, program.path())[0];
    ASSERT_FALSE(text.empty());
    // Detail rows: 7 forces each of 3 rows; summary rows: 4 each of 2 and the
    // negative ones of 2 moment pairs; reactions 5 each of 2.
    EXPECT_EQ(count(text, "-1234567.0"), 3 * 7 + 2 * 6 + 2 * 5) << text;
    EXPECT_EQ(count(text, pair), 2 * 2) << text;
    struct Word {
        const char* word;
        int times;
    };
    for (const Word& w : {Word{"Span", 2}, Word{"Deflection", 3}, Word{"Torsion", 2}, Word{"Support", 2},
                          Word{"Moment", 4}, Word{"Axial", 2}, Word{"start", 2}}) {
        SCOPED_TRACE(w.word);
        EXPECT_GE(count(text, w.word), w.times) << text;
    }
}

// The reaction table across a page break: its head row is repeated on the
// new page, and the rows of one support (its cases or combinations, the
// number on the first) are kept together, so that no support's rows are
// parted from its number.
TEST_F(ColumnReport, ASupportsReactionRowsStayTogetherUnderTheirHeadRow) {
    solve();
    for (OutputTypes kind : {OUT_CASE_DETAILS, OUT_COMB_DETAILS, OUT_CASE_SUMMARY}) {
        SCOPED_TRACE(kind);
        const std::string rtf = forces(kind);
        const auto rows = testing_support::tableRowsAfter(rtf, "Support Reactions");
        ASSERT_GE(rows.size(), 4u) << rtf;
        const testing_support::SupportRows found = testing_support::expectSupportRowsKeptTogether(rows);
        EXPECT_EQ(found.numbers, (std::vector<std::string>{"1", "2", "3"}));
        if (kind != OUT_CASE_SUMMARY) {
            EXPECT_GT(found.kept, 0);
        }
    }
}

// Laid out by a word processor, a reaction table of many supports runs over
// several pages, and each page it runs on to begins with a support's first
// row: a page break never falls between the rows of one support.
TEST_F(ColumnReport, APageBreakFallsBetweenSupportsNeverWithinOne) {
    const std::string path = program.file("reactions.rtf");
    constexpr int supports = 40, rowsEach = 5;
    {
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        column->setupHeaderRTF(out);
        ASSERT_EQ(column->loadRTF((shippedReports + "ptoxco04.rtf").c_str()), 1);
        for (int i = 0; i < 30; ++i) column->writeRTF(out, "\\pard\\plain\\ql\\f0\\fs20 Text before the table\\par");
        column->printfRTF(out, 14);
        column->printfRTF(out, 15, "Case", "lb", "lb", "lb", "ft-lb", "ft-lb");
        structure_report::TableRows rows;
        for (int s = 1; s <= supports; ++s) {
            const std::size_t first = rows.size();
            for (int r = 0; r < rowsEach; ++r)
                rows.add({r == 0 ? std::to_string(s) : std::string(),
                          "Case " + std::to_string(s) + "." + std::to_string(r), "1.0", "2.0", "3.0", "4.0", "5.0"});
            rows.keepTogether(first);
        }
        rows.write(*column, out, 16, 17);
        column->writeRTF(out, "\\pard\\par}");
    }
    const std::string text = testing_support::documentTexts({path}, program.path())[0];
    ASSERT_FALSE(text.empty());
    const std::regex caseName(R"(Case (\d+)\.(\d+))");
    int pages = 0, rowsRead = 0;
    std::size_t start = 0;
    for (std::size_t end = text.find('\f'); start < text.size(); end = text.find('\f', start)) {
        const std::string page = text.substr(start, end == std::string::npos ? std::string::npos : end - start);
        start = end == std::string::npos ? text.size() : end + 1;
        bool firstOnPage = true;
        for (auto it = std::sregex_iterator(page.begin(), page.end(), caseName); it != std::sregex_iterator(); ++it) {
            ++rowsRead;
            if (firstOnPage) {
                ++pages;
                EXPECT_EQ((*it)[2], "0") << "page " << pages << " begins with " << (*it)[0];
            }
            firstOnPage = false;
        }
    }
    EXPECT_EQ(rowsRead, supports * rowsEach) << text;
    EXPECT_GE(pages, 3) << "the table runs over several pages";
}

// A 12 ft post designed by the timber option its wizard makes, reported with
// every section and the design at each level of detail: every page of the
// document as a word processor lays it out holds more than the page header
// and footer; the last page is never a blank one behind the design pages.
class DesignedColumnReport : public testing_support::AnalysisFixture {
protected:
    void TearDown() override {
        if (project) project->SetStructureType(nullptr);
        column.reset();
        AnalysisFixture::TearDown();
    }
    // A project whose program folder holds the shipped databases and reports.
    void startWithShippedData(const char* name) {
        startProject(name);
        const fs::path data = fs::path(KELDRIN_TEST_DATA_DIR) / ".." / "data";
        for (const char* sub : {"dbase", "matl", "reports"})
            fs::copy(data / sub, fs::path(program.path()) / sub, fs::copy_options::recursive);
    }
    // The project's column, designed in timber, its loads acting down.
    void makeTimberColumn() {
        column = std::make_unique<contColumn>(project.get());
        project->SetStructureType(column.get());
        column->PCode()->setLoadsActDown(1);
        column->setDesignMode("Timber");
    }
    // The project's column as a wall of No. 2 Douglas Fir-Larch studs from
    // the wizard: 96 in high at 16 in, 500 lb/ft down and 20 psf of wind.
    void makeStudWall() {
        makeTimberColumn();
        column->SetWizardTimberType("Dimensional");
        column->SetWizardTimberClass("Douglas Fir-Larch");
        column->SetWizardTimberGrade("No. 2");
        column->SetWizardColumnType(COLUMN_WALL);
        column->SetWallWizardHeight("96");
        column->SetWallWizardColumnSpacing("16");
        column->SetWallWizardLoad(Load(500.0 / 12.0).conv());
        column->SetWallWizardHorizontal(20.0);
        column->CopyFromWizard();
    }
    // A one-story Select Structural Douglas Fir-Larch post from the wizard,
    // solved: its length, end load and strong-axis eccentricity.
    void solveSelectStructuralPost(const char* length, double axial, const char* strongEccentricity) {
        column->SetWizardTimberType("Heavy Timber");
        column->SetWizardTimberClass("Douglas Fir-Larch");
        column->SetWizardTimberGrade("Select Structural-Posts");
        column->SetWizardColumnType(COLUMN_SINGLE_STORY);
        column->SetSimpleWizardLength(length);
        column->SetSimpleWizardAxial(axial);
        column->SetSimpleWizardStrongEcc(strongEccentricity);
        column->SetSimpleWizardWeakEcc("0");
        column->CopyFromWizard();
        ASSERT_NE(column->setup(), -1);
        column->solve();
        ASSERT_NE(column->setup(), -1);
    }
    // Solves and designs the column and writes its design pages.
    std::string designPages() {
        EXPECT_NE(column->setup(), -1);
        column->solve();
        EXPECT_NE(column->setup(), -1);
        column->reports()->setOptions(0, 0, 0, LC_NONE, LC_NONE, DC_DETAILS);
        EXPECT_EQ(column->CreateReports(), 1);
        return readFile(folder() + "struct.rtf");
    }
    // Lengths in decimal inches, angles in degrees.
    static void inches() {
        Units::PutUnit(US, LENGTH, LENGTH_IN);
        Units::PutUnit(US, ROTATION, ROTATION_DEG);
        Units::SetArchitecturalNotation(0);
    }
    std::unique_ptr<contColumn> column;
};

TEST_F(DesignedColumnReport, NoPageIsBlank) {
    startWithShippedData("designed column report");
    Units::PutUnit(US, LENGTH, LENGTH_IN);
    Units::SetArchitecturalNotation(0);
    makeTimberColumn();
    column->SetWizardColumnType(COLUMN_SINGLE_STORY);
    column->SetSimpleWizardLength("144");
    column->SetSimpleWizardAxial(10000.0);
    column->CopyFromWizard();
    ASSERT_NE(column->setup(), -1);
    column->solve();
    ASSERT_NE(column->setup(), -1);
    std::vector<std::string> files;
    for (DCTypes level : {DC_SUMMARY, DC_DETAILS}) {
        column->reports()->setOptions(1, 1, 1, LC_DETAILS, LC_DETAILS, level);
        ASSERT_EQ(column->CreateReports(), 1);
        files.push_back(program.file("designed" + std::to_string(static_cast<int>(level)) + ".rtf"));
        fs::copy_file(folder() + "struct.rtf", files.back(), fs::copy_options::overwrite_existing);
    }
    const std::vector<std::string> texts = testing_support::documentTexts(files, program.path());
    for (std::size_t i = 0; i < texts.size(); ++i) {
        SCOPED_TRACE(files[i]);
        ASSERT_NE(texts[i].find("Design Option 1"), std::string::npos) << texts[i];
        // Pages end with a form feed; each begins with the three lines of the
        // page header and ends with the footer "... Page n of m".
        std::istringstream pages(texts[i]);
        std::string page;
        int number = 0;
        while (std::getline(pages, page, '\f')) {
            if (page.find_first_not_of(" \n") == std::string::npos) continue; // after the last form feed
            ++number;
            std::istringstream lines(page);
            std::string line;
            int nonEmpty = 0, body = 0;
            while (std::getline(lines, line)) {
                if (line.find_first_not_of(' ') == std::string::npos) continue;
                ++nonEmpty;
                if (nonEmpty > 3 && line.find(" Page ") == std::string::npos) ++body;
            }
            EXPECT_GT(body, 0) << "page " << number << " is blank:\n" << page;
        }
        EXPECT_GE(number, 2);
    }
}

// A post in metric units from the wizard, solved and reported in metres,
// newtons and kilopascals, checked by hand: 3.6 m high, 25,000 N of dead load
// at its top set 0.05 m off the strong axis, a 6x6 (140x140, 5.5 x 5.5 in)
// Select Structural post of Douglas Fir-Larch (NDS 1997 Supplement Table 4D:
// Fc 1150 psi = 7928.97 kPa, Fb 1500 psi, E 1,600,000 psi). CD 0.9, KcE 0.3,
// c 0.8 (sawn lumber), le = 3.6 m = 141.732 in:
//   le/d = 141.732 / 5.5 = 25.77, FcE = 0.3 x 1.6e6 / 25.77^2 = 722.82 psi
//   = 4983.68 kPa, Fc* = 0.9 x 1150 = 1035 psi = 7136.07 kPa;
//   NDS 3.7-1: r = 0.69838, CP = 1.06149 - sqrt(1.06149^2 - r/0.8) = 0.558,
//   F'c = 577.24 psi = 3979.93 kPa; fc = 25000 N / 19516.09 mm2 = 1280.99 kPa
//   (32 %); M = 25000 x 0.05 = 1250 N-m, fb = 1250 / 454,397 mm3 = 2750.88
//   kPa against F'b = 0.9 x 1500 psi = 9307.92 kPa (30 %).
//   (the report printed 1281.00 while timber.out kept six digits: 185.793
//   psi for 185.7925 psi);
//   NDS 15.4-1 (3.9-3 with the end load's fc (6e/d)): (1280.99/3979.93)^2 +
//   1280.99 x (6 x 0.05 / 0.1397) x (1 + 0.234 x 1280.99/4983.68) /
//   (9307.92 x (1 - 1280.99/4983.68)) = 0.1036 + 0.4217 = 0.525: 53 %.
//   Its capacity is the load at 0.05 m that brings the same equation to 1:
//   fc = 1900.48 kPa, 37,090 N (with the bending of 25,000 N held, 46,908 N).
// The same post solved in US units gives these values in psi and lb.
TEST_F(DesignedColumnReport, AMetricPostReportsTheValuesWorkedByHand) {
    startWithShippedData("metric post");
    Units::SetIOSystem(SI);
    Units::PutUnit(SI, LENGTH, LENGTH_M);
    Units::PutUnit(SI, FORCE, FORCE_N);
    Units::PutUnit(SI, MOMENT, MOMENT_N_M);
    Units::PutUnit(SI, STRESS, STRESS_KPA);
    makeTimberColumn();
    solveSelectStructuralPost("3.6", 25000.0, "0.05");
    if (HasFatalFailure()) return;
    column->reports()->setOptions(1, 1, 1, LC_DETAILS, LC_SUMMARY, DC_DETAILS);
    ASSERT_EQ(column->CreateReports(), 1);
    const std::string rtf = readFile(folder() + "struct.rtf");
    for (const char* value : {"140x140 ", "25000 N", "7928.97 kPa", "-1280.99", "3979.93", "2750.88", "9307.92",
                              "0.900", "0.558", "25.77", "4983.68", "7136.07", "combined stress NDS 15.4-1"})
        EXPECT_NE(rtf.find(field(value)), std::string::npos) << value;
    EXPECT_NE(rtf.find(field("53 ")), std::string::npos) << "the governing ratio";
    EXPECT_NE(rtf.find(field(" 1250.0")), std::string::npos) << "the end moment, N-m";
    const std::size_t line = rtf.find("Axial capacity:");
    ASSERT_NE(line, std::string::npos);
    const std::size_t quote = rtf.find("QUOTE \"", line);
    ASSERT_NE(quote, std::string::npos);
    EXPECT_NEAR(std::stod(rtf.substr(quote + 7)), 37090, 5) << rtf.substr(line, 120);
}

// A post under axial load alone reports as its capacity F'c x A, from the
// allowable it prints, not from F'c cut to whole psi. 12 ft of 5x5 (4.5 x 4.5
// in, A 20.25 in2) Select Structural Douglas Fir-Larch (NDS 1997 Supplement
// Table 4D: Fc 1150 psi, E 1,600,000 psi) under 5000 lb of dead load: CD 0.9,
// le/d = 144 / 4.5 = 32, FcE = 0.3 x 1.6e6 / 32^2 = 468.75 psi, Fc* = 1035 psi,
// NDS 3.7-1 with c 0.8: CP = 0.39968, F'c = 413.668 psi; F'c x A = 8376.78 lb
// (8363.25 lb = 413 x 20.25 while the search stopped at whole psi).
TEST_F(DesignedColumnReport, AnAxiallyLoadedPostsCapacityIsItsAllowableTimesItsArea) {
    startWithShippedData("axial post");
    Units::PutUnit(US, LENGTH, LENGTH_IN);
    Units::SetArchitecturalNotation(0);
    makeTimberColumn();
    solveSelectStructuralPost("144", 5000.0, "0");
    if (HasFatalFailure()) return;
    column->reports()->setOptions(1, 1, 1, LC_DETAILS, LC_SUMMARY, DC_DETAILS);
    ASSERT_EQ(column->CreateReports(), 1);
    const std::string rtf = readFile(folder() + "struct.rtf");
    for (const char* value : {"5x5 ", "413.67", "axial fa/Fa"})
        EXPECT_NE(rtf.find(field(value)), std::string::npos) << value;
    const std::size_t line = rtf.find("Axial capacity:");
    ASSERT_NE(line, std::string::npos);
    EXPECT_EQ(rtf.find(field("8363.25 lb"), line), std::string::npos);
    EXPECT_EQ(rtf.find(field("8376.78 lb"), line), rtf.find("QUOTE", line)) << rtf.substr(line, 200);
}

// A beam-column of two stories, 98.4252 in (2.5 m) and 118.1102 in (3 m),
// its base 50 % fixed, 4496.18 lb (20,000 N) of dead load on its top and
// 4.56815 lb/in (800 N/m) of floor live load across it, designed a 5x5 (4.5 x
// 4.5 in) Select Structural post of Douglas Fir-Larch (NDS 1997 Supplement
// Table 4D: Fc 1150 psi, Fb 1500 psi, E 1,600,000 psi; CF, CM, Ct 1; KcE 0.3,
// c 0.8). Its combined check (NDS 3.9-3) governs under dead and floor live
// load, CD 1.0: span 1 le/d 21.87, FcE = 0.3 x 1.6e6 / 21.87^2 = 1003.35 psi,
// Fc/FcE ratio 0.87248, NDS 3.7-1 CP = 1.17030 - sqrt(1.17030^2 - 0.87248 /
// 0.8) = 0.642; span 2 le/d 26.25, FcE 696.78 psi, CP 0.504. Its axial check
// is worst under dead load alone, CD 0.9: Fc* = 1035 psi, span 1 CP =
// 1.23089 - sqrt(1.23089^2 - 0.96942 / 0.8) = 0.680, F'c = 703.96 psi; span 2
// CP 0.544, F'c 562.70 psi. The table rows give CD 1.000 and CP 0.642 (1150 x
// 0.642 = 738.3 psi, not the F'c printed): the axial allowable is listed with
// its own CD and CP, whose product with Fc is the F'c printed beside it.
TEST_F(DesignedColumnReport, EachAllowableIsTheGradeValueTimesTheFactorsPrintedForIt) {
    startWithShippedData("beam column");
    inches();
    makeTimberColumn();
    column->SetWizardColumnType(COLUMN_BEAM_COLUMN);
    column->setData("Beam Column", "98.4252, 118.1102", 90.0, 0.0, 50.0, BASE_50_PERCENT, 0);
    for (int slot = 0; slot < contColumn::loadSlots; ++slot) {
        column->load(slot)->setType(LOAD_CONC);
        column->load(slot)->setConc(0.0);
    }
    contColumnLoads& axial = *column->load(0);
    axial.setLoadCase(CASE_D);
    axial.SetComponent(COMP_AXIAL);
    axial.setLoadStart("216.5354");
    axial.setConc(4496.18);
    contColumnLoads& live = *column->load(1);
    live.setLoadCase(CASE_L);
    live.setType(LOAD_UNIF);
    live.SetComponent(COMP_SHEAR_IN);
    live.setLoadStart("0");
    live.setLoadLength("216.5354");
    live.setUnif(4.56815);
    column->CopyFromWizard();
    const std::string rtf = designPages();
    for (const char* value : {"5x5 ", "1003.35", "703.96", "562.70", "0.642", "0.504", "21.87", "26.25",
                              "combined stress NDS 3.9-3"})
        EXPECT_NE(rtf.find(field(value)), std::string::npos) << value;
    // 1150 x 0.900 x 0.680 = 703.8 and 1150 x 0.900 x 0.544 = 563.0 psi: the
    // allowables printed to the three decimals of the factors.
    for (const char* listed : {"Span 1: axial allowable (Dead) with CD 0.900, CP 0.680",
                               "Span 2: axial allowable (Dead) with CD 0.900, CP 0.544"})
        EXPECT_NE(rtf.find(field(listed)), std::string::npos) << listed;
}

// A stud wall 96 in high, studs at 16 in, 500 plf of dead load and 20 psf of
// wind across it: each stud carries 666.67 lb and 2.2222 lb/in, designed a
// 2x6 (1.5 x 5.5 in) of No. 2 Douglas Fir-Larch (NDS 1997 Supplement Table
// 4A: Fc 1300 psi, Fb 875 psi, E 1,600,000 psi; CF 1.1 on Fc and 1.3 on Fb,
// Cfu 1.15 flatwise for a 2x6), held along the wall by its sheathing. le/d =
// 96 / 5.5 = 17.45, FcE = 0.3 x 1.6e6 / 17.45^2 = 1575.52 psi. Under dead
// load and wind, CD 1.6: Fc* = 1.6 x 1430 = 2288 psi, ratio 0.68860, NDS
// 3.7-1 CP = 1.05538 - sqrt(1.05538^2 - 0.68860 / 0.8) = 0.552, the row of
// the governing check. Under dead load alone, CD 0.9, the axial check is
// worst: Fc* = 1287 psi, ratio 1.22418, CP = 1.39011 - sqrt(1.39011^2 -
// 1.22418 / 0.8) = 0.756, F'c = 972.88 psi. Bent about its weak axis the
// stud is loaded flatwise: F'by = 875 x 1.6 x 1.3 x 1.15 = 2093.00 psi, where
// the row's Cfu 1.000 is that of its strong axis.
TEST_F(DesignedColumnReport, AStudsAllowablesOfOtherCombinationsAreListedWithTheirFactors) {
    startWithShippedData("stud wall");
    inches();
    makeStudWall();
    const std::string rtf = designPages();
    for (const char* value : {"2x6 ", "972.88", "2093.00", "1.600", "0.552", "17.45", "1575.52", "2288"})
        EXPECT_NE(rtf.find(field(value)), std::string::npos) << value;
    EXPECT_NE(rtf.find(field("Span 1: axial allowable (Dead) with CD 0.900, CP 0.756; bending (y) allowable "
                             "(Dead+Wind in Neg X) with CD 1.600, Cfu 1.150")),
              std::string::npos)
        << rtf.substr(rtf.find("Option 1"));
}

// The same stud wall carries no live load: the deflection its design sheet
// checks beyond the dead load's is the wind's, 5 w L^4 / (384 E I) = 5 x
// 2.2222 x 96^4 / (384 x 1.6e6 x 20.797) = 0.074 in against L/360, and the
// limit line, the check table's head and the note say so (they said "live
// load").
TEST_F(DesignedColumnReport, AStudsDeflectionUnderWindIsReportedAsTheWinds) {
    startWithShippedData("stud wall deflection");
    inches();
    makeStudWall();
    ASSERT_NE(column->setup(), -1);
    column->solve();
    ASSERT_NE(column->setup(), -1);
    column->reports()->setOptions(0, 0, 1, LC_NONE, LC_NONE, DC_DETAILS);
    ASSERT_EQ(column->CreateReports(), 1);
    const std::string rtf = readFile(folder() + "struct.rtf");
    for (const char* value : {"2x6 ", "Member", "wind", "360", "Wind defl.", "0.0739"})
        EXPECT_NE(rtf.find(field(value)), std::string::npos) << value;
    EXPECT_NE(rtf.find(field("the wind deflection is the deflection beyond the dead load's under the "
                             "combinations of wind and dead load alone")),
              std::string::npos);
    for (const char* value : {"live-load", "LL defl."})
        EXPECT_EQ(rtf.find(field(value)), std::string::npos) << value;
}

// The design tables print what the design found, to the hundredth, though
// the report reads it back from timber.out: that file kept six digits, and a
// post's bearing capacity of 12656.25 lb printed as "12656.20". 8 ft of 5x5
// (4.5 x 4.5 in, A 20.25 in2) Select Structural Douglas Fir-Larch under
// 12,000 lb of dead load: Fc-perp 625 psi (NDS 1997 Supplement Table 4D), Cb
// 1 at the ends, bearing capacity 625 x 20.25 = 12656.25 lb, 95 % taken.
// (The post passes: le/d 96 / 4.5 = 21.33, FcE = 0.3 x 1.6e6 / 21.33^2 =
// 1054.69 psi, Fc* 0.9 x 1150 = 1035 psi, CP 0.6974, F'c x A 14,617 lb.)
TEST_F(DesignedColumnReport, ADesignTablePrintsTheBearingCapacityToTheHundredth) {
    startWithShippedData("bearing to the hundredth");
    inches();
    makeTimberColumn();
    solveSelectStructuralPost("96", 12000.0, "0");
    if (HasFatalFailure()) return;
    column->reports()->setOptions(0, 0, 0, LC_NONE, LC_NONE, DC_DETAILS);
    ASSERT_EQ(column->CreateReports(), 1);
    const std::string rtf = readFile(folder() + "struct.rtf");
    for (const char* value : {"5x5 ", "-12000.00", "12656.25", "95 "})
        EXPECT_NE(rtf.find(field(value)), std::string::npos) << value;
    EXPECT_EQ(rtf.find(field("12656.20")), std::string::npos);
}

} // namespace
