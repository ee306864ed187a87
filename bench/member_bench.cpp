// The Solve command on continuous floor beams of 1 to 15 spans, designed over
// the whole sawn database (every depth of every ply count of No. 2 Douglas
// Fir-Larch): analysis, results, listing and design passes until the self
// weight settles, as the program runs them. MemberSolve times the solve in
// this process; SolveCommand the whole `solve` program on the saved beam
// file, from its start to its exit. Counters: the passes, and each kind of
// work's share of the solve (share_results ... share_design, and the rest in
// share_other), so that a slower build shows where it lost the time.

#include "bench/bench_project.h"
#include "bench/program_run.h"

#include "beam/cont_beam.h"
#include "codes/codes.h"
#include "core/stage_clock.h"
#include "core/units.h"
#include "design/timber_option.h"
#include "model/design_option.h"
#include "platform/os.h"
#include "project/file_system.h"
#include "project/project.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

using bench_program::CoreLimit;

constexpr double spanLength = 144.0; // in, 12 ft

// n spans of 12 ft at 16 in spacing; dead 10 psf, floor live 40 psf
// patterned over the spans, self weight included; one timber option over
// the whole sawn database.
// Lengths in inches while a benchmark lives (the beam is entered and saved in
// them), whatever notation the run left; restored at its end.
struct InchLengths {
    InchLengths() : unit(Units::GetUnit(US, LENGTH)), architectural(Units::IsArchitecturalNotation()) {
        Units::PutUnit(US, LENGTH, LENGTH_IN);
        Units::SetArchitecturalNotation(0);
    }
    ~InchLengths() {
        Units::PutUnit(US, LENGTH, static_cast<int>(unit));
        Units::SetArchitecturalNotation(architectural);
    }
    InchLengths(const InchLengths&) = delete;
    InchLengths& operator=(const InchLengths&) = delete;
    UnitsValue unit;
    int architectural;
};

std::unique_ptr<contBeam> floorBeam(Project* project, int spans) {
    auto beam = std::make_unique<contBeam>(project);
    project->SetStructureType(beam.get());
    std::string supports;
    for (int k = 0; k <= spans; ++k) supports += (k > 0 ? ", " : "") + std::to_string(k * spanLength);
    const std::string length = std::to_string(spans * spanLength);
    const std::string widths = std::to_string(spans + 1) + "@3.5";
    beam->setData(BEAM_FLOOR, "Floor beam", length.c_str(), supports.c_str(), widths.c_str(), "16", "0", 0.0,
                  12.0, 0, 0, beam->GetSubGradeModulus());
    Codes& codes = *beam->PCode();
    for (auto set : {&Codes::setPreCompConstruction, &Codes::setConstruction, &Codes::setPreCompDead,
                     &Codes::setRoof, &Codes::setUserSnow, &Codes::setUserWind})
        (codes.*set)(0.0);
    codes.SetBldgCode(1);
    codes.setPostCompDead(10.0);
    codes.setFloor(40.0);
    codes.setPatternLive(1);
    codes.setPatternPerCent(100);
    codes.setUseLLReduction(0);
    codes.setInclSelfWt(1);
    codes.setLoadsActDown(1);
    beam->setDesignMode("Timber");
    beam->option(1);
    beam->makeNewDesignOption();
    if (auto* o = dynamic_cast<TimberOption*>(beam->option(1))) {
        o->SetStructure(beam.get());
        o->SetActive(1);
        o->SetDescription("Floor joists");
        o->setMemberList("All");
        o->setTimberTypeName("Dimensional");
        o->setTimberClassName("Douglas Fir-Larch");
        o->setTimberGradeName("No. 2");
        o->setDesignMode(MODE_DESIGN);
    }
    return beam;
}

const char* const shareNames[kel::timedWorkCount] = {"share_other",   "share_assembly", "share_factor",
                                                     "share_results", "share_listing",  "share_design"};

void MemberSolve(benchmark::State& state) {
    Project* project = benchProject(0);
    const InchLengths inches;
    const int spans = static_cast<int>(state.range(0));
    double passes = 0;
    double seconds[kel::timedWorkCount] = {};
    for (auto _ : state) {
        state.PauseTiming();
        // A first solve: the set-up takes the sections an earlier solve chose
        // from the design files it left.
        for (const char* file : {"timber.out", "design.out", "struct.out", "struct.idx", "telkan.txt"})
            std::remove((project->PFileSystem()->GetFname() + file).c_str());
        std::unique_ptr<contBeam> beam = floorBeam(project, spans);
        if (beam->option(1) == nullptr || beam->setup() == -1) {
            state.SkipWithError("the beam could not be set up");
            project->SetStructureType(nullptr);
            break;
        }
        beam->SetSolutionErrorCount(0);
        kel::resetWorkSeconds();
        state.ResumeTiming();
        beam->solve();
        state.PauseTiming();
        for (int w = 0; w < kel::timedWorkCount; ++w) seconds[w] += kel::workSeconds(static_cast<kel::TimedWork>(w));
        passes = beam->solvePasses;
        const bool solved = beam->IsThereSolution() == 1;
        project->SetStructureType(nullptr);
        beam.reset();
        if (!solved) {
            state.SkipWithError("the beam was not solved");
            break;
        }
        state.ResumeTiming();
    }
    double total = 0.0;
    for (double s : seconds) total += s;
    state.counters["passes"] = passes;
    for (int w = 0; w < kel::timedWorkCount; ++w) state.counters[shareNames[w]] = total > 0 ? seconds[w] / total : 0;
}
BENCHMARK(MemberSolve)->Arg(1)->Arg(2)->Arg(5)->Arg(10)->Arg(15)->Unit(benchmark::kMillisecond)->UseRealTime();

// The whole solve program on the saved file of the beam: start-up (settings,
// screen strings, the grade and section databases), the solve and the exit.
// The second argument limits the program to that many cores (0: all), as a
// machine of fewer cores or a limit of the user's would.
void SolveCommand(benchmark::State& state) {
    namespace fs = std::filesystem;
    Project* project = benchProject(0);
    const InchLengths inches;
    std::error_code error;
    const fs::path self = fs::read_symlink("/proc/self/exe", error);
    const std::string program = (self.parent_path().parent_path() / "solve").string();
    if (error || !fs::exists(program)) {
        state.SkipWithError("the solve program is not built beside the benchmarks");
        return;
    }
    const std::string input = project->GetHomeDir() + "member-bench-" + std::to_string(state.range(0)) + ".inp";
    {
        std::unique_ptr<contBeam> beam = floorBeam(project, static_cast<int>(state.range(0)));
        project->Write(1, 1);
        project->SetStructureType(nullptr);
        fs::copy_file(project->PFileSystem()->GetFname() + "struct.inp", input,
                      fs::copy_options::overwrite_existing, error);
        if (error) {
            state.SkipWithError("the beam file could not be saved");
            return;
        }
    }
    const int cores = static_cast<int>(state.range(1));
    const CoreLimit limit(cores);
    if (cores > 0 && !limit.limits()) {
        fs::remove(input, error);
        state.SkipWithError("the machine has fewer cores than the limit");
        return;
    }
    double cpuSeconds = 0.0;
    long peakKilobytes = 0;
    int runs = 0;
    for (auto _ : state) {
        double cpu = 0.0;
        long peak = 0;
        if (!bench_program::runProgram({program, input}, cpu, peak)) {
            state.SkipWithError("the solve program failed");
            break;
        }
        cpuSeconds += cpu;
        peakKilobytes = std::max(peakKilobytes, peak);
        ++runs;
    }
    // The program's own threads are not this process's: what the solve costs
    // the machine (every core it kept busy, waiting or working) and its peak
    // memory are read off the finished program.
    if (runs > 0) {
        state.counters["cpu_ms"] = cpuSeconds / runs * 1e3;
        state.counters["peak_MB"] = static_cast<double>(peakKilobytes) / 1024.0;
    }
    fs::remove(input, error);
}
BENCHMARK(SolveCommand)
    ->Args({1, 0})
    ->Args({10, 0})
    ->Args({10, 1})
    ->Args({10, 2})
    ->Args({10, 3})
    ->Args({10, 4})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

} // namespace
