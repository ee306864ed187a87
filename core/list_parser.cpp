#include "core/list_parser.h"

#include "core/c_number.h"
#include "core/text_routines.h"

#include <algorithm>
#include <cctype>
#include <climits>
#include <cmath>
#include <string>

namespace kel {
namespace {

// Longest number text kept; further characters of a number are dropped.
constexpr std::size_t MAX_NUMBER_CHARS = 254;

bool isDigit(char c) {
    return std::isdigit(static_cast<unsigned char>(c)) != 0;
}

// What one item of a list holds, before its results are worked out. The marks
// are remembered with the number that stood before them.
struct Item {
    bool at = false;    // k@v: count k before '@'
    bool range = false; // a-b: a before '-'
    bool star = false;  // a-b*s or v*k: b (or v) before '*'
    double k = 0, a = 0, b = 0;
    bool haveValue = false; // a number closes the item
    double value = 0;
    const char* rest = nullptr;
};

// Scans one item. Real lists take digits and '.' and a leading '-' sign;
// integer lists take digits only, and drop the digits after a '.' so that a
// stray "1.5" reads as 1 rather than 15.
Item scanItem(const char* text, bool integers) {
    Item item;
    std::string number;
    bool fraction = false; // integer lists: inside the dropped digits after '.'
    auto numberValue = [&]() -> double {
        if (!integers) return kel::atofC(number);
        long long v = 0;
        for (char c : number) v = std::min<long long>(v * 10 + (c - '0'), INT_MAX);
        return static_cast<double>(v);
    };
    auto takeNumber = [&](double& into) {
        into = numberValue();
        number.clear();
        fraction = false;
    };
    const char* p = text;
    for (;; ++p) {
        const char c = *p;
        if (c == '\0' || c == ',') {
            // A ',' before anything of an item (a leading or doubled comma) is skipped.
            if (c == ',' && number.empty() && !item.at && !item.range && !item.star) continue;
            if (!number.empty()) {
                item.haveValue = true;
                takeNumber(item.value);
            }
            item.rest = c == ',' ? p + 1 : nullptr;
            return item;
        }
        if (isDigit(c)) {
            if (!fraction && number.size() < MAX_NUMBER_CHARS) number += c;
            continue;
        }
        // An exponent of a real number: "5e-05" is one number, its '-' no range.
        if (!integers && (c == 'e' || c == 'E') && !number.empty() && number != "-" &&
            number.find_first_of("eE") == std::string::npos) {
            const char sign = p[1];
            const bool signed_ = (sign == '+' || sign == '-') && isDigit(p[2]);
            if (isDigit(sign) || signed_) {
                number += 'e';
                if (signed_) {
                    number += sign;
                    ++p;
                }
                continue;
            }
        }
        if (c == '.') {
            if (integers) {
                fraction = !number.empty();
            } else if (number.size() < MAX_NUMBER_CHARS) {
                number += c;
            }
            continue;
        }
        if (number.empty() || number == "-") {
            // No number yet: only a minus sign of a real number matters here;
            // it counts when a digit or point follows (blanks between ignored).
            if (c == '-' && !integers && number.empty()) {
                const char* q = p + 1;
                while (*q == ' ') ++q;
                if (isDigit(*q) || *q == '.') number = "-";
            }
            continue;
        }
        if (c == '@') {
            takeNumber(item.k);
            item.at = true;
            item.range = item.star = false;
        } else if (c == '-') {
            takeNumber(item.a);
            item.range = true;
            item.at = item.star = false;
        } else if (c == '*') {
            takeNumber(item.b);
            item.star = true;
            item.at = false;
        }
        // Any other character (blanks included) is ignored.
    }
}

// A step pointing from first to last.
template <typename T> T orient(T step, T first, T last) {
    if (step >= 0 && last < first) return -step;
    if (step < 0 && last >= first) return -step;
    return step;
}

} // namespace

namespace {

// The counts of an item beyond the bound, or numbers that are not finite,
// make the item select nothing.
bool withinBounds(double first, double last, double step, double count) {
    return std::isfinite(first) && std::isfinite(last) && std::isfinite(step) && std::isfinite(count) &&
           count >= 0 && count <= static_cast<double>(kel::maxListCount);
}

const char* parseReal(const char* text, double* first, double* last, double* step, double* count, bool* ok);

} // namespace

const char* pars_list(const char* text, double* first, double* last, double* step, double* count) {
    bool ok = true;
    return parseReal(text, first, last, step, count, &ok);
}

std::vector<ListItem> listItems(const char* text) {
    std::vector<ListItem> items;
    for (const char* rest = text; rest != nullptr;) {
        ListItem item;
        rest = pars_list(rest, &item.first, &item.last, &item.step, &item.count);
        items.push_back(item);
    }
    return items;
}

bool isListWithinBounds(const char* text) {
    const char* rest = text;
    while (rest != nullptr && *rest != '\0') {
        double first = 0, last = 0, step = 1, count = 1;
        bool ok = true;
        rest = parseReal(rest, &first, &last, &step, &count, &ok);
        if (!ok) return false;
    }
    return true;
}

namespace {

const char* parseReal(const char* text, double* first, double* last, double* step, double* count, bool* ok) {
    *first = 0;
    *last = 0;
    *step = 1;
    *count = 1;
    if (!text) return nullptr;
    const Item item = scanItem(text, false);
    const double x = item.haveValue ? item.value : 0.0;
    if (item.at) {
        *first = x;
        *step = x;
        *count = item.k;
        *last = item.k * x;
    } else if (item.range) {
        *first = item.a;
        if (item.star) {
            *last = item.b;
            *step = item.haveValue ? item.value : 1.0;
        } else {
            *last = item.haveValue ? item.value : item.a;
            *step = 1.0;
        }
        *step = orient(*step, *first, *last);
        double n = *step == 0 ? 1.0 : std::fabs(*last - *first) / std::fabs(*step);
        // A quotient that misses a whole number by rounding only (1.1 / 0.1 =
        // 11.000000000000002) is whole: the last station must not be doubled.
        const double whole = std::round(n);
        if (std::fabs(n - whole) <= 1e-9 * std::max(1.0, n)) n = whole;
        *count = n == std::floor(n) ? n + 1 : std::floor(n) + 2;
    } else if (item.star) {
        *first = item.b;
        *last = item.b;
        *step = 0;
        *count = item.haveValue ? item.value : 1.0;
    } else {
        *first = x;
        *last = x;
    }
    if (!withinBounds(*first, *last, *step, *count)) {
        *ok = false;
        *count = 0;
        for (double* v : {first, last, step})
            if (!std::isfinite(*v)) *v = 0;
    }
    return item.rest;
}


int clampInt(long long v) {
    return static_cast<int>(std::clamp<long long>(v, INT_MIN, INT_MAX));
}

} // namespace

const char* pars_list(const char* text, int* first, int* last, int* step, int* count, int maximum) {
    *first = 0;
    *last = 0;
    *step = 1;
    *count = 1;
    if (!text) return nullptr;
    if (kel::isAll(text)) {
        *first = 1;
        *last = maximum;
        *count = std::max(maximum, 0);
        return nullptr;
    }
    const Item item = scanItem(text, true);
    const long long x = item.haveValue ? static_cast<long long>(item.value) : 0;
    long long f = x, l = x, s = 1, n = 1;
    auto rangeCount = [&] { return s == 0 ? 1 : (l - f) / s + 1; };
    if (item.at) {
        f = x;
        s = x;
        n = static_cast<long long>(item.k);
        l = n * x;
    } else if (item.range) {
        f = static_cast<long long>(item.a);
        if (item.star) {
            l = static_cast<long long>(item.b);
            s = item.haveValue ? x : 1;
        } else {
            l = item.haveValue ? x : f;
        }
        s = orient(s, f, l);
        n = rangeCount();
    } else if (item.star) {
        f = l = static_cast<long long>(item.b);
        s = 0;
        n = item.haveValue ? x : 1;
    }
    // Repetitions are bounded like ranges: no more than the bound's values,
    // or the general bound of a list without one.
    if (item.star && !item.range) n = std::min<long long>(n, maximum > 0 ? maximum : kel::maxListCount);
    // k@v likewise: its values v, 2v, ... kv within the bound are at most
    // the bound's count, and a step of 0 ("2147483647@0") names one value
    // however often it is repeated.
    if (item.at) n = std::min<long long>(n, maximum > 0 ? maximum : kel::maxListCount);
    if (maximum > 0) {
        if (item.at && n > 0 && f > maximum) {
            n = 0;
        } else if (item.at) {
            // k equal steps that would pass the bound stop at it.
            if (l > maximum && s > 0) n = (maximum - f) / s + 1;
        } else if (f > maximum && l > maximum) {
            // Wholly above the bound: nothing is selected.
            n = 0;
        } else if (l > maximum) {
            // A run upwards stops at the bound.
            l = maximum;
            n = rangeCount();
        } else if (f > maximum) {
            // A run downwards starts at its first value within the bound.
            const long long a = s < 0 ? -s : s;
            if (a == 0) {
                n = 0;
            } else {
                f -= (f - maximum + a - 1) / a * a;
                n = std::max(0LL, rangeCount());
            }
        }
        l = std::min<long long>(l, maximum);
    }
    *first = clampInt(f);
    *last = clampInt(l);
    *step = clampInt(s);
    *count = clampInt(n);
    return item.rest;
}

} // namespace kel
