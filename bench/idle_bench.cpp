// What the program costs the machine while it waits: the main window with a
// new beam open and drawn, nobody at the keyboard, the event loop running as
// it runs for a user (its timers, the command-state updates). The counter
// idle_cpu_percent is the CPU time of the whole process (every thread) over
// the wall time waited; a program that polls or spins shows here.

#include "app/keldrin_app.h"
#include "app/keldrin_view.h"
#include "app/main_frame.h"
#include "app/structure_kinds.h"
#include "graphics/app_state.h"
#include "bench/bench_answers.h"
#include "bench/bench_main.h"
#include "platform/os.h"
#include "project/project.h"

#include <QApplication>
#include <QEventLoop>
#include <QTimer>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <sys/resource.h>
#include <unistd.h>

namespace {

double processCpuSeconds() {
    struct rusage usage {};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
           static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) * 1e-6;
}


void IdleWithBeamOpen(benchmark::State& state) {
    benchApplication();
    namespace fs = std::filesystem;
    std::error_code error;
    const fs::path self = fs::read_symlink("/proc/self/exe", error);
    const std::string program = (self.parent_path().parent_path() / "program").string();
    const std::string home = platform::tempFolder() + "keldrin-idle-bench-" + std::to_string(getpid());
    platform::makeFolders(home);
    const std::string cwd = platform::workingDirectory();
    const char* savedHome = std::getenv("HOME");
    const std::string previousHome = savedHome ? savedHome : "";
    setenv("HOME", home.c_str(), 1);

    CKeldrinApp::Options options;
    options.programFolder = program;
    options.firstSplashMilliseconds = 0;
    options.secondSplashMilliseconds = 0;
    options.maximise = false;
    options.realWindows = false;
    registerBuiltInStructureKinds();
    {
        auto app = std::make_unique<CKeldrinApp>();
        BenchAnswers answers(home + "/projects/", "Idle beam");
        if (!app->InitInstance(options)) {
            state.SkipWithError("start-up failed");
        } else {
            CMainFrame* frame = app->MainFrame();
            Project* project = theApp().project;
            project->SetUseWizards(0);
            frame->useWizardsCheck = 0;
            frame->OnCommand(57600); // File > New
            CKeldrinView* view = frame->View();
            QApplication::processEvents();
            if (!project->PStructure()) state.SkipWithError("no structure was opened");
            const int paintsBefore = view->paintCount();
            view->update();
            QEventLoop settle;
            QTimer::singleShot(500, &settle, &QEventLoop::quit);
            settle.exec();
            if (view->paintCount() == paintsBefore) state.SkipWithError("the view never painted the beam");

            const auto waited = std::chrono::milliseconds(state.range(0) * 1000);
            double cpu = 0.0, wall = 0.0;
            for (auto _ : state) {
                if (!project->PStructure()) break;
                QEventLoop idle;
                QTimer::singleShot(waited, &idle, &QEventLoop::quit);
                const double cpuStart = processCpuSeconds();
                const auto start = std::chrono::steady_clock::now();
                idle.exec();
                wall += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
                cpu += processCpuSeconds() - cpuStart;
            }
            state.counters["idle_cpu_percent"] = wall > 0 ? 100.0 * cpu / wall : 0.0;
        }
        app.reset();
        QApplication::processEvents();
    }
    setenv("HOME", previousHome.c_str(), 1);
    platform::setWorkingDirectory(cwd);
    fs::remove_all(home, error);
}
// Seconds waited per iteration; one iteration is the measurement.
BENCHMARK(IdleWithBeamOpen)->Arg(1)->Arg(10)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
