// Continuous members: a master element running over several spans is split
// into one segment element per piece between consecutive nodes before the
// first analysis pass; the results and the design join the segments back
// into spans through the master. Also the settlement marks of joint input.

#include "model/frame_analysis.h"
#include "project/project.h"
#include "solver/analysis_run.h"
#include "solver/list_walk.h"
#include "solver/results_state.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace {

// The node record of a node number the model numbers, or null.
const ninfo* nodeRecord(const FrameAnalysis& s, int number) {
    return number <= s.maxNodeNumber ? s.nodeByNumber(number) : nullptr;
}

// The number of the first segment element an earlier split made, or 0 when
// the model is unsplit. Only a segment has no segments of its own and links
// to a master numbered before it, which has some: the lowest such element
// starts the split, whichever master it belongs to.
int earlierSegments(const FrameAnalysis& s) {
    const int last = std::min(s.elementMapCount, static_cast<int>(s.elementMap.size()));
    for (int number = 1; number <= last; ++number) {
        const elinfo* e = s.elementByNumber(number);
        if (e == nullptr || e->segment_count != 0 || e->segment_link <= 0 || e->segment_link >= number)
            continue;
        const elinfo* master = s.elementByNumber(e->segment_link);
        if (master != nullptr && master->segment_count > 0) return number;
    }
    return 0;
}

} // namespace

int FrameAnalysis::mksegs() {
    // A model split before (a solve run again without a new setup) loses
    // its segments first: split again on top of them, every member would
    // carry its loads and stiffness twice.
    if (const int first = earlierSegments(*this); first > 0) {
        nextElementSlot = elementMap[static_cast<std::size_t>(first - 1)] - 1;
        std::fill(elementMap.begin() + (first - 1), elementMap.end(), 0);
        elementMapCount = first - 1;
    }
    // Element numbers may leave gaps (1, 2, 99): the numbers, not the count
    // of records, bound every loop over elements, and segment elements are
    // numbered after the highest input number, so that none takes the
    // number of an input element.
    for (int number = static_cast<int>(elementMap.size()); number > elementMapCount; --number)
        if (elementMap[static_cast<std::size_t>(number - 1)] != 0) {
            elementMapCount = number;
            break;
        }
    elementCount = elementMapCount;
    if (elementGroups.size() < elements.size()) elementGroups.resize(elements.size());
    for (int i = 0; i < elementCount && i < static_cast<int>(elementGroups.size()); ++i)
        elementGroups[static_cast<std::size_t>(i)] = 0;
    for (int number = 1; number <= elementCount; ++number) {
        elinfo* e = elementByNumber(number);
        if (e == nullptr) continue;
        const auto position = static_cast<std::size_t>(elementMap[static_cast<std::size_t>(number - 1)] - 1);
        if (elementGroups.size() <= position) elementGroups.resize(position + 1);
        elementGroups[position] = static_cast<char>(e->group);
        e->span_count = 0;
        e->segment_link = 0;
        e->segment_count = 0;
    }

    // The area loads act as element loads during the analysis.
    elementLoads.resize(static_cast<std::size_t>(elementLoads.count()));
    for (int i = 0; i < areaLoads.count() && i < static_cast<int>(areaLoads.size()); ++i)
        elementLoads.push_back(areaLoads[static_cast<std::size_t>(i)]);
    joinedLoadCount = static_cast<int>(elementLoads.size());

    const int listLength = std::min(segments.count(), static_cast<int>(segments.size()));
    for (int at = 0; at + 1 < listLength;) {
        const int g = segments[static_cast<std::size_t>(at)];
        const int k = segments[static_cast<std::size_t>(at + 1)];
        const int next = at + 2 + std::max(k, 0);
        if (k < 0 || next > listLength) break; // a list cut short: nothing more to split
        const int* inner = segments.data() + at + 2;
        at = next;

        elinfo* master = g >= 1 && g <= elementCount ? elementByNumber(g) : nullptr;
        if (master == nullptr) {
            std::snprintf(run().messageText, sizeof run().messageText,
                          "ERROR - Master Element Out of Range %d", g);
            project->ShowError(run().messageText, "");
            continue;
        }
        if (master->group > 3) {
            std::snprintf(run().messageText, sizeof run().messageText,
                          "ERROR - Segment Group Mismatch Element %d", g);
            project->ShowError(run().messageText, "");
            continue;
        }
        if (k == 0) continue;
        if (nodeRecord(*this, std::abs(master->node1)) == nullptr ||
            nodeRecord(*this, std::abs(master->node2)) == nullptr) {
            std::snprintf(run().messageText, sizeof run().messageText,
                          "ERROR - Inactive Master Element Node %d", g);
            project->ShowError(run().messageText, "");
            continue;
        }
        master->segment_link = elementMapCount + 1;
        master->segment_count = k + 1;
        master->span_count = 1;
        // Copied: the record may move when the element array grows.
        const elinfo whole = *master;
        const bool beam = whole.group == 1 || whole.group == 2;

        // A new segment from `startNode`; the first carries the master's
        // end-1 springs and release.
        auto startSegment = [&](int startNode, const double* startOffsets, bool first) {
            const auto slot = static_cast<std::size_t>(nextElementSlot);
            if (elements.size() <= slot) elements.resize(slot + 1);
            elinfo segment;
            segment.activity = 1;
            segment.number = elementMapCount + 1;
            segment.segment_link = g;
            segment.node1 = startNode;
            segment.dx1 = startOffsets[0];
            segment.dy1 = startOffsets[1];
            segment.dz1 = startOffsets[2];
            if (first && beam) {
                std::copy(std::begin(whole.node1_stiffness), std::end(whole.node1_stiffness),
                          std::begin(segment.node1_stiffness));
                segment.release1 = whole.release1;
            }
            segment.mat = whole.mat;
            segment.prop = whole.prop;
            segment.group = whole.group;
            segment.temp = whole.temp;
            segment.gamma = whole.gamma;
            elements[slot] = segment;
            ++elementMapCount;
            if (elementMap.size() < static_cast<std::size_t>(elementMapCount))
                elementMap.resize(static_cast<std::size_t>(elementMapCount));
            elementMap[static_cast<std::size_t>(elementMapCount - 1)] = nextElementSlot + 1;
            if (elementGroups.size() <= slot) elementGroups.resize(slot + 1);
            elementGroups[slot] = static_cast<char>(whole.group);
        };

        const double masterStart[3] = {whole.dx1, whole.dy1, whole.dz1};
        startSegment(whole.node1, masterStart, true);
        int spans = 1;
        for (int i = 0; i < k; ++i) {
            const int n = inner[i];
            if (std::abs(n) < 1 || std::abs(n) > maxNodeNumber) {
                project->ShowError("ERROR - Segment Node OUT OF RANGE", "");
                return -1;
            }
            if (nodeRecord(*this, std::abs(n)) == nullptr) {
                std::snprintf(run().messageText, sizeof run().messageText,
                              "ERROR - Inactive Segment Node for Element %d", g);
                project->ShowError(run().messageText, "");
                return -1;
            }
            if (n < 0) ++spans;
            elinfo& current = elements[static_cast<std::size_t>(nextElementSlot)];
            current.node2 = n;
            // Inner segment ends meet at the node itself: no offsets there.
            const double innerStart[3] = {current.dx2, current.dy2, current.dz2};
            ++nextElementSlot;
            startSegment(n, innerStart, false);
        }
        elinfo& last = elements[static_cast<std::size_t>(nextElementSlot)];
        last.node2 = whole.node2;
        // The member's far end keeps its rigid offset on the last segment.
        last.dx2 = whole.dx2;
        last.dy2 = whole.dy2;
        last.dz2 = whole.dz2;
        if (beam) {
            std::copy(std::begin(whole.node2_stiffness), std::end(whole.node2_stiffness),
                      std::begin(last.node2_stiffness));
            last.release2 = whole.release2;
        }
        ++nextElementSlot;
        if (elinfo* m = elementByNumber(g)) m->span_count = spans;
    }
    return 1;
}

void FrameAnalysis::ck_settl() {
    if (settlements.count() == 0) return;
    for (int i = 0; i < settlements.count() && i < static_cast<int>(settlements.size()); ++i) {
        const nd_settl& record = settlements[static_cast<std::size_t>(i)];
        if (record.activity != 1 || record.list.empty() || record.cases.empty()) continue;
        const double values[6] = {record.dx, record.dy, record.dz, record.ox, record.oy, record.oz};
        kel::forEachListValue(record.list.c_str(), maxNodeNumber, [&](int n) {
            if (n < 1 || n > maxNodeNumber || n > static_cast<int>(nodeMap.size())) return;
            const int p = nodeMap[static_cast<std::size_t>(n - 1)];
            if (p < 1) return;
            for (int d = 0; d < 6; ++d) {
                if (values[d] == 0.0) continue;
                std::vector<int>& column = run().equationTable[static_cast<std::size_t>(d)];
                if (column.size() < static_cast<std::size_t>(p)) column.resize(static_cast<std::size_t>(p));
                column[static_cast<std::size_t>(p - 1)] = 1;
                results().settlementsPresent = 1;
            }
        });
    }
}
