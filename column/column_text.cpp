#include "column/column_text.h"

#include "core/text_routines.h"
#include "core/c_number.h"
#include "platform/c_locale.h"

#include <cmath>

namespace column_text {

std::string angleText(double x) {
    std::string text = platform::formatC("%.4f", x);
    // Four decimals of a radian put a vertical column 0.0002 degrees off
    // vertical when read back; an angle they do not hold gets the digits
    // that do.
    if (std::fabs(kel::atofC(text) - x) > 1e-10 * std::fmax(1.0, std::fabs(x)))
        text = platform::formatC("%.10g", x);
    else if (text.size() > 10)
        text = platform::formatC("%.6g", x);
    return text;
}

std::string decimalText(double x) {
    if (!std::isfinite(x) || x == 0.0) return "0";
    // Round to six significant digits first, so that the fixed form below
    // shows what "%g" would and no more.
    const double rounded = kel::atofC(platform::formatC("%.5e", x));
    const int exponent = static_cast<int>(std::floor(std::log10(std::fabs(rounded))));
    int decimals = 5 - exponent;
    if (decimals < 0) decimals = 0;
    std::string text = platform::formatC("%.*f", decimals, rounded);
    kel::strbak(text);
    return text;
}

} // namespace column_text
