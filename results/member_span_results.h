#pragma once
// The span results of one member at a time: its span result arrays (forces,
// moments, loads and section values at stations of every span and load
// column, with the span extremes), its reaction matrix and its envelope
// arrays, with the operations that work on them and on what they are given
// alone. Internal units: inch, pound, radian. Component rows: force x, y,
// axial, moment x, y, torsion.
//
// The structure owns one (Structure::spanResults); the builds that read the
// analysis scratch files, the model or the load and envelope records stay on
// the structure and fill it.

#include "model/station_rows.h"

#include <cstddef>
#include <vector>

namespace kel {

class MemberSpanResults {
public:
    MemberSpanResults() = default;
    // The arrays are large and a copy is never meant: builds work on the
    // one they are handed.
    MemberSpanResults(const MemberSpanResults&) = delete;
    MemberSpanResults& operator=(const MemberSpanResults&) = delete;

    // Span result arrays (Structure::Get3spc makes them for the current
    // member). Lengthens every station row of one span and column to its
    // _nbrks count; the new last element is 0.
    int reGet3spc(int span, int column);
    void _free3spc(int spans, int columns);
    // The 6 by columns reaction matrix of one node of the results file.
    int GetReact(int columns);
    void _freeReact();

    // Outputs: axial force, torsion, force y, moment x, load y, distributed
    // moment x, force x, moment y, load x, distributed moment y. Mode at a
    // station: 0 left, 1 right, 3 smaller, 4 larger magnitude, other larger.
    void _vm3_at_x(double x, double* axial, double* torsion, double* forceY, double* momentX, double* loadY,
                   double* distMomentX, double* forceX, double* momentY, double* loadX, double* distMomentY,
                   int column, int span, int mode);
    double _in3flec(int direction, int span, int column, double from, double to);
    int _find3m(int direction, int span, int column, int a, int b, double value, double* roots);

    // Span extremes: the end codes of the two bending directions, the largest
    // moments and the inflection points of every column.
    void _ck3span(int span, int* code0, int* code1, int columns);
    void _find3max(int span, int columns);
    void _find3inf(int span, int columns);

    // Envelope rows (Structure::GetEnv makes them over the envelope records).
    int _reGetEnv(int span, int envelope);
    void _freeEnv(int spans);
    void checkMinMax(int span);
    void presetENVValues(int span, int envelope, int station);
    void shiftENVValues(int span, int envelope, int position);
    void setENVValues(int span, int envelope, int station, double leftAxial, double leftTorsion, double leftX,
                      double leftY, double leftMomentX, double leftMomentY, double rightAxial,
                      double rightTorsion, double rightX, double rightY, double rightMomentX,
                      double rightMomentY);

    // Span result arrays: [span][column][station] and [span][column][row][station].
    template <class T> using Rows2 = std::vector<std::vector<T>>;
    template <class T> using Rows3 = std::vector<std::vector<std::vector<T>>>;
    template <class T> using Rows4 = std::vector<std::vector<std::vector<std::vector<T>>>>;
    Rows2<int> _nbrks;
    Rows3<double> _xp;
    // One block of rows per span (kel::StationRows).
    kel::StationRows _co, _wl, _wr; // six load rows
    kel::StationRows _vl, _vr;      // three force rows
    kel::StationRows _ml, _mr;      // three moment rows
    kel::StationRows _st;           // area, ix, iy, iz, shear factor x, shear factor y
    // [span][direction][column]; _inf [span][direction][2 * column + 0/1].
    Rows3<double> _maxmom, _xdist, _maxd, _tmaxd, _xd, _txd, _drift, _inf;
    // [node index 0..spans][row][column], in member axes.
    Rows3<double> _disp, _nvecs;
    // 6 rows by the block's count, rows into one block (reactionValues).
    double** _reacts = nullptr;
    std::vector<double> reactionValues;
    std::vector<double*> reactionRows;

    // Envelope arrays: [span][envelope][row][station]; extremes
    // [span][direction][envelope]; inflection points [span][direction][2e + 0/1];
    // reactions [node][envelope][component x/y/hanger].
    std::vector<int> ENVNumCombs;
    Rows2<int> ENVnbrks;
    Rows3<double> ENVxp;
    Rows4<double> MaxENVvl, MaxENVvr, MaxENVml, MaxENVmr;
    Rows4<double> MinENVvl, MinENVvr, MinENVml, MinENVmr;
    Rows3<double> MaxENVReacts, MinENVReacts;
    Rows3<double> MaxENVmaxmom, MaxENVxdist, MaxENVmaxd, MaxENVllmaxd, MaxENVtmaxd, MaxENVxd, MaxENVdrift;
    Rows3<double> MinENVmaxmom, MinENVxdist, MinENVmaxd, MinENVllmaxd, MinENVtmaxd, MinENVxd, MinENVdrift;
    Rows3<double> MaxENVinf, MinENVinf;
};

} // namespace kel
