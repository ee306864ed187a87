#pragma once
// The start-up the command-line tools share. A tool runs in a scratch home of
// its own (settings file, data folder with one project and one structure
// folder), removed afterwards: two runs at once share no file and the user's
// settings and projects are never touched. The program folder is only read,
// so that it may lie where the user cannot write. Messages go to standard
// error, each led by the tool's name.

#include "platform/atomic_file.h"
#include "platform/folder_lock.h"
#include "platform/os.h"
#include "project/file_system.h"
#include "project/project.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <system_error>
#include <vector>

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

// Runs `run` with HOME set to a new scratch folder whose settings make the
// project named after the tool current, and removes the folder afterwards.
// The exit status of `run`, or 1 when no scratch folder could be made.
inline int runInScratchHome(const std::string& tool, const std::function<int()>& run) {
    // No other thread runs yet.
    platform::AtomicFile::readMaskWhileAlone();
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

// Why the input file cannot be read, naming what the user must look for: a
// folder of its path that is gone (a structure folder deleted or moved), or
// the file itself with the system's reason.
inline std::string unreadableInput(const std::string& input) {
    std::error_code error;
    const std::filesystem::path path(input);
    std::filesystem::path folder = path.parent_path();
    if (!folder.empty() && !std::filesystem::is_directory(folder, error)) {
        // The outermost folder that is missing is the one that was deleted.
        while (folder.has_parent_path() && folder.parent_path() != folder &&
               !std::filesystem::exists(folder.parent_path(), error))
            folder = folder.parent_path();
        return "the folder " + folder.string() + " of " + input + " does not exist";
    }
    if (std::filesystem::is_directory(path, error)) return input + " is a folder, not a structure file";
    const int cause = errno;
    return "cannot read " + input + ": " + std::strerror(cause != 0 ? cause : ENOENT);
}

// The errors the run logged, one a line on standard error.
inline void printLoggedErrors(FileSystem& files) {
    std::ifstream log(files.GetFname() + "telkan.err");
    for (std::string line; std::getline(log, line);) std::fprintf(stderr, "%s\n", line.c_str());
}

} // namespace kel::tools
