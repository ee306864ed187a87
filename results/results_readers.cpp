// Readers of the text results file: they find one block of struct.out
// through the offsets of struct.idx and load it into the point-line tables
// (vmd, pts), the span arrays or the reaction matrix. Every number read from
// either file is checked before it indexes anything: a damaged or foreign
// file makes the read fail (-1), never the program.

#include "core/number_field.h"
#include "core/rep_error.h"
#include "core/text_routines.h"
#include "model/structure.h"
#include "platform/c_locale.h"
#include "project/text_lines.h"
#include "results/member_span_results.h"
#include "results/member_walk.h"
#include "results/results_tags.h"
#include "solver/numerics/allocation_report.h"
#include "solver/results_state.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <istream>
#include <new>
#include <string>
#include <string_view>
#include <vector>

namespace {

// Limits far beyond any real model, so that a corrupt count cannot make a
// reader allocate without bound.
constexpr int maxSpans = 10000;
constexpr int maxPointLines = 1000000;
constexpr int maxStations = 100000;

// One line of at most 511 characters without its line end (LF or CR LF);
// false at the end of the stream.
bool readLine(std::istream& in, std::string& line) {
    if (!kel::readTextLine(in, line)) return false;
    if (line.size() > 511) line.resize(511);
    return true;
}

enum class Section { Missing, BadCounts, Found };

// Finds the type tag followed by the mode tag in the index and reads the
// section's two counts.
Section findSection(std::istream& index, const std::string& typeTag, const char* modeTag, int& first,
                    int& second) {
    index.clear();
    index.seekg(0);
    std::string line;
    bool afterType = false;
    while (readLine(index, line)) {
        if (afterType && line == modeTag) {
            std::string counts;
            if (!readLine(index, counts) || kel::scanFields(counts, first, second) != 2)
                return Section::BadCounts;
            return Section::Found;
        }
        afterType = !line.empty() && line[0] == '~' && line == typeTag;
    }
    return Section::Missing;
}

bool endOfSection(const std::string& line) {
    return !line.empty() && line[0] == '~';
}

// Reads n doubles from the next line of the results file.
bool readValues(std::istream& in, double* values, int n) {
    std::string line;
    if (!readLine(in, line)) return false;
    const std::vector<std::string_view> fields = kel::splitFields(line);
    if (static_cast<int>(fields.size()) < n) return false;
    for (int i = 0; i < n; ++i)
        if (kel::readNumberField(fields[static_cast<std::size_t>(i)], values[i]) != kel::FieldStatus::Ok)
            return false;
    return true;
}

// Bytes from the stream's position to its end; 0 when it cannot tell.
std::streamoff bytesLeft(std::istream& in) {
    in.clear();
    const std::streampos here = in.tellg();
    if (here < 0) return 0;
    in.seekg(0, std::ios::end);
    const std::streampos end = in.tellg();
    in.seekg(here);
    return end > here ? static_cast<std::streamoff>(end - here) : 0;
}

// Counts read from the files are checked against the bytes that must follow
// them before anything is allocated from them, so that a damaged file (or
// one of another program) can neither exhaust memory nor be read far beyond
// its end. The sizes are the shortest lines the writer can produce:
constexpr std::streamoff shortestSpanEntry = 6;   // "1 1 0" and its line end
constexpr std::streamoff shortestPointLine = 24;  // twelve one-digit values and their blanks
constexpr std::streamoff shortestStation = 64;    // nine lines of 1, 6, 3 and 6 values
constexpr std::streamoff shortestColumnLine = 14; // "1 0 0 0 0 0 0" of a displacement or reaction

// `entries` index lines of at least the shortest span entry follow.
bool entriesFit(std::istream& index, long long entries) {
    return entries >= 0 && entries * shortestSpanEntry <= bytesLeft(index);
}

// The column count of a section (load cases, or combination columns) with
// `active` columns written: load cases never number above the highest case
// number a run holds, and every combination column has a displacement line
// for each node in the results file.
bool columnsFit(std::istream& out, int columns, int active) {
    if (columns <= 0 || active > columns) return false;
    out.clear();
    out.seekg(0);
    const std::streamoff size = bytesLeft(out);
    return columns <= kel::ResultsState::highestCaseNumber || columns <= size / shortestColumnLine;
}

// The head line of a member's entry in a section of the index: its element
// number and span count (1 to `most`), with room left in the index for the
// spans * `second` station lines that follow it. False for a head out of
// shape.
bool readEntryHead(std::istream& index, const std::string& line, int most, int second, int& element, int& spans) {
    long offset = 0;
    if (kel::scanFields(line, element, spans, offset) != 3) return false;
    if (spans < 1 || spans > most) return false;
    return entriesFit(index, static_cast<long long>(spans) * second);
}

// One station line of a member's entry (span, column, offset of its block in
// the results file, block): the number of fields read, 0 at the end of the
// index.
int readStationEntry(std::istream& index, std::string& line, int& span, int& column, long& at, long& block) {
    if (!readLine(index, line)) return 0;
    return kel::scanFields(line, span, column, at, block);
}

bool seekTo(std::istream& in, long offset) {
    if (offset < 0) return false;
    in.clear();
    in.seekg(offset);
    return static_cast<bool>(in);
}

} // namespace

int Structure::GetVMD() {
    const int records = elementMapCount;
    if (records <= 0) {
        kel::rep_error(ERR_ALLOCATING_MEMORY, "GetVMD", 0);
        return -1;
    }
    if (!kel::allocateOrReport("vmd", static_cast<unsigned>(4 * records),
                               [&] { results().vmd.assign(static_cast<std::size_t>(records), {}); })) {
        return -1;
    }
    if (!kel::allocateOrReport("pts", static_cast<unsigned>(4 * records),
                               [&] { results().pts.assign(static_cast<std::size_t>(records), {}); })) {
        return -1;
    }
    return 1;
}

void Structure::FreeVMD() {
    results().vmd.clear();
    results().vmd.shrink_to_fit();
    results().pts.clear();
    results().pts.shrink_to_fit();
}

// The element record position of element number `element`; 0 when the
// number lies outside the map or names no record.
static int recordOf(const Structure& s, int element) {
    if (element < 1 || element > static_cast<int>(s.elementMap.size())) return 0;
    const int p = s.elementMap[static_cast<std::size_t>(element - 1)];
    return p >= 1 && p <= static_cast<int>(s.elements.size()) ? p : 0;
}

int Structure::ReadVMD(std::istream& out, std::istream& index, int number, AnalysisType type,
                       LoadDisplayMode mode) {
    const platform::CNumericScope decimalPoint;
    FreeVMD();
    int first = 0, second = 0;
    if (findSection(index, kel::spanForcesTag(type), kel::forcesTag(mode), first, second) != Section::Found)
        return -1;
    if (first == 0 || second <= 0) return -1;
    if (!columnsFit(out, first, second)) return -1;
    if (GetVMD() == -1) return -1;
    const bool envelopes = mode == DISPLAY_ENVELOPES;

    std::string line;
    while (readLine(index, line) && !endOfSection(line)) {
        int element = 0, spans = 0;
        if (!readEntryHead(index, line, maxSpans, second, element, spans)) return -1;
        if (element < 1 || element > elementMapCount) return -1;
        const int record = recordOf(*this, element);
        if (record == 0) return -1;
        const int kk = record - 1;
        if (kk >= static_cast<int>(results().vmd.size())) {
            kel::rep_error(ERR_ALLOCATING_MEMORY, "vmd[kk] kk too large", static_cast<unsigned>(kk));
            return -1;
        }
        elements[static_cast<std::size_t>(kk)].span_count = spans;
        if (!kel::allocateOrReport("vmd[kk]", static_cast<unsigned>(4 * spans), [&] {
                results().vmd[static_cast<std::size_t>(kk)].assign(static_cast<std::size_t>(spans), {});
            })) {
            return -1;
        }
        if (!kel::allocateOrReport("pts[kk]", static_cast<unsigned>(4 * spans), [&] {
                results().pts[static_cast<std::size_t>(kk)].assign(static_cast<std::size_t>(spans), 0);
            })) {
            return -1;
        }

        for (int j = 0; j < spans; ++j) {
            long chosen = -1;
            int lastSpan = 0;
            long lastOffset = -1;
            for (int t = 0; t < second; ++t) {
                int span = 0, column = 0;
                long at = 0, block = 0;
                if (readStationEntry(index, line, span, column, at, block) < (envelopes ? 3 : 4)) return -1;
                lastSpan = span;
                lastOffset = at;
                if (chosen >= 0) continue;
                if ((span == j + 1 && column == number) || (number < 0 && t == 0)) chosen = at;
            }
            if (chosen < 0) {
                if (lastSpan == j + 1 && number <= 0)
                    chosen = lastOffset;
                else
                    return -1;
            }
            if (!seekTo(out, chosen)) return -1;
            std::string text;
            int column = 0;
            if (!readLine(out, text) || kel::scanFields(text, column) != 1) return -1;
            if (number > 0 && column != number) return -1;
            int span = 0, count = 0;
            if (!readLine(out, text) || kel::scanFields(text, span, count) != 2) return -1;
            if (span != j + 1 || count < 0 || count > maxPointLines) return -1;
            if (static_cast<long long>(count) * (envelopes ? 2 : 1) * shortestPointLine > bytesLeft(out))
                return -1;
            results().pts[static_cast<std::size_t>(kk)][static_cast<std::size_t>(j)] = count;
            auto& rows = results().vmd[static_cast<std::size_t>(kk)][static_cast<std::size_t>(j)];
            if (!kel::allocateOrReport("vmd", static_cast<unsigned>(8 * 13 * count),
                                       [&] { rows.assign(static_cast<std::size_t>(count), {}); })) {
                return -1;
            }
            for (auto& row : rows) {
                double v[12];
                if (!readValues(out, v, 12)) return -1;
                if (!envelopes) {
                    std::copy(v, v + 12, row.begin());
                    row[12] = 0.0;
                    continue;
                }
                double w[12];
                if (!readValues(out, w, 12)) return -1;
                // Maximum line v, minimum line w.
                row = {v[0], v[1], v[2], v[3], w[0], v[5], v[6], w[1], w[2], w[3], w[5], v[11], w[6]};
            }
        }
    }
    return 1;
}

// The station block of one span and column at the current position of the
// results file.
static int readStationBlock(Structure& s, std::istream& out, int span, int column) {
    auto& arrays = s.spanResults();
    std::string text;
    int count = 0;
    if (!readLine(out, text) || kel::scanFields(text, count) != 1) return -1;
    if (count < 1 || count > maxStations) return -1;
    if (count * shortestStation > bytesLeft(out)) return -1;
    const std::size_t sp = static_cast<std::size_t>(span);
    const std::size_t c = static_cast<std::size_t>(column);
    if (count > arrays._nbrks[sp][c]) {
        arrays._nbrks[sp][c] = count;
        if (arrays.reGet3spc(span, column) == -1) return -1;
    }
    auto rows = [&](kel::StationRows& a, int n, int k) {
        double v[6];
        if (!readValues(out, v, n)) return false;
        for (int r = 0; r < n; ++r) a[sp][c][static_cast<std::size_t>(r)][static_cast<std::size_t>(k)] = v[r];
        return true;
    };
    for (int k = 0; k < count; ++k) {
        double x = 0.0;
        if (!readValues(out, &x, 1)) return -1;
        // Stations lie along the span in increasing order, as the writer
        // puts them and as every reader of the values searches them; a block
        // out of order is a damaged file.
        if (k > 0 && !(x >= arrays._xp[sp][c][static_cast<std::size_t>(k - 1)])) return -1;
        arrays._xp[sp][c][static_cast<std::size_t>(k)] = x;
        if (!rows(arrays._co, 6, k) || !rows(arrays._wl, 6, k) || !rows(arrays._wr, 6, k) ||
            !rows(arrays._vl, 3, k) || !rows(arrays._vr, 3, k) || !rows(arrays._ml, 3, k) ||
            !rows(arrays._mr, 3, k) || !rows(arrays._st, 6, k))
            return -1;
    }
    double v[10];
    if (!readValues(out, v, 8)) return -1;
    arrays._inf[sp][0][2 * c] = v[0];
    arrays._inf[sp][0][2 * c + 1] = v[1];
    arrays._inf[sp][1][2 * c] = v[2];
    arrays._inf[sp][1][2 * c + 1] = v[3];
    arrays._maxmom[sp][0][c] = v[4];
    arrays._maxmom[sp][1][c] = v[5];
    arrays._xdist[sp][0][c] = v[6];
    arrays._xdist[sp][1][c] = v[7];
    if (!readValues(out, v, 10)) return -1;
    for (int d = 0; d < 2; ++d) {
        const std::size_t dd = static_cast<std::size_t>(d);
        arrays._maxd[sp][dd][c] = v[0 + d];
        arrays._tmaxd[sp][dd][c] = v[2 + d];
        arrays._xd[sp][dd][c] = v[4 + d];
        arrays._txd[sp][dd][c] = v[6 + d];
        arrays._drift[sp][dd][c] = v[8 + d];
    }
    if (!readValues(out, v, 6)) return -1;
    for (std::size_t r = 0; r < 6; ++r) arrays._disp[sp][r][c] = v[r];
    return 1;
}

int Structure::ReadBUVM(std::istream& out, std::istream& index, int element, AnalysisType type,
                        LoadDisplayMode mode, int& columns) {
    const platform::CNumericScope decimalPoint;
    int first = 0, second = 0;
    if (findSection(index, kel::spanForcesTag(type), kel::forcesTag(mode), first, second) != Section::Found)
        return -1;
    columns = first;
    if (first <= 0 || second <= 0) return -1;
    if (!columnsFit(out, first, second)) return -1;
    const bool envelopes = mode == DISPLAY_ENVELOPES;
    std::string line;
    while (readLine(index, line) && !endOfSection(line)) {
        int number = 0, spans = 0;
        if (!readEntryHead(index, line, maxSpans, second, number, spans)) return -1;
        if (number != element) {
            for (long t = 0; t < static_cast<long>(spans) * second; ++t)
                if (!readLine(index, line)) return -1;
            continue;
        }
        const int record = recordOf(*this, element);
        if (record == 0) return -1;
        elements[static_cast<std::size_t>(record - 1)].span_count = spans;
        kel::loadMember(*this, record);
        if (Get3spc(spans, columns) == -1) return -1;
        if (envelopes) return 1;
        for (int i = 0; i < spans; ++i)
            for (int t = 0; t < second; ++t) {
                int span = 0, column = 0;
                long at = 0, block = 0;
                if (readStationEntry(index, line, span, column, at, block) != 4) return -1;
                if (column < 1 || column > columns) return -1;
                if (!seekTo(out, block) || readStationBlock(*this, out, i, column - 1) == -1) return -1;
            }
        return 1;
    }
    // The element has no entry in the section: nothing was loaded, and a
    // caller must not go on to read span arrays that were never allocated.
    return -1;
}

int Structure::ReadBUVM(std::istream& out, std::istream& index, int number, int spans, AnalysisType type,
                        LoadDisplayMode mode) {
    const platform::CNumericScope decimalPoint;
    const int columns = std::max(elementCount, elementMapCount);
    if (spans < 1 || Get3spc(spans, columns) == -1) return -1;
    int first = 0, second = 0;
    if (findSection(index, kel::spanForcesTag(type), kel::forcesTag(mode), first, second) != Section::Found)
        return -1;
    if (second <= 0) return -1;
    const bool envelopes = mode == DISPLAY_ENVELOPES;
    std::string line;
    while (readLine(index, line) && !endOfSection(line)) {
        int element = 0, count = 0;
        if (!readEntryHead(index, line, spans, second, element, count)) return -1;
        const int record = recordOf(*this, element);
        if (record == 0 || record > columns) return -1;
        const int g = record - 1;
        elements[static_cast<std::size_t>(g)].span_count = count;
        for (int i = 0; i < count; ++i)
            for (int t = 0; t < second; ++t) {
                int span = 0, column = 0;
                long at = 0, block = 0;
                if (readStationEntry(index, line, span, column, at, block) < (envelopes ? 3 : 4)) return -1;
                if (envelopes || column != number) continue;
                if (!seekTo(out, block)) return -1;
                if (readStationBlock(*this, out, i, g) == -1) return -1;
            }
    }
    return 1;
}

int Structure::ReadReact(std::istream& out, std::istream& index, int node, AnalysisType type,
                         LoadDisplayMode mode, int& columns, int& local) {
    const platform::CNumericScope decimalPoint;
    columns = 0;
    local = 0;
    int first = 0, second = 0;
    const Section found = findSection(index, kel::analysisTag(type), kel::reactionsTag(mode), first, second);
    if (found == Section::BadCounts) return -1;
    if (found == Section::Missing) first = 0;
    if (found == Section::Found && !columnsFit(out, first, second)) return -1;
    columns = first;
    if (spanResults().GetReact(first) == -1) return -1;
    if (found == Section::Missing) return -1;
    std::string line;
    while (readLine(index, line) && !endOfSection(line)) {
        int number = 0;
        long offset = 0;
        if (kel::scanFields(line, number, offset) != 2) return -1;
        if (number < 1 || number > maxNodeNumber) return -1;
        if (number != node) continue;
        if (!seekTo(out, offset)) return -1;
        std::string text;
        int written = 0;
        if (!readLine(out, text)) return -1;
        // A node with axes of its own carries a '*' after its number ("3*").
        const std::size_t star = text.find('*');
        if (star != std::string::npos) local = 1;
        if (kel::scanFields(text.substr(0, star), written) != 1 || written != node) return -1;
        for (int t = 0; t < second; ++t) {
            int lead = 0;
            double v[6];
            if (!readLine(out, text) || kel::scanFields(text, lead, v[0], v[1], v[2], v[3], v[4], v[5]) != 7)
                return -1;
            // The leading number picks the column; one outside the block is
            // a damaged file.
            if (lead < 1 || lead > first) return -1;
            for (int k = 0; k < 6; ++k) spanResults()._reacts[k][lead - 1] = v[k];
        }
        return 1;
    }
    return 1;
}

int Structure::GetLoadCaseNumberToPlot(LoadDisplayMode mode, const char* name) {
    if (name == nullptr) return 0;
    // The number of the first active record that the name describes, 0 for none.
    auto numberNamed = [&](const auto& records) {
        for (int i = 0; i < records.count(); ++i) {
            const auto& record = records[static_cast<std::size_t>(i)];
            if (record.activity == 1 && kel::iequals(record.description, name)) return record.number;
        }
        return 0;
    };
    switch (mode) {
    case DISPLAY_CASES:
        return numberNamed(cases);
    case DISPLAY_COMBINATIONS:
        return numberNamed(combinations);
    case DISPLAY_ENVELOPES:
        return numberNamed(envelopes);
    }
    return 0;
}
