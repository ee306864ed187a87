#include "results/results_text.h"

#include "core/number_format.h"

#include <charconv>
#include <cstring>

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

void appendInteger(std::string& line, long long v) {
    char buffer[24];
    const std::to_chars_result r = std::to_chars(buffer, buffer + sizeof buffer, v);
    line.append(buffer, static_cast<std::size_t>(r.ptr - buffer));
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
        switch (conversion) {
        case 'd':
        case 'i':
            if (v.kind != LineValue::Integer) {
                line += '?';
                break;
            }
            if (specLength == 1) {
                appendInteger(line, v.integer);
                break;
            }
            std::memcpy(spec + specLength, "lld", 4);
            std::snprintf(buffer, sizeof buffer, spec, v.integer);
            line += buffer;
            break;
        case 'c':
            if (v.kind != LineValue::Character) {
                line += '?';
                break;
            }
            line += static_cast<char>(v.integer);
            break;
        case 's':
            if (v.kind != LineValue::Text) {
                line += '?';
                break;
            }
            if (specLength == 1) {
                // As many characters as the formatting buffer has always held.
                line.append(v.text, ::strnlen(v.text, sizeof buffer - 1));
                break;
            }
            std::memcpy(spec + specLength, "s", 2);
            std::snprintf(buffer, sizeof buffer, spec, v.text);
            line += buffer;
            break;
        case 'g':
            if (v.kind != LineValue::Real) {
                line += '?';
                break;
            }
            appendG(line, v.real);
            break;
        default:
            line += '?';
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
    pending.clear();
    written = 0;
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
    if (inMemory) return static_cast<long>(pending.size());
    if (!isOpen() || out->fail()) return -1;
    return written + static_cast<long>(pending.size());
}

void ResultsText::write(const std::string& bytes) {
    write(bytes.data(), bytes.size());
}

void ResultsText::write(const char* bytes, std::size_t size) {
    pending.append(bytes, size);
    flushWhenFull();
}

void ResultsText::printReals(const double* values, std::size_t count) {
    for (std::size_t i = 0; i < count; ++i) {
        if (i > 0) pending += ' ';
        appendG(pending, values[i]);
    }
    pending += "\r\n";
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
