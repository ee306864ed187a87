// The stages of one analysis, in their fixed order. Each sets its caption
// (message line 0 of the solve window and the caption named by logged errors)
// and returns the next stage, or -1 after reporting its failure.

#include "core/rep_error.h"
#include "core/stage_clock.h"
#include "model/structure.h"
#include "project/project.h"
#include "solver/analysis_run.h"
#include "solver/numerics/allocation_report.h"
#include "solver/numerics/matrix.h"
#include "solver/results_state.h"
#include "solver/stage_support.h"

#include <cstdio>
#include <new>
#include <vector>

using kel::stages::showStage;

namespace {

// What the time of a stage is charged to.
kel::TimedWork workOf(int stage) {
    if (stage == 12 || stage == 13) return kel::TimedWork::Assembly;
    if (stage >= 15 && stage <= 17) return kel::TimedWork::Results;
    if (stage >= 18 && stage <= 21) return kel::TimedWork::Listing;
    return kel::TimedWork::Other;
}

} // namespace

int Structure::runStage(int stage) {
    const kel::WorkTimer timing(workOf(stage));
    char** ss = results().screenStrings;
    // The factor of the linear pass: every load case counts once.
    double unitFactor = 1.0;
    // The second-order iteration ends the stages; a combination listing
    // that stopped part way leaves the report without results the engineer
    // expects, so the run must not end as solved.
    auto secondOrder = [&]() {
        const int next = pdelta();
        if (next == 0) {
            log_err("ERROR - The second-order load combination results could not be printed\n");
            return -1;
        }
        return next;
    };
    switch (stage) {
    case 1:
        showStage(*this, ss[324]);
        return reband();
    case 2:
        showStage(*this, ss[325]);
        return inputj();
    case 3:
        showStage(*this, ss[330]);
        return Getcase();
    case 4:
        showStage(*this, "Group Elements");
        if (fegroup() == -1) return -1;
        showStage(*this, ss[326]);
        return eltype();
    case 5:
        showStage(*this, ss[327]);
        return matlpr();
    case 6:
        showStage(*this, ss[328]);
        return proppr();
    case 7:
        showStage(*this, "Reading Internal Loads");
        if (run().pdeltaOnly == 0) {
            std::snprintf(run().messageText, sizeof run().messageText, "%u Eqns - Max Band %d - Stiff Array %ld",
                          static_cast<unsigned>(run().equationCount), run().maxHalfBand, 8L * run().skylineLength);
            project->SetMessage1(run().messageText);
        }
        return intlds(&unitFactor);
    case 8:
        showStage(*this, ss[329]);
        return elds();
    case 9:
        showStage(*this, ss[331]);
        return inl(&unitFactor);
    case 10:
        showStage(*this, ss[332]);
        return insetl();
    case 11:
        showStage(*this, ss[334]);
        if (casepr() == -1) return -1;
        return combpr();
    case 12:
        showStage(*this, run().pdeltaOnly != 0 ? nullptr : ss[333]);
        // Without a linear solve the second-order iteration is the analysis.
        if (run().pdeltaOnly != 0) return secondOrder();
        {
            const int next = vec();
            project->SetMessage3("");
            return next;
        }
    case 13: {
        showStage(*this, ss[337]);
        if (run().equationCount == 0) return 15;
        double factor = 1.0;
        return addstf(&factor);
    }
    case 14: {
        if (run().reuseFactors == 0) {
            showStage(*this, "LDL Factorization");
            const kel::WorkTimer factorising(kel::TimedWork::Factorisation);
            if (colsol(run().stiffness.data(), run().diagonalAddresses.data(), run().equationCount, run().equationCount) == -1)
                return -1;
        }
        run().reuseFactors = 0;
        const int columns = run().pdeltaCycle > 0 ? 1 : results().loadCaseCount;
        showStage(*this, "Forward Reduction");
        reduct(run().stiffness.data(), run().loadVectors.data(), run().diagonalAddresses.data(), run().equationCount, columns);
        showStage(*this, "Back Substitution");
        back(run().stiffness.data(), run().loadVectors.data(), run().diagonalAddresses.data(), run().equationCount, run().equationCount,
             columns);
        return 15;
    }
    case 15:
        showStage(*this, ss[340]);
        return calcd(0);
    case 16:
        showStage(*this, ss[342]);
        return calcf();
    case 17:
        showStage(*this, ss[344]);
        return calcr(0);
    // The printed result tables of the load cases, then of the combinations.
    case 18:
        showStage(*this, ss[341]);
        if (outputOptions.anatype == 2) {
            if (!outputOptions.pdelta_only.empty() && outputOptions.pdelta_only[0] == 'Y') return 22;
            fnpage(&ss[489], 1, 1, 1);
            fnprint("\n");
        }
        if (outputOptions.case_list.empty()) return 21;
        return fedis();
    case 19: {
        showStage(*this, ss[343]);
        const int order = results().loadCaseCount + results().dynamicColumns;
        int status = 0;
        double** identity = kel::dim_mat(static_cast<unsigned>(order), static_cast<unsigned>(order), status);
        if (status != 1) return -1;
        kel::matidn(identity, static_cast<unsigned>(order));
        std::vector<int> numbers;
        if (!kel::allocateOrReport("cact1", static_cast<unsigned>(4 * order),
                                   [&] { numbers.assign(static_cast<std::size_t>(order), 0); })) {
            kel::free_mat(identity);
            return -1;
        }
        // Case numbers 1..n; the dynamic column is case 0.
        for (int i = 0; i < results().loadCaseCount; ++i) numbers[static_cast<std::size_t>(i)] = i + 1;
        const int next = _fefor(identity, numbers.data(), 0);
        kel::free_mat(identity);
        return next;
    }
    case 20:
        showStage(*this, ss[345]);
        return fereact();
    case 21: {
        showStage(*this, ss[346]);
        const int next = fecombs();
        // The combination tables stopped part way: the report lacks results
        // the engineer expects, so the run must not end as solved.
        if (next == 0) {
            log_err("ERROR - The load combination results could not be printed\n");
            return -1;
        }
        return next;
    }
    case 22:
        showStage(*this, nullptr);
        if (run().equationCount == 0 || outputOptions.anatype != 2) return 23;
        return secondOrder();
    default:
        return 23;
    }
}
