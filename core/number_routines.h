#pragma once
// Small number routines: rounding for display, sign and division guards,
// two-way code tables and waiting.

namespace kel {

// Ceiling for x > 0, floor otherwise.
double roundup(double x);
// 0 when |x| < 1e-8, else -1 or 1.
double sgn(double x);
// -1 when x < 0, else 1.
double sign(double x);

void swap(char& a, char& b);
void swap(int& a, int& b);
void swap(unsigned& a, unsigned& b);
void swap(double& a, double& b);
void swap(float& a, float& b);

// x rounded to n decimals, halves away from zero (2.5 -> 3, -2.5 -> -3).
double pround(double x, int n);
// The same, but an exact half goes down (2.5 -> 2).
double pround_New(double x, int n);
inline int pround(int x) {
    return x;
}

// 0.0001 when |x| < 1e-8, else x: a guard before dividing.
double check0(double x);
// 1 when |x| >= 0.0001.
int checkTol(double x);
// The length of the vector (a, b, c).
double hypot3(double a, double b, double c);

// Looks x (across) and y (down) up in a row-major table of columns x rows
// doubles whose row 0 holds ascending column keys (from column 1) and column 0
// ascending row keys (from row 1). Between two keys the entry of the larger
// key is taken, or the straight-line interpolation between the two when the
// flag for that direction is set; outside the keys the first or last entry.
double Getval(const double* table, double x, double y, int columns, int rows, int interpolateColumns,
              int interpolateRows);

// Waits the given number of whole seconds; sleeps, never spins the processor.
void ewait(int seconds);

} // namespace kel
