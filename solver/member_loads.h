#pragma once
// The span-load routines of one member kind. The element-load placement that
// the beam and bar kinds share (positions on the master of a segment, loads
// cut at the element's ends, load flags and break counts) hands each piece of
// load to them; they add its fixed-end forces to the end-force vector f
// (12 values, end 1 then end 2, local axes).

#include "model/frame_analysis.h"

struct FrameAnalysis::SpanLoadRoutines {
    SpanLoadRoutines() = default;
    SpanLoadRoutines(const SpanLoadRoutines&) = delete;
    SpanLoadRoutines& operator=(const SpanLoadRoutines&) = delete;
    virtual ~SpanLoadRoutines() = default;
    // The concentrated load V (px py pz mx my mz, local) at x from end 1.
    virtual void point(double x, const double V[6], double f[12]) const = 0;
    // A load varying linearly from P at a to Q at b.
    virtual void linear(double a, double b, const double P[6], const double Q[6], double f[12]) const = 0;
    // Axial force per unit strain of the element held between fixed ends
    // (area times E3 for a uniform section).
    virtual double axialRigidity() const = 0;
};
