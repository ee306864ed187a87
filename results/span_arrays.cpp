// Allocation of the span result arrays of one member and of the reaction
// matrix of one node. Every station row is its own vector, so that a load
// that needs a new station lengthens the rows of one span and column only.

#include "model/structure.h"
#include "solver/numerics/allocation_report.h"

#include <new>

namespace {

// Rows over spans and columns, each row `length` long and zero-filled.
template <class T> void shape4(Structure::Rows4<T>& a, int spans, int columns, int rows, int length) {
    a.assign(static_cast<std::size_t>(spans),
             std::vector<std::vector<std::vector<T>>>(
                 static_cast<std::size_t>(columns),
                 std::vector<std::vector<T>>(static_cast<std::size_t>(rows),
                                             std::vector<T>(static_cast<std::size_t>(length)))));
}

template <class T> void shape3(Structure::Rows3<T>& a, int outer, int rows, int length) {
    a.assign(static_cast<std::size_t>(outer),
             std::vector<std::vector<T>>(static_cast<std::size_t>(rows),
                                         std::vector<T>(static_cast<std::size_t>(length))));
}

template <class T> void release(T& a) {
    T empty;
    a.swap(empty);
}

} // namespace

int Structure::Get3spc(int spans, int columns) {
    _free3spc(spans, columns);
    if (spans <= 0 || columns <= 0) {
        kel::reportAllocationFailure("Get3spc", 0);
        return -1;
    }
    // A tapered beam keeps its section values at 21 equal intervals; any
    // other member starts with its two span ends.
    const int n = curElement.group == 2 ? 22 : 2;
    const char* name = "_nbrks";
    std::size_t bytes = 4u * static_cast<std::size_t>(spans);
    try {
        _nbrks.assign(static_cast<std::size_t>(spans),
                      std::vector<int>(static_cast<std::size_t>(columns), n));
        name = "_inf";
        shape3(_inf, spans, 2, 2 * columns);
        struct Named {
            const char* name;
            Rows3<double>* array;
        };
        const Named extremes[] = {{"_maxmom", &_maxmom}, {"_xdist", &_xdist}, {"_maxd", &_maxd},
                                  {"_tmaxd", &_tmaxd},   {"_xd", &_xd},       {"_txd", &_txd},
                                  {"_drift", &_drift}};
        for (const Named& e : extremes) {
            name = e.name;
            shape3(*e.array, spans, 2, columns);
        }
        bytes = 4u * static_cast<std::size_t>(spans + 1);
        name = "_disp";
        shape3(_disp, spans + 1, 6, columns);
        name = "_nvecs";
        shape3(_nvecs, spans + 1, 6, columns);
        bytes = 4u * static_cast<std::size_t>(spans);
        name = "_xp";
        _xp.assign(static_cast<std::size_t>(spans),
                   std::vector<std::vector<double>>(static_cast<std::size_t>(columns),
                                                    std::vector<double>(static_cast<std::size_t>(n))));
        struct Named4 {
            const char* name;
            Rows4<double>* array;
            int rows;
        };
        const Named4 stationRows[] = {{"_co", &_co, 6}, {"_wl", &_wl, 6}, {"_wr", &_wr, 6}, {"_vl", &_vl, 3},
                                      {"_vr", &_vr, 3}, {"_ml", &_ml, 3}, {"_mr", &_mr, 3}, {"_st", &_st, 6}};
        for (const Named4& e : stationRows) {
            name = e.name;
            shape4(*e.array, spans, columns, e.rows, n);
        }
    } catch (const std::bad_alloc&) {
        kel::reportAllocationFailure(name, bytes);
        return -1;
    }
    return 1;
}

int Structure::reGet3spc(int span, int column) {
    const std::size_t s = static_cast<std::size_t>(span);
    const std::size_t c = static_cast<std::size_t>(column);
    const int count = _nbrks[s][c];
    const std::size_t n = static_cast<std::size_t>(count);
    auto grow = [n](std::vector<double>& row) {
        row.resize(n);
        row[n - 1] = 0.0;
    };
    try {
        grow(_xp[s][c]);
        for (Rows4<double>* a : {&_co, &_wl, &_wr, &_vl, &_vr, &_ml, &_mr, &_st})
            for (std::vector<double>& row : (*a)[s][c]) grow(row);
    } catch (const std::bad_alloc&) {
        kel::reportAllocationFailure("reGet", 8u * n);
        return -1;
    }
    return 1;
}

void Structure::_free3spc(int, int) {
    // The vectors know their own sizes, so the counts are not needed to free
    // a set, whole or partly built.
    release(_nbrks);
    release(_xp);
    for (Rows4<double>* a : {&_co, &_wl, &_wr, &_vl, &_vr, &_ml, &_mr, &_st}) release(*a);
    for (Rows3<double>* a :
         {&_maxmom, &_xdist, &_maxd, &_tmaxd, &_xd, &_txd, &_drift, &_inf, &_disp, &_nvecs})
        release(*a);
}

int Structure::GetReact(int columns) {
    _freeReact();
    if (columns <= 0) {
        kel::reportAllocationFailure("GetReact", 0);
        return -1;
    }
    const std::size_t n = static_cast<std::size_t>(columns);
    try {
        reactionValues.assign(6 * n, 0.0);
        reactionRows.resize(6);
    } catch (const std::bad_alloc&) {
        kel::reportAllocationFailure("dim_mat", 6 * n * sizeof(double));
        _freeReact();
        return -1;
    }
    for (std::size_t r = 0; r < 6; ++r) reactionRows[r] = reactionValues.data() + r * n;
    _reacts = reactionRows.data();
    return 1;
}

void Structure::_freeReact() {
    _reacts = nullptr;
    release(reactionValues);
    release(reactionRows);
}
