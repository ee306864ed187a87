#pragma once
// The elastic catenary: a cable of unstressed length L0, axial rigidity EA and
// weight w per unstressed length hanging between two points in its own plane,
// horizontal span l and vertical span v (local y points against the load).

namespace kel {

// Error codes of the catenary solvers, logged by their caller.
constexpr int kCableZeroWeight = 2000;    // "Zero unit weight for cable in cablefk"
constexpr int kCableZeroLength = 2001;    // "Zero unstressed cable length in cablefk"
constexpr int kCableNoConvergence = 2002; // "Cablefk does not converge after 2000 cycles"
const char* cableErrorText(int code);

// Axes of the plane the cable hangs in (rows of R, row order): y against the
// load, x normal to the plane of chord and load, z in that plane square to y.
void rotcable(const double chord[3], const double load[3], double* R);

// Unstressed length of the cable that hangs with horizontal force H between
// the spans l and v. Returns 1, or -1 (errorCode 2000) for a weight of at most 1e-8.
int cablelu(double l, double v, double A, double E, double w, double H, double* L0, int& errorCode);

// End forces (H1, V1, H2, V2) and the 2 x 2 tangent stiffness (horizontal,
// vertical; row order) of the catenary with temperature change dT and
// expansion coefficient alpha, by Newton iteration. With stations > 1,
// `profile` receives the stations' (x, y, 0) from end 1 to end 2.
// Returns 1 (errorCode 2002 when the iteration did not converge, last
// iterate kept) or -1 (errorCode 2000 or 2001).
int cablefk(double l, double v, double A, double E, double dT, double alpha, double L0, double w,
            int stations, double forces[4], double stiffness[4], double (*profile)[3], int& errorCode);

} // namespace kel
