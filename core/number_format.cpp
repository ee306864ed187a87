#include "core/number_format.h"

#include "platform/c_locale.h"

#include <algorithm>
#include <bit>
#include <cfloat>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>

namespace kel {

namespace {

// The significant digits of a positive finite double and the decimal
// exponent of the first: value = 0.d1d2d3... x 10^(exponent + 1).
struct Digits {
    char digit[24];
    int count = 0;
    int exponent = 0;
};

// The shortest digits that read back as v (v > 0, finite).
void shortestDigits(double v, Digits& d) {
    char text[40];
    const std::to_chars_result r = std::to_chars(text, text + sizeof text, v, std::chars_format::scientific);
    const char* p = text;
    d.count = 0;
    d.digit[d.count++] = *p++;
    if (*p == '.') {
        ++p;
        while (*p != 'e') d.digit[d.count++] = *p++;
    }
    ++p; // 'e'
    const bool negative = *p == '-';
    ++p;
    int e = 0;
    for (; p < r.ptr; ++p) e = e * 10 + (*p - '0');
    d.exponent = negative ? -e : e;
}

// Most significant digits that the shortest digits round to correctly: a
// double's shortest digits lie within half a unit of its 17th digit of the
// exact value, far inside half a unit of the 15th.
constexpr int exactDigits = 15;

// Rounds the digits to `keep` significant digits (keep may be 0: everything
// rounds to nothing or to one unit of the digit before the first), halves
// cannot be told from the shortest digits: false then. A carry moves the
// exponent up. No trailing zeros are removed.
bool roundDigits(Digits& d, int keep) {
    if (keep >= d.count) return true;
    if (keep < 0) {
        d.count = 0;
        return true;
    }
    const char first = d.digit[keep];
    // Exactly a half as far as the shortest digits go: the exact value may
    // lie on either side.
    if (first == '5' && keep + 1 == d.count) return false;
    const bool up = first >= '5';
    d.count = keep;
    if (!up) return true;
    int i = keep - 1;
    while (i >= 0 && d.digit[i] == '9') --i;
    if (i < 0) {
        // 9.99.. -> 10.0..; or the unit before the first digit.
        d.digit[0] = '1';
        d.count = 1;
        ++d.exponent;
        return true;
    }
    ++d.digit[i];
    d.count = i + 1;
    return true;
}

// A digit of the rounded number, zeros past its last.
inline char digitAt(const Digits& d, int i) {
    return i >= 0 && i < d.count ? d.digit[i] : '0';
}

// Fixed form with `decimals` decimals of the digits (all of them below the
// last decimal are zero) at p; returns the end.
char* writeFixed(char* p, const Digits& d, int decimals, bool point) {
    if (d.count == 0 || d.exponent < 0) {
        *p++ = '0';
    } else {
        for (int i = 0; i <= d.exponent; ++i) *p++ = digitAt(d, i);
    }
    if (decimals > 0 || point) *p++ = '.';
    // Decimal k (1..decimals) is the digit of power -k: index exponent + k.
    for (int k = 1; k <= decimals; ++k) *p++ = d.count == 0 ? '0' : digitAt(d, d.exponent + k);
    return p;
}

char* writeExponent(char* p, int exponent, char e, int exponentDigits) {
    *p++ = e;
    *p++ = exponent < 0 ? '-' : '+';
    const unsigned magnitude = static_cast<unsigned>(exponent < 0 ? -exponent : exponent);
    const int digits = magnitude >= 100 ? 3 : magnitude >= 10 ? 2 : 1;
    for (int i = digits; i < exponentDigits; ++i) *p++ = '0';
    if (digits == 3) *p++ = static_cast<char>('0' + magnitude / 100);
    if (digits >= 2) *p++ = static_cast<char>('0' + magnitude / 10 % 10);
    *p++ = static_cast<char>('0' + magnitude % 10);
    return p;
}

// Scientific form with `decimals` digits after the first.
char* writeScientific(char* p, const Digits& d, int decimals, bool point, char e, int exponentDigits) {
    *p++ = digitAt(d, 0);
    if (decimals > 0 || point) *p++ = '.';
    for (int k = 1; k <= decimals; ++k) *p++ = digitAt(d, k);
    return writeExponent(p, d.exponent, e, exponentDigits);
}

// printf's "%g" form of digits already rounded to `precision`: trailing
// zeros dropped, the fixed form from 1e-4 up to the precision, else the
// scientific one.
char* writeG(char* p, Digits& d, int precision, char e, int exponentDigits) {
    while (d.count > 1 && d.digit[d.count - 1] == '0') --d.count;
    const int x = d.exponent;
    if (x < precision && x >= -4) return writeFixed(p, d, d.count - 1 - x > 0 ? d.count - 1 - x : 0, false);
    return writeScientific(p, d, d.count - 1, false, e, exponentDigits);
}

// Powers of ten that doubles hold exactly.
constexpr double exactTens[23] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                  1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
// The nearest doubles of 10^-23 .. 10^23.
constexpr double nearTens[47] = {1e-23, 1e-22, 1e-21, 1e-20, 1e-19, 1e-18, 1e-17, 1e-16, 1e-15, 1e-14,
                                 1e-13, 1e-12, 1e-11, 1e-10, 1e-9,  1e-8,  1e-7,  1e-6,  1e-5,  1e-4,
                                 1e-3,  1e-2,  1e-1,  1e0,   1e1,   1e2,   1e3,   1e4,   1e5,   1e6,
                                 1e7,   1e8,   1e9,   1e10,  1e11,  1e12,  1e13,  1e14,  1e15,  1e16,
                                 1e17,  1e18,  1e19,  1e20,  1e21,  1e22,  1e23};
constexpr int nearTensZero = 23; // the index of 10^0

// The decimal exponent x of v in [1e-22, 1e22): 10^x <= v < 10^(x+1).
int decimalExponent(double v) {
    // v = m 2^binary with m in [1, 2): log10(v) lies in [binary log10(2), (binary + 1) log10(2)).
    const int binary = static_cast<int>((std::bit_cast<std::uint64_t>(v) >> 52) & 0x7FF) - 1023;
    // floor(binary log10(2)), 78913 / 2^18 being log10(2) closely enough for these exponents.
    int x = (binary * 78913) >> 18;
    while (x < 22 && v >= nearTens[x + 1 + nearTensZero]) ++x;
    while (x > -22 && v < nearTens[x + nearTensZero]) --x;
    return x;
}

// The first `keep` (1 to 9) significant digits of v (exponent x) rounded, as a
// whole number, by one scaling with an exact power of ten (see scaledDigits);
// false when that cannot be exact enough or v lies too near a half. A carry
// into one digit more moves x up.
bool scaledWhole(double v, int keep, int& x, double& whole) {
    if (keep < 1 || keep > 9) return false;
    const int scale = keep - 1 - x;
    if (scale > 22 || scale < -22) return false;
    const double t = scale >= 0 ? v * exactTens[scale] : v / exactTens[-scale];
    whole = std::floor(t);
    const double fraction = t - whole;
    if (std::fabs(fraction - 0.5) < 1e-6) return false;
    if (fraction > 0.5) whole += 1.0;
    if (whole < exactTens[keep - 1]) return false;
    if (whole >= exactTens[keep]) {
        // 9.99..95 and up: one digit more, the exponent up.
        whole /= 10.0;
        ++x;
    }
    return true;
}

// The digits of v (positive, normal) already rounded to the digits the
// conversion keeps, by one scaling with an exact power of ten: the scaled
// value is within 2^-53 of its own size of the exact product, so that where
// it lies farther than that from a half the rounding is the exact value's.
// The common case of the results file and the listing (up to nine digits,
// magnitudes 1e-22 to 1e22); false for anything else or a value too near a
// half, which the shortest digits then decide.
bool scaledDigits(double v, char conversion, int precision, Digits& d) {
    if (!(v >= 1e-22 && v < 1e22)) return false;
    int x = decimalExponent(v);
    int keep = 0;
    switch (conversion) {
    case 'f':
    case 'F':
        keep = x + 1 + precision;
        break;
    case 'e':
    case 'E':
        keep = precision + 1;
        break;
    default:
        keep = precision == 0 ? 1 : precision;
        break;
    }
    double whole = 0;
    if (!scaledWhole(v, keep, x, whole)) return false;
    const std::to_chars_result r =
        std::to_chars(d.digit, d.digit + sizeof d.digit, static_cast<unsigned long>(whole));
    d.count = static_cast<int>(r.ptr - d.digit);
    d.exponent = x;
    return d.count == keep;
}

// The longest precision the fast conversions write into their buffer.
constexpr int fastPrecision = 40;
constexpr std::size_t bodySize = 96;

// The digits of |v| (positive, normal) at p, as printf's conversion of the
// format; the end, or nullptr when they cannot be taken from the shortest
// digits.
char* fastBody(char* p, double v, const NumberFormat& f, char e, int exponentDigits) {
    const int precision = f.precision < 0 ? 6 : f.precision;
    if (precision > fastPrecision) return nullptr;
    Digits d;
    if (!scaledDigits(v, f.conversion, precision, d)) shortestDigits(v, d);
    switch (f.conversion) {
    case 'f':
    case 'F': {
        const int significant = d.exponent + 1 + precision;
        if (significant > exactDigits) return nullptr;
        if (!roundDigits(d, significant)) return nullptr;
        return writeFixed(p, d, precision, false);
    }
    case 'e':
    case 'E': {
        if (precision + 1 > exactDigits) return nullptr;
        if (!roundDigits(d, precision + 1)) return nullptr;
        return writeScientific(p, d, precision, false, e, exponentDigits);
    }
    default: { // g, G
        const int precisionG = precision == 0 ? 1 : precision;
        if (precisionG > exactDigits) return nullptr;
        if (!roundDigits(d, precisionG)) return nullptr;
        return writeG(p, d, precisionG, e, exponentDigits);
    }
    }
}

// The exact conversion of |v| by std::to_chars with a precision.
void exactBody(std::string& body, double v, const NumberFormat& f, int exponentDigits) {
    const int precision = f.precision < 0 ? 6 : f.precision;
    std::chars_format kind = std::chars_format::general;
    if (f.conversion == 'f' || f.conversion == 'F') kind = std::chars_format::fixed;
    if (f.conversion == 'e' || f.conversion == 'E') kind = std::chars_format::scientific;
    // A fixed double has at most 309 integer digits.
    std::string text(static_cast<std::size_t>(precision) + 340, '\0');
    const std::to_chars_result r = std::to_chars(text.data(), text.data() + text.size(), v, kind, precision);
    body.assign(text.data(), static_cast<std::size_t>(r.ptr - text.data()));
    const std::size_t e = body.find('e');
    if (e != std::string::npos) {
        const std::size_t digits = body.size() - (e + 2);
        if (digits < static_cast<std::size_t>(exponentDigits))
            body.insert(e + 2, static_cast<std::size_t>(exponentDigits) - digits, '0');
    }
}

// Sign, digits and padding into the field.
void appendField(std::string& out, char sign, const char* body, std::size_t length, const NumberFormat& f,
                 bool zeroPadding) {
    const std::size_t used = length + (sign != 0 ? 1 : 0);
    const std::size_t width = f.width > 0 ? static_cast<std::size_t>(f.width) : 0;
    const std::size_t fill = width > used ? width - used : 0;
    if (fill == 0) {
        if (sign != 0) out += sign;
        out.append(body, length);
        return;
    }
    const std::size_t at = out.size();
    out.resize(at + used + fill);
    char* p = out.data() + at;
    if (!f.left && !zeroPadding) {
        std::memset(p, ' ', fill);
        p += fill;
    }
    if (sign != 0) *p++ = sign;
    if (!f.left && zeroPadding) {
        std::memset(p, '0', fill);
        p += fill;
    }
    std::memcpy(p, body, length);
    p += length;
    if (f.left) std::memset(p, ' ', fill);
}

bool upper(char conversion) {
    return conversion == 'F' || conversion == 'E' || conversion == 'G';
}

// The digits of printf's "%.<precision>g" of a magnitude (positive) where one
// scaling finds them, as scaledDigits does, written straight into the text:
// the conversions of the results file and the listing's tables, made hundreds
// of thousands of times in a solve. The end of the text written at p, or
// nullptr for the general conversion (precisions above nine, values too near
// a half, magnitudes beyond 1e-22 to 1e22, zeros, not a number).
char* digitsG(char* p, double magnitude, int precision, char e, int exponentDigits) {
    if (!(magnitude >= 1e-22 && magnitude < 1e22)) return nullptr;
    int x = decimalExponent(magnitude);
    double whole = 0;
    if (!scaledWhole(magnitude, precision, x, whole)) return nullptr;
    Digits d;
    auto u = static_cast<std::uint32_t>(whole);
    for (int i = precision - 1; i >= 0; --i) {
        d.digit[i] = static_cast<char>('0' + u % 10);
        u /= 10;
    }
    d.count = precision;
    d.exponent = x;
    return writeG(p, d, precision, e, exponentDigits);
}

// The two digits of each number 0 to 99, for digits written two at a time.
constexpr char digitPairs[] = "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
                              "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
                              "8081828384858687888990919293949596979899";

// printf's "%g" of a magnitude (positive) where digitsG finds its digits,
// written as digitsG writes them: the conversion of nearly every number of
// the results file, so that its six digits go straight from the scaled whole
// number to the text, without the general digit string of the other
// conversions. The end of the text written at p, or nullptr as for digitsG.
char* shortDigitsG(char* p, double magnitude, int exponentDigits) {
    if (!(magnitude >= 1e-22 && magnitude < 1e22)) return nullptr;
    int x = decimalExponent(magnitude);
    double whole = 0;
    if (!scaledWhole(magnitude, 6, x, whole)) return nullptr;
    // Six digits, the first not zero, taken two at a time (three products
    // that do not wait on one another, where one digit at a time waits on
    // the digit before); the trailing zeros are dropped from the count.
    const auto u = static_cast<std::uint32_t>(whole);
    const std::uint32_t high = u / 10000;
    const std::uint32_t low = u % 10000;
    const std::uint32_t middle = low / 100;
    const std::uint32_t last = low % 100;
    char digit[6];
    std::memcpy(digit, digitPairs + 2 * high, 2);
    std::memcpy(digit + 2, digitPairs + 2 * middle, 2);
    std::memcpy(digit + 4, digitPairs + 2 * last, 2);
    const int count = last != 0     ? (last % 10 != 0 ? 6 : 5)
                      : middle != 0 ? (middle % 10 != 0 ? 4 : 3)
                                    : (high % 10 != 0 ? 2 : 1);
    if (x >= 6 || x < -4) { // exponent form
        *p++ = digit[0];
        if (count > 1) {
            *p++ = '.';
            std::memcpy(p, digit + 1, 5);
            p += count - 1;
        }
        return writeExponent(p, x, 'e', exponentDigits);
    }
    if (x < 0) { // 0.000ddd
        std::memcpy(p, "0.000", 5);
        p += 1 - x;
        std::memcpy(p, digit, 6);
        return p + count;
    }
    // The digits before the point (the zeros past the last digit are digits
    // of the six), then the rest.
    std::memcpy(p, digit, 6);
    if (count <= x + 1) return p + x + 1;
    p[x + 1] = '.';
    for (int i = x + 1; i < count; ++i) p[i + 1] = digit[i];
    return p + count + 1;
}

void appendRealWith(std::string& out, double v, const NumberFormat& f, int exponentDigits) {
    const bool negative = std::signbit(v);
    const char sign = negative ? '-' : f.plus ? '+' : f.space ? ' ' : 0;
    const bool capitals = upper(f.conversion);
    const char e = capitals ? 'E' : 'e';
    if (!std::isfinite(v)) {
        const char* text = std::isnan(v) ? (capitals ? "NAN" : "nan") : (capitals ? "INF" : "inf");
        appendField(out, sign, text, 3, f, false);
        return;
    }
    const double magnitude = negative ? -v : v;
    char buffer[bodySize];
    char* end = nullptr;
    if (magnitude == 0.0 && !f.alternate) {
        Digits d;
        d.count = 0;
        d.exponent = 0;
        const int precision = f.precision < 0 ? 6 : f.precision;
        if (precision <= fastPrecision) {
            switch (f.conversion) {
            case 'f':
            case 'F':
                end = writeFixed(buffer, d, precision, false);
                break;
            case 'e':
            case 'E':
                end = writeScientific(buffer, d, precision, false, e, exponentDigits);
                break;
            default:
                buffer[0] = '0';
                end = buffer + 1;
                break;
            }
        }
    } else if (!f.alternate && magnitude >= DBL_MIN) {
        // Below the normal range a double has fewer digits than the rule of
        // the shortest digits needs.
        end = fastBody(buffer, magnitude, f, e, exponentDigits);
    }
    if (end != nullptr) {
        appendField(out, sign, buffer, static_cast<std::size_t>(end - buffer), f, f.zero && !f.left);
        return;
    }
    std::string body;
    if (f.alternate) {
        // '#' keeps the point and the zeros that std::to_chars drops; no
        // file of the program asks for it.
        char spec[32];
        std::snprintf(spec, sizeof spec, "%%#.%d%c", f.precision < 0 ? 6 : f.precision, f.conversion);
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat-nonliteral"
        body = platform::formatC(spec, magnitude);
#pragma GCC diagnostic pop
    } else {
        exactBody(body, magnitude, f, exponentDigits);
        if (capitals)
            for (char& c : body)
                if (c == 'e') c = 'E';
    }
    appendField(out, sign, body.data(), body.size(), f, f.zero && !f.left);
}

} // namespace

void appendReal(std::string& out, double v, const NumberFormat& f) {
    if ((f.conversion == 'g' || f.conversion == 'G') && !f.alternate) {
        const int precision = f.precision < 0 ? 6 : f.precision == 0 ? 1 : f.precision;
        const bool negative = std::signbit(v);
        char body[32];
        if (const char* end =
                digitsG(body, negative ? -v : v, precision, f.conversion == 'G' ? 'E' : 'e', 2)) {
            const char sign = negative ? '-' : f.plus ? '+' : f.space ? ' ' : 0;
            appendField(out, sign, body, static_cast<std::size_t>(end - body), f, f.zero && !f.left);
            return;
        }
    }
    appendRealWith(out, v, f, 2);
}

char* writeShortG(char* p, double v, int exponentDigits) {
    const int digits = exponentDigits < 2 ? 2 : exponentDigits > 3 ? 3 : exponentDigits;
    const bool negative = std::signbit(v);
    char* const start = p;
    if (negative) *p++ = '-';
    // Most values of a beam's results are zeros (its axial, torsion and
    // out-of-plane columns).
    if (v == 0.0) {
        *p++ = '0';
        return p;
    }
    if (char* end = shortDigitsG(p, negative ? -v : v, digits)) return end;
    static const NumberFormat g{};
    std::string text;
    appendRealWith(text, v, g, digits);
    const std::size_t length = std::min(text.size(), static_cast<std::size_t>(shortGLongest));
    std::memcpy(start, text.data(), length);
    return start + length;
}

void appendShortG(std::string& out, double v, int exponentDigits) {
    char text[shortGLongest];
    out.append(text, static_cast<std::size_t>(writeShortG(text, v, exponentDigits) - text));
}

void appendFloatG(std::string& out, float v) {
    if (!std::isfinite(v) || v == 0.0f) return appendShortG(out, static_cast<double>(v));
    // The shortest digits that give the float back (a float needs at most
    // nine) say where to start: fewer than that cannot do it.
    char shortest[32];
    const std::to_chars_result r =
        std::to_chars(shortest, shortest + sizeof shortest, v, std::chars_format::scientific);
    int digits = 0;
    for (const char* p = shortest; p < r.ptr && *p != 'e'; ++p)
        if (*p >= '0' && *p <= '9') ++digits;
    const std::size_t start = out.size();
    // Rounded to that many digits the text may still miss at a power of two,
    // where the floats below lie closer than those above: one more then.
    for (int precision = std::max(digits, 6);; ++precision) {
        out.resize(start);
        NumberFormat g;
        g.precision = precision;
        appendReal(out, static_cast<double>(v), g);
        float back = 0.0f;
        const char* text = out.data() + start;
        const std::from_chars_result read = std::from_chars(text, out.data() + out.size(), back);
        if (precision >= 9 || (read.ec == std::errc() && back == v)) return;
    }
}

void appendInteger(std::string& out, long long v, const NumberFormat& f) {
    char text[32];
    const bool negative = v < 0;
    const unsigned long long magnitude =
        negative ? 0ULL - static_cast<unsigned long long>(v) : static_cast<unsigned long long>(v);
    std::size_t length = 0;
    if (!(f.precision == 0 && magnitude == 0)) {
        const std::to_chars_result r = std::to_chars(text, text + sizeof text, magnitude);
        length = static_cast<std::size_t>(r.ptr - text);
    }
    const char sign = negative ? '-' : f.plus ? '+' : f.space ? ' ' : 0;
    if (f.precision > 0 && static_cast<std::size_t>(f.precision) > length) {
        // A precision is the least number of digits; zeros in front.
        std::string digits(static_cast<std::size_t>(f.precision) - length, '0');
        digits.append(text, length);
        appendField(out, sign, digits.data(), digits.size(), f, false);
        return;
    }
    appendField(out, sign, text, length, f, f.zero && !f.left && f.precision < 0);
}

void appendText(std::string& out, const char* text, const NumberFormat& f) {
    if (text == nullptr) text = "(null)";
    const std::size_t length =
        f.precision >= 0 ? ::strnlen(text, static_cast<std::size_t>(f.precision)) : std::strlen(text);
    appendField(out, 0, text, length, f, false);
}

void appendFormatted(std::string& out, const char* format, va_list args) {
    const std::size_t start = out.size();
    va_list whole;
    va_copy(whole, args);
    bool handled = true;
    for (const char* p = format; *p != 0 && handled; ++p) {
        if (*p != '%') {
            const char* q = p + 1;
            while (*q != 0 && *q != '%') ++q;
            out.append(p, static_cast<std::size_t>(q - p));
            p = q - 1;
            continue;
        }
        ++p;
        if (*p == '%') {
            out += '%';
            continue;
        }
        NumberFormat f;
        for (;; ++p) {
            if (*p == '-')
                f.left = true;
            else if (*p == '+')
                f.plus = true;
            else if (*p == ' ')
                f.space = true;
            else if (*p == '0')
                f.zero = true;
            else if (*p == '#')
                f.alternate = true;
            else
                break;
        }
        while (*p >= '0' && *p <= '9') f.width = f.width * 10 + (*p++ - '0');
        if (*p == '.') {
            ++p;
            f.precision = 0;
            while (*p >= '0' && *p <= '9') f.precision = f.precision * 10 + (*p++ - '0');
        }
        int longs = 0, shorts = 0;
        while (*p == 'l' || *p == 'h') {
            if (*p == 'l')
                ++longs;
            else
                ++shorts;
            ++p;
        }
        f.conversion = *p;
        switch (*p) {
        case 'd':
        case 'i': {
            if (f.alternate || (longs > 0 && shorts > 0)) {
                handled = false;
                break;
            }
            long long v = longs >= 2   ? va_arg(args, long long)
                          : longs == 1 ? va_arg(args, long)
                                       : va_arg(args, int);
            if (shorts == 1) v = static_cast<short>(v);
            if (shorts >= 2) v = static_cast<signed char>(v);
            appendInteger(out, v, f);
            break;
        }
        case 'u': {
            if (f.alternate || longs >= 2 || (longs > 0 && shorts > 0)) {
                handled = false;
                break;
            }
            unsigned long v = longs == 1 ? va_arg(args, unsigned long) : va_arg(args, unsigned);
            // An unsigned conversion has no sign to show.
            f.plus = f.space = false;
            if (shorts == 1) v = static_cast<unsigned short>(v);
            if (shorts >= 2) v = static_cast<unsigned char>(v);
            appendInteger(out, static_cast<long long>(v), f);
            break;
        }
        case 'c': {
            if (longs > 0 || shorts > 0) {
                handled = false;
                break;
            }
            const char c = static_cast<char>(static_cast<unsigned char>(va_arg(args, int)));
            appendField(out, 0, &c, 1, f, false);
            break;
        }
        case 's':
            if (longs > 0 || shorts > 0) {
                handled = false;
                break;
            }
            appendText(out, va_arg(args, const char*), f);
            break;
        case 'f':
        case 'F':
        case 'e':
        case 'E':
        case 'g':
        case 'G':
            if (shorts > 0 || longs > 1) {
                handled = false;
                break;
            }
            appendReal(out, va_arg(args, double), f);
            break;
        default:
            handled = false;
            break;
        }
        if (*p == 0) break;
    }
    if (!handled) {
        // A conversion these routines do not make: the C library writes the
        // whole text instead.
        out.resize(start);
        out += platform::vformatC(format, whole);
    }
    va_end(whole);
}

void formatTo(char* out, std::size_t size, const char* format, ...) {
    if (size == 0) return;
    // Reused so that a row of a long table costs no allocation.
    thread_local std::string text;
    text.clear();
    if (format != nullptr) {
        va_list args;
        va_start(args, format);
        appendFormatted(text, format, args);
        va_end(args);
    }
    const std::size_t length = text.size() < size - 1 ? text.size() : size - 1;
    std::memcpy(out, text.data(), length);
    out[length] = 0;
}

} // namespace kel
