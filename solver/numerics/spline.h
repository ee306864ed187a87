#pragma once
// Natural cubic splines through result values at stations along a member, for
// extremes between stations and zero crossings of a diagram.
// Stations x[0..n-1] ascending with values y[0..n-1]; M[0..n-1] the second
// derivatives (M[0] = M[n-1] = 0); h[0..n-2] the intervals x[j+1] - x[j].

namespace kel {

// Computes h and M; work1 and work2 hold n doubles each.
void makespline(const double* x, const double* y, int n, double* M, double* h, double* work1, double* work2);
// The spline's value at t (x[0] <= t); beyond the last station, y[n-1].
double evalspline(double t, const double* x, const double* y, int n, const double* M, const double* h);
// Straight-line value at t between stations, x[0] < t <= x[n-1]; within 0.0001
// after a station that station's value.
double evalline(int n, double t, const double* x, const double* y);
// t^3 - t.
double evalf(double t);
// Raises ymax and lowers ymin (with their positions) with the spline's points
// of zero slope inside the intervals at positions above 0. Returns 1 when
// such a point was examined, else 0.
int findMinMax(const double* x, const double* y, int n, const double* M, const double* h, double& ymax,
               double& tmax, double& ymin, double& tmin);
// Writes up to two zero points of the spline into zeros[0], zeros[1] (the
// entries not found are left as they were). Returns the number of scan
// segments examined.
int findZeroPts(const double* x, const double* y, int n, const double* M, const double* h, double* zeros);

} // namespace kel
