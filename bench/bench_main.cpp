// The benchmark program's main(): Google Benchmark's own, followed by the end
// of the run in the order that is safe for Qt and the engine (see
// bench_main.h). A filter that matches no benchmark fails the run, so that a
// misspelt or outdated filter is never taken for a clean run.

#include "bench/bench_main.h"

#include <QApplication>
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <utility>
#include <vector>

namespace {

std::unique_ptr<QApplication>& application() {
    static std::unique_ptr<QApplication> made;
    return made;
}

std::vector<std::function<void()>>& endWork() {
    static std::vector<std::function<void()>> work;
    return work;
}

} // namespace

QApplication& benchApplication() {
    std::unique_ptr<QApplication>& made = application();
    if (!made) {
        setenv("QT_QPA_PLATFORM", "offscreen", 0);
        // QApplication keeps references to both for its whole life.
        static int argc = 1;
        static char name[] = "keldrin_bench";
        static char* argv[] = {name, nullptr};
        made = std::make_unique<QApplication>(argc, argv);
    }
    return *made;
}

void atBenchEnd(std::function<void()> work) {
    endWork().push_back(std::move(work));
}

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    const std::size_t ran = benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    auto& work = endWork();
    while (!work.empty()) {
        auto last = std::move(work.back());
        work.pop_back();
        last();
    }
    application().reset();
    return ran > 0 ? EXIT_SUCCESS : EXIT_FAILURE;
}
