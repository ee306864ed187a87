// The files a solve leaves in the structure folder, and the commands that
// depend on them.

#include "model/structure.h"

#include "platform/atomic_file.h"
#include "platform/directory.h"
#include "platform/folder_lock.h"
#include "platform/os.h"
#include "project/file_system.h"
#include "project/project.h"

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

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
    const std::string folder = project->PFileSystem()->GetFname();
    return canRead(folder + "struct.out") && !platform::fileExists(folder + unfinishedSolveFile) ? 1 : 0;
}

void Structure::ClearUnfinishedSolve() {
    const std::string folder = project->PFileSystem()->GetFname();
    if (folder.empty() || !platform::folderExists(folder)) return;
    // Nothing left behind: no lock file is made in a folder only opened.
    bool leftovers = platform::fileExists(folder + unfinishedSolveFile);
    std::vector<platform::DirectoryEntry> entries;
    if (!leftovers && platform::listDirectory(folder, entries))
        for (const platform::DirectoryEntry& e : entries)
            leftovers = leftovers || platform::AtomicFile::isTemporaryName(e.name);
    if (!leftovers) return;
    // A solve running in another process holds the lock: the files are its own.
    platform::FolderLock lock;
    if (lock.take(folder + solveLockFile) != platform::FolderLock::Result::Taken) return;
    platform::removeStaleTemporaries(folder);
    if (!platform::fileExists(folder + unfinishedSolveFile)) return;
    for (const char* name : {"struct.rtf", "struct.out", "struct.idx", "design.out", "timber.out"})
        std::remove((folder + name).c_str());
    DeleteBINFiles();
    std::remove((folder + unfinishedSolveFile).c_str());
    CheckReports();
    CheckForSolution();
}

void Structure::failSolve(const std::string& why) {
    if (!solveFailure.empty()) return;
    solveFailure = why;
    // In the error log with the model's errors when the solve has one open.
    if (SolutionLogOpen()) log_err(("ERROR - " + why + "\n").c_str());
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
    std::vector<std::string> names(ScratchNames().begin(), ScratchNames().end());
    for (const char* name : {"NT3",    "NT4",   "DIAG",  "NT5",  "NT6",   "FEVEC", "FEDIS", "FEFOR", "FER",
                             "PDDTOL", "PDDIS", "PDFOR", "PDR",  "PDVEC", "COMBS", "REN",   "EVEC",  "SPDIS", "SPFOR",
                             "SPMD",   "SPMR",  "SPR",   "STDS", "STFR",  "STR",   "TMDIS", "TMFOR", "TMR"})
        names.emplace_back(name);
    project->PFileSystem()->cunlinkEach(names);
}
