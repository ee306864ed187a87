// The text results file struct.out and its index struct.idx: the node
// displacements, member results and support reactions of the load cases,
// combinations and envelopes, written after the last stage of an analysis
// from the analysis scratch files. The beam and column drawings and reports
// read them back through the index (results_readers.cpp).

#include "core/parallel.h"
#include "core/rep_error.h"
#include "core/stage_clock.h"
#include "core/text_routines.h"
#include "model/structure.h"
#include "platform/os.h"
#include "project/bfile.h"
#include "project/file_system.h"
#include "project/project.h"
#include "results/member_walk.h"
#include "results/results_tags.h"
#include "results/results_text.h"
#include "results/set_aside_spans.h"
#include "results/span_internal.h"
#include "solver/list_walk.h"
#include "solver/numerics/allocation_report.h"
#include "solver/numerics/matrix.h"
#include "solver/results_state.h"
#include "solver/stage_steps.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <new>
#include <optional>
#include <vector>

namespace {

using Matrix = kel::OwnedMatrix;

// The six values of one node and combination column: the factored sum of
// the load-case record, or (second order) the column of the record itself.
void combinedColumn(double** record, double** combination, int column, int cases, int pass, double value[6]) {
    for (int k = 0; k < 6; ++k) {
        if (pass == 1) {
            value[k] = record[k][column];
            continue;
        }
        double sum = 0.0;
        for (int c = 0; c < cases; ++c) sum += combination[column][c] * record[k][c];
        value[k] = sum;
    }
}

// A node table of the combinations (displacements, or reactions written
// reversed): the block of each node is its number and mark, then a line per
// combination column factored from the node's record. The records are read
// in node order and the blocks of a batch of nodes made apart on every core,
// then written in node order; `starts` is told each node as its block
// begins. -1 when a record cannot be read or the batch cannot be had.
int writeCombinationNodes(Structure& s, kel::ResultsText& out, BFile& file, int width, bool supportsOnly,
                          bool reversed, double** combination, const int* numbers,
                          const std::function<void(int node)>& starts) {
    constexpr std::size_t nodesAtOnce = 64;
    const int columns = s.results().combinationColumns;
    const std::size_t recordSize = 6 * static_cast<std::size_t>(std::max(width, 1));
    std::vector<int> nodes;
    std::vector<int> positions;
    std::vector<double> records;
    std::vector<kel::ResultsText> blocks;
    if (!kel::allocateOrReport("node records", nodesAtOnce * (2 * sizeof(int) + sizeof(kel::ResultsText)),
                               [&] {
                                   nodes.reserve(nodesAtOnce);
                                   positions.reserve(nodesAtOnce);
                                   blocks = std::vector<kel::ResultsText>(nodesAtOnce);
                               })) {
        return -1;
    }
    auto rowsOf = [&](std::size_t i, double* rows[6]) {
        for (std::size_t k = 0; k < 6; ++k)
            rows[k] = records.data() + i * recordSize + k * static_cast<std::size_t>(width);
    };
    auto writeBatch = [&]() {
        kel::parallelForInOrder(static_cast<int>(nodes.size()), [&](int b) {
            const std::size_t i = static_cast<std::size_t>(b);
            double* rows[6];
            rowsOf(i, rows);
            kel::ResultsText& block = blocks[i];
            block.openInMemory();
            block.print("%d%c\n", nodes[i], kel::nodeMarker(s, positions[i]));
            for (int c = 0; c < columns; ++c) {
                double v[6];
                combinedColumn(rows, combination, c, s.results().loadCaseCount, s.results().resultsPass, v);
                if (reversed)
                    block.print("%d %g %g %g %g %g %g\n", numbers[c], 0.0 - v[0], 0.0 - v[1], 0.0 - v[2],
                                0.0 - v[3], 0.0 - v[4], 0.0 - v[5]);
                else
                    block.print("%d %g %g %g %g %g %g\n", numbers[c], v[0], v[1], v[2], v[3], v[4], v[5]);
            }
        }, [&](int b) {
            const std::size_t i = static_cast<std::size_t>(b);
            starts(nodes[i]);
            out.write(blocks[i].gathered());
        });
        nodes.clear();
        positions.clear();
    };
    for (int node = 1; node <= s.maxNodeNumber; ++node) {
        const int e = kel::nodePosition(s, node);
        if (e == 0 || (supportsOnly && !kel::isSupport(s, e))) continue;
        // Room for the records of the nodes read, up to a batch: a beam's
        // few nodes with hundreds of load cases take a fraction of a full
        // batch's, which would be made and cleared for nothing.
        const std::size_t need = (nodes.size() + 1) * recordSize;
        if (records.size() < need) {
            const std::size_t room = std::max(need, std::min(2 * records.size(), nodesAtOnce * recordSize));
            if (!kel::allocateOrReport("node records", room * sizeof(double),
                                       [&] { records.resize(room); })) {
                return -1;
            }
        }
        double* rows[6];
        rowsOf(nodes.size(), rows);
        if (file.matread(rows, 6, width, static_cast<unsigned long>(node)) == -1) {
            // The nodes read before it are written, as they were one by one.
            writeBatch();
            return -1;
        }
        nodes.push_back(node);
        positions.push_back(e);
        if (nodes.size() == nodesAtOnce) writeBatch();
    }
    writeBatch();
    return 1;
}

// Whether the member blocks build the spans of more than one member. The
// extremes of spans kept for the blocks serve a member built again after
// other members were: the member built last is taken as it stands, so a
// structure of one member (a beam, a column) needs none kept.
bool severalMembersBuilt(const Structure& s) {
    int members = 0;
    for (int element = 1; element <= s.elementCount; ++element)
        for (int group = 1; group <= 8; ++group)
            if (kel::memberRecord(s, element, group, s.results().resultsPass) != 0) {
                if (++members > 1) return true;
                break;
            }
    return false;
}

} // namespace

using kel::activeCaseCount;
using kel::caseActive;
using kel::isSupport;
using kel::nodeMarker;
using kel::nodePosition;

int Structure::asci_out() {
    const kel::WorkTimer timing(kel::TimedWork::Results);
    const std::string base = project->PFileSystem()->GetFname() + "struct";
    kel::ResultsText out;
    kel::ResultsText index;
    if (!out.open(base + ".out")) {
        kel::rep_error(ERR_OPEN_FILE, base + ".out");
        log_err("ERROR - The results file struct.out could not be created\n");
        return -1;
    }
    if (!index.open(base + ".idx")) {
        kel::rep_error(ERR_OPEN_FILE, base + ".idx");
        out.close();
        std::remove((base + ".out").c_str());
        log_err("ERROR - The results index struct.idx could not be created\n");
        return -1;
    }
    project->SetMessage3("ASCII Output");
    out.print("#First 6 lines detail number of load cases, combinations & envelopes\n");
    out.print("~NO. CASES\n%d\n~NO. COMBINATIONS\n%d\n~NO. ENVELOPES\n%d\n", results().loadCaseCount,
              results().combinationColumns, envelopes.count());

    const int savedPass = results().resultsPass;
    results().resultsPass = 0;
    int result = 18;
    bool complete = true;
    if (SecondOrderOnly() == 0) {
        static const int captions[] = {341, 343, 345, 346};
        while (result >= 18 && result <= 21) {
            project->SetMessage(results().screenStrings[captions[result - 18]]);
            project->UpdateSolve();
            switch (result) {
            case 18:
                result = ascidis(out);
                break;
            case 19:
                result = asciCaseMembers(out, index);
                break;
            case 20:
                result = ascireact(out, index);
                break;
            default:
                result = ascicombs(out, index);
                if (result == 0) {
                    // A combination block that failed leaves the file without
                    // results that the beam and column reports expect.
                    log_err("ERROR - The load combination results could not be written to struct.out\n");
                    complete = false;
                }
                break;
            }
            if (result == -1 || result == 0 || result == 22) break;
        }
        if (result == -1) {
            log_err("ERROR - The load case results could not be written to struct.out\n");
            complete = false;
        }
    }
    if (outputOptions.anatype == 2 && result != -1) {
        project->SetMessage(results().screenStrings[346]);
        project->UpdateSolve();
        results().resultsPass = 1;
        if (ascicombs(out, index) != 22) {
            log_err("ERROR - The second-order combination results could not be written to struct.out\n");
            complete = false;
        }
    }
    results().resultsPass = savedPass;

    long seconds = static_cast<long>(platform::now() - results().solveStartTime);
    if (seconds < 0) seconds = 0;
    const long hours = seconds / 3600;
    const long minutes = (seconds - 3600 * hours) / 60;
    out.print("~PROCESSING_TIME\n%d:%02d:%02d\n", hours, minutes, seconds - 3600 * hours - 60 * minutes);
    const bool outWritten = out.close();
    const bool indexWritten = index.close();
    if (!outWritten || !indexWritten) {
        // Half a results file would be read as the whole solution: none is left.
        std::remove((base + ".out").c_str());
        std::remove((base + ".idx").c_str());
        log_err(!outWritten
                    ? "ERROR - The results file struct.out could not be written (is the disk full?)\n"
                    : "ERROR - The results index struct.idx could not be written (is the disk full?)\n");
        return -1;
    }
    return complete ? 1 : -1;
}

int Structure::asciCaseMembers(kel::ResultsText& out, kel::ResultsText& index) {
    const int n = results().loadCaseCount;
    Matrix identity(static_cast<unsigned>(n), static_cast<unsigned>(n));
    std::vector<int> numbers;
    if (!kel::allocateOrReport("cact1", static_cast<unsigned>(4 * n),
                               [&] { numbers.resize(static_cast<std::size_t>(n)); })) {
        return -1;
    }
    if (identity.rows == nullptr) return -1;
    for (int i = 0; i < n; ++i) {
        identity.rows[i][i] = 1.0;
        numbers[static_cast<std::size_t>(i)] = i + 1;
    }
    // The load cases' spans are built in the storage of the combination
    // spans set aside, not in a second set beside them: two sets of a member
    // of many spans and combinations were a third of the solve's peak memory,
    // and building the combination spans again costs less than taking the
    // second set from the system.
    if (kel::SetAsideSpans* aside = kel::SetAsideSpans::of(*this)) aside->releaseSpans();
    // The spans built for the end forces serve the blocks after them: the
    // member built last as it stands, every other with the extremes its
    // spans' integration found.
    kel::BuiltMember built;
    std::optional<kel::spans::KeptSpanExtremes> extremes;
    if (severalMembersBuilt(*this)) extremes.emplace(*this, n, identity.rows);
    if (_ascifor(out, identity.rows, 0, numbers.data(), &built) == -1) return -1;
    return _ascvmatx(out, index, identity.rows, 0, numbers.data(), &built);
}

int Structure::ascidis(kel::ResultsText& out) {
    long count = 0;
    BFile fedis(project, "FEDIS", &count);
    if (results().loadCaseCount <= 0) return 19;
    // The displacements the analysis wrote must be read back; a results
    // file without them would be taken for the whole solution.
    if (!fedis.isOkHandle()) {
        kel::rep_error(ERR_OPEN_FILE, "FEDIS");
        return -1;
    }
    Matrix d(6, static_cast<unsigned>(results().loadCaseCount));
    if (d.rows == nullptr) return -1;

    out.print("#Format for load case displacements\n");
    out.print("#Header\n");
    out.print("#Number of Active Cases\n");
    out.print("#   Node number (optional * indicating local displacement)\n");
    out.print("#   Load Case DX DY DZ OX OY OZ\n");
    out.print("#   Stored as: int 6(double)\n");
    out.print("#All displacements are in inches and radians\n");
    out.print("%s\n", kel::analysisTag(FIRST_ORDER_ANALYSIS));
    out.print("~CASES-DISPLACEMENTS\n");
    out.print("%d\n", activeCaseCount(*this));
    for (int node = 1; node <= maxNodeNumber; ++node) {
        const int e = nodePosition(*this, node);
        if (e == 0) continue;
        if (fedis.matread(d.rows, 6, results().loadCaseCount, static_cast<unsigned long>(node)) == -1)
            return -1;
        out.print("%d%c\n", node, nodeMarker(*this, e));
        for (int c = 1; c <= results().loadCaseCount; ++c) {
            if (!caseActive(*this, c)) continue;
            out.print("%d %g %g %g %g %g %g\n", c, d.rows[0][c - 1], d.rows[1][c - 1], d.rows[2][c - 1],
                      d.rows[3][c - 1], d.rows[4][c - 1], d.rows[5][c - 1]);
        }
    }
    return 19;
}


int Structure::_ascicdis(kel::ResultsText& out, double** combination, const int* numbers) {
    BFile file(project);
    int width = 0;
    if (!kel::stages::openPassFile(*this, file, "PDDIS", "FEDIS", width)) return -1;

    out.print("#Format for load combination displacements\n");
    out.print("#Headers\n");
    out.print("#Node-number (optional * indicating local displacement)\n");
    out.print("#   Load-Comb DX DY DZ OX OY OZ\n");
    out.print("#   Stored as: int 6(double)\n");
    out.print("#All displacements are in inches and radians\n");
    out.print("%s\n", kel::analysisTag(kel::analysisOfPass(results().resultsPass)));
    out.print("~COMBINATIONS-DISPLACEMENTS\n");
    return writeCombinationNodes(*this, out, file, width, false, false, combination, numbers, [](int) {});
}

int Structure::ascireact(kel::ResultsText& out, kel::ResultsText& index) {
    BFile fer(project);
    if (!kel::stages::openRunFile(fer, "FER")) return -1;
    Matrix r(6, static_cast<unsigned>(results().loadCaseCount));
    if (r.rows == nullptr) return -1;
    const int active = activeCaseCount(*this);

    out.print("#Format for Load Combination Reactions\n");
    out.print("#Headers\n");
    out.print("#Number of Active Cases\n");
    out.print("#Node Number (options * for local reaction angle)\n");
    out.print("#   Load-Comb PX PY PZ MX MY MZ\n");
    out.print("#   Stored as: int 6(double)\n");
    out.print("#Units are pounds and inches\n");
    for (kel::ResultsText* f : {&out, &index}) {
        f->print("%s\n", kel::analysisTag(FIRST_ORDER_ANALYSIS));
        f->print("%s\n", kel::reactionsTag(DISPLAY_CASES));
    }
    out.print("%d\n", active);
    index.print("%d %d\n", results().loadCaseCount, active);
    for (int node = 1; node <= maxNodeNumber; ++node) {
        const int e = nodePosition(*this, node);
        if (e == 0 || !isSupport(*this, e)) continue;
        if (fer.matread(r.rows, 6, results().loadCaseCount, static_cast<unsigned long>(node)) == -1)
            return -1;
        index.print("%d %ld\n", node, out.position());
        out.print("%d%c\n", node, nodeMarker(*this, e));
        for (int c = 1; c <= results().loadCaseCount; ++c) {
            if (!caseActive(*this, c)) continue;
            // The record holds the force passed to the support; the
            // reaction is its opposite (0.0 - v, so that no "-0" appears).
            out.print("%d %g %g %g %g %g %g\n", c, 0.0 - r.rows[0][c - 1], 0.0 - r.rows[1][c - 1],
                      0.0 - r.rows[2][c - 1], 0.0 - r.rows[3][c - 1], 0.0 - r.rows[4][c - 1],
                      0.0 - r.rows[5][c - 1]);
        }
    }
    return 21;
}

int Structure::_ascicre(kel::ResultsText& out, kel::ResultsText& index, double** combination,
                        const int* numbers) {
    BFile file(project);
    int width = 0;
    if (!kel::stages::openPassFile(*this, file, "PDR", "FER", width)) return -1;

    out.print("#Format for Load Combination Reactions\n");
    out.print("#Headers\n");
    out.print("#Node Number (options * for local reaction angle)\n");
    out.print("#   Load-Comb PX PY PZ MX MY MZ\n");
    out.print("#   Stored as: int 6(double)\n");
    out.print("#Units are pounds and inches\n");
    for (kel::ResultsText* f : {&out, &index}) {
        f->print("%s\n", kel::analysisTag(kel::analysisOfPass(results().resultsPass)));
        f->print("%s\n", kel::reactionsTag(DISPLAY_COMBINATIONS));
    }
    index.print("%d %d\n", results().combinationColumns, results().combinationColumns);
    return writeCombinationNodes(*this, out, file, width, true, true, combination, numbers,
                                 [&](int node) { index.print("%d %ld\n", node, out.position()); });
}

int Structure::ascicombs(kel::ResultsText& out, kel::ResultsText& index) {
    if (results().loadCaseCount <= 0 || results().combinationColumns <= 0) return -1;
    long count = 0;
    BFile combs(project, "COMBS", &count);
    // The analysis always writes the combination table; without it the
    // results would lack every combination.
    if (!combs.isOkHandle()) {
        kel::rep_error(ERR_OPEN_FILE, "COMBS");
        return 0;
    }
    const int width = results().loadCaseCount + (results().dynamicColumns != 0 ? 1 : 0);
    Matrix combination(static_cast<unsigned>(results().combinationColumns), static_cast<unsigned>(width));
    if (combination.rows == nullptr) return 0;
    std::vector<int> numbers;
    if (!kel::allocateOrReport("cact", static_cast<unsigned>(4 * results().combinationColumns), [&] {
            numbers.resize(static_cast<std::size_t>(results().combinationColumns));
        })) {
        return 0;
    }
    // Nothing writes CACT; when a file of that name is there, its records
    // renumber the combination columns.
    long cactCount = 0;
    BFile cact(project, "CACT", &cactCount);
    const bool renumbered = cact.isOkHandle() && cact.size() >= sizeof(std::int32_t);
    std::vector<unsigned char> record(renumbered ? cact.size() : 0);
    for (int i = 0; i < results().combinationColumns; ++i) {
        if (combs.matread(&combination.rows[i], 1, width, static_cast<unsigned long>(i + 1)) == -1) return 0;
        numbers[static_cast<std::size_t>(i)] = i + 1;
        if (renumbered && cact.cread(record.data(), record.size(), static_cast<unsigned long>(i + 1)) != -1) {
            std::int32_t value = 0;
            for (int b = 3; b >= 0; --b) value = static_cast<std::int32_t>((value << 8) | record[b]);
            numbers[static_cast<std::size_t>(i)] = value;
        }
    }
    combs.cclose();

    project->SetMessage(results().screenStrings[341]);
    project->UpdateSolve();
    if (_ascicdis(out, combination.rows, numbers.data()) == -1) return 0;
    project->SetMessage(results().screenStrings[343]);
    project->UpdateSolve();
    kel::BuiltMember built;
    std::optional<kel::spans::KeptSpanExtremes> extremes;
    if (severalMembersBuilt(*this)) extremes.emplace(*this, results().combinationColumns, combination.rows);
    if (_ascifor(out, combination.rows, results().combinationColumns, numbers.data(), &built) == -1) return 0;
    project->SetMessage(results().screenStrings[345]);
    project->UpdateSolve();
    if (_ascvmatx(out, index, combination.rows, results().combinationColumns, numbers.data(), &built) == -1)
        return 0;
    if (_ascicre(out, index, combination.rows, numbers.data()) == -1) return 0;
    return 22;
}

int Structure::GetNumberOfCombinations(const char* list, const int* numbers) {
    if (list == nullptr || numbers == nullptr) return 0;
    int found = 0;
    kel::forEachListValue(list, results().combinationColumns, [&](int n) {
        for (int c = 0; c < results().combinationColumns; ++c)
            if (numbers[c] == n) {
                ++found;
                break;
            }
    });
    return found;
}
