/*
 * Checks the engine that fills RTF report templates. A template line carries numbered QUOTE
 * fields; printing puts a value in place of the number, both in the field's instruction and in its
 * visible result, and adds pictures for markers in the value. The text goes out through a writer
 * that breaks long lines before a backslash and keeps its column from one call to the next, so the
 * tests of line breaks reset that column first. Other tests cover rows kept together, margins,
 * header and footer templates, loading a template and escaping values.
 */
#include "model/rtf_engine.h"
#include "model/rtf_marks.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <sstream>
#include <vector>

using namespace kel;
using testing_support::TempFolder;
using testing_support::writeFile;

namespace {

// A field as a word processor saves it: three braces close it after the number.
std::string field(int n) {
    // The number stands twice, in the instruction and in the result, and a replacement has to
    // change both.
    return "{\\field{\\*\\fldinst { QUOTE \"" + std::to_string(n) + "\" }}{\\fldrslt {" + std::to_string(n) +
           "}}}";
}

// Puts the same text in both places, so it cannot describe a value with a double quote, which the
// engine writes differently in the two.
std::string filled(const std::string& value) {
    return "{\\field{\\*\\fldinst { QUOTE \"" + value + "\" }}{\\fldrslt {" + value + "}}}";
}

// The report without the line breaks the engine inserts before backslashes,
// which RTF ignores (the breaks have their own tests).
std::string unbroken(std::string text) {
    std::erase(text, '\n');
    return text;
}

std::string printed(const std::vector<std::string>& lines, int line, std::vector<const char*> values) {
    std::vector<std::string> all = lines;
    // The lines are padded to the full size that a loaded template has, while the last index
    // passed on still counts only the given lines: two lines give 1.
    all.resize(kRtfMaxLines);
    std::ostringstream out;
    resetRtfColumn();
    printRtfLine(out, all, static_cast<int>(lines.size()) - 1, line, values);
    return unbroken(out.str());
}

} // namespace

TEST(RtfFields, ValuesReplaceTheFieldsInOrderWithQuotesDoubled) {
    const std::vector<std::string> tmpl = {"\\pard Span " + field(1) + "\\tab L = " + field(2) + " ft\\tab " +
                                           field(3) + "\\par"};
    struct Case {
        const char* name;
        std::vector<const char*> values;
        std::string expected;
    };
    // The last case has two values for three fields. The null one and the one that is not there
    // both print as a single space.
    const Case cases[] = {
        {"plain values in order",
         {"2", "12.5", "SPF No.2"},
         "\\pard Span " + filled("2") + "\\tab L = " + filled("12.5") + " ft\\tab " + filled("SPF No.2") +
             "\\par"},
        {"a double quote becomes two apostrophes in the instruction and stays an inch mark where it shows",
         {"1", "14'-6\"", "2x10"},
         "\\pard Span " + filled("1") +
             "\\tab L = " + "{\\field{\\*\\fldinst { QUOTE \"14'-6''\" }}{\\fldrslt {14'-6\"}}}" +
             " ft\\tab " + filled("2x10") + "\\par"},
        {"a null value and a missing value become a blank",
         {"3", nullptr},
         "\\pard Span " + filled("3") + "\\tab L = " + filled(" ") + " ft\\tab " + filled(" ") + "\\par"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(printed(tmpl, 0, c.values), c.expected);
    }
}

TEST(RtfFields, MarkersBecomePicturesBehindTheClosedField) {
    // The field bears the number 4 and still receives the only value given: printRtfLine goes by
    // the order of the fields, not by their numbers.
    const std::vector<std::string> tmpl = {"\\cell " + field(4) + "\\cell\\row"};
    struct Case {
        const char* value;
        std::string shown;
        std::string marks;
    };
    // The text is cut at the first bar, so the space before it stays in the shown value. The pass
    // or fail picture comes before the best one.
    const Case cases[] = {
        {"87 |BMPOK", "87 ", rtfPassMark()},
        {"104 |BMPNG", "104 ", rtfFailMark()},
        {"2x12 |BMPOK|BMPBEST", "2x12 ", rtfPassMark() + rtfBestMark()},
        {"2x12 |BMPNG|BMPBEST", "2x12 ", rtfFailMark() + rtfBestMark()},
        {"no marker", "no marker", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        // The template's own three closing braces are dropped after a mark, since the engine closed the
        // field.
        const std::string expected = "\\cell " + filled(c.shown) + c.marks + "\\cell\\row";
        EXPECT_EQ(printed(tmpl, 0, {c.value}), expected);
    }
}

TEST(RtfFields, MarkKindsFollowTheMarkers) {
    struct Case {
        const char* value;
        int kind;
    };
    // The kind is a sum: 1 for pass or 2 for fail, plus 4 for best, so 1 + 4 = 5 and 2 + 4 = 6. A
    // value with both pass and fail markers counts as pass and gives 1, not 3.
    for (const Case& c :
         {Case{"12", 0}, Case{"12 |BMPOK", 1}, Case{"12 |BMPNG", 2}, Case{"12 |BMPOK|BMPBEST", 5},
          Case{"12 |BMPNG|BMPBEST", 6}, Case{"12 |BMPOK|BMPNG", 1}}) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(rtfMarkKind(c.value), c.kind);
    }
}

TEST(RtfFields, BrokenFieldsWriteWhatTheyCan) {
    struct Case {
        const char* name;
        std::string line;
        std::string written;
        std::string rest;
    };
    // `written` is what has gone out when the call returns, and `rest` is what it leaves in
    // `line`. In the second case the value x is already out, while the text from the closing quote
    // onward still waits in the line.
    const Case cases[] = {
        {"no closing quote ends the line", "A {QUOTE \"5 }{\\fldrslt 5}} B", "A {QUOTE \"", ""},
        {"no result part keeps the rest after the instruction", "A {QUOTE \"5\" } B", "A {QUOTE \"x",
         "\" } B"},
        {"a result without the number keeps the rest from the result", "A {QUOTE \"5\"}{\\fldrslt 6}} B",
         "A {QUOTE \"x", "fldrslt 6}} B"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string line = c.line;
        int n = -1;
        const std::size_t quote = findRtfQuote(line, n);
        ASSERT_EQ(n, 5);
        std::ostringstream out;
        resetRtfColumn();
        // A broken field still returns true, because a field was found and part of the line has
        // been used up.
        EXPECT_TRUE(replaceRtfResult(out, line, quote, "x", n, 0));
        EXPECT_EQ(out.str(), c.written);
        EXPECT_EQ(line, c.rest);
    }
    // Starts at 0 so that the -1 below can only come from the failed search.
    int n = 0;
    EXPECT_EQ(findRtfQuote("no field here", n), std::string::npos);
    EXPECT_EQ(n, -1);
    EXPECT_EQ(findRtfQuote("QUOTE without a number", n), std::string::npos);
    std::string line = "text";
    std::ostringstream out;
    // With npos, the answer of a failed search, the call returns false and writes nothing.
    EXPECT_FALSE(replaceRtfResult(out, line, std::string::npos, "x", 1, 0));
    EXPECT_EQ(out.str(), "");
}

TEST(RtfFields, NegativeLineWritesTheTextAndMissingLinesWriteNothing) {
    const std::vector<std::string> tmpl = {"\\pard first\\par", "\\pard second\\par"};
    // A line number of -1 stands for no template line: the first value is written as it is. Its
    // backslash is not escaped, unlike one in a field value, so control words can be sent this
    // way.
    EXPECT_EQ(printed(tmpl, -1, {"\\page "}), "\\page ");
    EXPECT_EQ(printed(tmpl, -1, {nullptr}), "");
    EXPECT_EQ(printed(tmpl, 1, {}), "\\pard second\\par");
    EXPECT_EQ(printed(tmpl, 2, {"x"}), "");
    EXPECT_EQ(printed(tmpl, 250, {"x"}), "");
}

TEST(RtfLineBreaks, BreaksFallOnlyBeforeBackslashesPastTheLimit) {
    struct Case {
        const char* name;
        int filler; // characters before the backslash
        std::string tail;
        bool breaks;
    };
    // A single backslash may still start at column 256, a doubled one only up to 255.
    const Case cases[] = {
        {"single backslash at column 256 stays", 256, "\\par", false},
        {"single backslash at column 257 breaks", 257, "\\par", true},
        {"doubled backslash at column 256 breaks", 256, "\\\\x", true},
        {"doubled backslash at column 255 stays", 255, "\\\\x", false},
        {"no backslash never breaks", 600, "abc", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::ostringstream out;
        resetRtfColumn();
        writeRtfText(out, std::string(static_cast<std::size_t>(c.filler), 'a') + c.tail);
        const std::string expected =
            std::string(static_cast<std::size_t>(c.filler), 'a') + (c.breaks ? "\n" : "") + c.tail;
        EXPECT_EQ(out.str(), expected);
        // After a break the column counts only the text behind it: \par leaves 4, while without a
        // break 256 + 4 gives 260.
        EXPECT_EQ(rtfColumn(),
                  c.breaks ? static_cast<int>(c.tail.size()) : c.filler + static_cast<int>(c.tail.size()));
    }
}

TEST(RtfLineBreaks, TheColumnCarriesAcrossWritesUntilReset) {
    std::ostringstream out;
    resetRtfColumn();
    for (int i = 0; i < 30; ++i) writeRtfText(out, "\\cell 12.345 ");
    // 30 writes of 13 characters: the 21st starts at column 260, past the limit, and begins a new line.
    std::istringstream lines(out.str());
    std::string line;
    int count = 0;
    while (std::getline(lines, line)) {
        ++count;
        EXPECT_LE(line.size(), 260u + 13u);
        // A break falls only in front of a backslash, so a new line has to begin with the control
        // word.
        EXPECT_EQ(line.rfind("\\cell", 0), 0u);
    }
    // The first line takes 20 writes, 260 characters; the other 10 add up to 130, which stays
    // below the limit, so no third line starts.
    EXPECT_EQ(count, 2);
    resetRtfColumn();
    EXPECT_EQ(rtfColumn(), 0);
}

// A row kept with the next: each paragraph of its cells keeps with the next,
// once, whatever the row already keeps; other words are left as they are.
TEST(RtfRows, ARowKeptWithTheNextKeepsEachOfItsParagraphsOnce) {
    struct Case {
        const char* line;
        const char* kept;
    };
    // \keepn goes directly behind \intbl, also where \intbl ends the line. Words are compared
    // whole: \keepnext does not count as \keepn, and \intblx does not count as \intbl. A paragraph
    // outside a table row has no \intbl and stays unchanged.
    for (const Case& c : {
             Case{"\\trowd\\trkeep\\cellx900\\pard\\plain\\intbl\\f0\\fs18 a\\cell b\\cell \\row",
                  "\\trowd\\trkeep\\cellx900\\pard\\plain\\intbl\\keepn\\f0\\fs18 a\\cell b\\cell \\row"},
             Case{"\\trowd\\pard\\intbl\\keepn\\b x\\cell \\row", "\\trowd\\pard\\intbl\\keepn\\b x\\cell \\row"},
             Case{"\\trowd\\pard\\intbl\\keepnext x\\cell \\pard\\intbl y\\cell \\row",
                  "\\trowd\\pard\\intbl\\keepn\\keepnext x\\cell \\pard\\intbl\\keepn y\\cell \\row"},
             Case{"\\trowd\\pard\\intbl", "\\trowd\\pard\\intbl\\keepn"},
             Case{"\\trowd\\pard\\intblx a\\cell", "\\trowd\\pard\\intblx a\\cell"},
             Case{"\\pard\\plain\\ql Support Reactions\\par", "\\pard\\plain\\ql Support Reactions\\par"},
         }) {
        SCOPED_TRACE(c.line);
        EXPECT_EQ(kel::keepRowWithNext(c.line), c.kept);
    }
}

TEST(RtfMargins, TopAndBottomMarginsGoInTwipsBeforeTheFirstMarginWord) {
    const std::string line = "\\paperw12240\\paperh15840\\margl2160\\margr1080\\headery708";
    struct Case {
        double top, bottom;
        std::string inserted;
    };
    // Inches times 1440 give twips: 0.75 becomes 1080 and 2.25 becomes 3240. A margin of 1 inch
    // adds no word, as 1440 is what RTF assumes without one. A size far beyond the integer range
    // is written as 0.
    const Case cases[] = {
        {1, 1, ""},
        {1, 0.75, "\\margb1080"},
        {1.5, 1, "\\margt2160"},
        {0.5, 2.25, "\\margt720\\margb3240"},
        {1e201, 1, "\\margt0"},
        {0.98425196850393704, 1, "\\margt1417"}, // 25 mm, truncated toward zero
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.inserted);
        EXPECT_EQ(withTopBottomMargins(line, c.top, c.bottom),
                  "\\paperw12240\\paperh15840" + c.inserted + "\\margl2160\\margr1080\\headery708");
    }
    // Without a margin word there is no place to insert at, so the line comes back as it was.
    EXPECT_EQ(withTopBottomMargins("\\pard text\\par", 0.5, 0.5), "\\pard text\\par");
}

TEST(RtfHeader, TemplateFollowsThePrintSettings) {
    struct Case {
        bool headings, shift, doubleSided;
        int number;
    };
    // The numbers follow no simple bit pattern: double-sided is odd with the shift (1 and 7) but
    // even without it (4 and 6). That is why all eight combinations are listed.
    const Case cases[] = {
        {true, true, true, 1},    {true, true, false, 2},  {true, false, false, 3}, {true, false, true, 4},
        {false, false, false, 5}, {false, false, true, 6}, {false, true, true, 7},  {false, true, false, 8},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.number);
        EXPECT_EQ(rtfHeaderTemplateNumber(c.headings, c.shift, c.doubleSided), c.number);
    }
    EXPECT_EQ(rtfHeaderTemplatePath("/opt/keldrin/reports/", 7), "/opt/keldrin/reports/ptoxhdr7.rtf");
    EXPECT_EQ(rtfFooterTemplatePath("/opt/keldrin/reports/"), "/opt/keldrin/reports/ptoxftr1.rtf");
}

TEST(RtfHeader, FieldsGetTheirValuesByNumberAndTheLastLineIsLeftOpen) {
    std::vector<std::string> lines(kRtfMaxLines);
    lines[0] = "{\\rtf1\\ansi";
    lines[1] = "\\paperw12240\\margl1440\\margr1440";
    // In the header the number of a field picks its value, counted from 0: field 3 gets the
    // fourth, Harbour Hall. The values given run from 0 to 6, so field 7 stays as the template has
    // it.
    lines[2] = "{\\header " + field(3) + " / " + field(0) + " / " + field(7) + " / " + field(6) + "\\par}";
    lines[3] = "}";
    RtfHeaderValues values = {"TK3-Floor joists", "Ostrova", "P-114", "Harbour Hall", "J. Smith", "City",
                              "09:30:00 12/14/26"};
    std::ostringstream out;
    resetRtfColumn();
    // The last line, the brace that closes the document, is held back so that the report's text
    // can follow inside the same RTF group. The bottom margin of 0.75 inch enters the second line
    // as \margb1080.
    writeRtfHeader(out, lines, 3, values, 1, 0.75);
    EXPECT_EQ(unbroken(out.str()), "{\\rtf1\\ansi\\paperw12240\\margb1080\\margl1440\\margr1440{\\header " +
                                       filled("Harbour Hall") + " / " + filled("TK3-Floor joists") + " / " +
                                       field(7) + " / " + filled("09:30:00 12/14/26") + "\\par}");
}

TEST(RtfHeader, TimeIsShortTimeAndDate) {
    // The text shows local time, so the zone is fixed, and tzset makes the C library take it up.
    // The number below lies 48993 seconds into its day, which is 13:36:33 in UTC.
    setenv("TZ", "UTC", 1);
    tzset();
    EXPECT_EQ(rtfHeaderTime(1797255393), "13:36:33 12/14/26");
}

TEST(RtfFooter, VersionGoesIntoTheNinthLine) {
    std::vector<std::string> lines(kRtfMaxLines);
    // Only the line at index 8 may reach the report: the preamble before it and the closing brace
    // behind it would not fit into a document that is already open.
    for (int i = 0; i < 8; ++i) lines[static_cast<std::size_t>(i)] = "\\preamble" + std::to_string(i);
    lines[8] = "{\\footer Keldrin " + field(0) + " Page\\par}";
    lines[9] = "}";
    std::ostringstream out;
    writeRtfFooter(out, lines, 9, "2.4.1");
    EXPECT_EQ(out.str(), "{\\footer Keldrin " + filled("2.4.1") + " Page\\par}");

    std::ostringstream none;
    // Without a version nothing is written, not even the fixed text of the footer.
    writeRtfFooter(none, lines, 9, "");
    writeRtfFooter(none, lines, 7, "2.4.1"); // a short template: no stale line from an earlier one
    EXPECT_EQ(none.str(), "");
    EXPECT_FALSE(productVersion().empty());
}

TEST(RtfTemplates, LoadingKeepsNonEmptyLinesAndSurvivesFailure) {
    TempFolder dir;
    std::vector<std::string> lines;
    int last = 99;
    writeFile(dir.file("long.rtf"), "{\\rtf1\r\n\r\n\\pard one\\par\r\n\\pard two\\par\r\n}\r\n");
    ASSERT_EQ(loadRtfLines(dir.file("long.rtf"), lines, last), 1);
    EXPECT_EQ(lines.size(), static_cast<std::size_t>(kRtfMaxLines));
    // Five lines are in the file and the empty one is dropped, so the last index is 3. The
    // carriage returns are gone as well.
    EXPECT_EQ(last, 3);
    EXPECT_EQ(lines[1], "\\pard one\\par");
    EXPECT_EQ(lines[3], "}");

    writeFile(dir.file("short.rtf"), "{\\rtf1\n}\n");
    ASSERT_EQ(loadRtfLines(dir.file("short.rtf"), lines, last), 1);
    EXPECT_EQ(last, 1);
    EXPECT_EQ(lines[1], "}");
    EXPECT_EQ(lines[2], "\\pard two\\par"); // entries behind the last line stay

    EXPECT_EQ(loadRtfLines(dir.file("missing.rtf"), lines, last), -1);
    EXPECT_EQ(last, -1);
    EXPECT_EQ(lines[0], "{\\rtf1");
    std::ostringstream out;
    printRtfLine(out, lines, last, 0, {});
    EXPECT_EQ(out.str(), ""); // nothing of an earlier template is written after a failed load

    std::string many;
    // The loop runs once more than kRtfMaxLines, so the file is one line too long. It is refused
    // as a whole and not cut off.
    for (int i = 0; i <= kRtfMaxLines; ++i) many += "\\par\n";
    writeFile(dir.file("many.rtf"), many);
    EXPECT_EQ(loadRtfLines(dir.file("many.rtf"), lines, last), -1);
    EXPECT_EQ(lines[0], "{\\rtf1");
}

TEST(RtfValues, EveryValueIsEscapedAndEveryCharacterBeyondAsciiIsAUnicodeEscape) {
    struct Case {
        const char* value;
        const char* rtf;
    };
    const Case cases[] = {
        {"Smith {Nord} C:\\Jobs", "Smith \\{Nord\\} C:\\\\Jobs"},
        {"Pitch 4\xC2\xB0", "Pitch 4\\u176?"},       // degree sign
        {"Area 2.5 m\xC2\xB2", "Area 2.5 m\\u178?"}, // superscript two
        {"\xC2\xBD span", "\\u189? span"},           // one half
        {"M\xC3\xBCller", "M\\u252?ller"},           // u umlaut
        {"\xE2\x82\xAC 12", "\\u8364? 12"},          // euro sign
        {"\xED\x95\x9C", "\\u-10916?"},              // U+D55C: above 32767, written signed
        {"\xF0\x9F\x98\x80", "\\u-10179?\\u-8704?"}, // U+1F600: a surrogate pair
        {"M\xFCller", "M\\u252?ller"},               // a Latin-1 byte, not UTF-8
        {"\xE2\x82", "\\u226?\\u130?"},              // a cut sequence: its bytes as Latin-1
        {"say \"hi\"", "say ''hi''"},                // the field instruction stays closed
        {"two\tparts\r\nline", "two parts  line"},   // no control character reaches the report
        {"}{\\", "\\}\\{\\\\"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(rtfValueText(c.value), c.rtf);
        // Where the value shows, an inch mark stays one.
        const std::string shown = rtfValueText(c.value, true);
        // Prints the same value through a whole field: the instruction holds the form with
        // apostrophes, the visible result the form with double quotes. The two differ only in the
        // case that contains double quotes.
        EXPECT_EQ(printed({"A " + field(1) + " B"}, 0, {c.value}),
                  std::string("A {\\field{\\*\\fldinst { QUOTE \"") + c.rtf + "\" }}{\\fldrslt {" + shown +
                      "}}} B");
    }
    EXPECT_EQ(rtfValueText("1'-4\"", true), "1'-4\"");
}

TEST(RtfValues, AnEscapedBackslashIsNeverSplitByALineBreak) {
    // Wherever the limit falls in a run of escaped backslashes and braces, a
    // break never separates a backslash from the character it escapes: RTF
    // would read a backslash before a line end as a paragraph mark.
    const std::string value = rtfValueText("\\\\\\{}\\");
    for (int filler = 250; filler < 262; ++filler) {
        SCOPED_TRACE(filler);
        std::ostringstream out;
        resetRtfColumn();
        writeRtfText(out, std::string(static_cast<std::size_t>(filler), 'a') + value);
        const std::string text = out.str();
        EXPECT_EQ(unbroken(text), std::string(static_cast<std::size_t>(filler), 'a') + value);
        // Looking at the first break is enough: at most the 12 characters of the value follow it,
        // far too few for another.
        const std::size_t at = text.find('\n');
        if (at == std::string::npos) continue;
        std::size_t run = 0;
        // Counts the backslashes directly before the break. An even run is made of complete pairs;
        // an odd one would leave a backslash whose partner stands on the next line.
        for (std::size_t i = at; i > 0 && text[i - 1] == '\\'; --i) ++run;
        EXPECT_EQ(run % 2, 0u) << "an odd run of backslashes before the break: " << text.substr(filler - 2);
    }
}
