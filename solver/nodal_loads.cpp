// Nodal loads into the nodal load file (one record per loaded node position,
// six rows of load columns in the node's own axes, loads on slaved freedoms
// moved to their master), the settlement and load-case listings, and the
// table of load-combination factors.

#include "core/list_parser.h"
#include "core/rep_error.h"
#include "core/units.h"
#include "model/frame_analysis.h"
#include "project/bfile.h"
#include "solver/analysis_run.h"
#include "solver/list_walk.h"
#include "solver/nodal_load_file.h"
#include "solver/numerics/allocation_report.h"
#include "solver/numerics/matrix.h"
#include "solver/numerics/transform.h"
#include "solver/results_state.h"
#include "solver/rigid_link.h"
#include "solver/stage_support.h"

#include <cstddef>
#include <cstdio>
#include <string>
#include <vector>

namespace {

using kel::stages::formatEntry;
using kel::stages::readRows;
using kel::stages::WorkMatrix;

// Only a capital Y as the first character turns the input listing on; an empty option or a small y
// leaves it off.
bool echoOn(const FrameAnalysis& s) {
    return !s.outputOptions.echo.empty() && s.outputOptions.echo[0] == 'Y';
}

// Blanks and tabs alone count as blank, and so does an empty string, for which the search finds
// nothing.
bool blankText(const std::string& text) {
    return text.find_first_not_of(" \t") == std::string::npos;
}

// Both triplets of a 6-vector turned by R (local := R global).
void turn(const double* R, const double* v, double* out) {
    kel::vrmat(R, v, out);
}

} // namespace

// Fills p with the load's three forces and three moments in global axes. The components of
// nd_loads are given in axes tilted by alpha, beta and gamma, so a tilted load is turned back here
// before inl turns it into the axes of each node.
void FrameAnalysis::node_rot(const nd_loads& l, double* p) {
    p[0] = l.px;
    p[1] = l.py;
    p[2] = l.pz;
    p[3] = l.mx;
    p[4] = l.my;
    p[5] = l.mz;
    // With all three angles exactly zero the load's axes are the global ones, and p is finished as
    // copied.
    if (l.alpha == 0.0 && l.beta == 0.0 && l.gamma == 0.0) return;
    double R[9], Rt[9];
    kel::trans3d(l.alpha, l.beta, l.gamma, R);
    // trans3d gives the matrix from global to tilted axes. The way back is the inverse, which for
    // a rotation is the transpose.
    kel::mattrn(R, Rt, 3, 3);
    double out[6];
    turn(Rt, p, out);
    for (int i = 0; i < 6; ++i) p[i] = out[i];
}

// Adds each active nodal load to the records of its nodes, by reading a record, adding to its
// columns and writing it back. Outside a P-delta cycle there is a column for each load case and
// factors is not used; in a cycle the cases are summed into one column, weighted by factors, where
// null counts as all zeros. Returns 10, or -1 when memory or a file access fails.
int FrameAnalysis::inl(double* factors) {
    const bool cycle = run().pdeltaCycle > 0;
    const int F = cycle ? 1 : results().loadCaseCount;
    if (F < 1) return -1;
    int status = 0;
    kel::KeptMatrix& L = run().matrices.inlLoads;
    status = L.take(6, static_cast<unsigned>(F)) ? 1 : -1;
    if (status != 1) return -1;
    // A record is six rows of F doubles of 8 bytes, so 48 bytes for each column: three load cases
    // give 144 bytes.
    BFile fevec(project, kel::stages::nodalLoadFile(*this), 48UL * static_cast<unsigned long>(F));
    if (!fevec.isOkHandle()) return -1;
    // The totals are set back to zero on every call, with as many columns as the load matrix, so
    // nothing of an earlier pass or cycle is carried into them.
    if (!kel::allocateOrReport("totals", static_cast<unsigned>(48 * F), [&] {
            for (auto& row : run().loadTotals) row.assign(static_cast<std::size_t>(F), 0.0);
            for (auto& row : run().reactionTotals) row.assign(static_cast<std::size_t>(F), 0.0);
        })) {
        return -1;
    }

    const bool echo = echoOn(*this);
    bool listed = false;
    // i counts from 1 because it is also the number printed for the load in the listing.
    for (int i = 1; i <= nodalLoads.count() && i <= static_cast<int>(nodalLoads.size()); ++i) {
        const nd_loads& load = nodalLoads[static_cast<std::size_t>(i - 1)];
        // The test for a blank case list must come before the next line, which reads the list's
        // first character.
        if (load.activity != 1 || blankText(load.node_list) || blankText(load.caselist)) continue;
        // A case list that begins with 0 marks a time-function load. Such a load is skipped when
        // the run has no time history; the other loads are skipped when it has one and anatype is
        // 3.
        const bool timeFunction = load.caselist[0] == '0';
        if (timeFunction && run().timeHistory == 0) continue;
        if (!timeFunction && run().timeHistory != 0 && outputOptions.anatype == 3) continue;

        // The listing comes before the skip for runs without a linear solve, so a load is echoed
        // even when this pass does not apply it.
        if (echo) {
            if (!listed) {
                // Kept with the first load's six lines.
                fnpage(&results().screenStrings[118], 2, 1, 0, 6);
                // These objects are made only for their unit abbreviations in the column heading;
                // their zero values are not printed.
                const Units rotation(0.0, ROTATION, 1);
                const Force force;
                const Moment moment;
                const std::string r = rotation.abbr(), f = force.abbr(), m = moment.abbr();
                fnprint(formatEntry(results().screenStrings[121], r.c_str(), r.c_str(), r.c_str(), f.c_str(),
                                    f.c_str(), f.c_str(), m.c_str(), m.c_str(), m.c_str())
                            .c_str());
                listed = true;
            }
            // Claims the six lines before they are printed, so that a load is not split over two
            // pages. With 50 lines used, 50 + 6 is over 55, and fnpage starts a new page with the
            // heading repeated.
            fnpage(&results().screenStrings[118], 6, 0, 0);
            kel::stages::listLoadTitle(*this, load, load.node_list, timeFunction, 593, 594, 123);
            auto angle = [](double v) { return Units(v, ROTATION, 1).conv(); };
            fnprint(formatEntry(results().screenStrings[122], i, angle(load.alpha), angle(load.beta),
                                angle(load.gamma), Force(load.px).conv(), Force(load.py).conv(),
                                Force(load.pz).conv(), Moment(load.mx).conv(), Moment(load.my).conv(),
                                Moment(load.mz).conv())
                        .c_str());
        }
        // A run that skips the linear solve applies its loads in the cycles.
        if (!cycle && run().pdeltaOnly != 0) continue;

        // g holds the load in global axes and is the same for every node in the list; v below is
        // the same load in the axes of one node.
        double g[6];
        node_rot(load, g);
        // The callbacks return nothing, so a failure is kept here: the remaining nodes return at
        // once, and the test after the walk ends inl.
        int result = 1;
        kel::forEachListValue(load.node_list.c_str(), maxNodeNumber, [&](int n) {
            if (result == -1 || n < 1 || n > maxNodeNumber || n > static_cast<int>(nodeMap.size())) return;
            // nodeMap turns a node number into its position counted from 1, which is also its
            // record number in the file. Zero means the number has no node, and it is passed over.
            const int e = nodeMap[static_cast<std::size_t>(n - 1)];
            if (e == 0) return;
            // Reading the record first lets several loads on one node add up instead of replacing
            // each other.
            if (readRows(fevec, L.rows, 6, F, static_cast<unsigned long>(e)) < 0) {
                result = -1;
                return;
            }
            const ninfo& node = nodes[static_cast<std::size_t>(e - 1)];
            double R[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
            double v[6];
            if (kel::stages::ownAxes(*this, e)) {
                kel::trans3d(node.alpha, node.beta, node.gamma, R);
                turn(R, g, v);
            } else {
                for (int k = 0; k < 6; ++k) v[k] = g[k];
            }
            // The table entry for freedom k of this node. Zero or more keeps the load in the
            // node's own record; a negative value names the master node, so -7 means slaved to
            // node number 7.
            auto equation = [&](int k) {
                return run().equationTable[static_cast<std::size_t>(k)][static_cast<std::size_t>(e - 1)];
            };
            kel::forEachListValue(load.caselist.c_str(), results().loadCaseCount, [&](int c) {
                if (c < 1 || c > results().loadCaseCount) return;
                if (!cycle) {
                    // The totals use g and not v, because forces can be summed over nodes only in
                    // common axes. They are taken once at the loaded node, slaved or not, and the
                    // transfer to a master below must not add them again.
                    for (int q = 0; q < 3; ++q)
                        run().loadTotals[static_cast<std::size_t>(q)][static_cast<std::size_t>(c - 1)] +=
                            g[q];
                    for (int k = 0; k < 6; ++k)
                        if (equation(k) >= 0) L.rows[k][c - 1] += v[k];
                } else {
                    // In a cycle every case goes to column 0, times its factor. A load of 10 in
                    // cases 1 and 2 with factors 1.2 and 1.6 adds 12 + 16 = 28.
                    const double f = factors != nullptr ? factors[c - 1] : 0.0;
                    if (f == 0.0) return;
                    for (int q = 0; q < 3; ++q) run().loadTotals[static_cast<std::size_t>(q)][0] += f * g[q];
                    for (int k = 0; k < 6; ++k)
                        if (equation(k) >= 0) L.rows[k][0] += f * v[k];
                }
            });
            // Must be written before the slaved freedoms are handled, because L is used again
            // there for the master's record.
            if (fevec.matwrite(L.rows, 6, F, static_cast<unsigned long>(e)) < 0) {
                result = -1;
                return;
            }

            // A load on a slaved freedom acts on the master, with the moment
            // of a moved force about the master node.
            for (int k = 0; k < 6 && result != -1; ++k) {
                // Only a nonzero component on a slaved freedom is moved; the others already went
                // into the record just written.
                if (v[k] == 0.0 || equation(k) >= 0) continue;
                const int m = -equation(k);
                if (m < 1 || m > static_cast<int>(nodeMap.size())) continue;
                const int M = nodeMap[static_cast<std::size_t>(m - 1)];
                if (M == 0) continue;
                double r[3];
                kel::stages::rigidLinkArm(*this, e, M, cycle, r);
                // k % 3 is the axis of the component, so both a force along y (k = 1) and a moment
                // about y (k = 4) give 1.
                const kel::stages::RigidLinkTerms terms = kel::stages::rigidLinkTerms(k % 3, r);
                // Read anew for each slaved freedom: the freedoms of one node can have different
                // masters, and those that share one must add to what the previous turn wrote.
                if (readRows(fevec, L.rows, 6, F, static_cast<unsigned long>(M)) < 0) {
                    result = -1;
                    return;
                }
                kel::forEachListValue(load.caselist.c_str(), results().loadCaseCount, [&](int c) {
                    if (c < 1 || c > results().loadCaseCount) return;
                    const int col = cycle ? 0 : c - 1;
                    const double w = cycle ? (factors != nullptr ? factors[c - 1] : 0.0) * v[k] : v[k];
                    L.rows[k][col] += w;
                    // Only a force gains moments from the move, one on each of two rotation rows,
                    // by lever times force. A moment is moved unchanged.
                    if (k < 3)
                        for (int a = 0; a < 2; ++a) L.rows[terms.rotation[a]][col] += terms.lever[a] * w;
                });
                if (fevec.matwrite(L.rows, 6, F, static_cast<unsigned long>(M)) < 0) result = -1;
            }
        });
        if (result == -1) return -1;
    }
    // Every node position gets its record, zeros where no load acts, so that
    // the readers of the file never ask for a record it does not hold.
    if (nodes.count() > 0 && fevec.records() < static_cast<unsigned long>(nodes.count())) {
        kel::matzero(L.rows, 6, static_cast<unsigned>(F));
        if (fevec.matwrite(L.rows, 6, F, static_cast<unsigned long>(nodes.count())) < 0) return -1;
    }
    return 10;
}

// Only lists the active settlements and changes no results. Returns 11 whether or not something
// was printed.
int FrameAnalysis::insetl() {
    if (settlements.count() == 0 || !echoOn(*this)) return 11;
    bool listed = false;
    for (int i = 1; i <= settlements.count() && i <= static_cast<int>(settlements.size()); ++i) {
        const nd_settl& st = settlements[static_cast<std::size_t>(i - 1)];
        if (st.activity != 1 || blankText(st.list) || blankText(st.cases)) continue;
        // The heading and its units wait for the first settlement that passes the tests, so a
        // model with none active prints no empty table.
        if (!listed) {
            // Kept with the first settlement's four lines.
            fnpage(&results().screenStrings[126], 2, 1, 0, 4);
            const Units displacement(0.0, DISPLACEMENT, 1), rotation(0.0, ROTATION, 1);
            const std::string d = displacement.abbr(), r = rotation.abbr();
            fnprint(formatEntry(results().screenStrings[129], d.c_str(), d.c_str(), d.c_str(), r.c_str(),
                                r.c_str(), r.c_str())
                        .c_str());
            listed = true;
        }
        fnpage(&results().screenStrings[126], 4, 0, 0);
        // Uses the same title entry that inl passes for its loads, filled with the description,
        // the cases and then the nodes.
        fnprint(formatEntry(results().screenStrings[123], st.description.c_str(), st.cases.c_str(),
                            st.list.c_str())
                    .c_str());
        fnprint("\n");
        auto shift = [](double v) { return Units(v, DISPLACEMENT, 1).conv(); };
        auto turnAngle = [](double v) { return Units(v, ROTATION, 1).conv(); };
        fnprint(formatEntry(results().screenStrings[130], i, shift(st.dx), shift(st.dy), shift(st.dz),
                            turnAngle(st.ox), turnAngle(st.oy), turnAngle(st.oz))
                    .c_str());
    }
    return 11;
}

// Lists the number and description of each active load case whose print flag is set, then the
// dynamic case if the run has one.
int FrameAnalysis::casepr() {
    if (!echoOn(*this)) return 1;
    int listed = 0;
    for (int i = 0; i < cases.count() && i < static_cast<int>(cases.size()); ++i) {
        const st_cases& loadCase = cases[static_cast<std::size_t>(i)];
        const int r = loadCase.number;
        if (loadCase.activity != 1 || r <= 0) continue;
        // Flags are found by case number, not by position in the list. Number 7 with only four
        // flags grows the vector to seven; the new flags are zero, so case 7 is not listed.
        if (static_cast<int>(casePrintFlags.size()) < r)
            casePrintFlags.resize(static_cast<std::size_t>(r), 0);
        if (casePrintFlags[static_cast<std::size_t>(r - 1)] == 0 || loadCase.description.empty()) continue;
        fnpage(&results().screenStrings[159], 1, listed == 0 ? 1 : 0, 0);
        fnprint(formatEntry(results().screenStrings[167], r, loadCase.description.c_str()).c_str());
        fnprint("\n");
        ++listed;
    }
    // Claims the line for the dynamic case, and brings the heading when no case above has printed
    // it.
    fnpage(&results().screenStrings[159], 1, listed == 0 ? 1 : 0, 0);
    if (outputOptions.anatype == 4) {
        const int d = outputOptions.dtype;
        const char* kind = d == 2   ? "Modal Time-History"
                           : d == 3 ? "Response Spectrum"
                           : d == 4 ? "Direct Time-History"
                                    : "Unknown";
        char line[128];
        std::snprintf(line, sizeof line, "Dynamic Load Case: %s", kind);
        // The dynamic case is listed under number 0, the same number that picks the dynamic column
        // in a combination's terms.
        if (run().spool.is_open()) run().spool << formatEntry(results().screenStrings[167], 0, line) << "\n";
    }
    if (listed > 0) {
        fnpage(&results().screenStrings[159], 1, 0, 0);
        if (run().spool.is_open()) run().spool << "\n";
    }
    return 1;
}

// Writes the factor table COMBS, one row of factors for each combination, stored under the
// combination's number, and sets combinationColumns and combinationNumbers to match. Returns 12,
// or -1 when there are no columns or a file or memory request fails.
int FrameAnalysis::combpr() {
    // The dynamic results, when present, take one more column after the load cases: three cases
    // give w = 4, with the dynamic factor at index 3.
    const int w = results().loadCaseCount + (results().dynamicColumns != 0 ? 1 : 0);
    if (w <= 0) return -1;
    BFile combs(project, "COMBS", 8UL * static_cast<unsigned long>(w));
    if (!combs.isOkHandle()) return -1;
    std::vector<double> row;
    if (!kel::allocateOrReport("cmb", static_cast<unsigned>(8 * w),
                               [&] { row.assign(static_cast<std::size_t>(w), 0.0); })) {
        return -1;
    }

    // Without combinations every column becomes a combination of its own with factor 1. For w = 3
    // the rows are 1 0 0, 0 1 0 and 0 0 1.
    if (combinations.count() == 0) {
        results().combinationColumns = w;
        results().combinationNumbers.assign(static_cast<std::size_t>(w), 0);
        for (int i = 1; i <= w; ++i) {
            std::fill(row.begin(), row.end(), 0.0);
            row[static_cast<std::size_t>(i - 1)] = 1.0;
            results().combinationNumbers[static_cast<std::size_t>(i - 1)] = i;
            if (combs.cwrite(row.data(), static_cast<unsigned long>(i)) < 0) return -1;
        }
    } else {
        const int n = combinations.count();
        results().combinationColumns = 0;
        // Indexed by place in the combination list; a zero stays where an entry is skipped below.
        results().combinationNumbers.assign(static_cast<std::size_t>(n), 0);
        const bool echo = echoOn(*this);
        int listed = 0;
        for (int i = 1; i <= n && i <= static_cast<int>(combinations.size()); ++i) {
            const st_combs& comb = combinations[static_cast<std::size_t>(i - 1)];
            const int N = comb.number;
            if (N <= 0 || comb.activity != 1 || blankText(comb.factors)) continue;
            // This is the highest number in use, not how many there are: combinations 2 and 7
            // alone give 7.
            results().combinationColumns = std::max(results().combinationColumns, N);
            results().combinationNumbers[static_cast<std::size_t>(i - 1)] = N;
            if (echo) {
                fnpage(&results().screenStrings[164], 3, listed == 0 ? 1 : 0, 0);
                if (listed == 0) fnprint("\n");
                fnprint(formatEntry(results().screenStrings[163], comb.description.c_str()).c_str());
                fnprint(formatEntry(results().screenStrings[167], N, comb.factors.c_str()).c_str());
                fnprint("\n\n");
                ++listed;
            }
            // The row is shared by all combinations, so the factors of the one before must be
            // cleared.
            std::fill(row.begin(), row.end(), 0.0);
            kel::forEachCombinationTerm(comb.factors.c_str(), [&](double factor, int c) {
                if (factor == 0.0) return;
                // Factors add up, so a case named twice with 1.2 gets 2.4. With three load cases
                // and dynamic results, 1.2 on case 1 and 1.0 on case 0 give the row 1.2 0 0 1.0.
                // Case numbers outside the range are ignored, as is case 0 without dynamic
                // results.
                if (c >= 1 && c <= results().loadCaseCount)
                    row[static_cast<std::size_t>(c - 1)] += factor;
                else if (c == 0 && results().dynamicColumns != 0)
                    row[static_cast<std::size_t>(results().loadCaseCount)] += factor;
            });
            if (combs.cwrite(row.data(), static_cast<unsigned long>(N)) < 0) return -1;
        }
    }

    // Envelopes are only echoed here; nothing about them goes into COMBS.
    if (echoOn(*this) && envelopes.count() > 0) {
        bool first = true;
        for (int j = 1; j <= envelopes.count() && j <= static_cast<int>(envelopes.size()); ++j) {
            const st_envls& envelope = envelopes[static_cast<std::size_t>(j - 1)];
            if (envelope.activity != 1 || blankText(envelope.comb_list)) continue;
            if (first) {
                fnpage(&results().screenStrings[676], 3, 1, 0);
                fnprint("\n");
                first = false;
            }
            fnprint(formatEntry(results().screenStrings[675], envelope.description.c_str()).c_str());
            // An envelope is numbered by its place in the list, counting inactive ones, whereas a
            // combination prints a number of its own.
            fnprint(formatEntry(results().screenStrings[679], j, envelope.comb_list.c_str()).c_str());
            fnprint("\n\n");
        }
    }
    return 12;
}
