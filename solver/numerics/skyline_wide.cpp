/*
 * Builds the tiled kernels of the skyline factorisation once per vector width on x86 and tells, at
 * run time, which of them the processor can execute. Each namespace defines the names that
 * skyline_tiles.h expects and then includes it, which yields reduceAbove, dot and scale for that
 * width; a table of pointers hands these and the group size to the caller. Fetching a table is
 * harmless on any processor, but calling through it needs the instructions, so
 * skylinePathAvailable has to be asked first. On other builds the tables are null and the portable
 * path is the best one.
 */
#include "solver/numerics/skyline_wide.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

#if (defined(__x86_64__) || defined(__i386__)) && (defined(__GNUC__) || defined(__clang__))
#define KEL_SKYLINE_X86 1
#include <immintrin.h>
#endif

namespace kel {

#ifdef KEL_SKYLINE_X86
namespace {

// 512-bit vectors: eight doubles, with masks for the lanes of the columns
// that do not reach a row.
namespace avx512 {
#define KEL_WIDE __attribute__((target("avx512f,fma")))
typedef __m512d V;
constexpr int W = 8;
constexpr int lanes = 16;   // two vectors a row
constexpr int mostRows = 8; // 8 x 2 sums + 2 + 1 operands: 19 of the 32 registers
KEL_WIDE inline V zero() { return _mm512_setzero_pd(); }
KEL_WIDE inline V load(const double* p) { return _mm512_loadu_pd(p); }
KEL_WIDE inline V loadPart(const double* p, std::ptrdiff_t n) {
    // Three remaining terms give (1 << 3) - 1 = 7, lanes 0 to 2. Masked lanes are not read from
    // memory, so the load may end at the array's last element.
    return _mm512_maskz_loadu_pd(static_cast<__mmask8>((1u << n) - 1u), p);
}
KEL_WIDE inline void store(double* p, V v) { _mm512_storeu_pd(p, v); }
KEL_WIDE inline V broadcast(double x) { return _mm512_set1_pd(x); }
KEL_WIDE inline V fma(V a, V b, V c) { return _mm512_fmadd_pd(a, b, c); }
KEL_WIDE inline V fmaWhere(V a, V b, V c, std::uint32_t bits) {
    // The caller shifts by whole vectors only, so for a row's first vector bits 8 to 15 still
    // describe the second one and are dropped here.
    return _mm512_mask3_fmadd_pd(a, b, c, static_cast<__mmask8>(bits & 0xFFu));
}
KEL_WIDE inline double total(V v) {
    return ((v[0] + v[4]) + (v[2] + v[6])) + ((v[1] + v[5]) + (v[3] + v[7]));
}
#include "solver/numerics/skyline_tiles.h"
#undef KEL_WIDE
} // namespace avx512

// 256-bit vectors: four doubles, with half the columns side by side and fewer
// rows a block than the 512-bit path, as there are half the registers.
namespace avx2 {
#define KEL_WIDE __attribute__((target("avx2,fma")))
typedef __m256d V;
constexpr int W = 4;
constexpr int lanes = 8;    // two vectors a row
constexpr int mostRows = 6; // 6 x 2 sums + 2 + 1 operands: 15 of the 16 registers
KEL_WIDE inline V zero() { return _mm256_setzero_pd(); }
KEL_WIDE inline V load(const double* p) { return _mm256_loadu_pd(p); }
KEL_WIDE inline V loadPart(const double* p, std::ptrdiff_t n) {
    // Lane q is loaded where n > q: n = 3 turns on lanes 0, 1 and 2. Inside this function the name
    // hides the group width.
    const __m256i lanes = _mm256_set_epi64x(3, 2, 1, 0);
    return _mm256_maskload_pd(p, _mm256_cmpgt_epi64(_mm256_set1_epi64x(n), lanes));
}
KEL_WIDE inline void store(double* p, V v) { _mm256_storeu_pd(p, v); }
KEL_WIDE inline V broadcast(double x) { return _mm256_set1_pd(x); }
KEL_WIDE inline V fma(V a, V b, V c) { return _mm256_fmadd_pd(a, b, c); }
KEL_WIDE inline V fmaWhere(V a, V b, V c, std::uint32_t bits) {
    // Lane q tests bit q, so bits = 5 updates lanes 0 and 2. The product is formed in every lane,
    // and the blend puts c back where the bit is clear.
    const __m256i lane = _mm256_set_epi64x(8, 4, 2, 1);
    const __m256i on = _mm256_cmpeq_epi64(_mm256_and_si256(_mm256_set1_epi64x(bits), lane), lane);
    return _mm256_blendv_pd(c, _mm256_fmadd_pd(a, b, c), _mm256_castsi256_pd(on));
}
KEL_WIDE inline double total(V v) { return (v[0] + v[2]) + (v[1] + v[3]); }
#include "solver/numerics/skyline_tiles.h"
#undef KEL_WIDE
} // namespace avx2

const SkylineWideKernels avx512Kernels{avx512::lanes, &avx512::reduceAbove, &avx512::dot, &avx512::scale};
const SkylineWideKernels avx2Kernels{avx2::lanes, &avx2::reduceAbove, &avx2::dot, &avx2::scale};

} // namespace

const SkylineWideKernels* skylineAvx512Kernels() { return &avx512Kernels; }
const SkylineWideKernels* skylineAvx2Kernels() { return &avx2Kernels; }

bool skylinePathAvailable(SkylinePath path) {
    switch (path) {
    case SkylinePath::avx512:
        return __builtin_cpu_supports("avx512f") && __builtin_cpu_supports("fma");
    case SkylinePath::avx2:
        return __builtin_cpu_supports("avx2") && __builtin_cpu_supports("fma");
    default:
        return true;
    }
}
#else
const SkylineWideKernels* skylineAvx512Kernels() { return nullptr; }
const SkylineWideKernels* skylineAvx2Kernels() { return nullptr; }
bool skylinePathAvailable(SkylinePath path) {
    return path == SkylinePath::best || path == SkylinePath::portable;
}
#endif

SkylinePath skylineBestPath() {
    // Asked once, widest first; later calls return the stored answer.
    static const SkylinePath best = skylinePathAvailable(SkylinePath::avx512) ? SkylinePath::avx512
                                    : skylinePathAvailable(SkylinePath::avx2) ? SkylinePath::avx2
                                                                              : SkylinePath::portable;
    return best;
}

} // namespace kel
