#include "platform/dialog_input.h"

#include "platform/message_box.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace kel {
namespace {

bool isDigit(char c) {
    return std::isdigit(static_cast<unsigned char>(c)) != 0;
}

// A text shown by the filter runs the filter again on it, nested; a text the
// box already holds is not shown again (it would run the same rules on the
// same text for ever when a loaded value is beyond the digit limits). The
// depth guard keeps a dialog whose handler misbehaves from running away.
int nesting = 0;
constexpr int maxNesting = 16;

void show(platform::Dialog& dialog, int id, const std::string& text) {
    if (dialog.GetDlgItemText(id) == text) return;
    dialog.SetDlgItemText(id, text);
}

std::string::size_type firstPoint(const std::string& t) {
    return t.find('.');
}

// The number of characters from the first point to the end, the point included.
int fractionPart(const std::string& t) {
    const auto p = firstPoint(t);
    return p == std::string::npos ? 0 : static_cast<int>(t.size() - p);
}

// The index of a second point, npos when there is none.
std::string::size_type secondPoint(const std::string& t) {
    const auto p = firstPoint(t);
    return p == std::string::npos ? std::string::npos : t.find('.', p + 1);
}

std::string::size_type firstForeign(const std::string& t) {
    for (std::string::size_type j = 0; j < t.size(); ++j)
        if (!isDigit(t[j]) && t[j] != '.') return j;
    return std::string::npos;
}

std::string bound(double value, const char* format) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, format, value);
    return buffer;
}

// The slack of a unit conversion's last bits at a bound, never a digit a user
// can type.
double slack(double b) {
    return 1e-9 * std::max(1.0, std::fabs(b));
}

// A bound as the range message shows it: with the form's decimals when the
// text, typed as shown, lies inside the range (0.0001 with three decimals
// would read 0.000, which the check refuses), else with as many decimals as
// that takes; bounds of ten digits and more in their shortest exponent form,
// which a reader can count (1e+14, not 100000000000000.0000).
std::string boundText(double value, int decimals, bool lower) {
    auto inside = [&](const std::string& text) {
        const double shown = std::strtod(text.c_str(), nullptr);
        return lower ? shown >= value - slack(value) : shown <= value + slack(value);
    };
    char buffer[64];
    if (std::fabs(value) < 1e10)
        for (int d = decimals; d <= 10; ++d) {
            std::snprintf(buffer, sizeof buffer, "%.*f", d, value);
            if (inside(buffer)) return buffer;
        }
    for (int digits = 1; digits <= 17; ++digits) {
        std::snprintf(buffer, sizeof buffer, "%.*g", digits, value);
        if (std::fabs(std::strtod(buffer, nullptr) - value) <= slack(value)) break;
    }
    return buffer;
}

// True when the whole text is one finite decimal number (blanks around it
// allowed): a sign alone, a point alone or an empty box is none.
bool isNumberText(const std::string& text, double& value) {
    const char* begin = text.c_str();
    char* end = nullptr;
    value = std::strtod(begin, &end);
    if (end == begin || !std::isfinite(value)) return false;
    for (const char* p = begin; p != end; ++p)
        if (std::isalpha(static_cast<unsigned char>(*p)) && *p != 'e' && *p != 'E') return false; // nan, inf, 0x
    while (*end == ' ' || *end == '\t') ++end;
    return *end == '\0';
}

int refuse(platform::Dialog& dialog, int id, const std::string& message) {
    platform::messageBox(message, "", platform::MB_OK);
    dialog.SetFocusItem(id);
    return 1;
}

// The range message of a check, its bounds written as boundText writes them.
std::string rangeMessage(double min, double max, int decimals) {
    return "Please enter value between " + boundText(min, decimals, true) + " to " + boundText(max, decimals, false);
}

// True when the box holds a number inside the range. The check runs on what
// the box holds whether or not the user touched it: a value out of range read
// from a file is refused as one typed, and a box that holds no number (empty,
// a sign alone, a value beyond a double) is refused instead of storing 0.
bool boxWithinRange(const platform::Dialog& dialog, int id, double min, double max) {
    double value = 0.0;
    return isNumberText(dialog.GetDlgItemText(id), value) && kel::withinRange(value, min, max);
}

} // namespace

void maskNumericEdit(platform::Dialog& dialog, int id, const std::string& defaultText, int integerDigits,
                     int fractionLength, FilterForm form) {
    if (nesting >= maxNesting) return;
    ++nesting;
    struct Leave {
        ~Leave() { --nesting; }
    } leave;

    std::string t = dialog.GetDlgItemText(id);
    const int I = integerDigits, D = fractionLength;
    auto caret = [&](int p) { setEditCaret(dialog, id, p, p); };
    // Every rule that shows a text makes it the last good text first, so that
    // the nested run on the shown text sees it as accepted.
    auto accept = [&](const std::string& text) {
        dialog.SetLastGoodText(id, text);
        show(dialog, id, text);
    };
    const auto npos = std::string::npos;

    // 1. An empty box shows the default.
    if (t.empty()) {
        accept(defaultText);
        return;
    }
    // A minus sign: the box takes no negative number. Taken off as another
    // foreign character would be, "-5" would end as 0.0 without a word.
    if (t.find('-') != npos) {
        const std::string last = dialog.GetLastGoodText(id);
        const std::string back = last.empty() || last.find('-') != npos ? defaultText : last;
        dialog.SetLastGoodText(id, back);
        show(dialog, id, back);
        caret(std::min(static_cast<int>(t.find('-')), static_cast<int>(back.size())));
        platform::messageBox(negativeRefused, "", platform::MB_OK);
        return;
    }
    // 2. Column form: a point typed in front is taken off again.
    if (form == FilterForm::Column && t.front() == '.') {
        t.erase(0, 1);
        show(dialog, id, dialog.GetLastGoodText(id));
        const auto p = firstPoint(t);
        if (p == npos)
            setEditCaret(dialog, id, -1, -1);
        else
            caret(static_cast<int>(p));
        return;
    }
    // 3. Timber form: a trailing point is taken off.
    if (form == FilterForm::Timber && t.size() > 1 && t.back() == '.') {
        t.pop_back();
        accept(t);
        caret(static_cast<int>(t.size()));
        return;
    }
    // 4. Too many digits and no point: the last digit moves behind a point.
    if (firstPoint(t) == npos && static_cast<int>(t.size()) > I) {
        const char c = t.back();
        t.pop_back();
        t += '.';
        t += c;
        accept(t);
        caret(c == '0' ? I + 1 : I + 2);
        return;
    }
    // 5. Too long a fraction.
    if (fractionPart(t) > D) {
        if (const auto j = secondPoint(t); j != npos) {
            t.erase(j, 1);
            accept(t);
            caret(static_cast<int>(j));
        } else if (const auto k = firstForeign(t); k != npos) {
            t.erase(k, 1);
            accept(t);
            caret(static_cast<int>(k));
        } else {
            t.pop_back();
            const std::string last = dialog.GetLastGoodText(id);
            int differs = -1;
            for (std::string::size_type k = 0; k < last.size(); ++k)
                if (k >= t.size() || last[k] != t[k]) {
                    differs = static_cast<int>(k);
                    break;
                }
            accept(t);
            caret(differs >= 0 ? differs + 1 : static_cast<int>(t.size()));
        }
        return;
    }
    // 6. One character: a digit 1..9 becomes d.0, anything else 0.0. A zero
    // or a point typed first is the start of a fraction: the caret goes where
    // the user's next key belongs, so that 0.7 or .7 typed key by key reads 0.7.
    if (t.size() == 1) {
        if (t[0] >= '1' && t[0] <= '9') {
            t += ".0";
            accept(t);
            caret(1);
        } else {
            accept("0.0");
            if (t[0] == '0') caret(1);
            if (t[0] == '.') caret(2);
        }
        return;
    }
    // 7. A trailing point gets a zero; the caret stays before the point.
    if (t.back() == '.') {
        t += '0';
        accept(t);
        caret(static_cast<int>(firstPoint(t)));
        return;
    }
    // 8. Zeros without a value.
    if (t == ".0" || t == "0.") {
        accept("0.0");
        caret(2);
        return;
    }
    if (t == "00") {
        accept("0.0");
        caret(0);
        return;
    }
    // 9. A character that is neither a digit nor a point is removed.
    if (const auto j = firstForeign(t); j != npos) {
        t.erase(j, 1);
        accept(t);
        caret(static_cast<int>(j));
        return;
    }
    // 10. A second point.
    if (const auto j = secondPoint(t); j != npos) {
        if (form == FilterForm::Timber) {
            show(dialog, id, dialog.GetLastGoodText(id));
        } else {
            t.erase(j, 1);
            accept(t);
        }
        caret(static_cast<int>(j));
        return;
    }
    // 11. Too many digits before the point: the last good text comes back.
    if (const auto p = firstPoint(t); p != npos && static_cast<int>(p) > I) {
        show(dialog, id, dialog.GetLastGoodText(id));
        caret(I);
        return;
    }
    // 12. A digit typed in front of a zero value replaces it (70.0 gives 7.0).
    const std::string last = dialog.GetLastGoodText(id);
    if ((last == "0.0" || last == "0") && t.front() != '0') {
        t = std::string(1, t.front()) + ".0";
        accept(t);
        caret(1);
    }
    // 13. A zero typed in front of 0.0 restores 0.0 once; rule 14 then takes
    // the entry, so that typing it again keeps it. A decimal typed after the
    // point of 0.0 (0.50, 0.05) is a value being entered and stays.
    if (dialog.GetLastGoodText(id) == "0.0" && t.rfind("00", 0) == 0 && t.size() == 4) {
        show(dialog, id, "0.0");
        caret(2);
    }
    // 14.
    dialog.SetLastGoodText(id, t);
}

bool withinRange(double value, double min, double max) {
    // The slack covers the last bits of a unit conversion (a bound of 100 ft
    // shown in metres), never a digit a user can type.
    return !(min - slack(min) > value || value > max + slack(max));
}

int checkEditRange(platform::Dialog& dialog, int id, double min, double max, RangeText precision) {
    if (boxWithinRange(dialog, id, min, max)) return 0;
    const int decimals = precision == RangeText::FourDecimals ? 4 : precision == RangeText::ThreeDecimals ? 3 : 2;
    return refuse(dialog, id, rangeMessage(min, max, decimals));
}

int checkEditRangeFixed(platform::Dialog& dialog, int id, double min, double max) {
    if (boxWithinRange(dialog, id, min, max)) return 0;
    return refuse(dialog, id, "Please enter value between 0 to 100");
}

int checkEditRange(int id, double min1, double min2, double max1, double max2, platform::Dialog& dialog,
                   bool rotationInRadians) {
    const double min = rotationInRadians ? min1 : min2;
    const double max = rotationInRadians ? max1 : max2;
    return checkEditRange(dialog, id, min, max, RangeText::TwoDecimals);
}

std::string trimTrailingZeros(const std::string& text, int maxZeros) {
    std::string t = text;
    const auto point = t.find('.');
    if (point == std::string::npos) return t;
    for (int i = 0; i < maxZeros && t.size() > point + 2 && t.back() == '0'; ++i) t.pop_back();
    return t;
}

void setTrimmedItemText(platform::Dialog& dialog, const std::string& text, int id, int maxZeros) {
    dialog.LoadDlgItemText(id, trimTrailingZeros(text, maxZeros));
    dialog.UpdateData(true);
}

void exchangeTexts(platform::Dialog& dialog, bool save,
                   std::initializer_list<std::pair<int, std::string*>> boxes) {
    for (const auto& [id, value] : boxes) dialog.DDX_Text(save, id, *value);
}

void exchangeChecks(platform::Dialog& dialog, bool save, std::initializer_list<std::pair<int, int*>> boxes) {
    for (const auto& [id, value] : boxes) dialog.DDX_Check(save, id, *value);
}

std::string fourDecimals(double value) {
    char text[64];
    std::snprintf(text, sizeof text, "%.4f", value);
    return text;
}

std::string trimmedFourDecimals(double value) {
    return trimTrailingZeros(fourDecimals(value));
}

double boxNumber(const std::string& text) {
    return std::atof(text.c_str());
}

std::string numberText(double value) {
    std::string t = bound(value, "%.2f");
    if (!t.empty() && t.back() == '0') t = bound(value, "%.1f");
    return t;
}

void setDlgItemNumber(platform::Dialog& dialog, int id, double value) {
    dialog.LoadDlgItemText(id, numberText(value));
}

void setEditCaret(platform::Dialog& dialog, int id, int start, int end) {
    dialog.SetEditSel(id, start, end);
}

void limitDecimalsAfterPoint(platform::Dialog& dialog, int id, const std::string& /*defaultText*/, int n) {
    const std::string t = dialog.GetDlgItemText(id);
    if (!t.empty() && t.back() == '.') dialog.LimitText(id, static_cast<int>(t.size()) + n);
}

} // namespace kel
