// The skyline equations of a run: factorisation, reduction and back
// substitution over the numeric kernel, with the progress shown in the solve
// window and a failed pivot traced back to its node and freedom.

#include "model/frame_analysis.h"
#include "project/project.h"
#include "solver/analysis_run.h"
#include "solver/listing_entry.h"
#include "solver/numerics/skyline.h"
#include "solver/results_state.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <vector>

namespace {

using kel::stages::formatEntryTo;

// Progress every 100 equations: message line 3 of the solve window.
kel::SkylineProgress progressOf(FrameAnalysis& s) {
    return [&s](int first, int last) {
        std::snprintf(s.run().logLine, sizeof s.run().logLine, "Equations %d - %d", first, last);
        s.PProject()->SetMessage3(s.run().logLine);
        s.PProject()->UpdateSolve();
    };
}

// The equation to name for a failed pivot: the one that moves most in the
// mechanism it reveals, translations before rotations (a hinge drops; the
// spans beside it only turn).
int mechanismEquation(const FrameAnalysis& s, const double* stiffnessTerms, const std::uint32_t* addresses,
                      int failed) {
    std::vector<double> mode;
    kel::skylineMechanism(stiffnessTerms, addresses, failed, mode);
    std::vector<char> translation(mode.size(), 0);
    for (int d = 0; d < 3; ++d)
        for (int e : s.run().equationTable[static_cast<std::size_t>(d)])
            if (e >= 1 && static_cast<std::size_t>(e) <= mode.size())
                translation[static_cast<std::size_t>(e - 1)] = 1;
    int best = failed;
    double largest = 0.0;
    for (const int wanted : {1, 0}) {
        for (std::size_t e = 0; e < mode.size(); ++e)
            if (translation[e] == wanted && std::fabs(mode[e]) > largest) {
                largest = std::fabs(mode[e]);
                best = static_cast<int>(e) + 1;
            }
        if (largest > 0.0) break;
    }
    return best;
}

} // namespace

int FrameAnalysis::colsol(double* stiffnessTerms, const std::uint32_t* addresses, int size, int eliminated) {
    // Both callers factorise the whole system.
    const int n = eliminated < size ? eliminated : size;
    int failed = 0;
    // A failed pivot stops a second-order cycle too: carried on, it would
    // give displacements without meaning (findeqn adds the buckling warning).
    if (kel::skylineFactor(stiffnessTerms, addresses, n, false, failed, progressOf(*this)) == 1) return 1;
    findeqn(mechanismEquation(*this, stiffnessTerms, addresses, failed));
    return -1;
}

void FrameAnalysis::reduct(double* stiffnessTerms, double* loads, const std::uint32_t* addresses, int size,
                       int columns) {
    kel::skylineReduce(stiffnessTerms, loads, addresses, size, columns, casePrintFlags.data(),
                       static_cast<int>(casePrintFlags.size()), progressOf(*this));
}

void FrameAnalysis::back(double* stiffnessTerms, double* loads, const std::uint32_t* addresses, int size,
                     int eliminated, int columns) {
    (void)eliminated; // the whole system is always factorised
    kel::skylineBack(stiffnessTerms, loads, addresses, size, columns, casePrintFlags.data(),
                     static_cast<int>(casePrintFlags.size()), progressOf(*this));
    project->SetMessage1("");
    project->SetMessage3("");
}

int FrameAnalysis::findeqn(int equation) {
    std::array<const int*, 6> table{};
    for (int d = 0; d < 6; ++d)
        table[static_cast<std::size_t>(d)] = run().equationTable[static_cast<std::size_t>(d)].data();
    // The kernel reads the table for every position of the node map.
    for (const auto& column : run().equationTable)
        if (column.size() < static_cast<std::size_t>(nodes.count())) return 1;
    kel::EquationDof where;
    if (!kel::findEquationDof(equation, table.data(), nodeMap.data(),
                              std::min<int>(maxNodeNumber, static_cast<int>(nodeMap.size())), where))
        return 1;
    formatEntryTo(run().messageText, sizeof run().messageText, results().screenStrings[348], where.node,
                  results().screenStrings[20 + where.dof]);
    log_err(run().messageText);
    if ((run().pdeltaOnly == 0 && run().pdeltaCycle != 0) || (run().pdeltaOnly != 0 && run().pdeltaCycle > 1)) {
        std::snprintf(run().messageText, sizeof run().messageText,
                      "ERROR -- Possible Structure Buckling at P-Delta Cycle %d", run().pdeltaCycle);
        log_err(run().messageText);
    }
    return -1;
}
