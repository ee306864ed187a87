#include "results/results_text.h"

#include "platform/c_locale.h"

#include <cctype>
#include <cstring>

namespace kel {

std::string gText(double v) {
    // A zero is written "0" whatever its sign bit: "-0" would show a
    // direction that a zero force or displacement does not have.
    if (v == 0.0) v = 0.0;
    char buffer[64];
    platform::snprintfC(buffer, sizeof buffer, "%g", v);
    std::string text = buffer;
    // The exponent's digits follow "e+" or "e-"; pad them to three.
    const std::size_t e = text.find('e');
    if (e != std::string::npos && e + 2 < text.size()) {
        const std::size_t digits = text.size() - (e + 2);
        if (digits < 3) text.insert(e + 2, 3 - digits, '0');
    }
    return text;
}

std::string formatLine(const char* format, const LineValue* values, std::size_t count) {
    const platform::CNumericScope decimalPoint;
    std::string line;
    std::size_t next = 0;
    for (const char* p = format; *p != 0; ++p) {
        if (*p == '\n') {
            line += "\r\n";
            continue;
        }
        if (*p != '%') {
            line += *p;
            continue;
        }
        if (p[1] == '%') {
            line += '%';
            ++p;
            continue;
        }
        // Flags, width and precision as written; then the length and the conversion.
        std::string spec = "%";
        const char* q = p + 1;
        while (*q != 0 && std::strchr("-+ #0123456789.", *q) != nullptr) spec += *q++;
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
            std::snprintf(buffer, sizeof buffer, (spec + "lld").c_str(), v.integer);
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
            std::snprintf(buffer, sizeof buffer, (spec + "s").c_str(), v.text);
            line += buffer;
            break;
        case 'g':
            if (v.kind != LineValue::Real) {
                line += '?';
                break;
            }
            line += gText(v.real);
            break;
        default:
            line += '?';
            break;
        }
    }
    return line;
}

bool ResultsText::open(const std::string& path) {
    out.open(path, std::ios::binary | std::ios::trunc);
    return out.is_open();
}

void ResultsText::close() {
    if (out.is_open()) out.close();
}

long ResultsText::position() {
    return static_cast<long>(out.tellp());
}

void ResultsText::write(const std::string& bytes) {
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

} // namespace kel
