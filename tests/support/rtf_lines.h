#pragma once
// Reading back what a report wrote: the lines of a template whose lines name
// themselves ("\pard L8 " followed by the line's fields), and the text of a
// whole document as a word processor lays it out.

#include <map>
#include <string>
#include <utility>
#include <vector>

namespace testing_support {

// The values written into each marked line of a report ("L121" and its
// fields), in the order written; a line written twice is listed twice.
std::vector<std::pair<int, std::vector<std::string>>> markedLines(std::string rtf);

// The QUOTE fields of one template line.
int fieldCount(const std::string& line);

// Checks a template against the lines a report writes into it (line ->
// number of fields): the file holds those body lines and then its closing
// brace, and each line begins with a control word and holds its fields
// numbered from 0 in order.
void expectTemplateFields(const std::string& path, const std::map<int, int>& fields);

// The rows of the table that follows `heading` in a report, as a word
// processor's page breaks treat them: a header row is repeated on each page
// the table runs on to, a row kept with the next is never parted from it.
// `first` is the row's first field (a support's number, or blank).
struct TableRow {
    bool header = false;
    bool keptWithNext = false;
    std::string first;
};
std::vector<TableRow> tableRowsAfter(std::string rtf, const std::string& heading);

// Checks a support reaction table read so: one head row, then each
// support's rows with its number on the first, every row but a support's
// last kept with the next. The support numbers in order, and how many rows
// are kept with the next.
struct SupportRows {
    std::vector<std::string> numbers;
    int kept = 0;
};
SupportRows expectSupportRowsKeptTogether(const std::vector<TableRow>& rows);

// The text of each RTF document as LibreOffice lays it out: all are converted
// to PDF in one run (with a profile of its own in `folder`, where the PDF
// files go), then pdftotext reads each back. A document that does not convert
// gives an empty text and a test failure.
std::vector<std::string> documentTexts(const std::vector<std::string>& rtfFiles, const std::string& folder);

} // namespace testing_support
