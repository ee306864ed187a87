#pragma once
// Started projects for the benchmark program, each with its home, data folder
// and structure folder in a scratch folder of its own that is removed when
// the program ends, so that a benchmark run leaves nothing behind wherever it
// is started from. Each family of benchmarks asks for its own (by number), so
// that what one leaves in its structure folder never meets the other; the one
// asked for becomes the current project.

#include "core/units.h"
#include "platform/os.h"
#include "project/file_system.h"
#include "project/project.h"

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <system_error>

#include <unistd.h>

inline Project* benchProject(int which) {
    static std::unique_ptr<Project> projects[2];
    std::unique_ptr<Project>& project = projects[which != 0 ? 1 : 0];
    if (project) {
        SetProject(project.get());
        return project.get();
    }
    std::error_code error;
    const auto self = std::filesystem::read_symlink("/proc/self/exe", error);
    // The benchmark lies in bench/ of the build folder, the program folder beside it.
    platform::setWorkingDirectory((self.parent_path().parent_path() / "program").string());
    static const std::string root = platform::tempFolder() + "keldrin-bench-" + std::to_string(getpid());
    const std::string scratch = root + "/" + std::to_string(which != 0 ? 1 : 0);
    const std::string home = scratch + "/home", data = scratch + "/data";
    platform::makeFolders(root);
    platform::makeFolders(scratch);
    platform::makeFolders(home);
    platform::makeFolders(data);
    setenv("HOME", home.c_str(), 1);
    Units fresh(US);
    project = std::make_unique<Project>();
    SetProject(project.get());
    project->InitializeProject();
    project->PFileSystem()->SetProjectInfo("", data + "/", "", 0);
    project->PFileSystem()->SetStructureKey(1);
    project->PFileSystem()->createFname();
    static const bool cleaned = [] {
        return std::atexit([] {
                   std::error_code ignored;
                   std::filesystem::remove_all(root, ignored);
               }) == 0;
    }();
    (void)cleaned;
    return project.get();
}
