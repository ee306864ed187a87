#include "codes/code_input_limits.h"

#include "core/units.h"

#include <algorithm>
#include <cmath>

namespace kel {

namespace {

constexpr double relativeTolerance = 1e-5;

// Internal units (in/s, lb) of one current display unit of the kind.
double internalPerShown(UnitsType kind) {
    return Units::CodeFactor(Units::GetUnit(Units::system, kind));
}

} // namespace

bool withinLimits(double value, double low, double high) {
    const double slackLow = relativeTolerance * std::max(std::fabs(low), 1e-12);
    const double slackHigh = relativeTolerance * std::max(std::fabs(high), 1e-12);
    return value >= low - slackLow && value <= high + slackHigh;
}

std::string windSpeedLimitMessage(double shown) {
    // 70 and 130 mph in in/s (1 mph = 17.6 in/s).
    constexpr double low = 70.0 * 17.6;
    constexpr double high = 130.0 * 17.6;
    if (withinLimits(shown * internalPerShown(VELOCITY), low, high)) return "";
    const UnitsValue unit = Units::GetUnit(Units::system, VELOCITY);
    if (Units::system == US)
        return unit == VELOCITY_FPS ? "Value beyond limits of 102.667 to 190.667 " : "Value beyond limits of 70 to 130 ";
    return unit == VELOCITY_MPS ? "Value beyond limits of 31.2928 to 58.1152 "
                                : "Value beyond limits of 112.654 to 209.215 ";
}

std::string snowLoadLimitMessage(double shown) {
    // Shown and typed in the same unit: no conversion to allow for.
    if (shown >= -1e-9 && shown <= 999.999 + 1e-9) return "";
    return "Value beyond limits of 0 to 999.999 ";
}

std::string concentratedLoadLimitMessage(double shown) {
    const UnitsValue unit = Units::GetUnit(Units::system, FORCE);
    if (Units::system != US && unit == FORCE_MT) return "";
    if (withinLimits(shown * internalPerShown(FORCE), 0.0, 3000.0)) return "";
    if (Units::system == US) return unit == FORCE_LB ? "Value beyond limits of 0 to 3000 " : "Value beyond limits of 0 to 3";
    switch (unit) {
    case FORCE_N: return "Value beyond limits of 0 to 13344.7";
    case FORCE_KN: return "Value beyond limits of 0 to 13.3447";
    default: return "Value beyond limits of 0 to 1360.78";
    }
}

std::string ubcWindImportanceMessage(double shown) {
    if (withinLimits(shown, 1.0, 1.15)) return "";
    return "Value beyond limits of 1 to 1.15 ";
}

} // namespace kel
