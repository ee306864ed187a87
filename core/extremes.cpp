#include "core/extremes.h"

#include <cmath>

namespace kel {

namespace {

template <class E> bool greater(E ext, double a) {
    return a > ext || ext == 0;
}
template <class E> bool smaller(E ext, double a) {
    return a < ext || ext == 0;
}
template <class E> bool larger(E ext, double a) {
    return std::fabs(a) > std::fabs(ext) || ext == 0;
}

template <class E> bool outranks(E p, double a, int k, int j) {
    return j > k || p == 0 || (j == k && a > p);
}

} // namespace

#define KELDRIN_EXTREME_FORMS(Name, Wins)                                                                    \
    void Name(double& ext, double a) {                                                                       \
        if (Wins(ext, a)) ext = a;                                                                           \
    }                                                                                                        \
    void Name(double& ext, double& d, double a, double ad) {                                                 \
        if (Wins(ext, a)) ext = a, d = ad;                                                                   \
    }                                                                                                        \
    void Name(double& ext, int& i, double& d, double a, int ai, double ad) {                                 \
        if (Wins(ext, a)) ext = a, i = ai, d = ad;                                                           \
    }                                                                                                        \
    void Name(double& ext, int& i, double& d1, double& d2, double a, int ai, double ad1, double ad2) {       \
        if (Wins(ext, a)) ext = a, i = ai, d1 = ad1, d2 = ad2;                                               \
    }                                                                                                        \
    void Name(float& ext, double a) {                                                                        \
        if (Wins(ext, a)) ext = static_cast<float>(a);                                                       \
    }                                                                                                        \
    void Name(float& ext, float& d, double a, float ad) {                                                    \
        if (Wins(ext, a)) ext = static_cast<float>(a), d = ad;                                               \
    }                                                                                                        \
    void Name(float& ext, short& i, float& d, double a, short ai, float ad) {                                \
        if (Wins(ext, a)) ext = static_cast<float>(a), i = ai, d = ad;                                       \
    }                                                                                                        \
    void Name(float& ext, short& i, float& d1, float& d2, double a, short ai, float ad1, float ad2) {        \
        if (Wins(ext, a)) ext = static_cast<float>(a), i = ai, d1 = ad1, d2 = ad2;                           \
    }

KELDRIN_EXTREME_FORMS(checkmax, greater)
KELDRIN_EXTREME_FORMS(checkmin, smaller)
KELDRIN_EXTREME_FORMS(absmax, larger)

#undef KELDRIN_EXTREME_FORMS

// The forms with one int companion (a location or load case) exist for the
// signed extremes only.
void checkmax(double& ext, int& i, double a, int ai) {
    if (greater(ext, a)) ext = a, i = ai;
}
void checkmax(float& ext, short& i, double a, short ai) {
    if (greater(ext, a)) ext = static_cast<float>(a), i = ai;
}
void checkmin(double& ext, int& i, double a, int ai) {
    if (smaller(ext, a)) ext = a, i = ai;
}
void checkmin(float& ext, short& i, double a, short ai) {
    if (smaller(ext, a)) ext = static_cast<float>(a), i = ai;
}

void absmax(double& p, double& v, int& k, double a, double w, int j) {
    if (outranks(p, a, k, j)) p = a, v = w, k = j;
}
void absmax(double& p, double& v, double& v2, int& k, double a, double w, double w2, int j) {
    if (outranks(p, a, k, j)) p = a, v = w, v2 = w2, k = j;
}
void absmax(float& p, float& v, short& k, double a, float w, short j) {
    if (outranks(p, a, k, j)) p = static_cast<float>(a), v = w, k = j;
}
void absmax(float& p, float& v, float& v2, short& k, double a, float w, float w2, short j) {
    if (outranks(p, a, k, j)) p = static_cast<float>(a), v = w, v2 = w2, k = j;
}

} // namespace kel
