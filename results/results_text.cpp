#include "results/results_text.h"

#include "core/number_format.h"

#include <algorithm>
#include <charconv>
#include <cstring>
#include <optional>

namespace kel {

namespace {

// The widest "%g" text: sign, six digits, point, "e-", three exponent digits;
// "-nan" and "-inf" are shorter.
constexpr std::size_t gTextMaximum = 16;

// Appends "%g" of v with at least three exponent digits, converted from the
// shortest digits of v as printf's "%g" would write it in the "C" locale.
void appendG(std::string& line, double v) {
    // A zero is written "0" whatever its sign bit: "-0" would show a
    // direction that a zero force or displacement does not have.
    if (v == 0.0) v = 0.0;
    appendShortG(line, v, 3);
}

// Appends the values as one line of numbers, "%g %g ... %g\n" (with CR LF).
void appendReals(std::string& line, const double* values, std::size_t count) {
    // A few values at a time, each written straight into the buffer.
    constexpr std::size_t atOnce = 16;
    char buffer[atOnce * (kel::shortGLongest + 1) + 2];
    for (std::size_t first = 0; first < count || first == 0; first += atOnce) {
        char* p = buffer;
        const std::size_t last = std::min(count, first + atOnce);
        for (std::size_t i = first; i < last; ++i) {
            if (i > 0) *p++ = ' ';
            // A zero is written "0" whatever its sign bit (see appendG).
            const double v = values[i] == 0.0 ? 0.0 : values[i];
            p = kel::writeShortG(p, v, 3);
        }
        if (last == count) {
            *p++ = '\r';
            *p++ = '\n';
        }
        line.append(buffer, static_cast<std::size_t>(p - buffer));
        if (last == count) break;
    }
}

void appendInteger(std::string& line, long long v) {
    char buffer[24];
    const std::to_chars_result r = std::to_chars(buffer, buffer + sizeof buffer, v);
    line.append(buffer, static_cast<std::size_t>(r.ptr - buffer));
}

// The kind of value a conversion of a line's format prints; none for a
// conversion it does not know.
std::optional<LineValue::Kind> kindPrinted(char conversion) {
    switch (conversion) {
    case 'd':
    case 'i':
        return LineValue::Integer;
    case 'c':
        return LineValue::Character;
    case 's':
        return LineValue::Text;
    case 'g':
        return LineValue::Real;
    default:
        return std::nullopt;
    }
}

} // namespace

std::string gText(double v) {
    std::string text;
    text.reserve(gTextMaximum);
    appendG(text, v);
    return text;
}

void appendLine(std::string& line, const char* format, const LineValue* values, std::size_t count) {
    std::size_t next = 0;
    for (const char* p = format; *p != 0; ++p) {
        if (*p == '\n') {
            line += "\r\n";
            continue;
        }
        if (*p != '%') {
            // The literal text up to the next conversion or line end in one piece.
            const char* q = p + 1;
            while (*q != 0 && *q != '%' && *q != '\n') ++q;
            line.append(p, static_cast<std::size_t>(q - p));
            p = q - 1;
            continue;
        }
        if (p[1] == '%') {
            line += '%';
            ++p;
            continue;
        }
        // Flags, width and precision as written; then the length and the conversion.
        char spec[64] = "%";
        std::size_t specLength = 1;
        const char* q = p + 1;
        while (*q != 0 && std::strchr("-+ #0123456789.", *q) != nullptr) {
            if (specLength + 4 < sizeof spec) spec[specLength++] = *q;
            ++q;
        }
        while (*q == 'l' || *q == 'h') ++q;
        const char conversion = *q;
        if (conversion == 0) break;
        p = q;
        char buffer[256];
        if (next >= count) {
            line += '?';
            continue;
        }
        const LineValue& v = values[next++];
        const std::optional<LineValue::Kind> kind = kindPrinted(conversion);
        if (!kind || v.kind != *kind) {
            line += '?';
            continue;
        }
        // Flags, width or precision: printf's own conversion, with the length
        // the value is held in.
        const auto printed = [&](const char* length, auto value) {
            std::memcpy(spec + specLength, length, std::strlen(length) + 1);
            std::snprintf(buffer, sizeof buffer, spec, value);
            line += buffer;
        };
        switch (*kind) {
        case LineValue::Integer:
            if (specLength == 1)
                appendInteger(line, v.integer);
            else
                printed("lld", v.integer);
            break;
        case LineValue::Character:
            line += static_cast<char>(v.integer);
            break;
        case LineValue::Text:
            if (specLength == 1)
                // As many characters as the formatting buffer has always held.
                line.append(v.text, ::strnlen(v.text, sizeof buffer - 1));
            else
                printed("s", v.text);
            break;
        case LineValue::Real:
        default:
            appendG(line, v.real);
            break;
        }
    }
}

std::string formatLine(const char* format, const LineValue* values, std::size_t count) {
    std::string line;
    appendLine(line, format, values, count);
    return line;
}

bool ResultsText::open(const std::string& path) {
    inMemory = false;
    recording = false;
    pending.clear();
    pending.reserve(blockSize + 4096);
    if (out == nullptr) out = std::make_unique<std::ofstream>();
    out->open(path, std::ios::binary | std::ios::trunc);
    written = 0;
    return out->is_open();
}

void ResultsText::openInMemory() {
    if (isOpen()) close();
    inMemory = true;
    recording = false;
    pending.clear();
    written = 0;
}

void ResultsText::openRecording() {
    openInMemory();
    recording = true;
    pieces.clear();
    values.clear();
    reals.clear();
    placeCount = 0;
}

LineValue ResultsText::place() {
    if (!recording) return LineValue(position());
    pieces.push_back({Piece::Place, nullptr, placeCount, 0});
    return LineValue::place(placeCount++);
}

void ResultsText::record(const char* format, const LineValue* list, std::size_t count) {
    for (std::size_t i = 0; i < count; ++i)
        if (list[i].kind == LineValue::Text) {
            // A text may not outlive the call: it is formatted at once.
            const std::size_t first = pending.size();
            appendLine(pending, format, list, count);
            pieces.push_back({Piece::Bytes, nullptr, first, pending.size() - first});
            return;
        }
    pieces.push_back({Piece::Line, format, values.size(), count});
    values.insert(values.end(), list, list + count);
}

void ResultsText::render(std::string& text, std::vector<long>& places) const {
    text.clear();
    places.assign(placeCount, 0);
    renderPieces(text, &places, nullptr, 0);
}

void ResultsText::writeRecorded(const ResultsText& recorded, const std::vector<long>& places, long base) {
    recorded.renderPieces(pending, nullptr, &places, base);
    flushWhenFull();
}

void ResultsText::renderPieces(std::string& text, std::vector<long>* places, const std::vector<long>* resolving,
                               long base) const {
    const std::size_t start = text.size();
    std::vector<LineValue> resolved;
    for (const Piece& p : pieces) {
        switch (p.kind) {
        case Piece::Line: {
            const LineValue* list = values.data() + p.first;
            if (resolving == nullptr) {
                appendLine(text, p.format, list, p.count);
                break;
            }
            // A line of the index: its places become the offsets they came to.
            resolved.assign(list, list + p.count);
            for (LineValue& v : resolved)
                if (v.kind == LineValue::Place && static_cast<std::size_t>(v.integer) < resolving->size())
                    v = LineValue(base + (*resolving)[static_cast<std::size_t>(v.integer)]);
            appendLine(text, p.format, resolved.data(), resolved.size());
            break;
        }
        case Piece::Reals:
            appendReals(text, reals.data() + p.first, p.count);
            break;
        case Piece::Bytes:
            text.append(pending, p.first, p.count);
            break;
        case Piece::Place:
            if (places != nullptr) (*places)[p.first] = static_cast<long>(text.size() - start);
            break;
        }
    }
}

bool ResultsText::close() {
    if (!isOpen()) return false;
    flush();
    // The bytes may first fail to reach the disk when the stream is closed.
    out->close();
    return !out->fail();
}

long ResultsText::position() {
    // Counted instead of asked of the stream: tellp costs a system call for
    // every index line. A failed stream has no position, as tellp says.
    if (recording) return -1;
    if (inMemory) return static_cast<long>(pending.size());
    if (!isOpen() || out->fail()) return -1;
    return written + static_cast<long>(pending.size());
}

void ResultsText::write(const std::string& bytes) {
    write(bytes.data(), bytes.size());
}

void ResultsText::write(const char* bytes, std::size_t size) {
    if (recording) {
        // Next to the text recorded just before, it is one piece with it.
        if (!pieces.empty() && pieces.back().kind == Piece::Bytes &&
            pieces.back().first + pieces.back().count == pending.size())
            pieces.back().count += size;
        else
            pieces.push_back({Piece::Bytes, nullptr, pending.size(), size});
    }
    pending.append(bytes, size);
    flushWhenFull();
}

void ResultsText::printReals(const double* values, std::size_t count) {
    if (recording) {
        pieces.push_back({Piece::Reals, nullptr, reals.size(), count});
        reals.insert(reals.end(), values, values + count);
        return;
    }
    appendReals(pending, values, count);
    flushWhenFull();
}

void ResultsText::appendFormatted(const char* format, const LineValue* values, std::size_t count) {
    appendLine(pending, format, values, count);
    flushWhenFull();
}

void ResultsText::flush() {
    if (pending.empty() || inMemory) return;
    if (isOpen() && !out->fail()) {
        // One block at a time, straight to the file.
        out->write(pending.data(), static_cast<std::streamsize>(pending.size()));
        if (!out->fail()) written += static_cast<long>(pending.size());
    }
    pending.clear();
}

} // namespace kel
