// Envelopes of one member: along every span the largest and smallest forces
// and moments over the combinations of each envelope record, at stations
// merged from the combinations' own; their extremes, deflections and end
// reactions; and resampling of the envelope curves at equal spacing.

#include "core/list_parser.h"
#include "model/structure.h"
#include "results/span_internal.h"
#include "results/span_shapes.h"
#include "solver/list_walk.h"
#include "solver/numerics/allocation_report.h"
#include "solver/numerics/spline.h"
#include "solver/results_state.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <new>
#include <vector>

namespace {

// No value merged yet: every real value lies between these.
constexpr double noMaximum = -1e50;
constexpr double noMinimum = 1e50;

// The combination number of every load column, as the combination stage left
// it: column c holds combination c + 1 when an active combination has that
// number, 0 when none does. Empty before a run has built the combinations,
// and then combination N is load column N - 1.
std::vector<int> activeColumns(const Structure& s) {
    if (s.results().combinationNumbers.empty()) return {};
    return s.combinationColumnNumbers();
}
const int* listOf(const std::vector<int>& active) {
    return active.empty() ? nullptr : active.data();
}
int sizeOf(const std::vector<int>& active) {
    return static_cast<int>(active.size());
}

// The load column of the dead-only combination (a record position), or -1.
int deadOnlyColumn(const Structure& s, int columns) {
    const int r = s.deadOnlyCombination;
    if (r < 0) return -1;
    int number = 0;
    if (r < static_cast<int>(s.results().combinationNumbers.size()))
        number = s.results().combinationNumbers[static_cast<std::size_t>(r)];
    else if (r < static_cast<int>(s.combinations.size()))
        number = s.combinations[static_cast<std::size_t>(r)].number;
    return number >= 1 && number <= columns ? number - 1 : -1;
}

bool isActive(const st_envls& e) {
    return e.activity == 1 && !e.comb_list.empty();
}

// The load column of combination number N, or -1.
int columnOf(const int* list, int listSize, int columns, int N) {
    if (list != nullptr) {
        for (int c = 0; c < std::min(columns, listSize); ++c)
            if (list[c] == N) return c;
        return -1;
    }
    return N >= 1 && N <= columns ? N - 1 : -1;
}

int listBound(const int* list, int listSize, int columns) {
    if (list == nullptr) return columns;
    int bound = 0;
    for (int c = 0; c < std::min(columns, listSize); ++c) bound = std::max(bound, list[c]);
    return bound;
}

// The envelope arrays of the last member, kept when they are freed so that
// the next member (and the next pass) reshapes and zero-fills their storage
// instead of allocating every row again.
struct SpareEnvelopes {
    std::vector<int> combinations;
    Structure::Rows2<int> counts;
    Structure::Rows3<double> reactions[2];
    Structure::Rows3<double> positions;
    Structure::Rows3<double> extremes[16];
    Structure::Rows4<double> sides[8];
};
thread_local SpareEnvelopes spareEnvelopes;

template <class T> void shape3(Structure::Rows3<T>& a, Structure::Rows3<T>& from, int outer, int rows, int length) {
    kel::spans::reshape(a, from, T(), outer, rows, length);
}

// The rows of each kind in one order, for shaping and for keeping.
std::array<Structure::Rows3<double>*, 16> extremeRows(Structure& s) {
    return {&s.MaxENVinf,   &s.MaxENVmaxmom, &s.MaxENVxdist, &s.MaxENVmaxd, &s.MaxENVllmaxd, &s.MaxENVtmaxd,
            &s.MaxENVxd,    &s.MaxENVdrift,  &s.MinENVinf,   &s.MinENVmaxmom, &s.MinENVxdist, &s.MinENVmaxd,
            &s.MinENVllmaxd, &s.MinENVtmaxd, &s.MinENVxd,    &s.MinENVdrift};
}
std::array<Structure::Rows4<double>*, 8> sideRows(Structure& s) {
    return {&s.MaxENVvl, &s.MaxENVvr, &s.MaxENVml, &s.MaxENVmr,
            &s.MinENVvl, &s.MinENVvr, &s.MinENVml, &s.MinENVmr};
}

struct Values {
    double v[10];
};

Values valuesAt(Structure& st, double x, int column, int span, int mode) {
    Values r{};
    st._vm3_at_x(x, &r.v[0], &r.v[1], &r.v[2], &r.v[3], &r.v[4], &r.v[5], &r.v[6], &r.v[7], &r.v[8], &r.v[9],
                 column, span, mode);
    return r;
}

void merge(double v, double& maximum, double& minimum) {
    if (v > maximum) maximum = v;
    if (v < minimum) minimum = v;
}

} // namespace

// ---- Arrays ------------------------------------------------------------------

int Structure::GetEnv(int spans) {
    _freeEnv(spans);
    const int E = envelopes.count();
    if (spans <= 0 || E <= 0) {
        kel::reportAllocationFailure("GetEnv", 0);
        return -1;
    }
    const char* name = "_ENVNumCombs";
    std::size_t bytes = 4u * static_cast<std::size_t>(E);
    try {
        SpareEnvelopes& spare = spareEnvelopes;
        kel::spans::reshape(ENVNumCombs, spare.combinations, 0, E);
        name = "_ENVnbrks";
        bytes = 4u * static_cast<std::size_t>(spans);
        kel::spans::reshape(ENVnbrks, spare.counts, 0, spans, E);
        bytes = 4u * static_cast<std::size_t>(spans + 1);
        name = "_MaxENVReacts";
        shape3(MaxENVReacts, spare.reactions[0], spans + 1, E, 2);
        name = "_MinENVReacts";
        shape3(MinENVReacts, spare.reactions[1], spans + 1, E, 2);
        bytes = 4u * static_cast<std::size_t>(spans);
        name = "_ENVxp";
        shape3(ENVxp, spare.positions, spans, E, 2);
        const char* const extremeNames[16] = {
            "_MaxENVinf",   "_MaxENVmaxmom", "_MaxENVxdist", "_MaxENVmaxd", "_MaxENVllmaxd", "_MaxENVtmaxd",
            "_MaxENVxd",    "_MaxENVdrift",  "_MinENVinf",   "_MinENVmaxmom", "_MinENVxdist", "_MinENVmaxd",
            "_MinENVllmaxd", "_MinENVtmaxd", "_MinENVxd",    "_MinENVdrift"};
        const auto extremes = extremeRows(*this);
        for (std::size_t i = 0; i < extremes.size(); ++i) {
            name = extremeNames[i];
            // The inflection points keep two values per envelope.
            shape3(*extremes[i], spare.extremes[i], spans, 2, i % 8 == 0 ? 2 * E : E);
        }
        const char* const sideNames[8] = {"_MaxENVvl", "_MaxENVvr", "_MaxENVml", "_MaxENVmr",
                                          "_MinENVvl", "_MinENVvr", "_MinENVml", "_MinENVmr"};
        const auto sides = sideRows(*this);
        for (std::size_t i = 0; i < sides.size(); ++i) {
            name = sideNames[i];
            kel::spans::reshape(*sides[i], spare.sides[i], 0.0, spans, E, 3, 2);
        }
    } catch (const std::bad_alloc&) {
        kel::reportAllocationFailure(name, bytes);
        return -1;
    }
    return 1;
}

int Structure::_reGetEnv(int span, int envelope) {
    const std::size_t n = static_cast<std::size_t>(ENVnbrks[span][envelope]);
    try {
        ENVxp[span][envelope].resize(n);
        ENVxp[span][envelope][n - 1] = 0.0;
        for (Rows4<double>* a :
             {&MaxENVvl, &MaxENVvr, &MaxENVml, &MaxENVmr, &MinENVvl, &MinENVvr, &MinENVml, &MinENVmr})
            for (std::vector<double>& row : (*a)[span][envelope]) {
                row.resize(n);
                row[n - 1] = 0.0;
            }
    } catch (const std::bad_alloc&) {
        kel::reportAllocationFailure("reGetEnv", 8 * n);
        return -1;
    }
    return 1;
}

void Structure::_freeEnv(int) {
    SpareEnvelopes& spare = spareEnvelopes;
    kel::spans::keep(ENVNumCombs, spare.combinations);
    kel::spans::keep(ENVnbrks, spare.counts);
    kel::spans::keep(ENVxp, spare.positions);
    kel::spans::keep(MaxENVReacts, spare.reactions[0]);
    kel::spans::keep(MinENVReacts, spare.reactions[1]);
    const auto extremes = extremeRows(*this);
    for (std::size_t i = 0; i < extremes.size(); ++i) kel::spans::keep(*extremes[i], spare.extremes[i]);
    const auto sides = sideRows(*this);
    for (std::size_t i = 0; i < sides.size(); ++i) kel::spans::keep(*sides[i], spare.sides[i]);
}

void Structure::presetENVValues(int span, int envelope, int station) {
    for (Rows4<double>* a : {&MaxENVvl, &MaxENVvr, &MaxENVml, &MaxENVmr})
        for (std::vector<double>& row : (*a)[span][envelope]) row[station] = noMaximum;
    for (Rows4<double>* a : {&MinENVvl, &MinENVvr, &MinENVml, &MinENVmr})
        for (std::vector<double>& row : (*a)[span][envelope]) row[station] = noMinimum;
}

void Structure::shiftENVValues(int span, int envelope, int position) {
    const int n = ENVnbrks[span][envelope];
    if (position >= n || position < 1) return;
    auto shift = [&](std::vector<double>& row) {
        for (int i = n - 1; i >= position; --i) row[i] = row[i - 1];
    };
    shift(ENVxp[span][envelope]);
    for (Rows4<double>* a :
         {&MaxENVvl, &MaxENVvr, &MaxENVml, &MaxENVmr, &MinENVvl, &MinENVvr, &MinENVml, &MinENVmr})
        for (std::vector<double>& row : (*a)[span][envelope]) shift(row);
}

void Structure::setENVValues(int span, int envelope, int station, double leftAxial, double leftTorsion,
                             double leftX, double leftY, double leftMomentX, double leftMomentY,
                             double rightAxial, double rightTorsion, double rightX, double rightY,
                             double rightMomentX, double rightMomentY) {
    const int e = envelope, k = station;
    // Every station starts as "no value yet", so a value of exactly 0 is
    // merged like any other.
    auto put = [&](Rows4<double>& maxArray, Rows4<double>& minArray, int row, double v) {
        merge(v, maxArray[span][e][row][k], minArray[span][e][row][k]);
    };
    put(MaxENVvl, MinENVvl, 2, leftAxial);
    put(MaxENVml, MinENVml, 2, leftTorsion);
    put(MaxENVvl, MinENVvl, 0, leftX);
    put(MaxENVvl, MinENVvl, 1, leftY);
    put(MaxENVml, MinENVml, 0, leftMomentX);
    put(MaxENVml, MinENVml, 1, leftMomentY);
    put(MaxENVvr, MinENVvr, 2, rightAxial);
    put(MaxENVmr, MinENVmr, 2, rightTorsion);
    put(MaxENVvr, MinENVvr, 0, rightX);
    put(MaxENVvr, MinENVvr, 1, rightY);
    put(MaxENVmr, MinENVmr, 0, rightMomentX);
    put(MaxENVmr, MinENVmr, 1, rightMomentY);
}

// ---- Span envelopes -------------------------------------------------------------

int Structure::_bu_env(int span, int columns, int*, int codeA, int codeB) {
    const int s = span;
    const double L = _xp[s][0][_nbrks[s][0] - 1];
    const std::vector<int> active = activeColumns(*this);
    const int* list = listOf(active);
    const int listSize = sizeOf(active);
    const int bound = listBound(list, listSize, columns);
    const int E = std::min(envelopes.count(), static_cast<int>(envelopes.size()));
    for (int e = 0; e < E; ++e) {
        if (!isActive(envelopes[e])) continue;
        ENVnbrks[s][e] = 2;
        if (_reGetEnv(s, e) < 0) return -1;
        ENVxp[s][e][0] = 0.0;
        ENVxp[s][e][1] = L;
        presetENVValues(s, e, 0);
        presetENVValues(s, e, 1);
        bool failed = false;
        bool numbers = L >= 0.0; // the stations are numbers in increasing order
        auto insert = [&](double x) {
            if (failed) return;
            const std::vector<double>& xp = ENVxp[s][e];
            const int n = ENVnbrks[s][e];
            int k = n;
            if (numbers && !std::isnan(x)) {
                // The stations are in increasing order: the first beyond x
                // and the one before it are the nearest, the only ones that
                // a walk from the start could find within 0.01 of x.
                k = static_cast<int>(std::upper_bound(xp.begin(), xp.begin() + n, x) - xp.begin());
                if (k > 0 && std::fabs(xp[k - 1] - x) <= 0.01) return;
                if (k < n && std::fabs(xp[k] - x) <= 0.01) return;
            } else {
                // A station that is not a number orders nothing: the walk
                // from the start.
                numbers = false;
                for (int j = 0; j < n; ++j) {
                    if (std::fabs(xp[j] - x) <= 0.01) return;
                    if (xp[j] > x) {
                        k = j;
                        break;
                    }
                }
            }
            ENVnbrks[s][e] = n + 1;
            if (_reGetEnv(s, e) < 0) {
                failed = true;
                return;
            }
            shiftENVValues(s, e, k + 1);
            ENVxp[s][e][k] = x;
            presetENVValues(s, e, k);
        };
        kel::forEachListValue(envelopes[e].comb_list.c_str(), bound, [&](int N) {
            const int c = columnOf(list, listSize, columns, N);
            if (c < 0 || failed) return;
            ++ENVNumCombs[e];
            for (int k = 0; k < _nbrks[s][c]; ++k) insert(_xp[s][c][k]);
            for (int d = 0; d < 2; ++d)
                if (std::fabs(_xdist[s][d][c]) > 0.0001) insert(_xdist[s][d][c]);
            for (double x = L / 21; x < L; x += L / 21) insert(x);
        });
        if (failed) return -1;
    }
    for (int e = 0; e < E; ++e) {
        if (!isActive(envelopes[e])) continue;
        kel::forEachListValue(envelopes[e].comb_list.c_str(), bound, [&](int N) {
            const int c = columnOf(list, listSize, columns, N);
            if (c < 0) return;
            // The envelope's stations lie in increasing order: one walk along
            // the column's span reads them all.
            kel::spans::SpanWalk walk(*this, s, c);
            auto& maxVl = MaxENVvl[s][e];
            auto& minVl = MinENVvl[s][e];
            auto& maxVr = MaxENVvr[s][e];
            auto& minVr = MinENVvr[s][e];
            auto& maxMl = MaxENVml[s][e];
            auto& minMl = MinENVml[s][e];
            auto& maxMr = MaxENVmr[s][e];
            auto& minMr = MinENVmr[s][e];
            for (int j = 0; j < ENVnbrks[s][e]; ++j) {
                const double x = ENVxp[s][e][j];
                Values l, r;
                walk.values(x, 0, l.v);
                // Only at a station of the column do the two sides differ;
                // elsewhere both are the one value inside an interval.
                if (walk.atStation(x))
                    walk.values(x, 1, r.v);
                else
                    r = l;
                // As setENVValues merges them, with the rows looked up once.
                const double left[3][2] = {{l.v[6], l.v[3]}, {l.v[2], l.v[7]}, {l.v[0], l.v[1]}};
                const double right[3][2] = {{r.v[6], r.v[3]}, {r.v[2], r.v[7]}, {r.v[0], r.v[1]}};
                for (int row = 0; row < 3; ++row) {
                    merge(left[row][0], maxVl[row][j], minVl[row][j]);
                    merge(left[row][1], maxMl[row][j], minMl[row][j]);
                    merge(right[row][0], maxVr[row][j], minVr[row][j]);
                    merge(right[row][1], maxMr[row][j], minMr[row][j]);
                }
            }
        });
    }
    _findMaxEnv(s);
    _maxDeflEnv(s, list, columns, codeA, codeB);
    return 1;
}

void Structure::checkMinMax(int span) {
    for (int d = 0; d < 2; ++d)
        for (std::size_t e = 0; e < MaxENVmaxmom[span][d].size(); ++e) {
            if (MaxENVmaxmom[span][d][e] < -1e49) MaxENVmaxmom[span][d][e] = 0.0;
            if (MinENVmaxmom[span][d][e] > 1e49) MinENVmaxmom[span][d][e] = 0.0;
        }
}

void Structure::_findMaxEnv(int span) {
    const int s = span;
    const double L = _xp[s][0][_nbrks[s][0] - 1];
    const int E = std::min(envelopes.count(), static_cast<int>(ENVnbrks[s].size()));
    for (int d = 0; d < 2; ++d)
        for (int e = 0; e < E; ++e) {
            MaxENVmaxmom[s][d][e] = noMaximum;
            MinENVmaxmom[s][d][e] = noMinimum;
            MaxENVinf[s][d][2 * e] = MinENVinf[s][d][2 * e] = 0.0;
            MaxENVinf[s][d][2 * e + 1] = MinENVinf[s][d][2 * e + 1] = L;
            MaxENVxdist[s][d][e] = MinENVxdist[s][d][e] = 0.0;
        }
    int most = 0;
    for (int e = 0; e < E; ++e) most = std::max(most, ENVnbrks[s][e]);
    if (most == 0) {
        kel::reportAllocationFailure("0 pts in _findMaxEnv", 0);
        checkMinMax(s);
        return;
    }
    std::vector<double> x(static_cast<std::size_t>(most)), y(x), M(x), h(x), w1(x), w2(x);
    const std::vector<int> active = activeColumns(*this);
    const int* list = listOf(active);
    const int listSize = sizeOf(active);
    const int columns = static_cast<int>(_nbrks[s].size());
    const int bound = listBound(list, listSize, columns);
    for (int e = 0; e < E; ++e) {
        if (ENVNumCombs[e] == 0 || ENVnbrks[s][e] < 2 || e >= static_cast<int>(envelopes.size())) continue;
        curEnvelope = envelopes[e];
        // The combinations of this envelope that this span's columns hold.
        std::vector<int> found;
        kel::forEachListValue(curEnvelope.comb_list.c_str(), bound, [&](int N) {
            const int c = columnOf(list, listSize, columns, N);
            if (c >= 0) found.push_back(c);
        });
        if (found.size() == 1) {
            // One combination: its own extremes and inflection points.
            const int c = found[0];
            for (int d = 0; d < 2; ++d) {
                MaxENVmaxmom[s][d][e] = MinENVmaxmom[s][d][e] = _maxmom[s][d][c];
                MaxENVxdist[s][d][e] = MinENVxdist[s][d][e] = _xdist[s][d][c];
                for (int i = 0; i < 2; ++i)
                    MaxENVinf[s][d][2 * e + i] = MinENVinf[s][d][2 * e + i] = _inf[s][d][2 * c + i];
            }
            continue;
        }
        const int m = ENVnbrks[s][e];
        if (found.empty() || m <= 2) continue;
        const bool fit = !curEnvelope.curve_fit.empty() && curEnvelope.curve_fit[0] == 'Y';
        for (int d = 0; d < 2; ++d)
            for (int kind = 0; kind < 2; ++kind) {
                const auto& left = (kind == 0 ? MaxENVml : MinENVml)[s][e][d];
                const auto& right = (kind == 0 ? MaxENVmr : MinENVmr)[s][e][d];
                for (int i = 0; i < m; ++i) {
                    x[i] = ENVxp[s][e][i];
                    y[i] = i == 0 ? right[i]
                                  : (i == m - 1 ? left[i]
                                                : (kind == 0 ? std::max(left[i], right[i])
                                                             : std::min(left[i], right[i])));
                }
                if (fit) MakeCurveToFit(x.data(), y.data(), m, kind);
                kel::makespline(x.data(), y.data(), m, M.data(), h.data(), w1.data(), w2.data());
                kel::findMinMax(x.data(), y.data(), m, M.data(), h.data(), MaxENVmaxmom[s][d][e],
                                MaxENVxdist[s][d][e], MinENVmaxmom[s][d][e], MinENVxdist[s][d][e]);
                double* zeros = &(kind == 0 ? MaxENVinf : MinENVinf)[s][d][2 * e];
                kel::findZeroPts(x.data(), y.data(), m, M.data(), h.data(), zeros);
            }
    }
    checkMinMax(s);
}

void Structure::_maxDeflEnv(int span, const int* active, int columns, int code0, int code1) {
    const int s = span;
    const double L = _xp[s][0][_nbrks[s][0] - 1];
    // A list handed in has one entry per load column, as the run's own.
    const std::vector<int> own = activeColumns(*this);
    const int listSize = active == nullptr ? 0 : own.empty() ? columns : std::min(columns, sizeOf(own));
    const int bound = listBound(active, listSize, columns);
    const int dead = deadOnlyColumn(*this, columns);
    double deadRotation[2] = {0.0, 0.0};
    if (dead >= 0) _d3rot(s, dead, L, &deadRotation[0], &deadRotation[1]);
    const int codes[2] = {code0, code1};
    const int E = std::min(envelopes.count(), static_cast<int>(envelopes.size()));
    for (int e = 0; e < E; ++e) {
        if (!isActive(envelopes[e])) continue;
        for (int d = 0; d < 2; ++d) {
            MaxENVxd[s][d][e] = MinENVxd[s][d][e] = 0.0;
            MaxENVllmaxd[s][d][e] = MinENVllmaxd[s][d][e] = 0.0;
            MaxENVmaxd[s][d][e] = MaxENVtmaxd[s][d][e] = MaxENVdrift[s][d][e] = noMaximum;
            MinENVmaxd[s][d][e] = MinENVtmaxd[s][d][e] = MinENVdrift[s][d][e] = noMinimum;
        }
        kel::forEachListValue(envelopes[e].comb_list.c_str(), bound, [&](int N) {
            const int m = columnOf(active, listSize, columns, N);
            if (m < 0) return;
            for (int d = 0; d < 2; ++d) {
                double deadDeflection = 0.0;
                const double x = _xd[s][d][m];
                // A cantilever's largest deflection is at its free end, where
                // the dead load's share is the dead column's drift.
                const bool freeEnd = (codes[d] == 1 && x <= 0.001) || (codes[d] == 2 && x >= L - 0.001);
                if (dead >= 0 && freeEnd) {
                    const double drift = _drift[s][d == 0 ? 1 : 0][dead];
                    deadDeflection = codes[d] == 1 ? -drift : drift;
                } else if (dead >= 0 && x > 0.001 && x < L - 0.001) {
                    deadDeflection = _d3_at_x(d, s, dead, deadRotation[d], x);
                    const double drift = _drift[s][d == 0 ? 1 : 0][dead];
                    if (codes[d] == 1) deadDeflection -= drift * (L - x) / L;
                    if (codes[d] == 2) deadDeflection += drift * x / L;
                }
                // Zero is a deflection like any other: a span that does not
                // move in one combination bounds the envelope at 0.
                const double relative = _maxd[s][d][m];
                if (relative > MaxENVmaxd[s][d][e]) {
                    MaxENVmaxd[s][d][e] = relative;
                    MaxENVxd[s][d][e] = x;
                    MaxENVllmaxd[s][d][e] = relative - deadDeflection;
                }
                if (relative < MinENVmaxd[s][d][e]) {
                    MinENVmaxd[s][d][e] = relative;
                    MinENVxd[s][d][e] = x;
                    MinENVllmaxd[s][d][e] = relative - deadDeflection;
                }
                merge(_tmaxd[s][d][m], MaxENVtmaxd[s][d][e], MinENVtmaxd[s][d][e]);
                merge(_drift[s][d][m], MaxENVdrift[s][d][e], MinENVdrift[s][d][e]);
            }
        });
        for (int d = 0; d < 2; ++d)
            for (Rows3<double>* a : {&MaxENVmaxd, &MaxENVtmaxd, &MaxENVdrift})
                if ((*a)[s][d][e] < -1e49) (*a)[s][d][e] = 0.0;
        for (int d = 0; d < 2; ++d)
            for (Rows3<double>* a : {&MinENVmaxd, &MinENVtmaxd, &MinENVdrift})
                if ((*a)[s][d][e] > 1e49) (*a)[s][d][e] = 0.0;
    }
}

void Structure::_bu_env_reacts(int spans, int columns, int*) {
    const std::vector<int> active = activeColumns(*this);
    const int* list = listOf(active);
    const int listSize = sizeOf(active);
    const int bound = listBound(list, listSize, columns);
    const int E = std::min(envelopes.count(), static_cast<int>(envelopes.size()));
    for (int i = 0; i <= spans; ++i)
        for (int e = 0; e < E; ++e) {
            MaxENVReacts[i][e][0] = MaxENVReacts[i][e][1] = noMaximum;
            MinENVReacts[i][e][0] = MinENVReacts[i][e][1] = noMinimum;
            if (!isActive(envelopes[e])) continue;
            kel::forEachListValue(envelopes[e].comb_list.c_str(), bound, [&](int N) {
                const int c = columnOf(list, listSize, columns, N);
                if (c < 0) return;
                double right[2] = {0.0, 0.0}, left[2] = {0.0, 0.0};
                if (i < spans) {
                    const Values r = valuesAt(*this, 0.0, c, i, 1);
                    right[0] = r.v[6];
                    right[1] = r.v[2];
                }
                if (i > 0) {
                    const Values l = valuesAt(*this, ENVxp[i - 1][e][ENVnbrks[i - 1][e] - 1], c, i - 1, 0);
                    left[0] = l.v[6];
                    left[1] = l.v[2];
                }
                for (int k = 0; k < 2; ++k)
                    merge(right[k] - left[k] - _nvecs[i][k][c], MaxENVReacts[i][e][k], MinENVReacts[i][e][k]);
            });
        }
}
