#pragma once
// The factorisation's choice of instructions. skylineFactor runs on the widest
// vectors the processor has, found when the program runs; the path can also
// be named, so that the tests can hold each one against the portable code and
// the benchmarks can show what each one reaches.

#include "solver/numerics/skyline.h"

#include <cstddef>
#include <cstdint>

namespace kel {

enum class SkylinePath {
    best,     // the widest of the paths below that the processor runs
    portable, // plain C++ at the vector width the program was compiled for
    avx2,     // 256-bit vectors with fused multiply-adds
    avx512,   // 512-bit vectors with fused multiply-adds
};

// Whether this processor (and this build) can run the path; best and portable always.
bool skylinePathAvailable(SkylinePath path);

// The path that `best` stands for here.
SkylinePath skylineBestPath();

// skylineFactor on the named path; a path the processor cannot run falls back
// to the portable one. The paths agree to the last bit on columns short
// enough to be left to the portable code, and to round-off elsewhere.
int skylineFactorOn(SkylinePath path, double* stiffness, const std::uint32_t* diagonalAddresses, int size,
                    bool replaceFailedPivots, int& failedEquation, const SkylineProgress& progress = {});

// The most consecutive columns a wide path factorises together.
constexpr int skylineWideGroup = 16;

// Asked by a group's reduction before it reads the columns above it, when
// the columns before the group are still being factorised on other threads:
// wait(context, c) returns once columns 1 .. c are factorised, true, or
// false once they never will be (a pivot before them failed).
struct SkylineColumnsReady {
    bool (*wait)(const void* context, int column);
    const void* context;
};

// The heavy parts of the factorisation of a group of consecutive columns, on
// one instruction set. Rows and columns are numbered from 1.
struct SkylineWideKernels {
    // How many columns the path takes together, up to skylineWideGroup.
    int group;
    // For the columns first .. first + count - 1 (count <= group,
    // each with terms above its diagonal; g[b] is the place of the top term of
    // column first + b): g_rc -= sum of l_kr g_kc over the rows k that columns
    // r and c share, for every row r of column c above `first`, in order.
    // With `ready`, the columns above are read only once ready says they are
    // factorised (see SkylineColumnsReady); false when it said they never
    // will be, the group then left part way.
    bool (*reduceAbove)(const double* stiffness, const std::uint32_t* diagonalAddresses, int first, int count,
                        double* const* g, const SkylineColumnsReady* ready);
    // Sum of a[k] * b[k] over k < n.
    double (*dot)(const double* a, const double* b, std::ptrdiff_t n);
    // column[k] := column[k] / pivots[k] over k < n; returns the sum of the
    // old column[k] times the new one.
    double (*scale)(double* column, const double* pivots, std::ptrdiff_t n);
};

// The kernels of a path, or null where this build has none (not an x86 processor).
const SkylineWideKernels* skylineAvx512Kernels();
const SkylineWideKernels* skylineAvx2Kernels();

} // namespace kel
