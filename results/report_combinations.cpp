// Printed report: the load combinations with their factors, and the node
// displacements, member results and support reactions of the combinations
// (first-order combined from the load cases, or the second-order results of
// each combination).

#include "core/rep_error.h"
#include "core/text_routines.h"
#include "model/structure.h"
#include "project/bfile.h"
#include "project/project.h"
#include "results/report_text.h"
#include "solver/list_walk.h"
#include "solver/results_state.h"

#include <algorithm>
#include <cstdio>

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

constexpr int reportWidth = 132;

void caption(Structure& s, int entry) {
    s.results().stageCaption = s.results().screenStrings[entry];
    s.PProject()->SetMessage(s.results().stageCaption);
    s.PProject()->UpdateSolve();
}

// The six values of a node record for combination column c: the record's
// own column in a second-order run, else the factored sum over the selected
// load cases.
void combine(const Structure& s, double** record, double** combination, int c, bool secondOrder,
             double v[6]) {
    for (int k = 0; k < 6; ++k) {
        if (secondOrder) {
            v[k] = record[k][c];
            continue;
        }
        double sum = 0.0;
        for (int j = 0; j < s.results().loadCaseCount; ++j)
            if (kel::caseActive(s, j + 1)) sum += combination[c][j] * record[k][j];
        v[k] = sum;
    }
}

} // namespace

// Combination column c holds combination number c + 1 when an active
// combination has that number; else 0 (the column prints nowhere).
std::vector<int> Structure::combinationColumnNumbers() const {
    std::vector<int> numbers(static_cast<std::size_t>(std::max(results().combinationColumns, 0)), 0);
    for (int number : results().combinationNumbers)
        if (number >= 1 && number <= results().combinationColumns)
            numbers[static_cast<std::size_t>(number - 1)] = number;
    return numbers;
}

int Structure::fecombs() {
    const options& o = outputOptions;
    // Second-order results exist once the second-order iteration has run.
    const kel::ResultsOrder order(*this, SecondOrderCycle() > 0);
    if (kel::blank(o.combination_list)) return 22;
    long count = 0;
    BFile combs(project);
    // The analysis always writes the combination table (see ascicombs).
    if (combs.copen("COMBS", &count) == -1) {
        rep_error(ERR_OPEN_FILE, "COMBS");
        return -1;
    }
    const int width = results().loadCaseCount + (results().dynamicColumns != 0 ? 1 : 0);
    Matrix combination(static_cast<unsigned>(results().combinationColumns), static_cast<unsigned>(width));
    if (combination.rows == nullptr) return 0;
    for (int i = 0; i < results().combinationColumns; ++i)
        if (combs.matread(&combination.rows[i], 1, width, static_cast<unsigned long>(i + 1)) == -1) return 0;
    combs.cclose();
    const std::vector<int> numbers = combinationColumnNumbers();

    _lchdr(&results().screenStrings[164], combination.rows, numbers.data(), results().loadCaseCount,
           results().combinationColumns);
    if (!kel::blank(o.displ_list)) {
        caption(*this, 341);
        if (_cmbdis(combination.rows, numbers.data()) == -1) return 0;
    }
    const char report = o.prn_report.empty() ? 'N' : o.prn_report[0];
    if ((report == 'F' && !kel::blank(o.forces_list)) || report == 'R') {
        caption(*this, 343);
        if (_fefor(combination.rows, numbers.data(), results().combinationColumns) == -1) return -1;
    }
    caption(*this, 345);
    if (_cmbreact(combination.rows, numbers.data()) == -1) return -1;
    return 22;
}

void Structure::_lchdr(char** header, double** combination, const int* numbers, int caseColumns,
                       int columnCount) {
    fnpage(header, 1, 1, 1);
    fnpage(header, 2, 0, 0);
    fnprint(results().screenStrings[255]);

    std::string line;
    // Appends a piece while the line stays below the report width; a piece
    // that would reach it goes on a continuation line.
    auto flush = [&]() {
        if (line.empty()) return;
        fnpage(header, 1, 0, 0);
        fnprint((line + "\n").c_str());
        line.clear();
    };
    auto append = [&](const std::string& piece, bool limited) {
        if (limited && line.size() + piece.size() >= static_cast<std::size_t>(reportWidth)) {
            flush();
            line = "     ";
        }
        line += piece;
    };
    for (int i = 0; i < columnCount; ++i) {
        if (numbers[i] == 0) continue;
        std::string description;
        for (int r = 0; r < combinationCount; ++r) {
            const st_combs& rec = combinations[static_cast<std::size_t>(r)];
            if (rec.activity == 1 && rec.number == i + 1 && !kel::blank(rec.factors)) {
                description = rec.description.substr(0, 255);
                break;
            }
        }
        bool firstTerm = true;
        for (int j = 0; j < caseColumns; ++j) {
            const double factor = combination[i][j];
            if (factor == 0.0 || !kel::caseActive(*this, j + 1)) continue;
            char piece[1024];
            if (firstTerm) {
                kel::screenFormat(piece, sizeof piece, results().screenStrings[256], numbers[i],
                                  description.c_str(), factor, j + 1);
                append(piece, false);
                firstTerm = false;
            } else {
                kel::screenFormat(piece, sizeof piece, results().screenStrings[257], factor, j + 1);
                append(piece, true);
            }
            if (caseCount > 0) {
                std::string name;
                for (int r = 0; r < caseCount; ++r)
                    if (cases[static_cast<std::size_t>(r)].number == j + 1) {
                        name = cases[static_cast<std::size_t>(r)].description;
                        break;
                    }
                append(" (" + name + ")", true);
            }
        }
        flush();
    }
    fnpage(header, 1, 0, 0);
    fnprint("\n");
}

int Structure::_cmbdis(double** combination, const int* numbers) {
    const options& o = outputOptions;
    if (kel::blank(o.displ_list)) return 1;
    const bool secondOrder = results().resultsPass == 1;
    const char* name = secondOrder ? "PDDIS" : "FEDIS";
    long count = 0;
    BFile file(project);
    if (file.copen(name, &count) == -1) {
        rep_error(ERR_OPEN_FILE, name);
        return -1;
    }
    const int width = secondOrder ? results().combinationColumns : results().loadCaseCount;
    Matrix d(6, static_cast<unsigned>(width));
    if (d.rows == nullptr) return -1;
    const std::vector<int> columnNumbers(numbers, numbers + results().combinationColumns);

    char** header = &results().screenStrings[177];
    bool first = true;
    bool failed = false;
    kel::forEachListValue(o.displ_list.c_str(), maxNodeNumber, [&](int node) {
        if (failed || node < 1 || node > maxNodeNumber) return;
        const int e = kel::nodePosition(*this, node);
        if (e == 0) return;
        if (file.matread(d.rows, 6, width, static_cast<unsigned long>(node)) == -1) {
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
        kel::forEachListValue(o.combination_list.c_str(), results().combinationColumns, [&](int n) {
            const int c = kel::combinationColumn(columnNumbers, n);
            if (c < 0) return;
            double v[6];
            combine(*this, d.rows, combination, c, secondOrder, v);
            for (int k = 0; k < 6; ++k) v[k] = kel::shown(v[k], k < 3 ? DISPLACEMENT : ROTATION);
            fnpage(header, 1, 0, 0);
            if (firstRow)
                kel::printEntry(*this, 175, node, kel::nodeMark(*this, e), n, v[0], v[1], v[2], v[3], v[4],
                                v[5]);
            else
                kel::printEntry(*this, 176, n, v[0], v[1], v[2], v[3], v[4], v[5]);
            firstRow = false;
        });
        fnpage(header, 1, 0, 0);
        fnprint("\n");
    });
    return failed ? -1 : 1;
}

int Structure::_cmbreact(double** combination, const int* numbers) {
    const options& o = outputOptions;
    if (kel::blank(o.reacts_list)) return 1;
    const bool secondOrder = results().resultsPass == 1;
    const char* name = secondOrder ? "PDR" : "FER";
    long count = 0;
    BFile file(project);
    if (file.copen(name, &count) == -1) {
        rep_error(ERR_OPEN_FILE, name);
        return -1;
    }
    const int width = secondOrder ? results().combinationColumns : results().loadCaseCount;
    Matrix r(6, static_cast<unsigned>(width));
    if (r.rows == nullptr) return -1;
    const std::vector<int> columnNumbers(numbers, numbers + results().combinationColumns);
    const std::string force = kel::unitName(FORCE);
    const std::string moment = kel::unitName(MOMENT);

    char** header = &results().screenStrings[250];
    bool first = true;
    bool failed = false;
    kel::forEachListValue(o.reacts_list.c_str(), maxNodeNumber, [&](int node) {
        if (failed || node < 1 || node > maxNodeNumber) return;
        const int e = kel::nodePosition(*this, node);
        if (e == 0 || !kel::isSupport(*this, e)) return;
        if (file.matread(r.rows, 6, width, static_cast<unsigned long>(node)) == -1) {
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
        kel::forEachListValue(o.combination_list.c_str(), results().combinationColumns, [&](int n) {
            const int c = kel::combinationColumn(columnNumbers, n);
            if (c < 0) return;
            double v[6];
            combine(*this, r.rows, combination, c, secondOrder, v);
            for (int k = 0; k < 6; ++k) v[k] = kel::shown(0.0 - v[k], k < 3 ? FORCE : MOMENT);
            fnpage(header, 1, 0, 0);
            if (firstRow)
                kel::printEntry(*this, 175, node, kel::nodeMark(*this, e), n, v[0], v[1], v[2], v[3], v[4],
                                v[5]);
            else
                kel::printEntry(*this, 176, n, v[0], v[1], v[2], v[3], v[4], v[5]);
            firstRow = false;
        });
        fnpage(header, 1, 0, 0);
        fnprint("\n");
    });
    if (failed) return -1;

    if (file.matread(r.rows, 6, width, static_cast<unsigned long>(maxNodeNumber + 1)) == -1) return -1;
    char** totals = &results().screenStrings[402];
    fnpage(totals, 2, 1, 0);
    kel::printEntry(*this, 397, force.c_str(), force.c_str(), force.c_str(), force.c_str(), force.c_str(),
                    force.c_str());
    kel::forEachListValue(o.combination_list.c_str(), results().combinationColumns, [&](int n) {
        const int c = kel::combinationColumn(columnNumbers, n);
        if (c < 0) return;
        double t[6];
        combine(*this, r.rows, combination, c, secondOrder, t);
        fnpage(totals, 1, 0, 0);
        kel::printEntry(*this, 406, n, kel::shown(t[0], FORCE), kel::shown(t[1], FORCE),
                        kel::shown(t[2], FORCE), kel::shown(0.0 - t[3], FORCE), kel::shown(0.0 - t[4], FORCE),
                        kel::shown(0.0 - t[5], FORCE));
    });
    if (results().settlementsPresent != 0) {
        fnpage(totals, 2, 0, 0);
        fnprint(results().screenStrings[465]);
    }
    fnpage(totals, 1, 0, 0);
    fnprint("\n");
    return 1;
}
