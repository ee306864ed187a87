// Printed report: node displacements and support reactions of the load
// cases, with the load and reaction totals, and the header blocks of the
// member tables.

#include "core/rep_error.h"
#include "core/text_routines.h"
#include "model/structure.h"
#include "project/bfile.h"
#include "results/report_text.h"
#include "solver/list_walk.h"
#include "solver/results_state.h"

namespace {

struct Matrix {
    double** rows = nullptr;
    Matrix(unsigned r, unsigned c) {
        int status = 0;
        if (r > 0 && c > 0) rows = kel::dim_mat(r, c, status);
        if (status != 1) rows = nullptr;
    }
    ~Matrix() { kel::free_mat(rows); }
    Matrix(const Matrix&) = delete;
    Matrix& operator=(const Matrix&) = delete;
};

} // namespace

int Structure::fedis() {
    const options& o = outputOptions;
    if (kel::blank(o.displ_list)) return 19;
    const int columns = o.anatype == 3 ? 0 : results().loadCaseCount;
    long count = 0;
    BFile fedisFile(project);
    Matrix d(6, static_cast<unsigned>(columns > 0 ? columns : 1));
    if (columns > 0) {
        if (fedisFile.copen("FEDIS", &count) == -1) {
            rep_error(ERR_OPEN_FILE, "FEDIS");
            return 19;
        }
        if (d.rows == nullptr) return 19;
    }
    char** header = &results().screenStrings[170];
    bool first = true;
    bool failed = false;
    kel::forEachListValue(o.displ_list.c_str(), maxNodeNumber, [&](int node) {
        if (failed || node < 1 || node > maxNodeNumber) return;
        const int e = kel::nodePosition(*this, node);
        if (e == 0) return;
        if (columns > 0 && fedisFile.matread(d.rows, 6, columns, static_cast<unsigned long>(node)) == -1) {
            failed = true;
            return;
        }
        if (first) {
            first = false;
            fnpage(header, 2, 1, 0);
            kel::printEntry(*this, 174, kel::unitName(DISPLACEMENT).c_str(),
                            kel::unitName(DISPLACEMENT).c_str(), kel::unitName(DISPLACEMENT).c_str(),
                            kel::unitName(ROTATION).c_str(), kel::unitName(ROTATION).c_str(),
                            kel::unitName(ROTATION).c_str());
        }
        bool firstRow = true;
        kel::forEachListValue(o.case_list.c_str(), columns, [&](int c) {
            if (c < 1 || c > columns || !kel::caseActive(*this, c)) return;
            fnpage(header, 1, 0, 0);
            double v[6];
            for (int k = 0; k < 6; ++k) v[k] = kel::shown(d.rows[k][c - 1], k < 3 ? DISPLACEMENT : ROTATION);
            if (firstRow)
                kel::printEntry(*this, 175, node, kel::nodeMark(*this, e), c, v[0], v[1], v[2], v[3], v[4],
                                v[5]);
            else
                kel::printEntry(*this, 176, c, v[0], v[1], v[2], v[3], v[4], v[5]);
            firstRow = false;
        });
        fnpage(header, 1, 0, 0);
        fnprint("\n");
    });
    return 19;
}

int Structure::fereact() {
    const options& o = outputOptions;
    if (kel::blank(o.reacts_list)) return 21;
    long count = 0;
    BFile fer(project);
    if (fer.copen("FER", &count) == -1) {
        rep_error(ERR_OPEN_FILE, "FER");
        return -1;
    }
    Matrix r(6, static_cast<unsigned>(results().loadCaseCount));
    if (r.rows == nullptr) return -1;
    const std::string force = kel::unitName(FORCE);
    const std::string moment = kel::unitName(MOMENT);

    char** header = &results().screenStrings[246];
    bool first = true;
    bool failed = false;
    kel::forEachListValue(o.reacts_list.c_str(), maxNodeNumber, [&](int node) {
        if (failed || node < 1 || node > maxNodeNumber) return;
        const int e = kel::nodePosition(*this, node);
        if (e == 0 || !kel::isSupport(*this, e)) return;
        if (fer.matread(r.rows, 6, results().loadCaseCount, static_cast<unsigned long>(node)) == -1) {
            failed = true;
            return;
        }
        if (first) {
            first = false;
            fnpage(header, 2, 1, 0);
            kel::printEntry(*this, 254, force.c_str(), force.c_str(), force.c_str(), moment.c_str(),
                            moment.c_str(), moment.c_str());
        }
        bool firstRow = true;
        kel::forEachListValue(o.case_list.c_str(), results().loadCaseCount, [&](int c) {
            if (c < 1 || c > results().loadCaseCount || !kel::caseActive(*this, c)) return;
            fnpage(header, 1, 0, 0);
            // The record holds what the structure passes to the support; the
            // reaction acts the other way.
            double v[6];
            for (int k = 0; k < 6; ++k) v[k] = kel::shown(0.0 - r.rows[k][c - 1], k < 3 ? FORCE : MOMENT);
            if (firstRow)
                kel::printEntry(*this, 175, node, kel::nodeMark(*this, e), c, v[0], v[1], v[2], v[3], v[4],
                                v[5]);
            else
                kel::printEntry(*this, 176, c, v[0], v[1], v[2], v[3], v[4], v[5]);
            firstRow = false;
        });
        fnpage(header, 1, 0, 0);
        fnprint("\n");
    });
    if (failed) return -1;

    // Totals: applied loads as stored, support reactions reversed, so that
    // the two triples agree when the structure is in equilibrium.
    if (fer.matread(r.rows, 6, results().loadCaseCount, static_cast<unsigned long>(maxNodeNumber + 1)) == -1)
        return -1;
    char** totals = &results().screenStrings[398];
    fnpage(totals, 2, 1, 0);
    kel::printEntry(*this, 397, force.c_str(), force.c_str(), force.c_str(), force.c_str(), force.c_str(),
                    force.c_str());
    kel::forEachListValue(o.case_list.c_str(), results().loadCaseCount, [&](int c) {
        if (c < 1 || c > results().loadCaseCount || !kel::caseActive(*this, c)) return;
        fnpage(totals, 1, 0, 0);
        const double* t[6] = {r.rows[0], r.rows[1], r.rows[2], r.rows[3], r.rows[4], r.rows[5]};
        kel::printEntry(*this, 406, c, kel::shown(t[0][c - 1], FORCE), kel::shown(t[1][c - 1], FORCE),
                        kel::shown(t[2][c - 1], FORCE), kel::shown(0.0 - t[3][c - 1], FORCE),
                        kel::shown(0.0 - t[4][c - 1], FORCE), kel::shown(0.0 - t[5][c - 1], FORCE));
    });
    if (results().settlementsPresent != 0) {
        fnpage(totals, 2, 0, 0);
        fnprint(results().screenStrings[465]);
    }
    fnpage(totals, 1, 0, 0);
    fnprint("\n");
    return 21;
}

namespace {

struct HeadPair {
    int cases, combinations;
};

char** pick(Structure& s, const HeadPair* table, int group, int combinations) {
    const HeadPair& h = table[group];
    const int entry = combinations > 0 ? h.combinations : h.cases;
    return entry > 0 ? &s.results().screenStrings[entry] : nullptr;
}

} // namespace

char** Structure::Gethead(int group, int combinations) {
    static const HeadPair table[] = {{181, 217}, {181, 217}, {186, 221}, {190, 225}, {195, 230},
                                     {199, 234}, {203, 238}, {207, 242}, {466, 470}, {495, 495}};
    return pick(*this, table, group >= 1 && group <= 9 ? group : 0, combinations);
}

char** Structure::Gethead1(int group, int combinations) {
    static const HeadPair table[] = {{0, 0},     {258, 288}, {264, 293}, {268, 297}, {272, 302},
                                     {276, 306}, {280, 310}, {284, 314}, {474, 478}, {499, 499}};
    return pick(*this, table, group >= 1 && group <= 9 ? group : 0, combinations);
}

char** Structure::Gethead2(int group, int combinations) {
    static const HeadPair table[] = {{0, 0},     {681, 717}, {689, 721}, {693, 725}, {697, 729},
                                     {701, 733}, {705, 737}, {709, 741}, {713, 745}};
    return pick(*this, table, group >= 1 && group <= 8 ? group : 0, combinations);
}
