// The analysis driver: preparing a run (screen strings, options), the stage
// machine that carries one analysis from node renumbering to the results, and
// the numbered solution errors.

#include "model/structure.h"
#include "platform/c_locale.h"
#include "platform/os.h"
#include "project/file_system.h"
#include "project/project.h"
#include "solver/analysis_run.h"
#include "solver/deferred_results.h"
#include "solver/results_state.h"
#include "solver/screen_strings.h"
#include "solver/stage_support.h"

#include <cstdio>
#include <string>

namespace {

// Stages whose next stage is 23 or beyond end the loop: the run is complete.
constexpr int lastStage = kel::lastAnalysisStage;

} // namespace

int Structure::feopts() {
    if (Getscn("TKSTDSCN", results().screenStrings + kel::runScreenCount, kel::standardScreenCount) != 1) {
        exitses();
        project->ShowError("Unable to open screen file TKSTDSCN", "Open Error!");
        return -1;
    }
    if (Getscn("TKRUNSCN", results().screenStrings, kel::runScreenCount) != 1) {
        exitses();
        project->ShowError("Unable to open screen file TKRUNSCN", "Open Error!");
        return -1;
    }
    // A format from a data file is used only when it takes exactly the
    // arguments its callers pass.
    std::string problem;
    const int bad = kel::checkScreenStrings(results().screenStrings, 0, kel::screenEntryCount, problem);
    if (bad >= 0) {
        exitses();
        const char* file = bad < kel::runScreenCount ? "TKRUNSCN" : "TKSTDSCN";
        project->ShowError("Screen file " + std::string(file) + " entry " + std::to_string(bad) +
                               " is wrong: " + problem,
                           "Open Error!");
        return -1;
    }

    std::remove((project->PFileSystem()->GetFname() + "struct.out").c_str());

    options& o = outputOptions;
    if (o.anatype == 2) {
        o.restart = "N";
        if (o.tol == 0.0) o.tol = 0.001;
    } else {
        o.pdelta_only = "N";
    }
    if (o.power != 0.0 && o.power < 1.0) o.power = 1.0;

    run().pdeltaOnly = !o.pdelta_only.empty() && o.pdelta_only[0] == 'Y' ? 1 : 0;
    run().timeHistory = o.anatype > 2 && (o.dtype == 2 || o.dtype == 4) ? 1 : 0;
    run().responseSpectrum = o.anatype > 2 && o.dtype == 3 ? 1 : 0;
    run().modeShapes = o.anatype == 3 && o.dtype == 1 ? 1 : 0;
    results().dynamicColumns = o.anatype >= 3 ? (o.dtype == 3 ? 1 : 2) : 0;

    // There is no dynamic solver: such a run would end with the equations
    // unsolved, so it is refused before anything is written.
    if (o.anatype >= 3) {
        exitses();
        project->ShowError("Dynamic analysis (analysis type " + std::to_string(o.anatype) +
                               ") is not available. Choose a linear or a second-order analysis.",
                           "Analysis Type");
        return -1;
    }
    return 1;
}

int Structure::flread() {
    if (feopts() != 1) return -1;
    return mksegs();
}

void FrameAnalysis::feerr(int code) {
    const char* text = "Unknown error.";
    switch (code) {
    case 1000:
        text = "Node slave to an inactive or nonexistent master node.";
        break;
    case 1001:
        text = "Master and slave have incompatible boundary angles";
        break;
    case 2000:
        text = "Zero unit weight for cable in cablefk";
        break;
    case 2001:
        text = "Zero unstressed cable length in cablefk";
        break;
    case 2002:
        text = "Cablefk does not converge after 2000 cycles";
        break;
    default:
        break;
    }
    std::snprintf(run().messageText, sizeof run().messageText, "ERROR %5d : %s\n", code, text);
    log_err(run().messageText);
}

using kel::stages::showStage;

int Structure::aamain() {
    // The listing, the results file and their numbers are read by programs
    // and engineers everywhere: "." decimals whatever the user's locale.
    const platform::CNumericScope decimalPoint;
    run().maxStiffnessTerm = 0.0;
    run().pdeltaCombination = 0;
    run().pdeltaCycle = 0;
    results().solveStartTime = platform::now();
    int result = 1;

    // Dynamic runs are refused before they start (see feopts); a caller that
    // skipped feopts is refused here.
    if (outputOptions.anatype >= 3) {
        showStage(*this, "Checking Analysis Type");
        log_err("ERROR - Dynamic analysis is not available in this program");
        result = -1;
    }

    // Record files reach the disk a block at a time, the last block when the
    // stage that wrote it closes the file: a block that could not be written
    // (reported when it failed) fails the run at the end of its stage.
    const FileSystem* files = project != nullptr ? project->PFileSystem() : nullptr;
    const auto lostBlocks = [files] { return files != nullptr ? files->blockWriteFailures() : 0ul; };
    const unsigned long lostBefore = lostBlocks();

    int stage = 1;
    while (result == 1) {
        // A restart reuses the factors saved by an earlier run only when the
        // element stage could load them for the model as it stands; with
        // nothing fitting to load it runs as a normal analysis.
        // In a solve of several passes the result tables of the listing
        // are printed by the last pass only (deferred_results.h).
        if (stage == 18 && kel::DeferredResultsFile::deferTables(*this)) stage = 22;
        const int next = runStage(stage);
        if (next == -1 || lostBlocks() != lostBefore) {
            result = -1;
            break;
        }
        if (next < 1 || next > lastStage) {
            // The run reached its results: they go to struct.out for the
            // drawings and reports of the beam and the column (at the end of
            // the last pass, in a solve of several). Results that could not
            // be written whole are no solution.
            if (!kel::DeferredResultsFile::defer(*this) && asci_out() != 1) result = -1;
            if (lostBlocks() != lostBefore) result = -1;
            break;
        }
        stage = next;
    }
    showStage(*this, "Finishing Solution");
    return result;
}
