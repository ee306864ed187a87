#include "codes/zip_code.h"

#include "codes/settings_text.h"
#include "core/file_routines.h"
#include "core/number_field.h"
#include "core/rep_error.h"
#include "platform/c_locale.h"
#include "project/text_lines.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

namespace {

constexpr double MphToInternal = 17.6;       // in/s per mph
constexpr double PsfToInternal = 1.0 / 144.0; // psi per psf

// A row has up to this: the code's defaults, given when every row lies above
// the code looked up.
constexpr double DefaultWindMph = 80.0;
constexpr double DefaultSnowPsf = 35.0;

struct Row {
    std::uint32_t zip = 0;
    double ubcWind = 0, ubcSnow = 0, sbcciWind = 0, sbcciSnow = 0, bocaWind = 0, bocaSnow = 0;
};

bool isComment(const std::string& line) {
    std::size_t i = 0;
    while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
    return i == line.size() || line[i] == '#';
}

std::vector<std::string> tokens(const std::string& line) {
    std::vector<std::string> out;
    std::size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
        const std::size_t start = i;
        while (i < line.size() && line[i] != ' ' && line[i] != '\t') ++i;
        if (i > start) out.push_back(line.substr(start, i - start));
    }
    return out;
}

std::optional<double> real(const std::string& text) {
    double value = 0.0;
    if (kel::readNumberField(text, value) != kel::FieldStatus::Ok) return std::nullopt;
    return value;
}

// The twelve items of a row; nothing when the line is not one. The code is
// read as a signed decimal and compared unsigned, as the table has always
// been read.
std::optional<Row> parseRow(const std::string& line) {
    const std::vector<std::string> items = tokens(line);
    if (items.size() < 12) return std::nullopt;
    long long code = 0;
    if (kel::readIntegerField(items[0], LLONG_MIN, LLONG_MAX, code) != kel::FieldStatus::Ok)
        return std::nullopt;
    double values[10];
    for (int i = 0; i < 10; ++i) {
        const auto value = real(items[2 + i]);
        if (!value) return std::nullopt;
        values[i] = *value;
    }
    Row row;
    row.zip = static_cast<std::uint32_t>(code);
    row.ubcWind = values[0];
    row.ubcSnow = values[1];
    row.sbcciWind = values[4];
    row.sbcciSnow = values[5];
    row.bocaWind = values[8];
    row.bocaSnow = values[9];
    return row;
}

// Every line of a text file, without its line end; nothing when the file
// cannot be read.
std::optional<std::vector<std::string>> readLines(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::vector<std::string> lines;
    std::string line;
    while (kel::readTextLine(in, line)) lines.push_back(line);
    if (in.bad()) return std::nullopt;
    return lines;
}

// The table's lines: the table kept beside the shipped one, or the shipped
// table itself while none has been stored. Nothing is copied to read it: an
// installed program's folder may be read-only, and its postal values are
// those of the shipped table all the same. Reports message 32816 when
// neither can be read.
std::optional<std::vector<std::string>> openTable(const std::string& folder) {
    const std::string table = folder + ZipCode::TableName;
    if (auto lines = readLines(table)) return lines;
    if (auto lines = readLines(folder + ZipCode::ShippedName)) return lines;
    kel::open_error(table);
    return std::nullopt;
}

// A row speaks for the postal codes of its own region only: the sectional
// centre, the first three of the five digits. Ground snow and wind change
// over short distances in the mountains and on the coasts, so a code that no
// row of its region covers has no values here, rather than those of the
// nearest row below it, which may lie in another state (Lake Tahoe would get
// the Arizona desert's 0 psf). A row of code 0 is the table's own catch-all.
bool covers(std::uint32_t rowCode, std::uint32_t wanted) {
    return rowCode == 0 || rowCode / 100 == wanted / 100;
}

} // namespace

ZipCode::ZipCode()
    : ubcWind(DefaultWindMph * MphToInternal), ubcSnow(DefaultSnowPsf * PsfToInternal),
      sbcciWind(DefaultWindMph * MphToInternal), sbcciSnow(DefaultSnowPsf * PsfToInternal),
      bocaWind(DefaultWindMph * MphToInternal), bocaSnow(DefaultSnowPsf * PsfToInternal) {}

int ZipCode::lookUp(const std::string& folder, unsigned long wanted) {
    const auto lines = openTable(folder);
    if (!lines) return -1;

    const std::uint32_t code = static_cast<std::uint32_t>(wanted);
    Row found;
    found.ubcWind = found.sbcciWind = found.bocaWind = DefaultWindMph;
    found.ubcSnow = found.sbcciSnow = found.bocaSnow = DefaultSnowPsf;
    int badLine = 0;
    bool haveRow = false;
    for (std::size_t i = 0; i < lines->size(); ++i) {
        const std::string& line = (*lines)[i];
        if (isComment(line)) continue;
        const std::optional<Row> row = parseRow(line);
        if (!row) {
            // Skipping it quietly would hand its range the values of the row
            // before it: the engineer has to know.
            if (badLine == 0) badLine = static_cast<int>(i) + 1;
            continue;
        }
        // The row with the greatest code not above the one looked up,
        // wherever it stands (a row added at the end of the table counts);
        // of rows with the same code the first holds, as store writes over
        // the first, so that a stored value is the one read back.
        if (row->zip > code || (haveRow && row->zip <= found.zip)) continue;
        found = *row;
        haveRow = true;
    }

    zip = code;
    const bool covered = haveRow && covers(found.zip, code);
    if (!covered) {
        reportBadLine(folder, badLine);
        return 0;
    }
    // A wind speed is a magnitude; a snow load keeps the sign it was given.
    ubcWind = std::fabs(found.ubcWind) * MphToInternal;
    sbcciWind = std::fabs(found.sbcciWind) * MphToInternal;
    bocaWind = std::fabs(found.bocaWind) * MphToInternal;
    ubcSnow = found.ubcSnow * PsfToInternal;
    sbcciSnow = found.sbcciSnow * PsfToInternal;
    bocaSnow = found.bocaSnow * PsfToInternal;

    reportBadLine(folder, badLine);
    return 1;
}

void ZipCode::reportBadLine(const std::string& folder, int line) {
    if (line != 0)
        kel::show_error("Line " + std::to_string(line) + " of " + folder + TableName +
                        " is not a postal-code row (code, name and ten numbers) and was left out.");
}

int ZipCode::store(const std::string& folder) {
    const auto lines = openTable(folder);
    if (!lines) return -1;

    const auto mph = [](double internal) { return kel::formatReal(internal / MphToInternal); };
    const auto psf = [](double internal) { return kel::formatReal(internal / PsfToInternal); };
    // A row of a code the table holds keeps its place name; a new row is
    // named "1" as the program has always written it.
    const auto rowText = [&](const std::string& name) {
        return std::to_string(zip) + " " + name + " " + mph(ubcWind) + " " + psf(ubcSnow) + " 100 100 " +
               mph(sbcciWind) + " " + psf(sbcciSnow) + " 100 100 " + mph(bocaWind) + " " + psf(bocaSnow);
    };
    const std::string newRow = rowText("1");

    // Over the first row of the same code; otherwise before the first row
    // above it, or after the last line, which keeps the rows ascending.
    std::vector<std::string> out;
    out.reserve(lines->size() + 1);
    bool placed = false;
    for (const std::string& line : *lines) {
        if (!placed && !isComment(line)) {
            if (const std::optional<Row> row = parseRow(line)) {
                if (row->zip == zip) {
                    out.push_back(rowText(tokens(line)[1]));
                    placed = true;
                    continue;
                }
                if (row->zip > zip) {
                    out.push_back(newRow);
                    placed = true;
                }
            }
        }
        out.push_back(line);
    }
    if (!placed) out.push_back(newRow);

    const std::string scratch = folder + ScratchName;
    const std::string table = folder + TableName;
    {
        std::ofstream bak(scratch, std::ios::binary | std::ios::trunc);
        if (!bak.is_open()) {
            kel::open_error(scratch);
            return -1;
        }
        for (const std::string& line : out) bak << line << '\n';
        bak.flush();
        if (!bak) {
            bak.close();
            std::remove(scratch.c_str());
            kel::open_error(scratch);
            return -1;
        }
    }
    // The copy goes through a temporary file and a rename: the table is
    // either the old one or the new one, never half of either.
    const int copied = kel::filecopy(scratch, table, 0);
    std::remove(scratch.c_str());
    if (copied != 1) {
        kel::open_error(table);
        return -1;
    }
    return 1;
}
