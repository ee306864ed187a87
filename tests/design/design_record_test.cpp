// The member design record: its cleared state, copying solutions between
// slots, and the text form of timber.out written and read back.

#include "design/member_design_record.h"
#include "support/edge_doubles.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {

struct FileCloser {
    void operator()(FILE* f) const {
        if (f) std::fclose(f);
    }
};
using File = std::unique_ptr<FILE, FileCloser>;

File scratch() {
    return File(std::tmpfile());
}

std::vector<std::string> linesOf(FILE* f) {
    std::rewind(f);
    std::vector<std::string> lines;
    char buffer[1024];
    while (std::fgets(buffer, sizeof buffer, f)) {
        std::string line = buffer;
        if (!line.empty() && line.back() == '\n') line.pop_back();
        lines.push_back(line);
    }
    return lines;
}

void fill(tdes& r, int option, int member, int spans, int solutions) {
    r.zero();
    r.desopt = static_cast<short>(option);
    r.elemno = static_cast<short>(member);
    r.numspans = static_cast<short>(spans);
    r.num_sols = static_cast<short>(solutions);
    r.pick = static_cast<short>(solutions - 1);
    r.density = 0.0185185f;
    r.therm = 3.5e-6f;
    r.timber_type_name = "Dimensional";
    r.timber_class_name = "Douglas Fir-Larch";
    r.timber_grade = "No. 2";
    r.timber_description = "Floor joists";
    r.mark = "J1";
    r.spacing = 16;
    for (int k = 0; k < spans; ++k) {
        r.spanlength[k] = 120.0f + k;
        r.length += r.spanlength[k];
        r.mmaxx[k] = 45000.5f + k;
        r.totdeflx[k] = 0.5f;
    }
    for (int p = 0; p <= spans; ++p) r.maxry[p] = 750.25f + p;
    for (int s = 0; s < solutions; ++s) {
        r.section_name[s] = "2x" + std::to_string(6 + 2 * s);
        r.status[s] = static_cast<short>(s % 2);
        r.area[s] = 8.25f + s;
        r.depth[s] = 5.5f + 2 * s;
        r.modx[s] = 1.6e6f;
        r.numberunits[s] = 1;
        r.gradevalue[s][1] = 1.6e6f;
        r.brglen[s][spans] = 1.5f;
        for (int k = 0; k < spans; ++k) {
            std::snprintf(r.critical_equation[s][k], sizeof r.critical_equation[s][k], "combined stress NDS 3.9-3");
            r.critical_ratio[s][k] = static_cast<short>(87 + s);
            r.critical_comb[s][k] = 2;
            r.fbx[s][k] = 1234.5f;
            r.fvyratio[s][k] = 41;
            r.tlratiox[s][k] = 73;
            r.c[s][k][0] = 1250;
            r.c[s][k][21] = 1063;
            r.spanvalue[s][k][4] = 1485;
        }
    }
}

void expectEqualRecords(const tdes& a, const tdes& b) {
    EXPECT_EQ(a.desopt, b.desopt);
    EXPECT_EQ(a.elemno, b.elemno);
    EXPECT_EQ(a.numspans, b.numspans);
    EXPECT_EQ(a.num_sols, b.num_sols);
    EXPECT_EQ(a.pick, b.pick);
    EXPECT_EQ(a.padding, b.padding);
    EXPECT_FLOAT_EQ(a.density, b.density);
    EXPECT_FLOAT_EQ(a.therm, b.therm);
    EXPECT_EQ(a.timber_grade, b.timber_grade);
    EXPECT_EQ(a.timber_description, b.timber_description);
    EXPECT_FLOAT_EQ(a.length, b.length);
    EXPECT_FLOAT_EQ(a.spacing, b.spacing);
    for (int k = 0; k < a.numspans; ++k) {
        EXPECT_FLOAT_EQ(a.spanlength[k], b.spanlength[k]);
        EXPECT_FLOAT_EQ(a.mmaxx[k], b.mmaxx[k]);
        EXPECT_FLOAT_EQ(a.totdeflx[k], b.totdeflx[k]);
    }
    for (int p = 0; p <= a.numspans; ++p) EXPECT_FLOAT_EQ(a.maxry[p], b.maxry[p]);
    for (int s = 0; s < a.num_sols; ++s) {
        EXPECT_EQ(a.section_name[s], b.section_name[s]);
        EXPECT_EQ(a.status[s], b.status[s]);
        EXPECT_FLOAT_EQ(a.area[s], b.area[s]);
        EXPECT_FLOAT_EQ(a.depth[s], b.depth[s]);
        EXPECT_FLOAT_EQ(a.modx[s], b.modx[s]);
        EXPECT_EQ(a.numberunits[s], b.numberunits[s]);
        EXPECT_FLOAT_EQ(a.gradevalue[s][1], b.gradevalue[s][1]);
        EXPECT_FLOAT_EQ(a.brglen[s][a.numspans], b.brglen[s][b.numspans]);
        for (int k = 0; k < a.numspans; ++k) {
            EXPECT_STREQ(a.critical_equation[s][k], b.critical_equation[s][k]);
            EXPECT_EQ(a.critical_ratio[s][k], b.critical_ratio[s][k]);
            EXPECT_EQ(a.critical_comb[s][k], b.critical_comb[s][k]);
            EXPECT_FLOAT_EQ(a.fbx[s][k], b.fbx[s][k]);
            EXPECT_EQ(a.fvyratio[s][k], b.fvyratio[s][k]);
            EXPECT_EQ(a.tlratiox[s][k], b.tlratiox[s][k]);
            for (int f = 0; f < tdes::Factors; ++f) EXPECT_EQ(a.c[s][k][f], b.c[s][k][f]);
            EXPECT_FLOAT_EQ(a.spanvalue[s][k][4], b.spanvalue[s][k][4]);
        }
    }
}

TEST(DesignRecord, ZeroGivesThePlaceholderSolutionAndUnitFactors) {
    auto r = std::make_unique<tdes>();
    r->sectionList[3] = 1;
    r->timber_grade = "No. 1";
    r->num_sols = 4;
    r->c[2][5][7] = 55;
    r->zero();
    EXPECT_EQ(r->num_sols, 0);
    EXPECT_EQ(r->numspans, 1);
    EXPECT_EQ(r->number, 1);
    for (int s = 0; s < tdes::Solutions; ++s) {
        EXPECT_EQ(r->section_name[s], "No Solution");
        EXPECT_FLOAT_EQ(r->area[s], 10);
        EXPECT_FLOAT_EQ(r->ix[s], 21);
        EXPECT_EQ(r->critical_comb[s][0], 1);
        for (int k = 0; k < tdes::Spans; ++k)
            for (int f = 0; f < tdes::Factors; ++f) ASSERT_EQ(r->c[s][k][f], 1000);
    }
    // The print flags and the grade names belong to the caller.
    EXPECT_EQ(r->sectionList[3], 1);
    EXPECT_EQ(r->timber_grade, "No. 1");
}

TEST(DesignRecord, OneSpanOneSolutionHasTheLineCountOfItsForm) {
    auto r = std::make_unique<tdes>();
    fill(*r, 1, 4, 1, 1);
    File f = scratch();
    r->write(f.get());
    const std::vector<std::string> lines = linesOf(f.get());
    // Base: 39 comments, header, 4 names, 4n + 3 + s(16n + 6) = 29;
    // timber block: (2n + 3) s + 14 = 19.
    EXPECT_EQ(lines.size(), 39u + 1 + 4 + 29 + 19);
    EXPECT_EQ(r->padding, 19);
    EXPECT_EQ(lines[39], "1 4 1 1 0 0 0 1 0 19 0.0185185 3.5e-06");
    EXPECT_EQ(lines[44], "J1 ");
    EXPECT_EQ(lines[45], "0 0 0 120 16 0 0");
    EXPECT_EQ(lines[46], "120 0 0 0 0 0 0");
    EXPECT_EQ(lines[47], "0 0 0 0 45000.5 0");
    EXPECT_EQ(lines[51], "2x6");
    EXPECT_EQ(lines[52], "0 8.25 5.5 5 21 3 1 21 3 0 0 0 0");
    EXPECT_EQ(lines[54], "combined stress NDS 3.9-3");
    EXPECT_EQ(lines[57], "87 2");
    EXPECT_EQ(lines[73], "#Timber Specific");
    EXPECT_EQ(lines[87], "0 1.6e+06 0 0 0 0 0 0 0 0 0 0 0");
    EXPECT_EQ(lines[88], "1 0 0 0 0 0 0 0 0 0 0");
    EXPECT_EQ(lines[89], "0 1250 1000 1000 1000 1000 1000 1000 1000 1000 1000 1000 1000 1000 1000 1000 1000 1000 "
                         "1000 1000 1000 1000 1063");
    EXPECT_EQ(lines[90], "0 0 0 0 1485 0 0 0");
    EXPECT_EQ(lines[91], "1.5");

    auto back = std::make_unique<tdes>();
    ASSERT_EQ(back->read(f.get(), 4, 1), 1);
    expectEqualRecords(*r, *back);
    EXPECT_EQ(back->mark, "J1 ");
}

// The record's whole numbers are written as printf's "%d" writes them, and
// its reals as printf's "%g" where its six digits give the float back, else
// with the fewest more ("%.7g" to "%.9g") that do: the reports read their
// numbers back from the file (a capacity of 12656.25 lb printed "12656.20").
// Tried on the values where a conversion of its own is most likely to part
// from printf.
TEST(DesignRecord, ValuesAreWrittenAsPrintfWritesThemWithEveryDigitOfTheFloat) {
    const auto g = [](float v) {
        char text[64];
        for (int precision = 6; precision <= 9; ++precision) {
            std::snprintf(text, sizeof text, "%.*g", precision, static_cast<double>(v));
            if (std::strtof(text, nullptr) == v || !std::isfinite(v)) break;
        }
        return std::string(text);
    };
    auto r = std::make_unique<tdes>();
    for (double edge : testing_support::edgeDoubles()) {
        const float v = static_cast<float>(edge);
        SCOPED_TRACE(testing::Message() << std::hexfloat << v);
        fill(*r, 3, 12, 1, 1);
        r->density = v;
        r->therm = -v;
        r->fa[0][0] = v;
        r->fa_loc[0][0] = v / 3;
        r->axcomb[0][0] = -32768;
        r->Fa[0][0] = v * 7;
        r->AxialCapactity[0][0] = 1 / v;
        r->axratio[0][0] = 32767;
        for (int k = 0; k < tdes::SpanValues; ++k) r->spanvalue[0][0][k] = v * static_cast<float>(k + 1) / 9;
        r->brglen[0][0] = -v;
        File f = scratch();
        r->write(f.get());
        const std::vector<std::string> lines = linesOf(f.get());
        ASSERT_EQ(lines.size(), 92u);
        EXPECT_EQ(lines[39], "3 12 1 1 0 0 0 1 0 19 " + g(v) + " " + g(-v));
        EXPECT_EQ(lines[58], g(v) + " " + g(v / 3) + " -32768 " + g(v * 7) + " " + g(1 / v) + " 32767");
        const float* sv = r->spanvalue[0][0];
        std::string values;
        for (int k = 0; k < tdes::SpanValues; ++k) values += g(sv[k]) + " ";
        EXPECT_EQ(lines[90], values + g(-v));
        // Read back, every value is the float written, to the last bit.
        auto back = std::make_unique<tdes>();
        ASSERT_EQ(back->read(f.get(), 12, 3), 1);
        const auto same = [](float a, float b) { return (std::isnan(a) && std::isnan(b)) || a == b; };
        EXPECT_TRUE(same(back->density, v)) << back->density;
        EXPECT_TRUE(same(back->therm, -v)) << back->therm;
        EXPECT_TRUE(same(back->fa_loc[0][0], r->fa_loc[0][0])) << back->fa_loc[0][0];
        EXPECT_TRUE(same(back->Fa[0][0], r->Fa[0][0])) << back->Fa[0][0];
        EXPECT_TRUE(same(back->AxialCapactity[0][0], r->AxialCapactity[0][0])) << back->AxialCapactity[0][0];
        for (int k = 0; k < tdes::SpanValues; ++k)
            EXPECT_TRUE(same(back->spanvalue[0][0][k], sv[k])) << k << ": " << back->spanvalue[0][0][k];
    }
    // A section of 2x6 (Ix 1.5 x 5.5^3 / 12 = 20.796875 in4) and the bearing
    // capacity of a 5x5 post (625 psi x 20.25 in2 = 12656.25 lb) come back whole.
    fill(*r, 1, 1, 1, 1);
    r->ix[0] = 20.796875f;
    r->Fbc[0][0] = 12656.25f;
    File f = scratch();
    r->write(f.get());
    auto back = std::make_unique<tdes>();
    ASSERT_EQ(back->read(f.get(), 1, 1), 1);
    EXPECT_EQ(back->ix[0], 20.796875f);
    EXPECT_EQ(back->Fbc[0][0], 12656.25f);
}

// A record bigger than the stream's buffer (fifteen spans, eleven
// solutions) is written whole and reads back.
TEST(DesignRecord, TheLargestRecordIsWrittenWhole) {
    auto r = std::make_unique<tdes>();
    fill(*r, 2, 9, tdes::Spans, tdes::Solutions);
    r->pick = 4;
    File f = scratch();
    std::fputs("# a record of another member before it\n", f.get());
    r->write(f.get());
    std::fflush(f.get());
    const std::vector<std::string> lines = linesOf(f.get());
    // Comments, header and names, 4n + 3 + s(16n + 6) and (2n + 3) s + 14.
    const std::size_t n = tdes::Spans, s = tdes::Solutions;
    EXPECT_EQ(lines.size(), 1 + 39u + 1 + 4 + (4 * n + 3 + s * (16 * n + 6)) + 12 + ((2 * n + 3) * s + 2));
    auto back = std::make_unique<tdes>();
    ASSERT_EQ(back->read(f.get(), 9, 2), 1);
    expectEqualRecords(*r, *back);
    EXPECT_EQ(back->pick, 4);
}

// Numbers of a record file edited by hand in any form strtof and strtol
// take (a '+' sign, blanks, hex, exponents past the float's range) read as
// those functions read them; plain decimals as the writer makes them too.
TEST(DesignRecord, NumbersReadAsTheCLibraryReadsThem) {
    auto r = std::make_unique<tdes>();
    fill(*r, 3, 12, 1, 1);
    File f = scratch();
    r->write(f.get());
    std::vector<std::string> lines = linesOf(f.get());
    ASSERT_EQ(lines.size(), 92u);
    struct Case {
        const char* fa;   // the first real of the line
        const char* comb; // the whole number after the next real
    };
    const Case cases[] = {
        {"12.5", "7"},        {"-0.00123", "-7"},  {"+3.25", "+9"},     {"\t 6.5e3", "  12"},
        {"0x1p-2", "0"},   {"1e-50", "00012"},  {"1e39", "-32768"},  {"-1e-45", "32767"},
        {"3.4028235e38", "1"}, {"7.", "2"},        {".5", "3"},         {"1e5", "4"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.fa << " / " << c.comb);
        std::string line = lines[58];
        // "fa fa_loc axcomb Fa AxialCapactity axratio"
        const std::size_t first = line.find(' '), second = line.find(' ', first + 1),
                          third = line.find(' ', second + 1);
        line = std::string(c.fa) + line.substr(first, second + 1 - first) + c.comb + line.substr(third);
        std::vector<std::string> edited = lines;
        edited[58] = line;
        File g = scratch();
        for (const std::string& text : edited) std::fprintf(g.get(), "%s\n", text.c_str());
        auto back = std::make_unique<tdes>();
        ASSERT_EQ(back->read(g.get(), 12, 3), 1);
        const float expected = std::strtof(c.fa, nullptr);
        EXPECT_EQ(std::memcmp(&back->fa[0][0], &expected, sizeof expected), 0)
            << back->fa[0][0] << " read, " << expected << " expected";
        EXPECT_EQ(back->axcomb[0][0], static_cast<short>(std::strtol(c.comb, nullptr, 10)));
        EXPECT_EQ(back->Fa[0][0], r->Fa[0][0]);
    }
}

TEST(DesignRecord, ReadFindsTheRecordOfItsOptionAndMember) {
    auto r = std::make_unique<tdes>();
    File f = scratch();
    fill(*r, 1, 7, 15, 11); // the largest record the arrays hold
    r->write(f.get());
    fill(*r, 2, 3, 2, 3);
    r->write(f.get());
    fill(*r, 1, 3, 3, 2);
    r->write(f.get());
    auto expected = std::make_unique<tdes>();

    auto back = std::make_unique<tdes>();
    ASSERT_EQ(back->read(f.get(), 3, 1), 1);
    fill(*expected, 1, 3, 3, 2);
    expected->padding = back->padding;
    expectEqualRecords(*expected, *back);

    ASSERT_EQ(back->read(f.get(), 7, 1), 1);
    fill(*expected, 1, 7, 15, 11);
    expected->padding = back->padding;
    expectEqualRecords(*expected, *back);

    EXPECT_EQ(back->read(f.get(), 9, 1), -1);
}

// Every number of the record's lines after the header has a value of its
// own (1, 2, 3, ...), so a value read into another field than the one it
// was written from, or a line read short, changes the record written back.
// Every such line with its last value taken away makes the record unreadable.
TEST(DesignRecord, EveryValueIsReadBackIntoItsOwnField) {
    const auto allNumbers = [](const std::string& line) {
        std::istringstream in(line);
        std::string word;
        int words = 0;
        while (in >> word) {
            char* end = nullptr;
            std::strtod(word.c_str(), &end);
            if (*end != '\0') return 0;
            ++words;
        }
        return words;
    };
    const auto writtenText = [](const std::vector<std::string>& lines) {
        File g = scratch();
        for (const std::string& text : lines) std::fprintf(g.get(), "%s\n", text.c_str());
        return g;
    };
    auto r = std::make_unique<tdes>();
    fill(*r, 2, 9, 2, 2);
    File f = scratch();
    r->write(f.get());
    std::vector<std::string> lines = linesOf(f.get());
    std::size_t header = 0;
    while (lines[header][0] == '#') ++header;
    // The header, the four names and the mark keep their text.
    std::vector<std::size_t> numbered;
    int next = 1;
    for (std::size_t k = header + 6; k < lines.size(); ++k) {
        const int words = allNumbers(lines[k]);
        if (lines[k][0] == '#' || words == 0) continue;
        std::string renumbered;
        for (int w = 0; w < words; ++w) renumbered += (w ? " " : "") + std::to_string(next++);
        lines[k] = renumbered;
        numbered.push_back(k);
    }
    // Spans n = 2, solutions s = 2: 4n + 2 + s(13n + 5) lines of the member,
    // 2 + s(2n + 3) of the timber.
    ASSERT_EQ(numbered.size(), 4u * 2 + 2 + 2 * (13 * 2 + 5) + 2 + 2 * (2 * 2 + 3));

    File numberedFile = writtenText(lines);
    auto back = std::make_unique<tdes>();
    ASSERT_EQ(back->read(numberedFile.get(), 9, 2), 1);
    File again = scratch();
    back->write(again.get());
    const std::vector<std::string> written = linesOf(again.get());
    ASSERT_EQ(written.size(), lines.size());
    // Every line, the mark's too, comes back as it was.
    for (std::size_t k = 0; k < lines.size(); ++k) EXPECT_EQ(written[k], lines[k]) << "line " << k + 1;

    for (std::size_t k : numbered) {
        std::vector<std::string> shortened = lines;
        shortened[k].erase(shortened[k].rfind(' ') == std::string::npos ? 0 : shortened[k].rfind(' '));
        File g = writtenText(shortened);
        auto cut = std::make_unique<tdes>();
        EXPECT_EQ(cut->read(g.get(), 9, 2), -1) << "line " << k + 1 << " read short: " << shortened[k];
    }
}

// The mark is written with a blank after it and read back as its whole line:
// a record read and written again is the same bytes, however its mark ends
// (it gained a blank at every pass, "J1 " then "J1  "), and the file of an
// earlier version, whose mark line ended in two blanks, keeps them.
TEST(DesignRecord, ARecordReadAndWrittenAgainIsTheSameBytes) {
    struct Case {
        const char* mark;
        const char* line;
    };
    for (const Case& c : {Case{"J1", "J1 "}, Case{"", " "}, Case{"J1 ", "J1 "}, Case{"J1  ", "J1  "},
                          Case{" B-2", " B-2 "}}) {
        SCOPED_TRACE(std::string("mark \"") + c.mark + "\"");
        auto r = std::make_unique<tdes>();
        fill(*r, 1, 3, 2, 2);
        r->mark = c.mark;
        File first = scratch();
        r->write(first.get());
        const std::vector<std::string> lines = linesOf(first.get());
        std::size_t header = 0;
        while (lines[header][0] == '#') ++header;
        EXPECT_EQ(lines[header + 5], c.line);
        File current = std::move(first);
        for (int pass = 1; pass <= 2; ++pass) {
            SCOPED_TRACE(pass);
            auto back = std::make_unique<tdes>();
            ASSERT_EQ(back->read(current.get(), 3, 1), 1);
            EXPECT_EQ(back->mark, c.line);
            File again = scratch();
            back->write(again.get());
            EXPECT_EQ(linesOf(again.get()), lines);
            current = std::move(again);
        }
    }
}

TEST(DesignRecord, ARecordOfNoSolutionIsWrittenAsOne) {
    auto r = std::make_unique<tdes>();
    fill(*r, 1, 2, 1, 1);
    r->num_sols = 0;
    File f = scratch();
    r->write(f.get());
    auto back = std::make_unique<tdes>();
    ASSERT_EQ(back->read(f.get(), 2, 1), 1);
    EXPECT_EQ(back->num_sols, 1);
}

TEST(DesignRecord, HeadersBeyondTheRecordEndTheSearch) {
    for (const char* header : {"1 1 16 1 0 0 0 1 0 0 0 0", "1 1 1 12 0 0 0 1 0 0 0 0", "", "1 1 1"}) {
        SCOPED_TRACE(header);
        File f = scratch();
        std::fprintf(f.get(), "#desopt\n%s\nDimensional\nDouglas Fir-Larch\nNo. 2\nx\n", header);
        auto r = std::make_unique<tdes>();
        fill(*r, 1, 5, 1, 1);
        r->write(f.get());
        auto back = std::make_unique<tdes>();
        EXPECT_EQ(back->read(f.get(), 5, 1), -1);
    }
}

TEST(DesignRecord, LongTextsAreCutToTheirFields) {
    auto r = std::make_unique<tdes>();
    fill(*r, 1, 1, 1, 1);
    std::memset(r->critical_equation[0][0], 'e', 34);
    File f = scratch();
    r->write(f.get());
    // A longer text in the file (written by hand) is read as its first 34 characters.
    std::vector<std::string> lines = linesOf(f.get());
    lines[54] = std::string(40, 'q');
    File g = scratch();
    for (const std::string& line : lines) std::fprintf(g.get(), "%s\n", line.c_str());
    auto back = std::make_unique<tdes>();
    ASSERT_EQ(back->read(g.get(), 1, 1), 1);
    EXPECT_EQ(std::string(back->critical_equation[0][0]), std::string(34, 'q'));
}

// The texts of free length (the option's description, the names, the mark
// and the section names) are read back whole, however long: a line cut at a
// buffer's end would be read as two, and every record after it lost with the
// report's design pages.
TEST(DesignRecord, TextsOfFreeLengthAreReadBackWhole) {
    for (std::size_t length : {510u, 511u, 512u, 600u, 5000u}) {
        SCOPED_TRACE(length);
        auto r = std::make_unique<tdes>();
        File f = scratch();
        fill(*r, 1, 1, 2, 2);
        r->timber_description = std::string(length, 'd');
        r->mark = std::string(length, 'm');
        r->section_name[0] = std::string(length, 's');
        r->write(f.get());
        fill(*r, 1, 2, 1, 1);
        r->timber_description = "Option two: " + std::string(length, 'o');
        r->write(f.get());

        auto back = std::make_unique<tdes>();
        ASSERT_EQ(back->read(f.get(), 1, 1), 1);
        EXPECT_EQ(back->timber_description, std::string(length, 'd'));
        EXPECT_EQ(back->mark, std::string(length, 'm') + " ");
        EXPECT_EQ(back->section_name[0], std::string(length, 's'));
        ASSERT_EQ(back->read(f.get(), 2, 1), 1) << "the record after the long one";
        EXPECT_EQ(back->timber_description, "Option two: " + std::string(length, 'o'));
        EXPECT_EQ(back->rjtype, r->rjtype);
    }
}

TEST(DesignRecord, CopySolutionMovesASlotAndKeepsTheHeader) {
    auto r = std::make_unique<tdes>();
    fill(*r, 1, 1, 2, 4);
    r->sectionList[0] = 1;
    r->pick = 2;
    r->CopySolution(3, 0);
    EXPECT_EQ(r->section_name[0], "2x12");
    EXPECT_FLOAT_EQ(r->area[0], 11.25f);
    EXPECT_EQ(r->critical_ratio[0][1], 90);
    EXPECT_EQ(r->pick, 2);
    EXPECT_EQ(r->num_sols, 4);
    EXPECT_EQ(r->sectionList[0], 1);
}

TEST(DesignRecord, PrintFlags) {
    auto r = std::make_unique<tdes>();
    r->section_name[1] = "2x8";
    r->section_name[4] = "2x8";
    r->pick = 4;
    r->SetSectionList("2X8");
    EXPECT_EQ(r->sectionList[1], 0);
    r->SetSectionList("2x8");
    EXPECT_EQ(r->sectionList[1], 1);
    EXPECT_EQ(r->sectionList[4], 0);
    r->sectionList[4] = 1;
    EXPECT_EQ(r->OkToPrint(11), 1);
    EXPECT_EQ(r->OkToPrint(-1), 1);
    EXPECT_EQ(r->OkToPrint(0), 0);
    r->ClearSectionList();
    EXPECT_EQ(r->OkToPrint(1), 0);
}

} // namespace
