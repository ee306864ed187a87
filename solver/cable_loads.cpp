#include "solver/cable_loads.h"

#include <cmath>

#include "solver/numerics/transform.h"

namespace kel {

void cableWindIce(const double chord[3], double Lxz, double D, const CableWeather& weather, double out[3]) {
    constexpr double kPi = 3.141592653589793;
    const double t = weather.iceThickness;
    // Weight of the ice ring of thickness t around the cable, acting down.
    const double g = t != 0.0 ? -kPi * weather.iceDensity * t * (D + t) : 0.0;
    double X = 0, Y = g, Z = 0;
    if (weather.pressure != 0.0) {
        double theta = 0, phi = 0;
        CalcAngles(theta, phi, chord[0], chord[1], chord[2], Lxz);
        const double De = D + 2.0 * t; // iced diameter
        const double alpha = weather.angle;
        const double th = theta - alpha;
        // c: cosine of the angle between cable and wind; only the wind's
        // component square to the cable loads it (drag factor 1.2).
        const double c = std::cos(th) * std::cos(phi);
        const double s = std::sin(std::acos(std::fmax(-1.0, std::fmin(1.0, c))));
        const double S = 1.2 * weather.pressure * De * s * s * c;
        const double Fn = 1.2 * weather.pressure * De * s * s * s;
        double a = 0, b = 0;
        if (s > 1e-8) {
            a = -std::sin(th) * std::cos(phi) * S / s;
            b = std::sin(phi) * S / s;
        }
        X = Fn * std::sin(alpha) + a * std::cos(alpha);
        Z = Fn * std::cos(alpha) - a * std::sin(alpha);
        Y = g + b;
    }
    out[0] = std::fabs(X) <= 1e-8 ? 0.0 : X;
    out[1] = std::fabs(Y) <= 1e-8 ? 0.0 : Y;
    out[2] = std::fabs(Z) <= 1e-8 ? 0.0 : Z;
}

} // namespace kel
