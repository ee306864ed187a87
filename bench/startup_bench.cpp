// Start-up of the program to the first paint of its main window, with the
// splash windows' wait off, under the offscreen platform: the settings file,
// the project, the main window with its menus and toolbar, and the view.

#include "graphics/app_state.h"
#include "app/keldrin_app.h"
#include "app/keldrin_view.h"
#include "app/main_frame.h"
#include "bench/bench_main.h"
#include "platform/os.h"

#include <QApplication>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>

namespace {

// A home folder of its own, removed at the end of the run; the program folder
// beside bench/.
struct StartUpFolders {
    std::string home;
    std::string program;
    StartUpFolders() {
        std::error_code error;
        const auto self = std::filesystem::read_symlink("/proc/self/exe", error);
        program = (self.parent_path().parent_path() / "program").string();
        home = platform::tempFolder() + "keldrin-startup-bench-" + std::to_string(getpid());
        platform::makeFolders(home);
        atBenchEnd([removed = home] {
            std::error_code ignored;
            std::filesystem::remove_all(removed, ignored);
        });
    }
};

void BM_StartUpToFirstPaint(benchmark::State& state) {
    benchApplication();
    static StartUpFolders folders;
    const std::string cwd = platform::workingDirectory();
    const char* savedHome = std::getenv("HOME");
    const std::string previousHome = savedHome ? savedHome : "";
    setenv("HOME", folders.home.c_str(), 1);

    CKeldrinApp::Options options;
    options.programFolder = folders.program;
    options.firstSplashMilliseconds = 0;
    options.secondSplashMilliseconds = 0;
    options.maximise = false;
    // Without a user to answer: the headless boxes and dialogs.
    options.realWindows = false;
    for (auto _ : state) {
        firstPaint = 1;
        auto app = std::make_unique<CKeldrinApp>();
        if (!app->InitInstance(options)) {
            state.SkipWithError("start-up failed");
            break;
        }
        CKeldrinView* view = app->MainFrame()->View();
        // A window that never paints fails the run rather than hanging it.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (view->paintCount() == 0 && std::chrono::steady_clock::now() < deadline)
            QApplication::processEvents(QEventLoop::AllEvents, 5);
        if (view->paintCount() == 0) {
            state.SkipWithError("the main window never painted");
            break;
        }
        state.PauseTiming();
        app.reset();
        QApplication::processEvents();
        state.ResumeTiming();
    }
    setenv("HOME", previousHome.c_str(), 1);
    platform::setWorkingDirectory(cwd);
}
BENCHMARK(BM_StartUpToFirstPaint)->Unit(benchmark::kMillisecond);

} // namespace
