// The files a solve leaves in the structure folder, and the commands that
// depend on them.

#include "model/structure.h"

#include "project/file_system.h"
#include "project/project.h"

#include <cstdio>
#include <fstream>

namespace {

bool canRead(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return static_cast<bool>(in);
}

} // namespace

void Structure::DeleteSolution() {
    const std::string folder = project->PFileSystem()->GetFname();
    for (const char* name : {"struct.rtf", "struct.out", "struct.idx", "design.out", "timber.out", "telkan.txt"})
        std::remove((folder + name).c_str());
    // Between the passes of a solve the error log is open and holds the
    // errors of the earlier passes: it stays.
    if (!SolutionLogOpen()) std::remove((folder + "telkan.err").c_str());
    DeleteBINFiles();
    CheckReports();
    CheckForSolution();
}

int Structure::IsThereSolution() {
    return canRead(project->PFileSystem()->GetFname() + "struct.out") ? 1 : 0;
}

int Structure::CheckForSolution() {
    const int solution = IsThereSolution();
    // Without a solution the drawing has no results to show; the display
    // command follows the solution.
    project->menuDisplay = solution;
    return solution;
}

void Structure::CheckReports() {
    project->menuViewReports = IsThereSolution();
    project->menuViewTelkan = canRead(project->PFileSystem()->GetFname() + "telkan.txt") ? 1 : 0;
}

void Structure::DeleteBINFiles() {
    FileSystem* files = project->PFileSystem();
    for (const std::string& name : ScratchNames()) {
        if (!name.empty()) files->cunlink(name);
    }
    for (const char* name : {"NT3",    "NT4",   "DIAG",  "NT5",  "NT6",   "FEVEC", "FEDIS", "FEFOR", "FER",
                             "PDDTOL", "PDDIS", "PDFOR", "PDR",  "PDVEC", "COMBS", "REN",   "EVEC",  "SPDIS", "SPFOR",
                             "SPMD",   "SPMR",  "SPR",   "STDS", "STFR",  "STR",   "TMDIS", "TMFOR", "TMR"})
        files->cunlink(name);
}
