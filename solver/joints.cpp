// Joint input: every node freedom becomes an equation, a support without
// equation, or a link to the same freedom of a master node; and the number of
// load cases of the run.

#include "core/units.h"
#include "model/load_case_table.h"
#include "model/frame_analysis.h"
#include "project/file_system.h"
#include "project/project.h"
#include "solver/analysis_run.h"
#include "solver/list_walk.h"
#include "solver/listing_entry.h"
#include "solver/results_state.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>

namespace {

// The scratch records, the combination table and the result tables keep a
// column for every load-case number up to the highest one used, so their
// size and the work on them grow with the square of that number: a number
// above what a run holds is refused with a message rather than left to fill
// the disk with cases that do not exist, or dropped with its loads.
constexpr int highestCaseNumber = kel::ResultsState::highestCaseNumber;
// The setups refuse members whose case table would pass this number.
static_assert(highestCaseNumber == kel::highestLoadCaseNumber);

// Angles of master and slave closer than this describe the same axes.
constexpr double angleTolerance = 0.0001;

using kel::stages::formatEntryTo;

} // namespace

int FrameAnalysis::inputj() {
    run().equationCount = 0;
    int supports = 0;
    int linkError = 0;
    const bool echo = !outputOptions.echo.empty() && outputOptions.echo[0] == 'Y';
    char** header = &results().screenStrings[0];

    if (echo) {
        fnpage(header, 2, 1, 1);
        const Units length(0.0, LENGTH, 1), temperature(0.0, TEMPERATURE, 1), rotation(0.0, ROTATION, 1);
        const std::string l = length.abbr(), t = temperature.abbr(), r = rotation.abbr();
        formatEntryTo(run().messageText, sizeof run().messageText, results().screenStrings[47], l.c_str(), l.c_str(), l.c_str(),
                      t.c_str(), r.c_str(), r.c_str(), r.c_str());
        fnprint(run().messageText);
    }

    for (auto& column : run().equationTable)
        if (column.size() < static_cast<std::size_t>(nodes.count()))
            column.resize(static_cast<std::size_t>(nodes.count()));
    results().nodeFlags.assign(static_cast<std::size_t>(nodes.count()), 'N');
    ck_settl();

    auto linkFailure = [&](int code, int slave, int master) {
        feerr(code);
        fnpage(header, 2, 0, 0);
        std::snprintf(run().messageText, sizeof run().messageText, "Slave Node = %d\n", slave);
        fnprint(run().messageText);
        std::snprintf(run().messageText, sizeof run().messageText, "Master Node = %d\n", master);
        fnprint(run().messageText);
    };

    for (int p = 1; p <= nodes.count() && p <= static_cast<int>(nodes.size()); ++p) {
        ninfo& node = nodes[static_cast<std::size_t>(p - 1)];
        unsigned char& flag = results().nodeFlags[static_cast<std::size_t>(p - 1)];
        flag = 'N';
        // A free place in the node array carries no freedoms.
        if (node.activity == 0) {
            for (auto& column : run().equationTable) column[static_cast<std::size_t>(p - 1)] = 0;
            continue;
        }
        for (int d = 0; d < 6; ++d) {
            int& equation = run().equationTable[static_cast<std::size_t>(d)][static_cast<std::size_t>(p - 1)];
            const int code = node.code[d];
            const bool spring = node.stiffness[d] != 0.0;
            if (code < 0) {
                equation = 0;
            } else if (code == 1) {
                ++supports;
                flag = 'Y';
                // A settlement on the support needs an equation to impose it.
                if (equation != 0) equation = ++run().equationCount;
            } else if (code == 0) {
                equation = ++run().equationCount;
                if (spring) flag = 'Y';
            } else {
                const int m = code;
                const int masterPosition = m <= maxNodeNumber && m <= static_cast<int>(nodeMap.size())
                                               ? nodeMap[static_cast<std::size_t>(m - 1)]
                                               : 0;
                if (masterPosition > 0) {
                    const ninfo& master = nodes[static_cast<std::size_t>(masterPosition - 1)];
                    if (std::fabs(master.alpha - node.alpha) > angleTolerance ||
                        std::fabs(master.beta - node.beta) > angleTolerance ||
                        std::fabs(master.gamma - node.gamma) > angleTolerance) {
                        linkFailure(1001, node.number, m);
                        linkError = 1;
                    }
                    equation = -m;
                    if (spring) flag = 'Y';
                } else {
                    linkFailure(1000, node.number, m);
                    // Not repaired: a freedom meant to follow a master would
                    // give results of another structure. The run fails.
                    equation = ++run().equationCount;
                    if (spring) flag = 'Y';
                    linkError = 1;
                }
            }
        }
        if (node.alpha != 0.0 || node.beta != 0.0 || node.gamma != 0.0) flag |= 0x80;
    }

    if (echo) {
        for (int n = 1; n <= maxNodeNumber && n <= static_cast<int>(nodeMap.size()); ++n) {
            const int p = nodeMap[static_cast<std::size_t>(n - 1)];
            if (p < 1 || p > static_cast<int>(nodes.size())) continue;
            const ninfo& node = nodes[static_cast<std::size_t>(p - 1)];
            bool anyCode = false;
            for (int c : node.code) anyCode = anyCode || c != 0;
            char letters[7] = {};
            int extra = 0;
            for (int d = 0; d < 6; ++d) {
                const int code = node.code[d];
                letters[d] = code == 1 ? 'F' : code < 0 ? 'S' : code >= 2 ? 'M' : anyCode ? '.' : ' ';
                if (code >= 2 && code <= maxNodeNumber) ++extra;
                if (code == 0 && node.stiffness[d] != 0.0) ++extra;
            }
            fnpage(header, extra + 1, 0, 0);
            const Units x(node.x, LENGTH, 1), y(node.y, LENGTH, 1), z(node.z, LENGTH, 1);
            const Temperature temperature(node.ref_temp);
            const Units alpha(node.alpha, ROTATION, 1), beta(node.beta, ROTATION, 1),
                gamma(node.gamma, ROTATION, 1);
            formatEntryTo(run().messageText, sizeof run().messageText, results().screenStrings[5], n, p, x.conv(), y.conv(),
                          z.conv(), temperature.conv(), alpha.conv(), beta.conv(), gamma.conv(), letters);
            fnprint(run().messageText);
            if (extra == 0) continue;
            for (int d = 0; d < 6; ++d) {
                const int code = node.code[d];
                const char* freedom = results().screenStrings[20 + d];
                if (code >= 2 && code <= maxNodeNumber) {
                    fnprint(results().screenStrings[48]);
                    formatEntryTo(run().messageText, sizeof run().messageText, results().screenStrings[13], freedom, code);
                    fnprint(run().messageText);
                } else if (code == 0 && node.stiffness[d] != 0.0) {
                    const double shown =
                        d < 3 ? Stiffness(node.stiffness[d]).conv() : RotStiffness(node.stiffness[d]).conv();
                    fnprint(results().screenStrings[48]);
                    formatEntryTo(run().messageText, sizeof run().messageText, results().screenStrings[14], freedom, shown);
                    fnprint(run().messageText);
                }
            }
        }
        fnpage(header, 5, 0, 0);
        formatEntryTo(run().messageText, sizeof run().messageText, results().screenStrings[15], nodes.count());
        fnprint(run().messageText);
        formatEntryTo(run().messageText, sizeof run().messageText, results().screenStrings[16], run().equationCount);
        fnprint(run().messageText);
    }

    // The node order of this run, for a later run that reuses its factors.
    if (outputOptions.save_stiff == "Y" || (outputOptions.anatype >= 3 && outputOptions.dtype < 4)) {
        FileSystem* files = project->PFileSystem();
        const int slot = files->ccreat("REN", 4);
        if (slot < 0) return -1;
        for (int n = 1; n <= maxNodeNumber && n <= static_cast<int>(nodeMap.size()); ++n) {
            const std::int32_t p = nodeMap[static_cast<std::size_t>(n - 1)];
            if (p < 1) continue;
            if (files->cwrite(slot, &p, static_cast<unsigned long>(n)) < 0) {
                files->cclose(slot);
                return -1;
            }
        }
        files->cclose(slot);
    }

    if (supports == 0) {
        log_err("ERROR - No Boundary Supports Found");
        project->SetMessage3("ERROR - No Boundary Supports Found");
        project->UpdateSolve();
        return -1;
    }
    return linkError != 0 ? -1 : 3;
}

int FrameAnalysis::ck_case(const char* list) {
    int highest = 0;
    if (list == nullptr) return 0;
    kel::forEachListValue(list, results().loadCaseCount, [&](int c) {
        if (c < 1 || c > highestCaseNumber) return;
        if (casePrintFlags.size() < static_cast<std::size_t>(c))
            casePrintFlags.resize(static_cast<std::size_t>(c));
        casePrintFlags[static_cast<std::size_t>(c - 1)] = 1;
        highest = std::max(highest, c);
    });
    return highest;
}

int FrameAnalysis::Getcase() {
    if (run().modeShapes != 0) {
        results().loadCaseCount = 1;
        return 4;
    }
    // While the lists are read the bound is 0, so "All" names no case here.
    results().loadCaseCount = 0;
    casePrintFlags.clear();
    int highest = 0;
    int refused = 0;
    auto take = [&](int activity, const std::string& cases) {
        if (activity != 1 || cases.empty()) return;
        highest = std::max(highest, ck_case(cases.c_str()));
        kel::forEachListValue(cases.c_str(), 0, [&](int c) {
            if (c > highestCaseNumber) refused = std::max(refused, c);
        });
    };
    // The first `count` records of a list (as far as its storage holds them),
    // each naming its cases in the field `cases`.
    auto takeAll = [&](const auto& records, int count, auto cases) {
        for (int i = 0; i < count && i < static_cast<int>(records.size()); ++i)
            take(records[static_cast<std::size_t>(i)].activity, records[static_cast<std::size_t>(i)].*cases);
    };
    takeAll(selfWeights, selfWeights.count(), &el_slfw::cases);
    takeAll(thermalLoads, thermalLoads.count(), &el_therm::cases);
    takeAll(elementLoads, joinedLoadCount, &el_loads::caselist);
    takeAll(settlements, settlements.count(), &nd_settl::cases);
    takeAll(nodalLoads, nodalLoads.count(), &nd_loads::caselist);
    if (refused != 0) {
        std::snprintf(run().messageText, sizeof run().messageText,
                      "ERROR - Load case %d cannot be analysed: load case numbers run from 1 to %d", refused,
                      highestCaseNumber);
        log_err(run().messageText);
        return -1;
    }
    results().loadCaseCount = highest;
    if (results().loadCaseCount == 0) {
        results().loadCaseCount = 1;
        casePrintFlags.assign(1, 1);
    }
    if (casePrintFlags.size() < static_cast<std::size_t>(results().loadCaseCount))
        casePrintFlags.resize(static_cast<std::size_t>(results().loadCaseCount));
    return 4;
}
