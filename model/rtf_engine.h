#pragma once
// The report engine: RTF templates prepared in a word processor, whose
// variable places are QUOTE fields ({\field{\*\fldinst QUOTE "n"}{\fldrslt n}}),
// are loaded line by line and written with the fields' instruction and result
// replaced by report values. A value may carry a marker suffix that puts a
// small pass, fail or best picture behind the field.
//
// The report is written in lines of moderate length: the engine inserts a
// line break only before a backslash, where RTF ignores it, once a line has
// grown past 256 characters. The column counter is one for the whole program,
// so only one report is written at a time.

#include <array>
#include <ctime>
#include <iosfwd>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace kel {

// Template lines a structure keeps: the non-empty lines of the template last loaded.
constexpr int kRtfMaxLines = 200;

// Marker suffixes of report values and the mark kinds they give.
constexpr std::string_view kRtfPassMarker = "|BMPOK";
constexpr std::string_view kRtfFailMarker = "|BMPNG";
constexpr std::string_view kRtfBestMarker = "|BMPBEST";
constexpr int kRtfMarkPass = 1;
constexpr int kRtfMarkFail = 2;
constexpr int kRtfMarkBest = 4;

// 1 for a pass marker, 2 for a fail marker (when no pass marker), 0 otherwise,
// plus 4 when the best marker occurs.
int rtfMarkKind(std::string_view value);

// Reads the non-empty lines of a template (line ends LF or CR LF) into lines,
// which keeps kRtfMaxLines entries; lastLine becomes the index of the last line
// read. Returns 1, or -1 when the file cannot be opened or holds more lines
// than a template may: then lastLine is -1, so that no line of an earlier
// template is written by mistake, and the entries stay as they were.
int loadRtfLines(const std::string& path, std::vector<std::string>& lines, int& lastLine);

// The program-wide output column.
void resetRtfColumn();
int rtfColumn();

// Writes text with the line-length rule: a line break goes before a "\\" once
// the column is 256 or more, and before any other backslash once it is above 256.
void writeRtfText(std::ostream& out, std::string_view text);

// Finds the next QUOTE field in text: returns the position of the opening
// double-quote character and sets n to the field number, or returns npos with
// n = -1 when there is none.
std::size_t findRtfQuote(std::string_view text, int& n);

// A value as RTF text: a backslash or a brace gets a backslash before it,
// every character beyond ASCII (UTF-8, or a byte that is no UTF-8 taken as
// Latin-1) becomes an RTF Unicode escape with "?" as its fallback, a double
// quote becomes two apostrophes and a control character a blank, so that
// whatever the user typed prints as typed. The shown result of a field may
// hold the double quote itself (an inch mark): `inResult` keeps it.
std::string rtfValueText(std::string_view value, bool inResult = false);

// Writes the not yet written line up to and including the field whose opening
// double-quote is at quote, with the value (as rtfValueText) in the field's
// instruction and in its result; with a mark
// kind, the field is closed and the marks follow it. line becomes the rest of
// the line. Returns false, writing nothing, when quote is npos or n is -1.
bool replaceRtfResult(std::ostream& out, std::string& line, std::size_t quote, std::string_view value, int n,
                      int kind);

// Writes template line `line` (0-based over the non-empty lines) with its
// fields replaced in order by the values; a null value, or a field with no
// value left, becomes a single blank. A value with a marker suffix is cut at
// its first '|' and gets its marks. A negative line writes the first value
// unchanged. A line that the last template loaded does not have writes nothing.
void printRtfLine(std::ostream& out, const std::vector<std::string>& lines, int lastLine, int line,
                  std::span<const char* const> values);

// Puts the page's top and bottom margins (inches) into a template line that
// sets margins: "\margt" and "\margb" in twips go before its first "\marg",
// each only when it differs from the 1 inch that RTF assumes.
// A table row's template line whose paragraphs keep with the next row: a
// word processor then breaks a page before the row rather than after it.
std::string keepRowWithNext(std::string line);

std::string withTopBottomMargins(std::string line, double topInches, double bottomInches);

// The page header template, 1 to 8, for the print settings.
int rtfHeaderTemplateNumber(bool printHeadings, bool shiftLeftMargin, bool doubleSided);
std::string rtfHeaderTemplatePath(const std::string& reportsFolder, int number);
std::string rtfFooterTemplatePath(const std::string& reportsFolder);

// Values of the header fields 0 to 6: structure, company, project number,
// project name, user, client, time and date.
using RtfHeaderValues = std::array<std::string, 7>;

// "hh:mm:ss mm/dd/yy" of a local time.
std::string rtfHeaderTime(std::time_t when);

// Writes every line of a header template but its last (the report goes on
// where the template's closing brace stood), with the margins and the header
// fields 0 to 6 filled in; fields with other numbers stay as they are.
void writeRtfHeader(std::ostream& out, const std::vector<std::string>& lines, int lastLine,
                    const RtfHeaderValues& values, double topInches, double bottomInches);

// The footer template's line that carries the footer, with its field.
constexpr int kRtfFooterLine = 8;

// Writes the footer line of a footer template with the product version in
// its first field. A template without that line, or no version, writes nothing.
void writeRtfFooter(std::ostream& out, const std::vector<std::string>& lines, int lastLine,
                    const std::string& version);

// The product version the program was built as.
std::string productVersion();

} // namespace kel
