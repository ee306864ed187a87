// Beams analysed from their model to the text results file and the printed
// report: a two-span beam with two load cases, two combinations and an
// envelope of both against hand-made files, and a cantilever whose free end
// is its start.

#include "results_fixture.h"

#include "platform/os.h"
#include "project/file_system.h"
#include "results/member_span_results.h"
#include "solver/results_state.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <regex>
#include <sstream>

namespace results_test {
namespace {

using testing_support::matchesGolden;
using testing_support::readFile;

// A beam along global X analysed by the whole run; prismatic members of one
// section, no shear deformation.
class AnalysedBeam : public ResultsFixture {
protected:
    void section(double E, double I) {
        Structure& s = *structure;
        gp_mat mat;
        mat.activity = 1;
        mat.number = 1;
        mat.emod[0] = mat.emod[1] = mat.emod[2] = E;
        mat.poiss[0] = mat.poiss[1] = 0.25;
        s.materials = {mat};
        s.materials.setCount(1);
        gp_prop prop;
        prop.activity = 1;
        prop.number = 1;
        prop.group = 1;
        prop.value[0] = 50.0; // area
        prop.value[1] = I;    // ix
        prop.value[2] = I;    // iy
        prop.value[3] = 80.0; // torsion constant
        s.properties = {prop};
        s.properties.setCount(1);
    }
    // Members between consecutive nodes.
    void members() {
        Structure& s = *structure;
        s.elements.clear();
        s.elementMap.clear();
        for (int i = 1; i < s.nodes.count(); ++i) {
            elinfo e;
            e.activity = 1;
            e.number = i;
            e.group = 1;
            e.mat = 1;
            e.prop = 1;
            e.node1 = i;
            e.node2 = i + 1;
            s.elements.push_back(e);
            s.elementMap.push_back(i);
        }
        s.elementMapCount = static_cast<int>(s.elements.size());
        s.elementCount = static_cast<int>(s.elements.size());
        s.nextElementSlot = s.elementMapCount;
    }
    // A uniform load (lb/in, global Y) over whole members.
    void uniformLoad(const std::string& elements, const std::string& cases, double w) {
        el_loads load = elementLoad(elements, cases);
        load.ldtype = 1;
        load.dist_spec = 1; // positions as fractions of the length
        load.load_value[0] = 0.0;
        load.load_value[1] = 1.0;
        load.load_value[3] = w;
        addLoad(load);
    }
    // A concentrated load P (lb, global Y) at a distance from the member start.
    void pointLoad(const std::string& elements, const std::string& cases, double at, double P) {
        el_loads load = elementLoad(elements, cases);
        load.ldtype = 0;
        load.dist_spec = 0;
        load.dist_list = std::to_string(at);
        load.load_value[2] = P;
        addLoad(load);
    }
    el_loads elementLoad(const std::string& elements, const std::string& cases) {
        el_loads load;
        load.activity = 1;
        load.number = structure->elementLoads.count() + 1;
        load.group = 1;
        load.caselist = cases;
        load.elemlist = elements;
        return load;
    }
    void addLoad(const el_loads& load) {
        structure->elementLoads.push_back(load);
        structure->elementLoads.setCount(static_cast<int>(structure->elementLoads.size()));
    }
    std::string report() const { return readFile(folder() + "telkan.txt"); }
    std::string resultsFile() const { return readFile(folder() + "struct.out"); }
    std::string indexFile() const { return readFile(folder() + "struct.idx"); }
};

const std::array<int, 6> fixed = {1, 1, 1, 1, 1, 1};
const std::array<int, 6> roller = {0, 1, 1, 1, 1, 0};
const std::array<int, 6> free = {0, 0, 1, 1, 1, 0};

// Two spans of 240 in, both outer ends built in, the middle support free to
// turn. Case 1: 10 lb/in on both spans; case 2: 30 lb/in on the first and
// 2 lb/in on the second. Combination 1 = 1.5 x case 1, combination 2 =
// case 1 + 2.5 x case 2; envelope 1 of both.
class TwoSpanBeam : public AnalysedBeam {
protected:
    static constexpr double L = 240.0;
    // EI = 28 x 144000 x 64: the one unknown of the run, the rotation of
    // the middle node, is (30 - 2) L^3 / (96 EI) = 1/64 under case 2, so
    // that every end force and moment is a whole number and every zero is
    // exact; the deflections are not decimal fractions, so no printed
    // digit sits on a rounding boundary.
    static constexpr double E = 2.016e6; // psi
    static constexpr double I = 128.0;   // in^4
    static constexpr double k = E * I / L;

    void SetUp() override {
        AnalysedBeam::SetUp();
        section(E, I);
        setModelNodes({{1, 0, 0, 0, fixed}, {2, L, 0, 0, roller}, {3, 2 * L, 0, 0, fixed}});
        members();
        uniformLoad("1-2", "1", -10.0);
        uniformLoad("1", "2", -30.0);
        uniformLoad("2", "2", -2.0);
        Structure& s = *structure;
        auto comb = [](int number, const char* factors) {
            st_combs c;
            c.activity = 1;
            c.number = number;
            c.factors = factors;
            return c;
        };
        s.combinations = {comb(1, "1.5*1"), comb(2, "1*1,2.5*2")};
        s.combinations.setCount(2);
        st_envls env;
        env.activity = 1;
        env.number = 1;
        env.comb_list = "1-2";
        s.envelopes = {env};
        s.envelopes.setCount(1);
        s.outputOptions.echo = "N";
    }

    // Sagging moments at the span ends (in-lb) of a fixed-ended span under
    // q lb/in down whose start turns by ta and end by tb.
    static double startMoment(double q, double ta, double tb) {
        return -(2 * k * (2 * ta + tb) + q * L * L / 12);
    }
    static double endMoment(double q, double ta, double tb) { return 2 * k * (2 * tb + ta) - q * L * L / 12; }
    static double startShear(double q, double ta, double tb) {
        return (endMoment(q, ta, tb) - startMoment(q, ta, tb)) / L + q * L / 2;
    }
};

// The struct.out of a run with its processing time (whole seconds of the
// run) set to the hand-made file's 0:00:00.
std::string withoutRunTime(std::string text) {
    const std::string tag = "~PROCESSING_TIME\r\n";
    const std::size_t at = text.rfind(tag);
    if (at == std::string::npos) return text;
    const std::string time = text.substr(at + tag.size());
    EXPECT_TRUE(std::regex_match(time, std::regex("[0-9]+:[0-5][0-9]:[0-5][0-9]\r\n"))) << time;
    return text.substr(0, at + tag.size()) + "0:00:00\r\n";
}

TEST_F(TwoSpanBeam, ResultsFileAndIndexAreTheHandMadeOnes) {
    ASSERT_EQ(analyse(), 1) << readFile(folder() + "telkan.err") << shownErrors();
    EXPECT_TRUE(matchesGolden(withoutRunTime(resultsFile()), "results/golden/two_span_struct.out"));
    EXPECT_TRUE(matchesGolden(indexFile(), "results/golden/two_span_struct.idx"));
}

TEST_F(TwoSpanBeam, TheReadersLoadWhatWasWritten) {
    ASSERT_EQ(analyse(), 1) << readFile(folder() + "telkan.err") << shownErrors();
    Structure& s = *structure;
    std::ifstream out(folder() + "struct.out", std::ios::binary);
    std::ifstream index(folder() + "struct.idx", std::ios::binary);
    const double theta = 1.0 / 64; // middle node, case 2
    {
        SCOPED_TRACE("point lines of case 2");
        ASSERT_EQ(s.ReadVMD(out, index, 2, FIRST_ORDER_ANALYSIS, DISPLAY_CASES), 1);
        // First span: shear and moment at the start, the largest moment
        // where the shear vanishes, the moment at the end.
        const double MA = startMoment(30, 0, theta), V0 = startShear(30, 0, theta);
        const auto& first = s.results().vmd[0][0];
        ASSERT_EQ(s.results().pts[0][0], 23); // 21 points, the largest moment and the largest deflection
        ASSERT_EQ(first.size(), 23u);
        EXPECT_EQ(first.front()[5], V0);
        EXPECT_EQ(first.front()[6], MA);
        EXPECT_EQ(first.front()[11], 0.0);
        EXPECT_EQ(first.back()[6], endMoment(30, 0, theta));
        EXPECT_EQ(first.back()[11], L);
        const double s0 = V0 / 30;
        const auto peak =
            std::find_if(first.begin(), first.end(), [&](const auto& r) { return r[11] == s0; });
        ASSERT_NE(peak, first.end());
        EXPECT_NEAR((*peak)[6], MA + V0 * s0 - 15 * s0 * s0, 1e-9);
        EXPECT_EQ((*peak)[5], 0.0);
        // The deflection of the line is also its global Y displacement.
        for (const auto& row : first) EXPECT_EQ(row[7], row[9]) << row[11];
        s.FreeVMD();
    }
    {
        SCOPED_TRACE("envelope 1");
        ASSERT_EQ(s.ReadVMD(out, index, 1, FIRST_ORDER_ANALYSIS, DISPLAY_ENVELOPES), 1);
        const auto& rows = s.results().vmd[1][0];
        ASSERT_EQ(rows.size(), 24u); // the merged stations of both combinations
        // At the start of the second span: combination 2 (case 1 + 2.5
        // case 2) gives the larger shear and the more hogging moment.
        const double V1 = startShear(10, 0, 0), M1 = startMoment(10, 0, 0);
        const double V2 = V1 + 2.5 * startShear(2, theta, 0), M2 = M1 + 2.5 * startMoment(2, theta, 0);
        EXPECT_EQ(rows[0][5], V2);        // largest shear
        EXPECT_EQ(rows[0][10], 1.5 * V1); // smallest shear
        EXPECT_EQ(rows[0][6], 1.5 * M1);  // largest moment
        EXPECT_EQ(rows[0][12], M2);       // smallest moment
        EXPECT_EQ(rows.back()[11], L);
        s.FreeVMD();
    }
    {
        SCOPED_TRACE("station data of the second member");
        int columns = 0;
        ASSERT_EQ(s.ReadBUVM(out, index, 2, FIRST_ORDER_ANALYSIS, DISPLAY_CASES, columns), 1);
        EXPECT_EQ(columns, 2);
        EXPECT_EQ(s.spanResults()._nbrks[0][1], 2);
        EXPECT_EQ(s.spanResults()._xp[0][1][1], L);
        EXPECT_EQ(s.spanResults()._vr[0][1][1][0], startShear(2, theta, 0));
        EXPECT_EQ(s.spanResults()._ml[0][1][0][1], endMoment(2, theta, 0));
        EXPECT_EQ(s.spanResults()._wr[0][1][1][0], -2.0);
        // Case 1 is symmetric: q L^2 / 24 at mid-span, q L^4 / (384 EI) there.
        EXPECT_NEAR(s.spanResults()._maxmom[0][0][0], 10 * L * L / 24, 1e-9);
        EXPECT_EQ(s.spanResults()._xdist[0][0][0], L / 2);
        EXPECT_NEAR(s.spanResults()._maxd[0][0][0], -10 * std::pow(L, 4) / (384 * E * I), 1e-6);
        // Inflection points of a fixed-ended span: L/2 -+ L/(2 sqrt 3).
        EXPECT_NEAR(s.spanResults()._inf[0][0][0], L / 2 - L / (2 * std::sqrt(3.0)), 1e-3);
        EXPECT_NEAR(s.spanResults()._inf[0][0][1], L / 2 + L / (2 * std::sqrt(3.0)), 1e-3);
        // The start node turns by 1/64 about global Z, -1/64 about local x.
        EXPECT_EQ(s.spanResults()._disp[0][3][1], -theta);
        s.spanResults()._free3spc(1, columns);
    }
    {
        SCOPED_TRACE("reactions of the first node");
        int columns = 0, local = 0;
        ASSERT_EQ(s.ReadReact(out, index, 1, FIRST_ORDER_ANALYSIS, DISPLAY_COMBINATIONS, columns, local), 1);
        EXPECT_EQ(columns, 2);
        EXPECT_EQ(local, 0);
        const double V1 = startShear(10, 0, 0), M1 = startMoment(10, 0, 0);
        EXPECT_EQ(s.spanResults()._reacts[1][0], 1.5 * V1);
        EXPECT_EQ(s.spanResults()._reacts[5][0], -1.5 * M1);
        EXPECT_EQ(s.spanResults()._reacts[1][1], V1 + 2.5 * startShear(30, 0, theta));
        EXPECT_EQ(s.spanResults()._reacts[5][1], -(M1 + 2.5 * startMoment(30, 0, theta)));
        s.spanResults()._freeReact();
    }
}

TEST_F(TwoSpanBeam, AnEnvelopeOfOneFoundCombinationOrOfNoneWritesWholeEntries) {
    Structure& s = *structure;
    st_envls one = s.envelopes[0];
    one.number = 2;
    one.comb_list = "7,2"; // 7 is not a combination: the one found is 2
    st_envls none = one;
    none.number = 3;
    none.comb_list = "9";
    s.envelopes = {s.envelopes[0], one, none};
    s.envelopes.setCount(3);
    ASSERT_EQ(analyse(), 1) << readFile(folder() + "telkan.err") << shownErrors();
    std::ifstream out(folder() + "struct.out", std::ios::binary);
    std::ifstream index(folder() + "struct.idx", std::ios::binary);
    const double theta = 1.0 / 64;
    {
        SCOPED_TRACE("envelope 2: the values of combination 2 on both sides");
        ASSERT_EQ(s.ReadVMD(out, index, 2, FIRST_ORDER_ANALYSIS, DISPLAY_ENVELOPES), 1);
        for (int record : {0, 1}) {
            const auto& rows = s.results().vmd[static_cast<std::size_t>(record)][0];
            ASSERT_EQ(rows.size(), 21u);
            for (const auto& row : rows) {
                EXPECT_EQ(row[5], row[10]) << row[11];
                EXPECT_EQ(row[6], row[12]) << row[11];
            }
        }
        const double V2 = startShear(10, 0, 0) + 2.5 * startShear(30, 0, theta);
        EXPECT_EQ(s.results().vmd[0][0][0][5], V2);
        s.FreeVMD();
    }
    {
        SCOPED_TRACE("envelope 3: no combination, no points");
        ASSERT_EQ(s.ReadVMD(out, index, 3, FIRST_ORDER_ANALYSIS, DISPLAY_ENVELOPES), 1);
        EXPECT_EQ(s.results().pts[0][0], 0);
        EXPECT_EQ(s.results().pts[1][0], 0);
        s.FreeVMD();
    }
    {
        SCOPED_TRACE("envelope 1 is read past the others");
        ASSERT_EQ(s.ReadVMD(out, index, 1, FIRST_ORDER_ANALYSIS, DISPLAY_ENVELOPES), 1);
        EXPECT_EQ(s.results().vmd[1][0].size(), 24u);
        s.FreeVMD();
    }
}

// Every page of a printed report: at most 55 lines after its form feed,
// none wider than 132 columns; the number of pages.
int expectPaged(const std::string& text) {
    int pages = 0;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\f', start);
        if (end == std::string::npos) end = text.size();
        std::istringstream page(text.substr(start, end - start));
        std::string line;
        int lines = 0;
        while (std::getline(page, line)) {
            EXPECT_LE(line.size(), 132u) << "page " << pages << ": " << line;
            ++lines;
        }
        EXPECT_LE(lines, 56) << "page " << pages; // the line the form feed ends and 55 lines
        start = end + 1;
        ++pages;
    }
    return pages;
}

TEST_F(TwoSpanBeam, TheReportRunsOverPagesWithItsTableHeadersOnEach) {
    Structure& s = *structure;
    s.outputOptions.prn_report = "R";
    roptions endForces;
    endForces.activity = 1;
    endForces.group = 1;
    endForces.type = 1;
    endForces.elemlist = "All";
    roptions stations = endForces;
    stations.type = 7;
    stations.value[19] = 50; // stations along each span
    s.reportOptions = {endForces, stations};
    s.reportOptions.setCount(2);
    ASSERT_EQ(analyse(), 1) << readFile(folder() + "telkan.err") << shownErrors();
    const std::string text = report();
    const int pages = expectPaged(text);
    // 2 members x (2 cases + 2 combinations) x 50 stations do not fit a page.
    EXPECT_GE(pages, 8);
    // Every page starts with the report's own header: rule, program line.
    std::size_t at = 0;
    int headed = 0;
    while ((at = text.find('\f', at)) != std::string::npos) {
        if (at + 1 < text.size()) {
            const std::size_t next = text.find('\n', at + 1);
            const std::size_t after = text.find('\n', next + 1);
            EXPECT_NE(text.substr(next + 1, after - next - 1).find("Page"), std::string::npos)
                << text.substr(at, 300);
            ++headed;
        }
        ++at;
    }
    EXPECT_EQ(headed + 1, pages);
    // The station table of the load cases and of the combinations: its
    // header block opens every page on which its rows go on.
    for (const auto& [combinations, name] : {std::pair<int, const char*>{0, "cases"}, {2, "combinations"}}) {
        SCOPED_TRACE(name);
        char** header = s.Gethead2(1, combinations);
        const std::string first = header[0];
        ASSERT_FALSE(first.empty());
        int blocks = 0;
        for (std::size_t p = text.find(first); p != std::string::npos; p = text.find(first, p + 1)) ++blocks;
        // 2 x 2 x 50 rows of one table take more than two pages.
        EXPECT_GE(blocks, 3) << first;
    }
}

// The numbers of every line of a text, in order.
std::vector<std::vector<double>> numbersOfLines(const std::string& text) {
    static const std::regex number("[-+]?[0-9]*\\.?[0-9]+(?:[eE][-+]?[0-9]+)?");
    std::vector<std::vector<double>> all;
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) {
        std::vector<double> v;
        for (auto it = std::sregex_iterator(line.begin(), line.end(), number); it != std::sregex_iterator();
             ++it)
            v.push_back(std::stod(it->str()));
        all.push_back(v);
    }
    return all;
}

// Whether some line holds exactly these numbers, each within its printed precision.
::testing::AssertionResult hasLine(const std::vector<std::vector<double>>& lines,
                                   const std::vector<double>& want, double tolerance) {
    for (const auto& v : lines) {
        if (v.size() != want.size()) continue;
        bool same = true;
        for (std::size_t i = 0; i < v.size() && same; ++i)
            same = std::fabs(v[i] - want[i]) <= tolerance * std::max(1.0, std::fabs(want[i]));
        if (same) return ::testing::AssertionSuccess();
    }
    std::ostringstream text;
    for (double w : want) text << w << " ";
    return ::testing::AssertionFailure() << "no line with " << text.str();
}

TEST_F(TwoSpanBeam, TheEndForceAndDeflectionTablesShowTheSpanExtremes) {
    Structure& s = *structure;
    s.outputOptions.prn_report = "R";
    s.outputOptions.combination_list = "";
    roptions endForces;
    endForces.activity = 1;
    endForces.group = 1;
    endForces.type = 1;
    endForces.elemlist = "1";
    roptions deflections = endForces;
    deflections.type = 8;
    s.reportOptions = {endForces, deflections};
    s.reportOptions.setCount(2);
    ASSERT_EQ(analyse(), 1) << readFile(folder() + "telkan.err") << shownErrors();
    const std::string text = report();
    expectPaged(text);
    const auto lines = numbersOfLines(text);
    // Case 1 on the first span, in lb, ft-lb, in and ft: end shears qL/2,
    // end moments qL^2/12, qL^2/24 at mid-span, qL^4/(384 EI) there; no
    // bending about local y (its extreme slot holds the filler).
    const double q = 10, mid = q * L * L / 24 / 12, end = q * L * L / 12 / 12;
    const double sag = -q * std::pow(L, 4) / (384 * E * I);
    EXPECT_TRUE(hasLine(lines, {1, 1, 1, 0, 0, 0, 0, q * L / 2, -end, mid, 10.0}, 5e-4)) << text;
    // The report shows the forces of the member's end as a section there:
    // the shear -qL/2 and the hogging moment -qL^2/12.
    EXPECT_TRUE(hasLine(lines, {2, 0, 0, 0, 0, -q * L / 2, -end, sag, 10.0}, 5e-4));
    // The deflection summary: direction y's largest and total deflection,
    // where, no drift, and the inflection points L/2 -+ L/(2 sqrt 3) (ft).
    const double i0 = (L / 2 - L / (2 * std::sqrt(3.0))) / 12, i1 = (L / 2 + L / (2 * std::sqrt(3.0))) / 12;
    EXPECT_TRUE(hasLine(lines, {1, 1, 1, 0, 0, 0, 0, 0, L / 12, sag, sag, 10.0, 0, i0, i1}, 5e-3));
}

// A cantilever of 200 in held at its end (node 2) and free at its start,
// with a load Q at 75 in from the free end: its start moves down by
// Q b^2 (3 L - b) / (6 EI), b = L - 75. A pull of 500 lb at the free end
// stretches it.
class FreeStartCantilever : public AnalysedBeam {
protected:
    static constexpr double L = 200.0, a = 75.0, Q = -1000.0;
    static constexpr double E = 1.6e6, I = 100.0;
    void SetUp() override {
        AnalysedBeam::SetUp();
        section(E, I);
        setModelNodes({{1, 0, 0, 0, free}, {2, L, 0, 0, fixed}});
        members();
        pointLoad("1", "1", a, Q);
        nd_loads pull;
        pull.activity = 1;
        pull.number = 1;
        pull.caselist = "1";
        pull.node_list = "1";
        pull.px = -500.0;
        structure->nodalLoads = {pull};
        structure->nodalLoads.setCount(1);
    }
    // Deflection of the cantilever at x (from the free start).
    static double deflection(double x) {
        const double u = L - x, b = L - a;
        return u <= b ? Q * u * u * (3 * b - u) / (6 * E * I) : Q * b * b * (3 * u - b) / (6 * E * I);
    }
};

TEST_F(FreeStartCantilever, EveryPointLineDeflectsAlongTheSameCurve) {
    ASSERT_EQ(analyse(), 1) << readFile(folder() + "telkan.err") << shownErrors();
    Structure& s = *structure;
    std::ifstream out(folder() + "struct.out", std::ios::binary);
    std::ifstream index(folder() + "struct.idx", std::ios::binary);
    ASSERT_EQ(s.ReadVMD(out, index, 1, FIRST_ORDER_ANALYSIS, DISPLAY_CASES), 1);
    const auto& rows = s.results().vmd[0][0];
    // 21 points and the two sides of the load at 75.
    ASSERT_EQ(rows.size(), 23u);
    int atLoad = 0;
    for (const auto& row : rows) {
        const double x = row[11];
        SCOPED_TRACE(x);
        if (x == a) ++atLoad;
        // Relative to the chord, with the drift of the free start: the
        // deflection of the cantilever, on regular points and at the load.
        EXPECT_NEAR(row[7], deflection(x), 1e-5);
    }
    EXPECT_EQ(atLoad, 2);
    s.FreeVMD();
}

TEST_F(FreeStartCantilever, TheBlockExtremesOfAValueThatNeverReachesZeroAreItsOwn) {
    ASSERT_EQ(analyse(), 1) << readFile(folder() + "telkan.err") << shownErrors();
    std::istringstream text(resultsFile());
    std::string line;
    while (std::getline(text, line) && line != "~MAXMIN\r") {
    }
    std::vector<double> maximum(11), minimum(11);
    for (double& v : maximum) text >> v;
    for (double& v : minimum) text >> v;
    ASSERT_TRUE(text) << "no ~MAXMIN lines";
    // The axial force is the pull on every line: both its largest and its
    // smallest value are 500, not 0.
    EXPECT_EQ(std::fabs(maximum[0]), 500.0);
    EXPECT_EQ(minimum[0], maximum[0]);
    // The moment is hogging or 0, the deflection downward or 0.
    EXPECT_NEAR(maximum[6], 0.0, 1e-6);
    EXPECT_NEAR(minimum[6], Q * (L - a), 1e-9);
    EXPECT_NEAR(minimum[7], deflection(0.0), 1e-5);
}

TEST_F(FreeStartCantilever, TheStationReportRunsFromTheFreeStartToTheHeldEnd) {
    Structure& s = *structure;
    s.outputOptions.prn_report = "R";
    roptions stations;
    stations.activity = 1;
    stations.group = 1;
    stations.type = 7;
    stations.elemlist = "1";
    stations.value[19] = 5; // 0, L/4, L/2, 3L/4, L
    s.reportOptions = {stations};
    s.reportOptions.setCount(1);
    ASSERT_EQ(analyse(), 1) << readFile(folder() + "telkan.err") << shownErrors();
    // The station rows: nine numbers, the last two Dy (in) and x (ft).
    std::istringstream text(report());
    std::string line;
    std::vector<std::pair<double, double>> rows; // x in, Dy in
    const std::regex number("[-+]?[0-9]*\\.?[0-9]+(?:[eE][-+]?[0-9]+)?");
    bool inTable = false;
    while (std::getline(text, line)) {
        if (line.find(s.results().screenStrings[12]) != std::string::npos) inTable = true;
        if (!inTable) continue;
        std::vector<double> v;
        for (auto it = std::sregex_iterator(line.begin(), line.end(), number); it != std::sregex_iterator();
             ++it)
            v.push_back(std::stod(it->str()));
        if (v.size() >= 9) rows.push_back({v[v.size() - 1] * 12.0, v[v.size() - 2]});
    }
    ASSERT_GE(rows.size(), 5u) << report();
    const double start = deflection(0.0);
    for (const auto& [x, dy] : rows) {
        SCOPED_TRACE(x);
        // A span with a free start is shown as the straight line from the
        // start's displacement to the held end's.
        EXPECT_NEAR(dy, start * (L - x) / L, 5e-3); // x is printed in feet to 0.01
    }
    EXPECT_NEAR(rows.front().second, start, 1e-3);
    EXPECT_NEAR(rows.back().second, 0.0, 1e-3);
}

} // namespace
} // namespace results_test
