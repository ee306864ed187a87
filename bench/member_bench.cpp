// The Solve command on continuous floor beams of 1 to 15 spans, designed over
// the whole sawn database (every depth of every ply count of No. 2 Douglas
// Fir-Larch): analysis, results, listing and design passes until the self
// weight settles, as the program runs them. MemberSolve times the solve in
// this process; SolveCommand the whole `solve` program on the saved beam
// file, from its start to its exit. Counters: the passes, and each kind of
// work's share of the solve (share_results ... share_design, and the rest in
// share_other), so that a slower build shows where it lost the time; of the
// program, its CPU time, peak memory and page faults (faults: the pages it
// touched for the first time, which a solve in this process finds touched).
// SolveFloor is the least work that gives the same answer (see there).

#include "bench/bench_project.h"
#include "bench/program_run.h"

#include "beam/cont_beam.h"
#include "codes/codes.h"
#include "core/number_format.h"
#include "core/stage_clock.h"
#include "core/text_routines.h"
#include "core/units.h"
#include "design/timber_option.h"
#include "model/design_option.h"
#include "platform/os.h"
#include "project/bfile.h"
#include "project/file_system.h"
#include "project/project.h"
#include "results/member_span_results.h"
#include "results/member_walk.h"
#include "results/results_columns.h"
#include "solver/results_state.h"
#include "tools/tool_session.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include <fcntl.h>
#include <sys/uio.h>
#include <unistd.h>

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
        for (int w = 0; w < kel::timedWorkCount; ++w)
            seconds[w] += kel::workSeconds(static_cast<kel::TimedWork>(w));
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
    for (int w = 0; w < kel::timedWorkCount; ++w)
        state.counters[shareNames[w]] = total > 0 ? seconds[w] / total : 0;
}
BENCHMARK(MemberSolve)
    ->Arg(1)
    ->Arg(2)
    ->Arg(5)
    ->Arg(10)
    ->Arg(15)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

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
    const std::string input =
        project->GetHomeDir() + "member-bench-" + std::to_string(state.range(0)) + ".inp";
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
    double pageFaults = 0.0;
    int runs = 0;
    for (auto _ : state) {
        double cpu = 0.0;
        long peak = 0, faults = 0;
        if (!bench_program::runProgram({program, input}, cpu, peak, &faults)) {
            state.SkipWithError("the solve program failed");
            break;
        }
        cpuSeconds += cpu;
        pageFaults += static_cast<double>(faults);
        peakKilobytes = std::max(peakKilobytes, peak);
        ++runs;
    }
    // The program's own threads are not this process's: what the solve costs
    // the machine (every core it kept busy, waiting or working) and its peak
    // memory are read off the finished program.
    if (runs > 0) {
        state.counters["cpu_ms"] = cpuSeconds / runs * 1e3;
        state.counters["peak_MB"] = static_cast<double>(peakKilobytes) / 1024.0;
        state.counters["faults"] = pageFaults / runs;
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

// ---- The floor of the solve ---------------------------------------------------
// The least work that gives the beam's answer, for the solve's times to be
// read against: for every pass the solve makes, the combination of the load
// cases' end forces into the load combinations, the stations, forces,
// moments, deflections and extremes of every span and column, the envelopes,
// the resampled design curves, the reactions, and the checks of every section
// the design tries; then one results file of the size the solve's struct.out
// has, written from one buffer in one call, in the folder kind where the
// solve program writes its own. Each step is the engine's own routine, called
// on arrays in memory: no record file, listing or text is made between them,
// and the design's record goes to memory.
// Left out, and so not part of the floor: the analysis of the model (eleven
// equations for ten spans, every case at once; the assembly and
// factorisation take about a tenth of a millisecond by the solve's own
// clocks, the whole analysis stage with its record files about 2 % of the
// solve program's time), whose end forces and joint displacements are taken
// from an analysis made before the timing; the text of the listing and of the
// results file (SolveFloor: the strict floor); the set-up of the model from
// its input. SolveFloorText is the same floor with the results file's
// numbers made as text: every number the solve's struct.out holds (read back
// from it before the timing, as printed), whole numbers by std::to_chars,
// the others to six significant digits as "%g" has them, by std::to_chars
// (second argument 0) or by the program's own conversion of the results
// file (1; about twice as fast on such values, see BM_ResultsLine), laid one
// after another, a space apart, at the start of what is written (the rest of
// the file's size is the buffer of the strict floor, in the same write); no
// heading, line end or other layout. It is the least that writing that
// results file costs: a solve that makes the same file cannot make its bytes
// with less work. Every pass is
// timed on the final sections: the first pass of the solve differs only in
// the self weight it starts from. The floor's design record must be the one
// the solve wrote, byte for byte, or the benchmark fails. Counters: the
// passes, the size of the results file, and the shares of the floor that the
// section checks (share_design), the write (share_write) and, with the text,
// the numbers' text (share_text; numbers: how many) take; the rest is the
// span values.
struct FloorMember {
    int element = 0, record = 0, spans = 0, cases = 0, combinations = 0, width = 0;
    std::vector<std::vector<double>> factors; // combinations x width
    std::vector<double*> factorRows;
    std::vector<int> numbers;
    std::vector<kel::SpanGeometry> geometry;
    std::vector<std::vector<double>> caseForces; // per span: 12 rows of `cases`
    kel::MemberSpanResults::Rows3<double> displacements, nodeVectors;
};

// Matrices of 12 rows, `columns` wide, as the span routines take them.
struct ForceRows {
    ForceRows(int columns) : values(12 * static_cast<std::size_t>(std::max(columns, 1)), 0.0), rows(12) {
        for (std::size_t r = 0; r < 12; ++r)
            rows[r] = values.data() + r * static_cast<std::size_t>(std::max(columns, 1));
    }
    std::vector<double> values;
    std::vector<double*> rows;
};

// Analyses the solved beam once more on its final sections and keeps what
// the floor starts from. False when something could not be had.
bool captureFloorMember(Project* project, Structure& beam, FloorMember& m) {
    auto& arrays = beam.spanResults();
    const FileSystem::RecordFilesInMemory keptRecords(*project->PFileSystem());
    beam.DeleteSolution();
    if (beam.feopts() == -1 || beam.mksegs() == -1 || beam.fp_open("telkan.txt") == -1) return false;
    bool ok = beam.aamain() == 1;
    const kel::ResultColumns analysed = kel::resultColumns(beam);
    m.element = 1;
    m.record = m.element <= static_cast<int>(beam.elementMap.size()) ? beam.elementMap[0] : 0;
    ok = ok && analysed.loadCases > 0 && analysed.pass == 0 && analysed.combinations > 0 &&
         analysed.dynamic == 0 && m.record >= 1;
    if (ok) {
        // The end-force records hold a column for every load case of the run.
        m.cases = beam.results().loadCaseCount > 0 ? beam.results().loadCaseCount : beam.cases.count();
        m.combinations = analysed.combinations;
        m.width = analysed.loadCases;
        long count = 0;
        BFile combs(project, "COMBS", &count);
        ok = combs.isOkHandle();
        m.factors.assign(static_cast<std::size_t>(m.combinations),
                         std::vector<double>(static_cast<std::size_t>(m.width), 0.0));
        for (int i = 0; ok && i < m.combinations; ++i) {
            double* row = m.factors[static_cast<std::size_t>(i)].data();
            if (static_cast<unsigned long>(i + 1) <= combs.records())
                combs.matread(&row, 1, m.width, static_cast<unsigned long>(i + 1));
            m.numbers.push_back(i + 1);
        }
        combs.cclose();
        for (auto& row : m.factors) m.factorRows.push_back(row.data());
    }
    if (ok) {
        long count = 0;
        BFile forces(project, "FEFOR", &count);
        const kel::ResultsOrder order(beam, false);
        kel::loadMember(beam, m.record);
        m.spans = kel::memberSpans(beam.curElement);
        const int columns = m.combinations;
        ok = forces.isOkHandle() && beam.Get3spc(m.spans, columns) == 1 &&
             beam.Get3dis(m.spans, columns, m.factorRows.data()) == 1 &&
             beam.Get3NVecs(m.spans, columns, m.factorRows.data()) == 1;
        m.displacements = arrays._disp;
        m.nodeVectors = arrays._nvecs;
        const int wide = std::max(m.cases, columns) + 2;
        ForceRows raw(wide), printed(wide), combined(wide), printedCombined(wide);
        m.geometry.assign(static_cast<std::size_t>(m.spans), kel::SpanGeometry{});
        for (int j = 0; ok && j < m.spans; ++j) {
            kel::SpanGeometry& g = m.geometry[static_cast<std::size_t>(j)];
            ok = beam.Get3mom(m.element, j, 0, m.combinations, &g.startNode, &g.endNode, forces.handle(), -1,
                              raw.rows.data(), printed.rows.data(), nullptr, combined.rows.data(),
                              printedCombined.rows.data(), m.factorRows.data(), &g.dx, &g.dy, &g.dz,
                              &g.horizontal, &g.length, &g.offset, &g.firstSegment, &g.lastSegment) != -1 &&
                 g.lastSegment <= g.firstSegment;
            std::vector<double> kept;
            kel::keepForceRows(raw.rows.data(), m.cases, kept);
            m.caseForces.push_back(std::move(kept));
        }
        arrays._free3spc(m.spans, columns);
        forces.cclose();
    }
    if (beam.fp_close() == -1) ok = false;
    beam.DeleteBINFiles();
    beam.freeArrays();
    beam.exitses();
    return ok;
}

// One pass of the floor over the member: returns false when a step failed.
bool floorPass(Structure& beam, DesignOption& option, FloorMember& m, ForceRows& raw, ForceRows& combined,
               ForceRows& printedCombined, std::vector<double>& curves, FILE* record, double& designSeconds) {
    auto& arrays = beam.spanResults();
    const int columns = m.combinations;
    double** combination = m.factorRows.data();
    kel::loadMember(beam, m.record);
    if (beam.Get3spc(m.spans, columns) == -1 || beam.GetEnv(m.spans) == -1) return false;
    arrays._disp = m.displacements;
    arrays._nvecs = m.nodeVectors;
    bool ok = true;
    for (int j = 0; ok && j < m.spans; ++j) {
        kel::SpanGeometry& g = m.geometry[static_cast<std::size_t>(j)];
        const double* kept = m.caseForces[static_cast<std::size_t>(j)].data();
        for (int r = 0; r < 12; ++r) std::copy(kept + r * m.cases, kept + (r + 1) * m.cases, raw.rows[r]);
        beam.add3mom(m.cases, m.combinations, columns, 12, 0, combined.rows.data(), raw.rows.data(),
                     combination, printedCombined.rows.data(), raw.rows.data(), nullptr);
        ok = beam.bu3vm(m.element, j, -1, g.firstSegment, g.lastSegment, combined.rows.data(), combination,
                        columns, g.offset, beam.curElement.length, g.length, g.dx, g.dy, g.dz, g.horizontal,
                        beam.curElement.rot, &g.codeA, &g.codeB) != -1;
    }
    ok = ok && beam.buildSpanEnvelopes(m.spans, columns, m.geometry) != -1;
    if (ok) {
        const int envelopes = beam.envelopes.count();
        int stations = beam.curElement.group == 2 ? 22 : 21;
        for (int s = 0; s < m.spans; ++s)
            for (int e = 0; e < envelopes; ++e)
                stations = std::max(
                    stations, arrays.ENVnbrks[static_cast<std::size_t>(s)][static_cast<std::size_t>(e)]);
        const std::size_t n = static_cast<std::size_t>(stations),
                          e = static_cast<std::size_t>(std::max(1, envelopes)),
                          spans = static_cast<std::size_t>(m.spans);
        curves.assign(spans * e * 12 * n, 0.0);
        std::vector<double*> rows(spans * e * 12);
        std::vector<double**> envelopeRows(spans * e);
        std::vector<double***> spanRows(spans);
        for (std::size_t i = 0; i < rows.size(); ++i) rows[i] = curves.data() + i * n;
        for (std::size_t i = 0; i < envelopeRows.size(); ++i) envelopeRows[i] = rows.data() + i * 12;
        for (std::size_t i = 0; i < spans; ++i) spanRows[i] = envelopeRows.data() + i * e;
        const int member = m.element;
        option.SetMemberDesign(1, member, beam.MemberTribArea(member), beam.curElement.prop,
                               beam.curElement.group, beam.curElement.mat, m.spans, beam.IsMemberRoof(member),
                               beam.MemberSpacing(member));
        for (int s = 0; s < m.spans; ++s) {
            const double L =
                arrays._xp[static_cast<std::size_t>(s)][0]
                          [static_cast<std::size_t>(arrays._nbrks[static_cast<std::size_t>(s)][0] - 1)];
            for (int env = 0; env < envelopes; ++env) {
                const st_envls& envelope = beam.envelopes[static_cast<std::size_t>(env)];
                if (envelope.activity != 1 || kel::blank(envelope.comb_list)) continue;
                for (int side = 0; side < 2; ++side)
                    for (int q = 0; q < 6; ++q)
                        beam.buildSpline(env, s, side, q, stations, L, L / (stations - 1),
                                         spanRows[static_cast<std::size_t>(s)][env][6 * side + q]);
            }
            double live = option.GetRoofLiveLoadDeflRatio(), total = option.GetRoofTotalLoadDeflRatio();
            if (beam.IsMemberRoof(member) == 0) {
                live = option.GetFloorLiveLoadDeflRatio();
                total = option.GetFloorTotalLoadDeflRatio();
                if (const double limit = option.GetDblMaxFloorTotalLoadDeflection(); limit > 0)
                    total = std::max(total, L / limit);
            }
            const kel::SpanGeometry& g = m.geometry[static_cast<std::size_t>(s)];
            const int freeEnd = beam.FreeSpanEnd(member, s, m.spans);
            option.SetMemberDetails(s, L, freeEnd != 0 ? freeEnd : g.codeA, g.codeB, live, total);
        }
        beam._bu_env_reacts(m.spans, columns, m.numbers.data(), nullptr);
        const auto designing = std::chrono::steady_clock::now();
        option.Design(record, envelopes, stations, spanRows.data(), columns, m.numbers.data());
        designSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - designing).count();
    }
    arrays._free3spc(m.spans, columns);
    arrays._freeEnv(m.spans);
    return ok;
}

// The numbers of a results file, as printed: whole numbers apart, for they
// are written as integers.
struct FileNumbers {
    std::vector<long long> integers;
    std::vector<double> reals;
    std::vector<bool> isInteger; // in file order
};

FileNumbers numbersOf(const std::string& text) {
    FileNumbers numbers;
    const auto blank = [](char c) { return c == ' ' || c == '\r' || c == '\n' || c == '\t'; };
    const char* p = text.data();
    const char* const end = p + text.size();
    while (p < end) {
        while (p < end && blank(*p)) ++p;
        const char* q = p;
        while (q < end && !blank(*q)) ++q;
        if (q == p) break;
        long long whole = 0;
        double real = 0.0;
        if (const auto r = std::from_chars(p, q, whole); r.ec == std::errc() && r.ptr == q) {
            numbers.integers.push_back(whole);
            numbers.isInteger.push_back(true);
        } else if (const auto d = std::from_chars(p, q, real); d.ec == std::errc() && d.ptr == q) {
            numbers.reals.push_back(real);
            numbers.isInteger.push_back(false);
        }
        p = q;
    }
    return numbers;
}

// The numbers as text, a space apart, into `text` (from empty); the reals
// by std::to_chars or, with `own`, by the results file's conversion.
void layNumbers(const FileNumbers& numbers, bool own, std::string& text) {
    text.clear();
    std::size_t whole = 0, real = 0;
    char digits[32];
    for (const bool integer : numbers.isInteger) {
        if (integer) {
            const auto r = std::to_chars(digits, digits + sizeof digits, numbers.integers[whole++]);
            text.append(digits, static_cast<std::size_t>(r.ptr - digits));
        } else if (own) {
            kel::appendShortG(text, numbers.reals[real++], 3);
        } else {
            const auto r = std::to_chars(digits, digits + sizeof digits, numbers.reals[real++],
                                         std::chars_format::general, 6);
            text.append(digits, static_cast<std::size_t>(r.ptr - digits));
        }
        text += ' ';
    }
}

void solveFloor(benchmark::State& state, bool withText) {
    Project* project = benchProject(0);
    const InchLengths inches;
    const int spans = static_cast<int>(state.range(0));
    const std::string folder = project->PFileSystem()->GetFname();
    for (const char* file : {"timber.out", "design.out", "struct.out", "struct.idx", "telkan.txt"})
        std::remove((folder + file).c_str());
    std::unique_ptr<contBeam> beam = floorBeam(project, spans);
    // The solve's own answer, its passes and the size of its results file.
    beam->SetSolutionErrorCount(0);
    if (beam->option(1) == nullptr || beam->setup() == -1 || (beam->solve(), beam->IsThereSolution() != 1)) {
        project->SetStructureType(nullptr);
        state.SkipWithError("the beam could not be solved");
        return;
    }
    const int passes = beam->solvePasses;
    std::error_code error;
    const auto resultsBytes = std::filesystem::file_size(folder + "struct.out", error);
    std::string answer;
    {
        std::ifstream in(folder + "timber.out", std::ios::binary);
        answer.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    // A beam made anew takes the sections the solve chose from the design
    // files it left, as the solve's last pass had them.
    project->SetStructureType(nullptr);
    beam = floorBeam(project, spans);
    FloorMember m;
    DesignOption* option = beam->option(1);
    if (error || answer.empty() || option == nullptr || beam->setup() == -1 ||
        !captureFloorMember(project, *beam, m)) {
        project->SetStructureType(nullptr);
        state.SkipWithError("the beam's analysis could not be taken for the floor");
        return;
    }
    const int wide = std::max(m.cases, m.combinations) + 2;
    ForceRows raw(wide), combined(wide), printedCombined(wide);
    std::vector<double> curves;
    std::vector<char> record(std::max<std::size_t>(answer.size() * 2, 1 << 16));
    const std::string results(static_cast<std::size_t>(resultsBytes), 'x');
    const bool ownConversion = withText && state.range(1) == 1;
    std::string laid;
    laid.reserve(results.size());
    FileNumbers numbers;
    if (withText) {
        std::ifstream in(folder + "struct.out", std::ios::binary);
        numbers =
            numbersOf(std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()));
        if (numbers.isInteger.empty()) {
            project->SetStructureType(nullptr);
            state.SkipWithError("the solve's results file holds no number");
            return;
        }
    }
    const std::string outPath =
        kel::tools::scratchParent() + "keldrin-floor-" + std::to_string(getpid()) + ".out";
    std::string written;
    bool ok = true;
    double writeSeconds = 0.0, designSeconds = 0.0, textSeconds = 0.0, allSeconds = 0.0;
    for (auto _ : state) {
        const auto started = std::chrono::steady_clock::now();
        FILE* designRecord = fmemopen(record.data(), record.size(), "w");
        if (designRecord == nullptr) {
            state.SkipWithError("no memory stream for the design record");
            break;
        }
        for (int pass = 0; ok && pass < passes; ++pass) {
            std::rewind(designRecord);
            ok = floorPass(*beam, *option, m, raw, combined, printedCombined, curves, designRecord,
                           designSeconds);
        }
        const long length = std::ftell(designRecord);
        std::fclose(designRecord);
        if (withText) {
            const auto laying = std::chrono::steady_clock::now();
            layNumbers(numbers, ownConversion, laid);
            ok = ok && laid.size() <= results.size();
            textSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - laying).count();
        }
        const auto writing = std::chrono::steady_clock::now();
        const int fd = ::open(outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        // The laid numbers, then the strict floor's buffer up to the file's size.
        const std::size_t text = withText ? std::min(laid.size(), results.size()) : 0;
        iovec pieces[2] = {{laid.data(), text},
                           {const_cast<char*>(results.data()) + text, results.size() - text}};
        ok = ok && fd >= 0 && ::writev(fd, pieces, 2) == static_cast<ssize_t>(results.size());
        if (fd >= 0) ::close(fd);
        const auto done = std::chrono::steady_clock::now();
        writeSeconds += std::chrono::duration<double>(done - writing).count();
        allSeconds += std::chrono::duration<double>(done - started).count();
        if (!ok) break;
        written.assign(record.data(), static_cast<std::size_t>(std::max(0L, length)));
    }
    std::remove(outPath.c_str());
    project->SetStructureType(nullptr);
    beam.reset();
    if (!ok) {
        state.SkipWithError("a step of the floor failed");
        return;
    }
    if (written != answer) {
        state.SkipWithError("the floor's design differs from the solve's");
        return;
    }
    state.counters["passes"] = passes;
    state.counters["results_MB"] = static_cast<double>(resultsBytes) / (1024.0 * 1024.0);
    // What the write of the results file takes of the floor.
    state.counters["share_write"] = allSeconds > 0 ? writeSeconds / allSeconds : 0;
    // What the checks of the sections take; the rest is the span values.
    state.counters["share_design"] = allSeconds > 0 ? designSeconds / allSeconds : 0;
    if (withText) {
        state.counters["share_text"] = allSeconds > 0 ? textSeconds / allSeconds : 0;
        state.counters["numbers"] = static_cast<double>(numbers.isInteger.size());
    }
}

void SolveFloor(benchmark::State& state) {
    solveFloor(state, false);
}
void SolveFloorText(benchmark::State& state) {
    solveFloor(state, true);
}
BENCHMARK(SolveFloor)->Arg(1)->Arg(10)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(SolveFloorText)
    ->Args({1, 0})
    ->Args({10, 0})
    ->Args({10, 1})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

} // namespace
