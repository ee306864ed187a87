#include "core/measured_distance.h"

#include "core/c_number.h"
#include "core/number_routines.h"
#include "core/text_routines.h"
#include "core/unrounded.h"
#include "platform/c_locale.h"

#include <algorithm>
#include <cmath>

namespace {

// A fraction of an inch f (0 <= f < 1): the coarsest of 1/2 .. 1/32 that lies
// within 1/64 of it, else 64ths. e may come out equal to d (a whole inch).
void fraction(double f, int& e, int& d) {
    for (d = 2; d <= 32; d *= 2) {
        e = static_cast<int>(kel::pround(d * f, 0));
        if (std::fabs(static_cast<double>(e) / d - f) < 1.0 / 64.0) return;
    }
    d = 64;
    e = static_cast<int>(kel::pround(64.0 * f, 0));
}

} // namespace

const char* MeasuredDistance::createString(int keptFigures) {
    const bool full = FullLengthTexts::active();
    const double x = full ? kel::unrounded(*this) : conv();
    // Feet and inches are counted in int: a value no length reaches (or no
    // number at all) is shown as a decimal number instead.
    // A full text is decimal in every notation: feet-inch fractions stop at
    // a 64th of an inch.
    if (system == SI || architectural == 0 || full || !std::isfinite(x) || std::fabs(x) >= 1e9) {
        if (!full || !std::isfinite(x)) {
            text = platform::formatC("%.6g", x);
            return text.c_str();
        }
        // Six figures of metres would still move 123.37 in (3.133598 m) to
        // 123.3701 in, and 16 in in decimal feet to 15.99996; ten show the
        // noise of the conversion (6.1 m held as 240.157 in is 6.0999878 m).
        // The shortest text that reads back as the value held is both exact
        // and what the user typed.
        const double factor = GetConv();
        const auto readsBack = [&](const std::string& candidate) {
            const double back = kel::atofC(candidate) * factor;
            if (keptFigures > 0)
                return platform::formatC("%.*g", keptFigures, back) == platform::formatC("%.*g", keptFigures, value);
            return std::fabs(back - value) <= 1e-9 * std::max(1.0, std::fabs(value));
        };
        for (int figures = 1; figures <= 10; ++figures) {
            text = platform::formatC("%.*g", figures, x);
            if (readsBack(text)) break;
        }
        return text.c_str();
    }
    const bool feetForm = table[CURRENT_UNITS][US][kind] == LENGTH_FT;
    const double v = std::fabs(x);
    const int s = x < 0 ? -1 : 1;
    // Numbers within 0.001 of a whole count as whole; the remainders below are
    // kept from going negative when a value lies just under a whole number,
    // and a fraction that rounds to a whole inch is carried.
    double feet = 0.0, inches = v;
    if (feetForm) {
        feet = std::floor(v + 0.001);
        inches = std::max(0.0, (v - feet) * 12.0);
    }
    double whole = std::floor(inches + 0.001);
    const double f = std::max(0.0, inches - whole);
    int e = 0, d = 2;
    fraction(f, e, d);
    if (e >= d) {
        whole += 1;
        e = 0;
    }
    if (feetForm && whole >= 12) {
        feet += 1;
        whole -= 12;
    }
    const int F = static_cast<int>(feet);
    const int r = static_cast<int>(whole);

    // Only the leading printed number carries the sign.
    text.clear();
    bool signShown = false;
    if (feetForm && (v == 0 || F != 0)) {
        text = platform::formatC("%d'", F * s);
        signShown = true;
    }
    if (!feetForm && v == 0) {
        text = platform::formatC("%d\"", r);
        return text.c_str();
    }
    if (r != 0) {
        text += platform::formatC("%d", signShown ? r : r * s);
        signShown = true;
    }
    if (e >= 1) {
        if (r == 0) {
            text += platform::formatC("%s%d/%d\"", !signShown && s < 0 ? "-" : "", e, d);
        } else {
            text += platform::formatC("-%d/%d\"", e, d);
        }
    } else if (r != 0) {
        text += "\"";
    }
    // A magnitude below half a 64th of an inch shows as zero.
    if (text.empty()) text = feetForm ? "0'" : "0\"";
    return text.c_str();
}

void MeasuredDistance::translateString(const char* userText) {
    std::string copy = userText ? userText : "";
    if (copy.size() > MAX_LINE_LENGTH) copy.resize(MAX_LINE_LENGTH);
    double x = 0.0;
    if (system == SI) {
        x = kel::atofC(copy);
    } else {
        const bool feetForm = table[CURRENT_UNITS][US][kind] == LENGTH_FT;
        bool marked = false;
        x = kel::readFeetInch(copy.c_str(), feetForm, &marked);
        // Read without marks as a decimal number: "inf" and "nan" are not lengths.
        if (!marked) {
            kel::strip(copy);
            x = kel::atofC(copy);
        }
    }
    if (!std::isfinite(x)) x = 0.0;
    conv(x);
    text = platform::formatC("%.6g", value);
}
