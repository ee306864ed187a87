#include "model/rtf_engine.h"

#include "model/rtf_marks.h"
#include "project/text_lines.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <ostream>

namespace kel {

namespace {

// Characters written since the last line break the engine inserted.
int outputColumn = 0;

// The last character written was a backslash that opens a control word or
// symbol: the next character belongs to it and never gets a break before it
// ("\\" broken after its first backslash would turn into a paragraph mark).
bool controlOpen = false;

// Line length past which a break is inserted before the next backslash.
constexpr int kBreakColumn = 256;

// Twips an inch.
constexpr double kTwipsPerInch = 1440.0;

// Margins beyond this are the settings' way of saying "not set".
constexpr double kUnsetMargin = 1e200;

} // namespace

int rtfMarkKind(std::string_view value) {
    int kind = 0;
    if (value.find(kRtfPassMarker) != std::string_view::npos)
        kind = kRtfMarkPass;
    else if (value.find(kRtfFailMarker) != std::string_view::npos)
        kind = kRtfMarkFail;
    if (value.find(kRtfBestMarker) != std::string_view::npos) kind += kRtfMarkBest;
    return kind;
}

int loadRtfLines(const std::string& path, std::vector<std::string>& lines, int& lastLine) {
    if (lines.size() < static_cast<std::size_t>(kRtfMaxLines)) lines.resize(kRtfMaxLines);
    lastLine = -1;
    std::ifstream in(path, std::ios::binary);
    if (!in) return -1;
    std::vector<std::string> read;
    std::string line;
    while (kel::readTextLine(in, line)) {
        if (line.empty()) continue;
        // More lines than a structure keeps: a damaged or foreign file, not a template.
        if (read.size() == static_cast<std::size_t>(kRtfMaxLines)) return -1;
        read.push_back(line);
    }
    for (std::size_t i = 0; i < read.size(); ++i) lines[i] = std::move(read[i]);
    lastLine = static_cast<int>(read.size()) - 1;
    return 1;
}

void resetRtfColumn() {
    outputColumn = 0;
    controlOpen = false;
}

int rtfColumn() {
    return outputColumn;
}

void writeRtfText(std::ostream& out, std::string_view text) {
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        const char next = i + 1 < text.size() ? text[i + 1] : '\0';
        // A doubled backslash is broken before its first character already at
        // the limit, so that the pair never straddles the break.
        if (!controlOpen && ((outputColumn >= kBreakColumn && c == '\\' && next == '\\') ||
                             (outputColumn > kBreakColumn && c == '\\'))) {
            out.put('\n');
            outputColumn = 0;
        }
        out.put(c);
        ++outputColumn;
        controlOpen = c == '\\' && !controlOpen;
    }
}

std::size_t findRtfQuote(std::string_view text, int& n) {
    n = -1;
    const std::size_t word = text.find("QUOTE");
    if (word == std::string_view::npos) return std::string_view::npos;
    const std::size_t quote = text.find('"', word);
    if (quote == std::string_view::npos) return std::string_view::npos;
    // The number runs to the next double quote; atoi stops at its first non-digit.
    std::size_t end = text.find('"', quote + 1);
    if (end == std::string_view::npos) end = text.size();
    const std::string digits(text.substr(quote + 1, end - quote - 1));
    n = std::atoi(digits.c_str());
    return quote;
}

std::string rtfValueText(std::string_view value, bool inResult) {
    std::string v;
    v.reserve(value.size() + value.size() / 4);
    auto unicode = [&v](std::uint32_t cp) {
        // RTF counts its Unicode escapes in signed 16-bit units; "?" is the
        // one fallback character that readers without Unicode show instead.
        auto unit = [&v](std::uint32_t u) {
            v +=
                "\\u" + std::to_string(u > 32767 ? static_cast<long>(u) - 65536 : static_cast<long>(u)) + "?";
        };
        if (cp > 0xFFFF) {
            cp -= 0x10000;
            unit(0xD800 + (cp >> 10));
            unit(0xDC00 + (cp & 0x3FF));
        } else {
            unit(cp);
        }
    };
    for (std::size_t i = 0; i < value.size();) {
        const auto c = static_cast<unsigned char>(value[i]);
        if (c < 0x80) {
            ++i;
            if (c == '"' && !inResult)
                v += "''"; // a double quote would end the field instruction early
            else if (c == '\\' || c == '{' || c == '}')
                v += {'\\', static_cast<char>(c)};
            else if (c < 0x20 || c == 0x7f)
                v += ' '; // a control character is no text of a report
            else
                v += static_cast<char>(c);
            continue;
        }
        // One UTF-8 sequence; a byte that starts none is taken as the
        // Latin-1 character of that number, as older files hold them.
        const int length = c >= 0xF0 && c < 0xF5 ? 4 : c >= 0xE0 ? 3 : c >= 0xC2 && c < 0xE0 ? 2 : 0;
        std::uint32_t cp = length == 4 ? c & 0x07u : length == 3 ? c & 0x0Fu : c & 0x1Fu;
        bool valid = length != 0 && i + static_cast<std::size_t>(length) <= value.size();
        for (int k = 1; valid && k < length; ++k) {
            const auto b = static_cast<unsigned char>(value[i + static_cast<std::size_t>(k)]);
            if ((b & 0xC0) != 0x80) valid = false;
            cp = (cp << 6) | (b & 0x3Fu);
        }
        const std::uint32_t least = length == 4 ? 0x10000 : length == 3 ? 0x800 : 0x80;
        if (valid && cp >= least && cp <= 0x10FFFF && (cp < 0xD800 || cp > 0xDFFF)) {
            unicode(cp);
            i += static_cast<std::size_t>(length);
        } else {
            unicode(c);
            ++i;
        }
    }
    return v;
}

bool replaceRtfResult(std::ostream& out, std::string& line, std::size_t quote, std::string_view value, int n,
                      int kind) {
    if (quote == std::string::npos || quote >= line.size() || n == -1) return false;

    const std::string v = rtfValueText(value);
    const std::string shownText = rtfValueText(value, true);

    std::string written = line.substr(0, quote + 1);
    const std::size_t close = line.find('"', quote + 1);
    if (close == std::string::npos) {
        writeRtfText(out, written);
        line.clear();
        return true;
    }
    written += v;

    const std::size_t result = line.find("fldrslt", quote);
    if (result == std::string::npos) {
        writeRtfText(out, written);
        line.erase(0, close);
        return true;
    }
    const std::string number = std::to_string(n) + "}";
    const std::size_t shown = line.find(number, result);
    if (shown == std::string::npos) {
        writeRtfText(out, written);
        line.erase(0, result);
        return true;
    }
    written.append(line, close, shown - close);
    written += shownText;
    std::size_t end = line.find('}', shown);
    if (end == std::string::npos) {
        writeRtfText(out, written);
        line.clear();
        return true;
    }

    if (kind != 0) {
        // Close the field, then put the marks behind it; the template's own
        // three closing braces are skipped.
        written += "}}}";
        writeRtfText(out, written);
        if (kind == kRtfMarkPass || kind == kRtfMarkPass + kRtfMarkBest) writeRtfText(out, rtfPassMark());
        if (kind == kRtfMarkFail || kind == kRtfMarkFail + kRtfMarkBest) writeRtfText(out, rtfFailMark());
        if (kind > kRtfMarkFail) writeRtfText(out, rtfBestMark());
        end = std::min(end + 3, line.size());
    } else {
        writeRtfText(out, written);
    }
    line.erase(0, end);
    return true;
}

void printRtfLine(std::ostream& out, const std::vector<std::string>& lines, int lastLine, int line,
                  std::span<const char* const> values) {
    if (line < 0) {
        if (!values.empty() && values[0] != nullptr) writeRtfText(out, values[0]);
        return;
    }
    if (line > lastLine || line >= kRtfMaxLines || static_cast<std::size_t>(line) >= lines.size()) return;

    std::string work = lines[static_cast<std::size_t>(line)];
    std::size_t next = 0;
    int n = -1;
    for (std::size_t quote = findRtfQuote(work, n); quote != std::string::npos;
         quote = findRtfQuote(work, n)) {
        const char* given = next < values.size() ? values[next] : nullptr;
        ++next;
        if (given == nullptr) {
            if (!replaceRtfResult(out, work, quote, " ", n, 0)) break;
            continue;
        }
        std::string_view value = given;
        const int kind = rtfMarkKind(value);
        if (kind != 0) value = value.substr(0, value.find('|'));
        if (!replaceRtfResult(out, work, quote, value, n, kind)) break;
    }
    writeRtfText(out, work);
}

std::string keepRowWithNext(std::string line) {
    static constexpr std::string_view inTable = "\\intbl", keep = "\\keepn";
    for (std::size_t at = line.find(inTable); at != std::string::npos; at = line.find(inTable, at)) {
        at += inTable.size();
        // Only the word itself, not a longer one that begins with it.
        if (at < line.size() && std::isalpha(static_cast<unsigned char>(line[at]))) continue;
        if (line.compare(at, keep.size(), keep) == 0 &&
            (at + keep.size() >= line.size() || !std::isalpha(static_cast<unsigned char>(line[at + keep.size()]))))
            continue;
        line.insert(at, keep);
        at += keep.size();
    }
    return line;
}

std::string withTopBottomMargins(std::string line, double topInches, double bottomInches) {
    const std::size_t marg = line.find("\\marg");
    if (marg == std::string::npos) return line;
    if (std::fabs(topInches) > kUnsetMargin) topInches = 0;
    if (std::fabs(bottomInches) > kUnsetMargin) bottomInches = 0;
    if (topInches == 1 && bottomInches == 1) return line;
    std::string words;
    if (topInches != 1) words += "\\margt" + std::to_string(static_cast<long>(topInches * kTwipsPerInch));
    if (bottomInches != 1)
        words += "\\margb" + std::to_string(static_cast<long>(bottomInches * kTwipsPerInch));
    line.insert(marg, words);
    return line;
}

int rtfHeaderTemplateNumber(bool printHeadings, bool shiftLeftMargin, bool doubleSided) {
    if (printHeadings) {
        if (shiftLeftMargin) return doubleSided ? 1 : 2;
        return doubleSided ? 4 : 3;
    }
    if (!shiftLeftMargin) return doubleSided ? 6 : 5;
    return doubleSided ? 7 : 8;
}

std::string rtfHeaderTemplatePath(const std::string& reportsFolder, int number) {
    return reportsFolder + "ptoxhdr" + std::to_string(number) + ".rtf";
}

std::string rtfFooterTemplatePath(const std::string& reportsFolder) {
    return reportsFolder + "ptoxftr1.rtf";
}

std::string rtfHeaderTime(std::time_t when) {
    std::tm local{};
    localtime_r(&when, &local);
    char text[32];
    std::strftime(text, sizeof text, "%H:%M:%S %m/%d/%y", &local);
    return text;
}

void writeRtfHeader(std::ostream& out, const std::vector<std::string>& lines, int lastLine,
                    const RtfHeaderValues& values, double topInches, double bottomInches) {
    for (int i = 0; i < lastLine && static_cast<std::size_t>(i) < lines.size(); ++i) {
        std::string work = withTopBottomMargins(lines[static_cast<std::size_t>(i)], topInches, bottomInches);
        int n = -1;
        for (std::size_t quote = findRtfQuote(work, n); quote != std::string::npos;
             quote = findRtfQuote(work, n)) {
            if (n >= 0 && n < static_cast<int>(values.size())) {
                replaceRtfResult(out, work, quote, values[static_cast<std::size_t>(n)], n, 0);
            } else {
                // Not a header field: leave it for whoever reads the report.
                writeRtfText(out, std::string_view(work).substr(0, quote + 1));
                work.erase(0, quote + 1);
            }
        }
        writeRtfText(out, work);
    }
}

void writeRtfFooter(std::ostream& out, const std::vector<std::string>& lines, int lastLine,
                    const std::string& version) {
    if (version.empty() || lastLine < kRtfFooterLine ||
        lines.size() <= static_cast<std::size_t>(kRtfFooterLine))
        return;
    std::string work = lines[kRtfFooterLine];
    int n = -1;
    const std::size_t quote = findRtfQuote(work, n);
    replaceRtfResult(out, work, quote, version, n, 0);
    writeRtfText(out, work);
}

std::string productVersion() {
#ifdef KELDRIN_VERSION
    return KELDRIN_VERSION;
#else
    return "";
#endif
}

} // namespace kel
