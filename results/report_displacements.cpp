// Printed report: node displacements and support reactions of the load
// cases, with the load and reaction totals, and the header blocks of the
// member tables.

#include "core/parallel.h"
#include "core/rep_error.h"
#include "core/text_routines.h"
#include "model/structure.h"
#include "project/bfile.h"
#include "results/report_text.h"
#include "solver/list_walk.h"
#include "solver/listing_record.h"
#include "solver/numerics/allocation_report.h"
#include "solver/numerics/matrix.h"
#include "solver/results_state.h"
#include "solver/stage_steps.h"

#include <algorithm>
#include <new>
#include <vector>

namespace {

using Matrix = kel::OwnedMatrix;

} // namespace

namespace kel {

bool printNodeTable(Structure& s, const NodeTable& table, BFile* file, int width, const NodeRecordRows& rows) {
    // The nodes are taken in batches: their records read in list order, then
    // their lines made apart and printed in that order.
    constexpr std::size_t nodesAtOnce = 64;
    const std::size_t recordSize = 6 * static_cast<std::size_t>(std::max(width, 1));
    std::vector<int> nodes, positions;
    std::vector<double> records;
    std::vector<ListingRecord> blocks;
    bool first = true;
    bool failed = false;
    // The six rows of the record of the batch's node i.
    const auto recordOf = [&](std::size_t i, double* record[6]) {
        for (std::size_t k = 0; k < 6; ++k)
            record[k] = records.data() + i * recordSize + k * static_cast<std::size_t>(std::max(width, 1));
    };
    const auto printBatch = [&] {
        blocks.assign(nodes.size(), ListingRecord());
        kel::parallelForInOrder(
            static_cast<int>(nodes.size()),
            [&](int b) {
                const std::size_t i = static_cast<std::size_t>(b);
                const ListingRecording recording(blocks[i]);
                double* record[6];
                recordOf(i, record);
                if (first && i == 0) {
                    s.fnpage(table.header, 2, 1, 0);
                    const char* t = table.translation.c_str();
                    const char* r = table.rotation.c_str();
                    kel::printEntry(s, table.unitsEntry, t, t, t, r, r, r);
                }
                bool firstRow = true;
                rows(record, [&](int label, const double v[6]) {
                    s.fnpage(table.header, 1, 0, 0);
                    if (firstRow)
                        kel::printEntry(s, 175, nodes[i], kel::nodeMark(s, positions[i]), label, v[0], v[1], v[2],
                                        v[3], v[4], v[5]);
                    else
                        kel::printEntry(s, 176, label, v[0], v[1], v[2], v[3], v[4], v[5]);
                    firstRow = false;
                });
                s.fnpage(table.header, 1, 0, 0);
                s.fnprint("\n");
            },
            [&](int b) {
                // Given back once printed: the core that made it makes the
                // next rows in the same memory.
                blocks[static_cast<std::size_t>(b)].printTo(s);
                blocks[static_cast<std::size_t>(b)] = ListingRecord();
            });
        if (!nodes.empty()) first = false;
        nodes.clear();
        positions.clear();
    };
    if (!allocateOrReport("node records", nodesAtOnce * sizeof(int), [&] {
            nodes.reserve(nodesAtOnce);
            positions.reserve(nodesAtOnce);
        })) {
        return false;
    }
    kel::forEachListValue(table.nodes, s.maxNodeNumber, [&](int node) {
        if (failed || node < 1 || node > s.maxNodeNumber) return;
        const int e = kel::nodePosition(s, node);
        if (e == 0 || (table.supportsOnly && !kel::isSupport(s, e))) return;
        // Room for the records of as many nodes as the list names, up to a
        // batch: a beam's few nodes with hundreds of combination columns
        // take a fraction of a full batch's.
        const std::size_t need = (nodes.size() + 1) * recordSize;
        if (records.size() < need) {
            if (!allocateOrReport("node records", need * sizeof(double), [&] {
                    records.resize(std::max(need, std::min(2 * records.size(), nodesAtOnce * recordSize)));
                })) {
                failed = true;
                return;
            }
        }
        if (file != nullptr) {
            double* record[6];
            recordOf(nodes.size(), record);
            if (file->matread(record, 6, width, static_cast<unsigned long>(node)) == -1) {
                // The nodes read before it are printed, as they were one by one.
                failed = true;
                return;
            }
        }
        nodes.push_back(node);
        positions.push_back(e);
        if (nodes.size() == nodesAtOnce) printBatch();
    });
    printBatch();
    return !failed;
}

void printReactionTotals(Structure& s, char** totals, const NodeRows& rows) {
    const std::string force = kel::unitName(FORCE);
    const char* f = force.c_str();
    s.fnpage(totals, 2, 1, 0);
    kel::printEntry(s, 397, f, f, f, f, f, f);
    rows([&](int label, const double t[6]) {
        s.fnpage(totals, 1, 0, 0);
        kel::printEntry(s, 406, label, kel::shown(t[0], FORCE), kel::shown(t[1], FORCE),
                        kel::shown(t[2], FORCE), kel::shown(0.0 - t[3], FORCE), kel::shown(0.0 - t[4], FORCE),
                        kel::shown(0.0 - t[5], FORCE));
    });
    if (s.results().settlementsPresent != 0) {
        s.fnpage(totals, 2, 0, 0);
        s.fnprint(s.results().screenStrings[465]);
    }
    s.fnpage(totals, 1, 0, 0);
    s.fnprint("\n");
}

} // namespace kel

int Structure::fedis() {
    const options& o = outputOptions;
    if (kel::blank(o.displ_list)) return 19;
    const int columns = o.anatype == 3 ? 0 : results().loadCaseCount;
    BFile fedisFile(project);
    // A missing displacement file does not stop the run: the table is left out.
    if (columns > 0 && !kel::stages::openRunFile(fedisFile, "FEDIS")) return 19;
    const kel::NodeTable table{o.displ_list.c_str(),        false,
                               &results().screenStrings[170],         174,
                               kel::unitName(DISPLACEMENT), kel::unitName(ROTATION)};
    kel::printNodeTable(*this, table, columns > 0 ? &fedisFile : nullptr, columns,
                        [&](double* const* record, const kel::NodeRow& row) {
                            kel::forEachListValue(o.case_list.c_str(), columns, [&](int c) {
                                if (c < 1 || c > columns || !kel::caseActive(*this, c)) return;
                                double v[6];
                                for (int k = 0; k < 6; ++k)
                                    v[k] = kel::shown(record[k][c - 1], k < 3 ? DISPLACEMENT : ROTATION);
                                row(c, v);
                            });
                        });
    return 19;
}

int Structure::fereact() {
    const options& o = outputOptions;
    if (kel::blank(o.reacts_list)) return 21;
    BFile fer(project);
    if (!kel::stages::openRunFile(fer, "FER")) return -1;
    Matrix r(6, static_cast<unsigned>(results().loadCaseCount));
    if (r.rows == nullptr) return -1;
    const kel::NodeTable table{o.reacts_list.c_str(), true, &results().screenStrings[246], 254, kel::unitName(FORCE),
                               kel::unitName(MOMENT)};
    auto eachCase = [&](const std::function<void(int)>& visit) {
        kel::forEachListValue(o.case_list.c_str(), results().loadCaseCount, [&](int c) {
            if (c >= 1 && c <= results().loadCaseCount && kel::caseActive(*this, c)) visit(c);
        });
    };
    const bool read = kel::printNodeTable(
        *this, table, &fer, results().loadCaseCount, [&](double* const* record, const kel::NodeRow& row) {
            eachCase([&](int c) {
                // The record holds what the structure passes to the support; the
                // reaction acts the other way.
                double v[6];
                for (int k = 0; k < 6; ++k) v[k] = kel::shown(0.0 - record[k][c - 1], k < 3 ? FORCE : MOMENT);
                row(c, v);
            });
        });
    if (!read) return -1;

    if (fer.matread(r.rows, 6, results().loadCaseCount, static_cast<unsigned long>(maxNodeNumber + 1)) == -1) return -1;
    kel::printReactionTotals(*this, &results().screenStrings[398], [&](const kel::NodeRow& row) {
        eachCase([&](int c) {
            const double t[6] = {r.rows[0][c - 1], r.rows[1][c - 1], r.rows[2][c - 1],
                                 r.rows[3][c - 1], r.rows[4][c - 1], r.rows[5][c - 1]};
            row(c, t);
        });
    });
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
