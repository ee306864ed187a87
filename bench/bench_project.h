#pragma once
// Started projects for the benchmark program, each with its home, data folder
// and structure folder in a scratch folder of its own that is removed at the
// end of the run, so that a benchmark run leaves nothing behind wherever it
// is started from. Each family of benchmarks asks for its own (by number), so
// that what one leaves in its structure folder never meets the other; the one
// asked for becomes the current project, with its home as HOME again (another
// benchmark may have moved HOME since: the spool file and the settings of a
// project live in its home).

#include "bench/bench_main.h"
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
    struct Started {
        std::unique_ptr<Project> project;
        std::string home;
    };
    static Started started[2];
    static const std::string root = platform::tempFolder() + "keldrin-bench-" + std::to_string(getpid());
    Started& slot = started[which != 0 ? 1 : 0];
    if (!slot.project) {
        if (!started[0].project && !started[1].project) {
            // The projects are released first, each in its own home where it
            // writes its settings, while the statics they read still live;
            // then their scratch folder goes.
            atBenchEnd([] {
                SetProject(nullptr);
                for (Started& made : started) {
                    if (!made.project) continue;
                    setenv("HOME", made.home.c_str(), 1);
                    made.project.reset();
                }
                std::error_code ignored;
                std::filesystem::remove_all(root, ignored);
            });
        }
        std::error_code error;
        const auto self = std::filesystem::read_symlink("/proc/self/exe", error);
        // The benchmark lies in bench/ of the build folder, the program folder beside it.
        platform::setWorkingDirectory((self.parent_path().parent_path() / "program").string());
        const std::string scratch = root + "/" + std::to_string(which != 0 ? 1 : 0);
        const std::string data = scratch + "/data";
        slot.home = scratch + "/home";
        platform::makeFolders(root);
        platform::makeFolders(scratch);
        platform::makeFolders(slot.home);
        platform::makeFolders(data);
        setenv("HOME", slot.home.c_str(), 1);
        Units fresh(US);
        slot.project = std::make_unique<Project>();
        SetProject(slot.project.get());
        slot.project->InitializeProject();
        slot.project->PFileSystem()->SetProjectInfo("", data + "/", "", 0);
        slot.project->PFileSystem()->SetStructureKey(1);
        slot.project->PFileSystem()->createFname();
    }
    setenv("HOME", slot.home.c_str(), 1);
    SetProject(slot.project.get());
    return slot.project.get();
}
