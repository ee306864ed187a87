#pragma once
// The start-up the command-line tools share. A tool runs in a scratch home of
// its own (settings file, data folder with one project and one structure
// folder), removed afterwards: two runs at once share no file and the user's
// settings and projects are never touched. The program folder is only read,
// so that it may lie where the user cannot write. Messages go to standard
// error, each led by the tool's name.

#include "core/parallel.h"
#include "platform/atomic_file.h"
#include "platform/folder_lock.h"
#include "platform/os.h"
#include "project/file_system.h"
#include "project/project.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <mutex>
#include <new>
#include <string>
#include <system_error>
#include <vector>

#include <malloc.h>
#include <sys/mman.h>
#include <sys/statvfs.h>
#include <unistd.h>

namespace kel::tools {

// The folder of the running program; the program folder with the screen
// strings is "program" beside it.
inline std::string programFolder() {
    std::error_code error;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error) return "program";
    return (self.parent_path() / "program").string();
}

// The free room a memory folder must have before a run's scratch folder goes
// there: a large frame writes its matrices and results files in the run's
// folder, and a memory folder that fills up would fail the solve.
constexpr unsigned long long scratchRoomInMemory = 1ull << 30;

// The folder the runs' scratch folders lie in: the one TMPDIR names when it is
// set (the user chose it); else `memoryFolder` when it is a folder this run
// may write with at least `room` bytes free, since a run's files never
// outlive it and making, writing and removing them in memory costs no disk
// work and no flush; else the temporary folder. Ends in its separator.
inline std::string scratchParent(const std::string& memoryFolder = "/dev/shm",
                                 unsigned long long room = scratchRoomInMemory) {
    if (const char* t = std::getenv("TMPDIR"); t != nullptr && *t != '\0') return platform::tempFolder();
    std::error_code error;
    struct statvfs space {};
    if (!memoryFolder.empty() && std::filesystem::is_directory(memoryFolder, error) &&
        access(memoryFolder.c_str(), W_OK | X_OK) == 0 && statvfs(memoryFolder.c_str(), &space) == 0 &&
        static_cast<unsigned long long>(space.f_bavail) * space.f_frsize >= room)
        return memoryFolder.back() == '/' ? memoryFolder : memoryFolder + "/";
    return platform::tempFolder();
}

// The file in a scratch folder that its run holds locked while it lives.
inline const char* scratchLockName() { return "running"; }

// Removes the scratch folders of the tool's runs that were killed before
// they could remove their own: a folder whose lock file nobody holds. A
// folder without a lock file is a run that has only just begun.
inline void removeAbandonedScratchFolders(const std::string& tool, const std::string& parent) {
    const std::string prefix = "keldrin-" + tool + "-";
    std::error_code error;
    std::vector<std::filesystem::path> abandoned;
    for (const auto& entry : std::filesystem::directory_iterator(parent, error)) {
        const std::string name = entry.path().filename().string();
        if (name.size() != prefix.size() + 6 || name.compare(0, prefix.size(), prefix) != 0) continue;
        const std::string lockPath = (entry.path() / scratchLockName()).string();
        if (!platform::fileExists(lockPath)) continue;
        platform::FolderLock lock;
        if (lock.take(lockPath) == platform::FolderLock::Result::Taken) abandoned.push_back(entry.path());
    }
    for (const auto& folder : abandoned) std::filesystem::remove_all(folder, error);
}

// How a run's heap is kept: the size it grows by at a time, the size of a
// block above which a block is mapped on its own, the free room at its top
// that is kept rather than given back, and the huge page its free room is
// offered in; and the room each thread that shares the run's work is given
// at once.
struct HeapPlan {
    std::size_t growth = std::size_t{64} << 20;
    std::size_t ownMappingFrom = std::size_t{32} << 20;
    std::size_t keptFreeRoom = std::size_t{256} << 20;
    std::size_t hugePage = std::size_t{2} << 20;
    std::size_t threadRoom = std::size_t{8} << 20;
};

// The heap of a thread that shares the work of a run (see prepareHeap): the
// allocator gives each such thread a heap of its own, made at its first
// request and grown a page at a time, one fault per page, and a thread's
// share of a solve writes megabytes. The heap grows here at once and its room
// is offered in huge pages from its first huge page boundary on. The room
// before the boundary, whose first small page already holds the heap's own
// records so that it can never become a huge page, is taken by a block that
// the process keeps and never touches: the thread's work lies in huge pages.
inline void prepareThreadHeap() {
    const HeapPlan plan;
    void* block = std::malloc(plan.threadRoom);
    if (block == nullptr) return;
    const auto from = reinterpret_cast<std::uintptr_t>(block);
    const std::uintptr_t huge = (from + plan.hugePage - 1) / plan.hugePage * plan.hugePage;
    const std::uintptr_t last = (from + plan.threadRoom) / plan.hugePage * plan.hugePage;
    if (last > huge) madvise(reinterpret_cast<void*>(huge), last - huge, MADV_HUGEPAGE);
    // Freed, the block is the heap's free top again, and the next request
    // is served from its start.
    std::free(block);
    constexpr std::uintptr_t header = 32; // the allocator's own words of a block, and more
    if (last <= huge || huge - from <= 2 * header) return;
    void* before = std::malloc(huge - from - header);
    static std::mutex keeping;
    static std::vector<void*> kept;
    const std::lock_guard<std::mutex> lock(keeping);
    try {
        kept.push_back(before);
    } catch (const std::bad_alloc&) {
        // Not listed, the block is only never freed, as it would not be.
    }
}

// A solve allocates and frees its work arrays span after span and pass after
// pass, and a new process gets every page of its heap from the kernel one
// fault at a time, each page again when a freed top was given back or a large
// array was mapped and unmapped on its own. For the short life of a tool run
// the heap grows in large steps, keeps what is freed and serves all but the
// largest arrays itself, and its free room is offered to the kernel in huge
// pages: a few faults where there were thousands. Where the kernel gives no
// huge pages the advice is ignored. Nothing the run computes depends on
// where its memory lies. False when the heap would not grow.
inline bool prepareHeap(const HeapPlan& plan = {}) {
    mallopt(M_MMAP_THRESHOLD, static_cast<int>(plan.ownMappingFrom));
    mallopt(M_TRIM_THRESHOLD, static_cast<int>(plan.keptFreeRoom));
    mallopt(M_TOP_PAD, static_cast<int>(plan.growth));
    // A block larger than any free room the start-up left makes the heap
    // grow once by the whole step; freed (last), it stays as the heap's free
    // top.
    void* probe = std::malloc(plan.hugePage);
    if (probe == nullptr) return false;
    const auto from = reinterpret_cast<std::uintptr_t>(probe);
    const auto to = reinterpret_cast<std::uintptr_t>(sbrk(0));
    // Only a heap that grows by moving the break is laid out as above (not,
    // say, a checking allocator's).
    if (to == static_cast<std::uintptr_t>(-1) || to <= from || to - from > plan.growth + 2 * plan.hugePage) {
        std::free(probe);
        return true;
    }
    kel::setThreadStart(&prepareThreadHeap);
    // The huge page holding the end of the block had a small page written
    // (the heap's mark of its free top) and can no longer become a huge one:
    // it and the free room below it, where the run allocates first, are
    // made in small pages in one call rather than a fault each.
    const auto page = static_cast<std::uintptr_t>(sysconf(_SC_PAGESIZE));
    const std::uintptr_t start = from / page * page;
    const std::uintptr_t huge = (from + plan.hugePage + 64 + plan.hugePage - 1) / plan.hugePage * plan.hugePage;
    const std::uintptr_t last = to / plan.hugePage * plan.hugePage;
    if (last > huge) madvise(reinterpret_cast<void*>(huge), last - huge, MADV_HUGEPAGE);
#ifdef MADV_POPULATE_WRITE
    if (std::min(huge, to) > start)
        madvise(reinterpret_cast<void*>(start), std::min(huge, to) - start, MADV_POPULATE_WRITE);
#endif
    std::free(probe);
    return true;
}

// Runs `run` with HOME set to a new scratch folder whose settings make the
// project named after the tool current, and removes the folder afterwards.
// The exit status of `run`, or 1 when no scratch folder could be made.
inline int runInScratchHome(const std::string& tool, const std::function<int()>& run) {
    // No other thread runs yet.
    platform::AtomicFile::readMaskWhileAlone();
    prepareHeap();
    const std::string parent = scratchParent();
    removeAbandonedScratchFolders(tool, parent);
    std::string scratchPath = parent + "keldrin-" + tool + "-XXXXXX";
    std::vector<char> scratchTemplate(scratchPath.begin(), scratchPath.end());
    scratchTemplate.push_back(0);
    const char* scratch = mkdtemp(scratchTemplate.data());
    if (scratch == nullptr) {
        std::fprintf(stderr, "%s: no scratch folder\n", tool.c_str());
        return 1;
    }
    // Locked before it takes its name, so that another run never finds the
    // lock file free while this run lives; killed, the lock goes with it.
    platform::FolderLock alive;
    const std::string lockPath = std::string(scratch) + "/" + scratchLockName();
    if (alive.take(lockPath + ".new") == platform::FolderLock::Result::Taken)
        std::rename((lockPath + ".new").c_str(), lockPath.c_str());
    setenv("HOME", scratch, 1);
    platform::setScratchFolder(std::string(scratch) + "/");
    // The structure folder lies in the scratch folder too: the program's own
    // projects folder is shared by every run and may not be writable.
    const std::string data = std::string(scratch) + "/data/";
    std::error_code error;
    std::filesystem::create_directories(data + tool, error);
    {
        std::ofstream settings(std::string(scratch) + "/struct.ini", std::ios::binary);
        settings << "[Settings]\nDataDirectory=" << data << "\nCurrentProject=" << tool << "\n";
        std::ofstream info(data + tool + "/info", std::ios::binary);
        info << "ProjectName=" << tool << "\r\nClientName=" << tool << "\r\n";
    }
    const int status = run();
    std::filesystem::remove_all(scratch, error);
    platform::setScratchFolder("");
    alive.release();
    return status;
}

// Ends the tool's process with `status` once its run is over: the output
// flushed, and nothing of the run handed back piece by piece. The results are
// on disk and the scratch home is gone; what is left is the run's memory (a
// solve keeps tens of thousands of small arrays for reuse) and the threads
// that shared its work, which the system takes back whole at the end of the
// process. Freeing them one by one and waiting for every thread to wake and
// end took several of the few tens of milliseconds of a solve.
[[noreturn]] inline void endProcess(int status) {
    std::fflush(nullptr);
    std::_Exit(status);
}

// Enters the program folder, then makes the project (which takes the program
// folder from the working directory), starts it and makes structure folder 1
// current. Null after a message, with the tool's exit status in `status`: 2
// when the program folder cannot be entered, 1 when the project does not
// start.
inline std::unique_ptr<Project> startProject(const std::string& tool, int& status) {
    const std::string program = programFolder();
    if (!platform::setWorkingDirectory(program)) {
        std::fprintf(stderr, "%s: the program folder %s cannot be entered\n", tool.c_str(), program.c_str());
        status = 2;
        return nullptr;
    }
    auto project = std::make_unique<Project>();
    SetProject(project.get());
    project->InitializeProject();
    if (!project->IsInitialized()) {
        std::fprintf(stderr, "%s: the program could not start\n", tool.c_str());
        status = 1;
        return nullptr;
    }
    FileSystem& files = *project->PFileSystem();
    files.SetStructureKey(1);
    files.createFname();
    return project;
}

// The errors the run logged, one a line on standard error.
inline void printLoggedErrors(FileSystem& files) {
    std::ifstream log(files.GetFname() + "telkan.err");
    for (std::string line; std::getline(log, line);) std::fprintf(stderr, "%s\n", line.c_str());
}

} // namespace kel::tools
