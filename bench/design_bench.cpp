// The section search of timber members: one Design call per iteration, from
// the reading of the grade tree to the record written, reported as sections
// checked per second. A 5-span floor member against the whole sawn database,
// and a glulam beam against the whole western glulam database.

#include "bench_project.h"

#include "design/timber_option.h"
#include "model/model_only.h"
#include "solver/results_state.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace {

// One member of `spans` equal simple spans under a uniform dead and live
// load, its span results built from the end forces of each span.
class BenchMember : public ModelOnly {
public:
    BenchMember(Project* p, int spans, double L, double wD, double wL, double E, double I)
        : ModelOnly(p), spans(spans), L(L) {
        results().loadCaseCount = 2;
        curElement.number = 1;
        curElement.group = 1;
        curElement.load_flag = 1;
        curElement.length = spans * L;
        for (int i = 0; i < 3; ++i) curElement.rot[i][i] = 1.0;
        curProperty.value[0] = 10;
        curProperty.value[1] = curProperty.value[2] = I;
        curProperty.value[3] = 2 * I;
        curMaterial.emod[0] = curMaterial.emod[1] = E;
        curMaterial.poiss[0] = curMaterial.poiss[1] = 0.3;
        factors = {{1.0, 0.0}, {1.0, 1.0}};
        for (auto& row : factors) factorRows.push_back(row.data());
        for (int k = 0; k < spans; ++k) {
            addLoad(-wD, k * L, (k + 1) * L, "1");
            addLoad(-wL, k * L, (k + 1) * L, "2");
        }
        elinfo element = curElement;
        element.activity = 1;
        element.mat = element.prop = 1;
        elements = {element};
        elementMap = {1};
        gp_mat material = curMaterial;
        material.activity = material.number = 1;
        materials = {material};
        gp_prop property = curProperty;
        property.activity = property.number = 1;
        properties = {property};
        st_combs dead, live;
        dead.activity = live.activity = 1;
        dead.number = 1;
        live.number = 2;
        dead.kinds[3] = live.kinds[3] = live.kinds[4] = 1;
        dead.factors = "1.0*1";
        live.factors = "1.0*1,1.0*2";
        combinations = {dead, live};
        combinations.setCount(2);
        deadOnlyCombination = 0;
        st_envls envelope;
        envelope.activity = envelope.number = 1;
        envelope.comb_list = "1,2";
        envelope.curve_fit = "N";
        envelopes = {envelope};
        envelopes.setCount(1);

        // Span results, envelopes and the resampled curves, once.
        Get3spc(spans, 2);
        GetEnv(spans);
        const double rd = wD * L / 2, rt = (wD + wL) * L / 2;
        const double rot[3][3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
        curves.assign(static_cast<std::size_t>(spans), std::vector<std::vector<double>>(12));
        rows.assign(static_cast<std::size_t>(spans), std::vector<double*>(12));
        for (int k = 0; k < spans; ++k) {
            std::vector<std::vector<double>> ends(12, std::vector<double>(2, 0.0));
            ends[1] = {rd, rt};
            ends[7] = {rd, rt};
            std::vector<double*> endRows;
            for (auto& r : ends) endRows.push_back(r.data());
            int code0 = 0, code1 = 0;
            bu3vm(1, k, -1, 0, 0, endRows.data(), factorRows.data(), 2, k * L, spans * L, L, L, 0.0, 0.0, L, rot,
                  &code0, &code1);
            _bu_env(k, 2, nullptr, code0, code1);
            codes.push_back({code0, code1});
        }
        for (int k = 0; k < spans; ++k) {
            for (int row = 0; row < 12; ++row) {
                auto& curve = curves[static_cast<std::size_t>(k)][static_cast<std::size_t>(row)];
                curve.assign(Stations, 0.0);
                buildSpline(0, k, row / 6, row % 6, Stations, L, L / (Stations - 1), curve.data());
                rows[static_cast<std::size_t>(k)][static_cast<std::size_t>(row)] = curve.data();
            }
            spanRows.push_back(rows[static_cast<std::size_t>(k)].data());
        }
        for (auto& r : spanRows) spanEnvelopes.push_back(&r);
        _bu_env_reacts(spans, 2, nullptr);
    }

    void GetSupportWidths(int, int n, double** start, double** end) override {
        for (int k = 0; k < n; ++k)
            for (int i = 0; i < 3; ++i) start[k][i] = end[k][i] = i == 2 ? 3.5 : 0.0;
    }

    void designWith(TimberOption& option, FILE* out) {
        option.SetMemberDesign(1, 1, 0.0, 1, 1, 1, spans, 0, 16.0);
        for (int k = 0; k < spans; ++k)
            option.SetMemberDetails(k, L, codes[static_cast<std::size_t>(k)].first,
                                    codes[static_cast<std::size_t>(k)].second, 360, 240);
        option.Design(out, 1, Stations, spanEnvelopes.data(), 2, nullptr);
    }

    static constexpr int Stations = 21;

private:
    void addLoad(double w, double a, double b, const char* cases) {
        el_loads load;
        load.activity = 1;
        load.group = 1;
        load.caselist = cases;
        load.elemlist = "1";
        load.ldtype = 1;
        load.ldsys = 1;
        load.load_value[0] = a;
        load.load_value[1] = b;
        load.load_value[3] = w;
        elementLoads.resize(static_cast<std::size_t>(elementLoads.count()));
        elementLoads.push_back(load);
        elementLoads.add();
    }

    int spans;
    double L;
    std::vector<std::vector<double>> factors;
    std::vector<double*> factorRows;
    std::vector<std::vector<std::vector<double>>> curves;
    std::vector<std::vector<double*>> rows;
    std::vector<double**> spanRows;
    std::vector<double***> spanEnvelopes;
    std::vector<std::pair<int, int>> codes;
};

void runSearch(benchmark::State& state, TimberOption& option, BenchMember& member) {
    long checked = 0;
    for (auto _ : state) {
        std::FILE* out = std::tmpfile();
        member.designWith(option, out);
        checked += option.GetSectionsChecked();
        std::fclose(out);
    }
    state.counters["sections"] = static_cast<double>(option.GetSectionsChecked());
    state.counters["sections/s"] = benchmark::Counter(static_cast<double>(checked), benchmark::Counter::kIsRate);
    state.counters["solutions"] = TimberOption::memberDesign.num_sols;
}

// Five 12 ft spans of No. 2 Douglas Fir-Larch, every sawn size and ply count.
void BM_SawnFiveSpanSearch(benchmark::State& state) {
    Project* project = benchProject(0);
    BenchMember member(project, 5, 144.0, 1.2, 4.8, 1.6e6, 100.0);
    TimberOption option(project);
    option.SetStructure(&member);
    option.SetDescription("Floor joists");
    option.setTimberGradeName("No. 2");
    option.setAspectRatio(0); // every depth of every ply count
    runSearch(state, option, member);
}
BENCHMARK(BM_SawnFiveSpanSearch)->Unit(benchmark::kMillisecond);

// A 30 ft roof beam of western glulam against the whole western glulam
// database. No glulam layup ships (the user adds the ones used), so the
// program folder of this run is a copy with one user layup, 24F-V4 DF/DF of
// the NDS 2005 Supplement Table 5A, and the user database holding the
// standard western sizes.
void BM_GlulamBeamSearch(benchmark::State& state) {
    Project* project = benchProject(1);
    namespace fs = std::filesystem;
    const std::string folder = project->GetExeDrive() + project->GetExeDir();
    static const std::string copy = [&] {
        const fs::path scratch = fs::path(platform::tempFolder()) / ("keldrin-bench-glulam-" + std::to_string(getpid()));
        std::error_code ignored;
        fs::remove_all(scratch, ignored);
        fs::create_directories(scratch / "matl" / "timber");
        fs::create_directories(scratch / "dbase" / "timber");
        fs::copy_file(fs::path(folder) / "matl/timber/nds.grd", scratch / "matl/timber/nds.grd");
        std::ofstream grades(scratch / "matl/timber/user.grd", std::ios::binary);
        grades << "[StressGrades]\nType=User Glulam-Western\nClass=DF/DF\nGrade=24F-V4\n"
                  "Values=1100 1650 2400 1850 265 650 1800000 1450 230 560 1600000 1700000 33.2 3.7e-06\n";
        // Western glulam sizes: the standard net widths of the NDS Supplement
        // (Table 1C) and depths of whole 1-1/2 in laminations, 6 in to 60 in.
        std::ofstream user(scratch / "dbase/timber/UGLULAMW.arc", std::ios::binary);
        user << "DesignType=Timber\nSectionType=User Glulam-Western\n";
        for (double width : {3.125, 5.125, 6.75, 8.75, 10.75, 12.25, 14.25})
            for (double depth = 6.0; depth <= 60.0; depth += 1.5) {
                char name[64];
                std::snprintf(name, sizeof name, "%gx%g", width, depth);
                user << "USName=" << name << "\nSIName=" << name << "\nActive=Yes\nValues=" << width << " "
                     << depth << "\n";
            }
        atBenchEnd([scratch] {
            std::error_code gone;
            fs::remove_all(scratch, gone);
        });
        return scratch.string() + "/";
    }();
    platform::setWorkingDirectory(copy);
    Project glulamProject;
    BenchMember member(&glulamProject, 1, 360.0, 8.0, 16.0, 1.8e6, 1000.0);
    TimberOption option(&glulamProject);
    option.SetStructure(&member);
    option.SetDescription("Roof beam");
    option.setTimberTypeName("User Glulam-Western");
    option.setTimberClassName("DF/DF");
    option.setTimberGradeName("24F-V4");
    runSearch(state, option, member);
    platform::setWorkingDirectory(folder);
}
BENCHMARK(BM_GlulamBeamSearch)->Unit(benchmark::kMillisecond);

} // namespace
