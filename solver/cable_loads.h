#pragma once
// Distributed loads on cables per unit length, in global components: the
// weight of ice and the wind on the iced cable.

namespace kel {

struct CableWeather {
    double pressure = 0; // wind pressure
    double angle = 0;    // wind direction in radians: 0 blows along +Z, pi/2 along +X
    double iceThickness = 0;
    double iceDensity = 0;
};

// Load per unit length (X, Y, Z) of wind and ice on a cable of diameter D
// whose chord is (dx, dy, dz) with horizontal projection Lxz. Components of
// magnitude 1e-8 or less are returned as 0.
void cableWindIce(const double chord[3], double Lxz, double D, const CableWeather& weather, double out[3]);

} // namespace kel
