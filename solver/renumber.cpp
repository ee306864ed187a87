// The order of the nodes for an analysis run. Equations are numbered in node
// order, so the order decides the profile of the global stiffness matrix:
// either the model's order, a sort by coordinates, or a heuristic that moves
// nodes until connected nodes lie close together.

#include "core/rep_error.h"
#include "model/frame_analysis.h"
#include "project/bfile.h"
#include "project/project.h"
#include "solver/analysis_run.h"
#include "solver/listing_entry.h"
#include "solver/results_state.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <new>
#include <stdexcept>
#include <vector>

namespace {

using kel::stages::formatEntryTo;

// Coordinates closer than this (inches) sort as equal.
constexpr double sortTolerance = 0.0001;

// Compares two node numbers by the coordinates in key order: a node without
// a position sorts after every node with one.
int nsort(const FrameAnalysis& s, const int keys[3], int a, int b) {
    const int pa = a >= 1 && a <= s.maxNodeNumber ? s.nodeMap[static_cast<std::size_t>(a - 1)] : 0;
    const int pb = b >= 1 && b <= s.maxNodeNumber ? s.nodeMap[static_cast<std::size_t>(b - 1)] : 0;
    if (pa == 0 || pb == 0) return (pa == 0) - (pb == 0);
    for (int k = 0; k < 3; ++k) {
        const double d = s.GetNodeCoordinate(pa, keys[k]) - s.GetNodeCoordinate(pb, keys[k]);
        if (std::fabs(d) < sortTolerance) continue;
        return d < 0.0 ? -1 : 1;
    }
    return 0;
}

} // namespace

int FrameAnalysis::ck_rb(std::vector<std::vector<int>>& lists, int position, int neighbour) {
    std::vector<int>& list = lists[static_cast<std::size_t>(position - 1)];
    if (std::find(list.begin(), list.end(), neighbour) != list.end()) return 1;
    try {
        list.push_back(neighbour);
    } catch (const std::bad_alloc&) {
        kel::rep_error(111, "rb", static_cast<unsigned>((list.size() + 1) * 4));
        return -1;
    }
    return 1;
}

int FrameAnalysis::set_conn(std::vector<std::vector<int>>& lists) {
    try {
        lists.assign(static_cast<std::size_t>(nodes.count()), {});
    } catch (const std::bad_alloc&) {
        kel::rep_error(111, "rb", 4);
        return -1;
    }
    for (int j = 1; j <= elementMapCount && j <= static_cast<int>(elementMap.size()); ++j) {
        const int slot = elementMap[static_cast<std::size_t>(j - 1)];
        if (slot == 0) continue;
        const elinfo& e = elements[static_cast<std::size_t>(slot - 1)];
        const int a = std::abs(e.node1), b = std::abs(e.node2);
        if (a < 1 || a > maxNodeNumber || b < 1 || b > maxNodeNumber) continue;
        const int pa = nodeMap[static_cast<std::size_t>(a - 1)],
                  pb = nodeMap[static_cast<std::size_t>(b - 1)];
        if (pa == 0 || pb == 0 || pa == pb) continue;
        if (ck_rb(lists, pa, pb) < 0 || ck_rb(lists, pb, pa) < 0) return -1;
    }
    return 1;
}

int FrameAnalysis::set_mstr(std::vector<std::vector<int>>& lists) {
    for (int number = 1; number <= maxNodeNumber; ++number) {
        const int s = nodeMap[static_cast<std::size_t>(number - 1)];
        if (s == 0) continue;
        for (int d = 0; d < 6; ++d) {
            const int m = nodes[static_cast<std::size_t>(s - 1)].code[d];
            if (m <= 1 || m > maxNodeNumber) continue;
            const int t = nodeMap[static_cast<std::size_t>(m - 1)];
            if (t == 0 || t == s) continue;
            // The slave's elements act on the master's equations.
            const std::vector<int> neighbours = lists[static_cast<std::size_t>(s - 1)];
            for (int a : neighbours) {
                if (a == t) continue;
                if (ck_rb(lists, t, a) < 0 || ck_rb(lists, a, t) < 0) return -1;
            }
        }
    }
    return 1;
}

int FrameAnalysis::_chg_nd(int from, int to, std::vector<int>& order, std::vector<int>& positionOf) {
    if (from == to) return 1;
    // Only the nodes between the two places move, each by one place towards
    // `from`; the neighbour lists name nodes, not places, and stay as they are.
    const std::size_t f = static_cast<std::size_t>(from - 1), t = static_cast<std::size_t>(to - 1);
    const int moved = order[f];
    const int number = run().positionNodes[f];
    if (from < to) {
        std::memmove(order.data() + f, order.data() + f + 1, sizeof(int) * (t - f));
        std::memmove(run().positionNodes.data() + f, run().positionNodes.data() + f + 1,
                     sizeof(int) * (t - f));
    } else {
        std::memmove(order.data() + t + 1, order.data() + t, sizeof(int) * (f - t));
        std::memmove(run().positionNodes.data() + t + 1, run().positionNodes.data() + t,
                     sizeof(int) * (f - t));
    }
    order[t] = moved;
    run().positionNodes[t] = number;
    for (std::size_t p = std::min(f, t); p <= std::max(f, t); ++p)
        positionOf[static_cast<std::size_t>(order[p] - 1)] = static_cast<int>(p + 1);
    return 1;
}

namespace {

// For every node, its neighbour at the farthest place (the node itself when
// none lies beyond it), kept up to date while the heuristic moves nodes. A
// move shifts the nodes between two places by one place, which keeps their
// order among themselves and against every node outside, so only the
// neighbours of the one node moved can change their farthest. A sweep then
// finds the widest pair in one pass over the places, instead of walking
// every neighbour list. Nodes are known by their starting place (id), as in
// the neighbour lists.
class Reach {
public:
    Reach(const std::vector<int>& counts, const std::vector<int>& lists, std::size_t degree,
          const std::vector<int>& positionOf)
        : counts_(counts), lists_(lists), degree_(degree), positionOf_(positionOf), farOf_(positionOf.size()),
          farAt_(positionOf.size()) {
        for (std::size_t p = 0; p < farAt_.size(); ++p) {
            const int id = static_cast<int>(p + 1);
            recount(id);
            farAt_[static_cast<std::size_t>(place(id) - 1)] = farOf(id);
        }
    }

    // The widest pair: the largest d = (place of a neighbour) - (place of the
    // node), only d > 0 counting; of equal pairs the first met in the scan
    // direction. No such pair: 0 with lo = hi = 1.
    int widest(bool ascending, int& lo, int& hi) const {
        const int n = static_cast<int>(farAt_.size());
        const int* far = farAt_.data();
        const int* placeOf = positionOf_.data();
        int best = 0;
        for (int i = 0; i < n; ++i) best = std::max(best, placeOf[far[i] - 1] - (i + 1));
        lo = hi = 1;
        if (best <= 0) return 0;
        if (ascending) {
            for (int i = 0; i < n; ++i)
                if (placeOf[far[i] - 1] - (i + 1) == best) {
                    lo = i + 1;
                    break;
                }
        } else {
            for (int i = n - 1; i >= 0; --i)
                if (placeOf[far[i] - 1] - (i + 1) == best) {
                    lo = i + 1;
                    break;
                }
        }
        hi = lo + best;
        return best;
    }

    // Moves the node at place `from` to place `to` (FrameAnalysis::_chg_nd).
    void move(FrameAnalysis& s, int from, int to, std::vector<int>& order, std::vector<int>& positionOf) {
        if (from == to) return;
        const int moved = order[static_cast<std::size_t>(from - 1)];
        s._chg_nd(from, to, order, positionOf);
        // The moved node measured from its new place, against itself too.
        recount(moved);
        const int first = std::min(from, to), last = std::max(from, to);
        for (int p = first; p <= last; ++p)
            farAt_[static_cast<std::size_t>(p - 1)] = farOf(order[static_cast<std::size_t>(p - 1)]);
        for (int y : neighbours(moved)) {
            const int before = farOf(y);
            if (from < to) { // gone up: it may now be the farthest
                if (place(moved) > place(before)) farOf_[static_cast<std::size_t>(y - 1)] = moved;
            } else if (before == moved) { // gone down: the farthest may be another
                recount(y);
            }
            if (farOf(y) != before) farAt_[static_cast<std::size_t>(place(y) - 1)] = farOf(y);
        }
    }

private:
    struct Span {
        const int* first;
        const int* last;
        const int* begin() const { return first; }
        const int* end() const { return last; }
    };
    Span neighbours(int id) const {
        const int* list = lists_.data() + static_cast<std::size_t>(id - 1) * degree_;
        return {list, list + counts_[static_cast<std::size_t>(id - 1)]};
    }
    int place(int id) const { return positionOf_[static_cast<std::size_t>(id - 1)]; }
    int farOf(int id) const { return farOf_[static_cast<std::size_t>(id - 1)]; }
    void recount(int id) {
        int far = id;
        for (int nb : neighbours(id))
            if (place(nb) > place(far)) far = nb;
        farOf_[static_cast<std::size_t>(id - 1)] = far;
    }

    const std::vector<int>& counts_;
    const std::vector<int>& lists_;
    std::size_t degree_;
    const std::vector<int>& positionOf_; // place of each node id, moved by _chg_nd
    std::vector<int> farOf_;             // by node id
    std::vector<int> farAt_;             // by place
};

// Puts the node records into the order of positionNodes and rebuilds the map.
void applyOrder(FrameAnalysis& s) {
    std::vector<ninfo> ordered;
    ordered.reserve(static_cast<std::size_t>(s.nodes.count()));
    for (int i = 1; i <= s.nodes.count(); ++i) {
        const int number = s.run().positionNodes[static_cast<std::size_t>(i - 1)];
        ordered.push_back(
            s.nodes[static_cast<std::size_t>(s.nodeMap[static_cast<std::size_t>(number - 1)] - 1)]);
    }
    std::fill(s.nodeMap.begin(), s.nodeMap.end(), 0);
    for (int i = 1; i <= s.nodes.count(); ++i) {
        s.nodes[static_cast<std::size_t>(i - 1)] = ordered[static_cast<std::size_t>(i - 1)];
        s.nodeMap[static_cast<std::size_t>(s.run().positionNodes[static_cast<std::size_t>(i - 1)] - 1)] = i;
    }
}

} // namespace

int FrameAnalysis::nodesort() {
    static const int orders[6][3] = {{1, 2, 0}, {1, 0, 2}, {0, 2, 1}, {2, 0, 1}, {0, 1, 2}, {2, 1, 0}};
    const char c = outputOptions.reband.empty() ? 'N' : outputOptions.reband[0];
    if (c < '1' || c > '6') return 2;
    const int* keys = orders[c - '1'];
    if (project != nullptr) {
        project->SetMessage3("Sorting ...");
        project->UpdateSolve();
    }
    std::stable_sort(run().positionNodes.begin(), run().positionNodes.begin() + nodes.count(),
                     [&](int a, int b) { return nsort(*this, keys, a, b) < 0; });
    applyOrder(*this);
    return 2;
}

int FrameAnalysis::reband() {
    const std::time_t start = std::time(nullptr);
    run().reuseFactors = 0;
    // Without a node there is nothing to order, and the sweeps below would
    // search for an improvement that cannot come until their time guard ends.
    if (nodes.count() <= 0 || maxNodeNumber <= 0 || nodes.empty()) {
        log_err("ERROR - The model has no nodes: there is nothing to analyse\n");
        return -1;
    }
    bool hasSlaves = false;
    for (int p = 1; p <= nodes.count(); ++p)
        for (int d = 0; d < 6; ++d)
            if (nodes[static_cast<std::size_t>(p - 1)].code[d] > 1) hasSlaves = true;

    const auto count = static_cast<std::size_t>(nodes.count());
    try {
        results().nodeFlags.assign(count, 0);
    } catch (const std::bad_alloc&) {
        kel::rep_error(111, "suppflag", static_cast<unsigned>(nodes.count()));
        return -1;
    }
    try {
        for (auto& column : run().equationTable) column.assign(count, 0);
    } catch (const std::bad_alloc&) {
        kel::rep_error(111, "dim_imat", static_cast<unsigned>(nodes.count() * 24));
        return -1;
    }
    try {
        run().positionNodes.assign(count, 0);
    } catch (const std::bad_alloc&) {
        kel::rep_error(111, "renum", static_cast<unsigned>(nodes.count() * 4));
        return -1;
    }

    // Restart: the node order of the run whose factorisation is saved.
    const std::string& restart = outputOptions.restart;
    if (!restart.empty() && restart[0] == 'Y') {
        long records = 0;
        bool saved = false;
        {
            BFile nt4(project, "NT4", &records);
            saved = nt4.isOkHandle() != 0;
        }
        if (saved || (outputOptions.anatype > 2 && outputOptions.dtype < 4)) {
            BFile ren(project, "REN", &records);
            if (ren.isOkHandle()) {
                // The saved order is taken only when it is a true ordering of
                // the nodes that exist now; anything else is from another model.
                std::vector<int> map(static_cast<std::size_t>(maxNodeNumber), 0);
                std::vector<int> order(count, 0);
                bool valid = true;
                for (int n = 1; n <= maxNodeNumber && valid; ++n) {
                    std::int32_t v = 0;
                    if (ren.cread(&v, sizeof v, static_cast<unsigned long>(n)) < 0) v = 0;
                    const bool exists = nodeMap[static_cast<std::size_t>(n - 1)] != 0;
                    if (exists != (v != 0) || v < 0 || v > nodes.count() ||
                        (v != 0 && order[static_cast<std::size_t>(v - 1)] != 0))
                        valid = false;
                    else if (v != 0) {
                        map[static_cast<std::size_t>(n - 1)] = v;
                        order[static_cast<std::size_t>(v - 1)] = n;
                    }
                }
                if (valid) {
                    run().positionNodes = order;
                    applyOrder(*this);
                    run().reuseFactors = saved ? 1 : 0;
                    return 2;
                }
            }
        }
    }

    for (int n = 1; n <= maxNodeNumber; ++n) {
        const int p = nodeMap[static_cast<std::size_t>(n - 1)];
        if (p != 0) run().positionNodes[static_cast<std::size_t>(p - 1)] = n;
    }
    const std::string& mode = outputOptions.reband;
    if (mode == "N" || mode.empty()) return 2;
    if (mode[0] != 'Y') return nodesort();

    std::vector<std::vector<int>> adjacency;
    if (set_conn(adjacency) < 0 || (hasSlaves && set_mstr(adjacency) < 0)) {
        outputOptions.reband = std::string("N");
        return 2;
    }
    run().maxDegree = 0;
    for (const auto& list : adjacency)
        run().maxDegree = std::max(run().maxDegree, static_cast<int>(list.size()));
    const std::size_t D = static_cast<std::size_t>(run().maxDegree);
    // Each node is known by its starting place: `order` gives the node at
    // each place, `positionOf` the place of each node.
    std::vector<int> counts(count), lists, order(count), positionOf(count);
    try {
        lists.assign(count * D, 0);
    } catch (const std::bad_alloc&) {
        kel::rep_error(111, "hold", static_cast<unsigned>(run().maxDegree * 4));
        return -1;
    }
    for (std::size_t p = 0; p < count; ++p) order[p] = positionOf[p] = static_cast<int>(p + 1);
    for (std::size_t p = 0; p < count; ++p) {
        counts[p] = static_cast<int>(adjacency[p].size());
        std::copy(adjacency[p].begin(), adjacency[p].end(),
                  lists.begin() + static_cast<std::ptrdiff_t>(p * D));
    }
    adjacency.clear();
    Reach reach(counts, lists, D, positionOf);

    const int n = nodes.count();
    const int bound = n / 50 > 10 ? n / 50 : 10;
    double f = 2.2;
    int pass = 0;
    bool ascending = true;
    int reduction = 0, samePair = 0, prevLo = -1, prevHi = -1, total = 0;
    int initial = 0, maxd = 0;
    bool stop = false;
    while (reduction < 90 && !stop) {
        if (std::difftime(std::time(nullptr), start) > 3600.0) break;
        for (int sweep = 1; sweep <= 2 * n && reduction < 90; ++sweep) {
            int lo = 1, hi = 1;
            maxd = reach.widest(ascending, lo, hi);
            ascending = !ascending;
            ++total;
            if (total == 1) initial = maxd;
            if (total > 1 && initial > 0) {
                const int now = static_cast<int>((initial - maxd) * 100LL / initial);
                if (now != reduction) {
                    reduction = now;
                    formatEntryTo(run().messageText, sizeof run().messageText, results().screenStrings[376], total, reduction);
                    if (project != nullptr) {
                        project->SetMessage3(run().messageText);
                        project->UpdateSolve();
                    }
                }
            }
            if (lo == prevLo && hi == prevHi) {
                if (++samePair > 50) {
                    stop = true;
                    break;
                }
            } else {
                samePair = 0;
                prevLo = lo;
                prevHi = hi;
            }
            if (maxd <= bound) {
                stop = true;
                break;
            }
            const int k = static_cast<int>(maxd / f) - pass;
            if (k <= 0) {
                stop = true;
                break;
            }
            reach.move(*this, lo, lo + k, order, positionOf);
            reach.move(*this, hi, hi - k, order, positionOf);
        }
        f += 0.1;
        ++pass;
    }

    if (maxd < initial) {
        applyOrder(*this);
    } else {
        outputOptions.reband = std::string("N");
        for (int number = 1; number <= maxNodeNumber; ++number) {
            const int p = nodeMap[static_cast<std::size_t>(number - 1)];
            if (p != 0) run().positionNodes[static_cast<std::size_t>(p - 1)] = number;
        }
    }
    return 2;
}
