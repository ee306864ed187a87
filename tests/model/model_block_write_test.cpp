/*
 * Checks the text written for a model block and that reading it back loses nothing. Two builders
 * fill a structure directly in internal units, a small one for comparison with golden files and
 * one that covers the record kinds. Most tests then write the block, read it into a second
 * structure and write that again, expecting identical text. The unit settings are shared by the
 * whole program and not held by a structure, so they must be set before a block is written and
 * must be the same when it is read back, unless the file carries its own units sections.
 */
#include "model_fixture.h"

#include "core/units.h"
#include "model/model_block.h"

#include <clocale>
#include <locale>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace model_test {
namespace {

using testing_support::matchesGolden;

std::string block(Structure& s) {
    std::ostringstream out;
    s.WriteTELKAN(out);
    return out.str();
}

int countOf(const std::string& text, const std::string& what) {
    int n = 0;
    // The search resumes one character after the last hit, so overlapping occurrences would be
    // counted too.
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
    return n;
}

// The lines that follow a header line, up to the next header.
std::vector<std::string> sectionLines(const std::string& text, const std::string& header) {
    std::vector<std::string> out;
    std::istringstream in(text);
    std::string line;
    bool inside = false;
    while (std::getline(in, line)) {
        if (!line.empty() && line[0] == '[') {
            // A section opens on an exact match of the whole header line and closes at the next
            // line starting with "[". Blank lines and lines starting with "#" are left out, so
            // indexes into the result count data lines alone.
            inside = line == header;
            continue;
        }
        if (inside && !line.empty() && line[0] != '#') out.push_back(line);
    }
    return out;
}

// Two nodes, one beam with a released end, one material and property, a
// point load and a uniform load, a case, a combination and a report option.
void buildSmall(Structure& s) {
    // The records are filled directly, without the reader, so the counts and maps the reader would
    // keep are set by hand: setCount on each list, maxNodeNumber, nodeMap, elementCount and
    // elementMap. They must agree with the records, since WriteTELKAN works from this state.
    s.nodes.assign(2, ninfo());
    s.nodes[0].activity = 1;
    s.nodes[0].number = 1;
    for (int k = 0; k < 4; ++k) s.nodes[0].code[k] = 1;
    s.nodes[0].addConnection(1);
    s.nodes[1].activity = 1;
    s.nodes[1].number = 2;
    s.nodes[1].x = 120;
    s.nodes[1].code[1] = s.nodes[1].code[2] = 1;
    s.nodes[1].support_width[0] = 3.5;
    s.nodes[1].addConnection(1);
    s.nodes.setCount(2);
    s.maxNodeNumber = 2;
    // Indexed by number less one and holding places counted from 1, so nodes 1 and 2 map to places
    // 1 and 2.
    s.nodeMap = {1, 2};

    s.elements.assign(1, elinfo());
    elinfo& e = s.elements[0];
    e.activity = 1;
    e.number = 1;
    e.mat = 1;
    e.prop = 1;
    e.node1 = 1;
    e.node2 = 2;
    e.release2 = 11;
    s.elementCount = 1;
    s.elementMapCount = 1;
    s.elementMap = {1};

    s.materials.assign(1, gp_mat());
    gp_mat& m = s.materials[0];
    m.activity = m.number = 1;
    m.name = "SPF No.2";
    m.emod[0] = m.emod[1] = m.emod[2] = 1.4e6;
    m.poiss[0] = m.poiss[1] = 0.3;
    m.thermal = 5e-6;
    m.wden = 0.02;
    s.materials.setCount(1);

    s.properties.assign(1, gp_prop());
    gp_prop& p = s.properties[0];
    p.activity = p.number = 1;
    p.designation = "2x10";
    const double values[8] = {13.875, 10, 98.93, 5.2, 0, 1.2, 1.25, 0};
    std::copy(values, values + 8, p.value);
    s.properties.setCount(1);

    s.elementLoads.assign(2, el_loads());
    el_loads& point = s.elementLoads[0];
    point.activity = point.number = 1;
    point.description = "Point load";
    point.caselist = point.elemlist = "1";
    point.dist_list = "60";
    point.load_value[2] = -1000; // py, lb
    el_loads& uniform = s.elementLoads[1];
    uniform.activity = 1;
    uniform.number = 2;
    uniform.description = "Floor dead";
    uniform.caselist = uniform.elemlist = "1";
    uniform.ldtype = 1;
    // With dist_spec 1 the positions are fractions of the element length instead of lengths, so
    // they are not converted with the length unit.
    uniform.dist_spec = 1;
    uniform.load_value[1] = 1;   // the whole length
    uniform.load_value[3] = -10; // py, lb/in
    s.elementLoads.setCount(2);
    s.joinedLoadCount = 2;

    s.cases.assign(1, st_cases());
    s.cases[0] = st_cases{1, 1, 1, 0, 0, "Dead"};
    s.cases.setCount(1);
    s.combinations.assign(1, st_combs());
    s.combinations[0].activity = s.combinations[0].number = 1;
    s.combinations[0].description = "1.0D";
    s.combinations[0].factors = "1.0*1";
    s.combinations.setCount(1);

    s.reportOptions.assign(1, roptions());
    roptions& r = s.reportOptions[0];
    r.activity = r.number = 1;
    r.type = 6;
    r.elemlist = "1";
    r.value[0] = 10000;
    r.value[1] = 5000;
    s.reportOptions.setCount(1);
}

// Records of every kind and every variant the block carries.
void buildEveryKind(Structure& s) {
    // Values are chosen to differ from the defaults and, where it matters, from each other, so
    // that a field that is skipped or swapped shows up in the round trip.
    const int nodeCount = 4;
    s.nodes.assign(nodeCount, ninfo());
    const double xyz[nodeCount][3] = {{0, 0, 0}, {144, 0, 0}, {288, 36, -12}, {96, 120.5, 7.25}};
    for (int i = 0; i < nodeCount; ++i) {
        ninfo& n = s.nodes[i];
        n.activity = 1;
        n.number = i + 1;
        n.x = xyz[i][0];
        n.y = xyz[i][1];
        n.z = xyz[i][2];
    }
    s.nodes[0].code[0] = s.nodes[0].code[1] = s.nodes[0].code[2] = 1;
    s.nodes[0].code[5] = -1;
    s.nodes[1].support_width[0] = 5.5; // a bearing and nothing else
    s.nodes[2].ref_temp = 20;
    s.nodes[2].alpha = 0.25;
    s.nodes[2].stiffness[0] = 500;
    s.nodes[2].stiffness[4] = 2.5e5;
    s.nodes[3].code[2] = 2; // slaved to node 2
    // addConnection fills the places in the order of the calls. Element 8 is the fifth one added
    // to the second node, so the round-trip test looks for it in conn[4].
    for (int element : {1, 3, 4, 6}) s.nodes[0].addConnection(element);
    for (int element : {1, 2, 5, 7, 8}) s.nodes[1].addConnection(element);
    s.nodes.setCount(nodeCount);
    s.maxNodeNumber = nodeCount;
    s.nodeMap = {1, 2, 3, 4};

    struct Member {
        int group, prop, node1, node2;
    };
    // Each row is group, property, node1 and node2, and the row's position plus one is the element
    // number. Row 7 has group 11, whose node line also carries a composite property, so that
    // property is set further down.
    const Member members[] = {{1, 1, 1, 2}, {2, 2, 2, 3},  {3, 3, 1, 3},  {6, 3, 1, 3},
                              {9, 5, 2, 3}, {10, 3, 1, 2}, {11, 1, 2, 3}, {8, 4, 1, 2}};
    const int elementCount = static_cast<int>(std::size(members));
    s.elements.assign(elementCount, elinfo());
    s.elementMap.clear();
    for (int i = 0; i < elementCount; ++i) {
        elinfo& e = s.elements[i];
        e.activity = 1;
        e.number = i + 1;
        e.group = members[i].group;
        // Index 4, which is element 5, gets the second material, the steel strand; it is also the
        // element given an initial tension and an unstressed length.
        e.mat = i == 4 ? 2 : 1;
        e.prop = members[i].prop;
        e.node1 = members[i].node1;
        e.node2 = members[i].node2;
        s.elementMap.push_back(i + 1);
    }
    elinfo& beam = s.elements[0];
    beam.temp = 25;
    beam.dz1 = 1;
    beam.dx2 = 2;
    beam.gamma = 0.5;
    beam.release1 = 110000;
    beam.release2 = 11;
    beam.node1_stiffness[5] = 2e5;
    beam.node2_stiffness[1] = 750;
    s.elements[2].gamma = 0.25;
    s.elements[3].gap = 0.5;
    s.elements[4].initial_tension = 1000;
    s.elements[4].unstressed_length = 300;
    s.elements[6].composite_prop_id = 4;
    s.elements[7].dy2 = -1.5;
    s.elementCount = elementCount;
    s.elementMapCount = elementCount;
    s.segments = {1, 2, 3, -4};
    s.segments.setCount(4);

    s.materials.assign(2, gp_mat());
    for (int i = 0; i < 2; ++i) {
        gp_mat& m = s.materials[i];
        m.activity = 1;
        m.number = i + 1;
        m.name = i == 0 ? "Douglas Fir-Larch No.1" : "Steel strand";
        m.emod[0] = i == 0 ? 1.7e6 : 2.9e7;
        m.emod[1] = m.emod[2] = m.emod[0] / 16;
        m.poiss[0] = 0.3;
        m.poiss[1] = 0.25;
        m.thermal = i == 0 ? 3.6e-6 : 0; // 0 is written as the smallest coefficient
        m.mden = i == 0 ? 8e-5 : 7e-4;
        m.wden = i == 0 ? 0.0193 : 0.2836;
    }
    s.materials.setCount(2);

    s.properties.assign(5, gp_prop());
    const int groups[5] = {1, 2, 3, 8, 9};
    for (int i = 0; i < 5; ++i) {
        gp_prop& p = s.properties[i];
        p.activity = 1;
        p.number = i + 1;
        p.group = groups[i];
        p.designation = "P" + std::to_string(i + 1);
        // Twelve distinct values in steps of 2.25: value[6] is 1.5 + 13.5 = 15 and value[7] is
        // 17.25, both looked up again after the round trip.
        for (int k = 0; k < 12; ++k) p.value[k] = 1.5 + k * 2.25;
    }
    s.properties[0].value[4] = -3.5; // a product of inertia keeps its sign
    s.properties.setCount(5);

    std::vector<el_loads> loads(7);
    for (int i = 0; i < 7; ++i) {
        el_loads& l = loads[i];
        l.activity = 1;
        l.number = i + 1;
        l.description = "Load " + std::to_string(i + 1);
        l.caselist = "1,2";
        l.elemlist = "1-3";
        // The first five loads take types 0 to 4, one of each, and the last two repeat type 1 to
        // carry the wind and ice data and the time function. The system ldsys cycles through 0, 1
        // and 2 beside it.
        l.ldtype = i < 5 ? i : 1;
        l.ldsys = i % 3;
        // Signs alternate and sizes grow: 40, -25, 120, -50 and so on down to -175 at index 13.
        // The places that serve as positions are overwritten after the loop, since values such as
        // -25 make no position along an element.
        for (int k = 0; k < 14; ++k) l.load_value[k] = (k + 1) * (k % 2 ? -12.5 : 40.0);
    }
    loads[0].dist_list = "24,3@36";
    loads[1].load_value[0] = 24;
    loads[1].load_value[1] = 120;
    loads[2].dist_spec = 1;
    loads[2].load_value[0] = 0.25;
    loads[2].load_value[1] = 0.75;
    loads[3].load_value[0] = 12;
    loads[3].load_value[1] = 48;
    loads[3].load_value[2] = 96;
    loads[4].load_value[0] = 0.125;
    loads[5].group = 9;
    loads[5].wpress = 0.2;
    loads[5].walpha = 0.5;
    loads[5].ice_thick = 0.5;
    loads[5].load_value[0] = 0.0332;
    // Case list "0" makes this a time function load, so the function number and the delay belong
    // to its record in the block.
    loads[6].caselist = "0";
    loads[6].timefun_no = 3;
    loads[6].delay = 0.25;
    s.elementLoads = loads;
    s.elementLoads.setCount(7);
    // Counts the seven element loads and leaves out the area load, as in a model whose loads have
    // not been joined by an analysis.
    s.joinedLoadCount = 7;
    s.areaLoads.assign(1, loads[1]);
    s.areaLoads[0].description = "Roof snow";
    s.areaLoads.setCount(1);

    s.nodalLoads.assign(2, nd_loads());
    for (int i = 0; i < 2; ++i) {
        nd_loads& l = s.nodalLoads[i];
        l.activity = 1;
        l.number = i + 1;
        l.description = "Nodal " + std::to_string(i + 1);
        l.caselist = i == 0 ? "2" : "0";
        l.node_list = "2,3";
        l.px = 1000;
        l.py = -2500;
        l.pz = 12.5;
        l.mx = 12000;
        l.my = -600;
        l.mz = 1;
        l.alpha = 0.1;
        l.timefun_no = 4;
        l.delay = 1.5;
    }
    s.nodalLoads.setCount(2);

    s.settlements.assign(1, nd_settl());
    s.settlements[0] = nd_settl{1, 1, "Pier settles", "3", "1", 0, -0.5, 0, 0.002, 0, 0};
    s.settlements.setCount(1);
    s.selfWeights.assign(1, el_slfw());
    s.selfWeights[0] = el_slfw{1, 1, "Own weight", "1", "1-8", 0, -1, 0};
    s.selfWeights.setCount(1);
    s.thermalLoads.assign(1, el_therm());
    s.thermalLoads[0] = el_therm{1, 1, "Sun", "4", "1,2", 1.5};
    s.thermalLoads.setCount(1);

    s.cases.assign(4, st_cases());
    s.cases[0] = st_cases{1, 1, 1, 0, 0, "Dead"};
    s.cases[1] = st_cases{1, 2, 3, 0, 0, "Live"};
    // Activity 0 switches the case off. It must still be written and read back as inactive, not
    // dropped.
    s.cases[2] = st_cases{0, 3, 4, 0, 0, "Snow (off)"};
    s.cases[3] = st_cases{1, 4, 9, 0, 0, "Temperature"};
    s.cases.setCount(4);
    s.combinations.assign(2, st_combs());
    for (int i = 0; i < 2; ++i) {
        s.combinations[i].activity = 1;
        s.combinations[i].number = i + 1;
        s.combinations[i].description = i == 0 ? "D" : "D+L";
        s.combinations[i].factors = i == 0 ? "1.0*1" : "1.0*1,1.0*2";
    }
    s.combinations.setCount(2);
    s.envelopes.assign(1, st_envls());
    s.envelopes[0].activity = s.envelopes[0].number = 1;
    s.envelopes[0].description = "All";
    s.envelopes[0].comb_list = "1-2";
    s.envelopes.setCount(1);

    options& o = s.outputOptions;
    o.anatype = 3;
    o.dtype = 3;
    o.no_modes = 6;
    o.cut_off = 33.5;
    o.damp_ratio = 0.05;
    o.rs_gmo_no = 2;
    // One int holds two codes; 11 stands for mode combination 3 and direction combination 2, which
    // are written as two separate fields.
    o.comb_code = 11;
    o.prn_modes = "Y";
    o.case_list = "1-2";

    s.reportOptions.assign(2, roptions());
    for (int i = 0; i < 2; ++i) {
        roptions& r = s.reportOptions[i];
        r.activity = 1;
        r.number = i + 1;
        r.type = i == 0 ? 4 : 6;
        r.elemlist = "1,2";
        // Even places are negative and odd ones positive, so value[6] is -7000, the number checked
        // after the round trip.
        for (int k = 0; k < 8; ++k) r.value[k] = (k % 2 ? 1 : -1) * 1000.0 * (k + 1);
    }
    s.reportOptions.setCount(2);
}

// One unit setting to test: the system, the units in it that differ from the defaults, and whether
// lengths use feet-inch notation. An empty code list keeps the system's defaults.
struct UnitsCase {
    const char* name;
    UnitsSystem system;
    std::vector<std::pair<UnitsType, int>> codes;
    int architectural;
};

void useUnits(const UnitsCase& c) {
    Units::SetIOSystem(c.system);
    // PutUnit changes the units of the named system alone, so the codes are stored under the same
    // system that was just made current.
    for (const auto& [kind, code] : c.codes) Units::PutUnit(c.system, kind, code);
    Units::SetArchitecturalNotation(c.architectural);
}

const UnitsCase unitCases[] = {
    {"US defaults, feet-inch notation", US, {}, 1},
    {"US kips and inches", US, {{LENGTH, LENGTH_IN}, {FORCE, FORCE_KIP}, {MOMENT, MOMENT_IN_KIP}}, 0},
    {"SI defaults", SI, {}, 0},
    {"SI kN and mm",
     SI,
     {{LENGTH, LENGTH_MM}, {FORCE, FORCE_KN}, {MOMENT, MOMENT_KN_M}, {TEMPERATURE, TEMPERATURE_F}},
     0},
};

using ModelBlockWriteTest = ModelFixture;

TEST_F(ModelBlockWriteTest, EmptyStructureWritesOnlyTheDefaultOutputOptions) {
    // A structure without records still has output options, so the golden file holds that section
    // with the default values and no empty headers for the other kinds.
    EXPECT_TRUE(matchesGolden(block(*structure), "model/golden/model_block_empty.txt"));
}

TEST_F(ModelBlockWriteTest, SmallStructureInUsAndSiUnits) {
    const std::pair<UnitsSystem, const char*> cases[] = {{US, "model/golden/model_block_us.txt"},
                                                         {SI, "model/golden/model_block_si.txt"}};
    for (const auto& [system, golden] : cases) {
        SCOPED_TRACE(golden);
        Units::SetIOSystem(system);
        Units::SetArchitecturalNotation(0);
        // The same records are built for both systems because the structure holds inches and
        // pounds; the unit system changes the text and not the stored model.
        buildSmall(*structure);
        EXPECT_TRUE(matchesGolden(block(*structure), golden));
    }
}

TEST_F(ModelBlockWriteTest, NumbersKeepTheirDecimalPointInAGermanLocale) {
    Units::SetIOSystem(SI);
    buildSmall(*structure);
    std::locale german;
    try {
        // The constructor throws runtime_error if the locale is not installed. The test is then
        // skipped before anything global has been changed, so there is nothing to restore.
        german = std::locale("de_DE.utf8");
    } catch (const std::runtime_error&) {
        GTEST_SKIP() << "no German locale installed";
    }
    const std::locale previous = std::locale::global(german);
    // Streams take their format from the C++ locale and the printf family from the C locale. Both
    // are switched, and the stream is given the German locale too, so a decimal comma from either
    // route would show up against the golden file.
    std::setlocale(LC_ALL, "de_DE.utf8");
    std::ostringstream out;
    out.imbue(german);
    structure->WriteTELKAN(out);
    // Both locales go back before the comparison, so neither the check nor later tests run with
    // German number formats. The expected text is the same SI golden file that the small structure
    // gives without any locale change.
    std::setlocale(LC_ALL, "C");
    std::locale::global(previous);
    EXPECT_TRUE(matchesGolden(out.str(), "model/golden/model_block_si.txt"));
}

TEST_F(ModelBlockWriteTest, EveryRecordKindReadsBackAndWritesTheSameBytes) {
    for (const UnitsCase& c : unitCases) {
        SCOPED_TRACE(c.name);
        // Starts each round from fresh US settings, so units set with PutUnit for one case do not
        // carry over into the next.
        Units fresh(US);
        useUnits(c);
        TestStructure original(project.get());
        buildEveryKind(original);
        const std::string first = block(original);

        TestStructure copy(project.get());
        std::istringstream in(first);
        ASSERT_EQ(kel::ReadModelFile(copy, in), 0);
        const std::string second = block(copy);
        // Comparing the two texts covers the fields that are written without listing them. It
        // cannot show a record missing from both texts, which is what the counts below are for.
        EXPECT_EQ(first, second);

        // Nothing is dropped on the way: every section's records arrive.
        EXPECT_EQ(copy.nodes.count(), 4);
        EXPECT_EQ(copy.elementCount, 8);
        EXPECT_EQ(copy.segments.count(), 4);
        EXPECT_EQ(copy.materials.count(), 2);
        EXPECT_EQ(copy.properties.count(), 5);
        EXPECT_EQ(copy.joinedLoadCount, 7);
        EXPECT_EQ(copy.elementLoads.count(), 7);
        EXPECT_EQ(copy.areaLoads.count(), 1);
        EXPECT_EQ(copy.nodalLoads.count(), 2);
        EXPECT_EQ(copy.settlements.count(), 1);
        EXPECT_EQ(copy.selfWeights.count(), 1);
        EXPECT_EQ(copy.thermalLoads.count(), 1);
        EXPECT_EQ(copy.cases.count(), 4);
        EXPECT_EQ(copy.combinations.count(), 2);
        EXPECT_EQ(copy.envelopes.count(), 1);
        EXPECT_EQ(copy.reportOptions.count(), 2);

        // Values come back in internal units, to the precision written.
        // Metric lengths are written to the millimetre.
        const auto near = [](double expected, double actual) {
            // The margin is 0.05 plus a share of the value: about 0.056 for 288 and 5.05 for
            // 2.5e5. The fixed part covers lengths rounded to a whole millimetre, where the error
            // is at most 0.5 mm or about 0.02 in.
            EXPECT_NEAR(actual, expected, 0.05 + 2e-5 * std::fabs(expected));
        };
        near(288, copy.nodes[2].x);
        near(7.25, copy.nodes[3].z);
        near(5.5, copy.nodes[1].support_width[0]);
        near(20, copy.nodes[2].ref_temp);
        near(0.25, copy.nodes[2].alpha);
        near(500, copy.nodes[2].stiffness[0]);
        near(2.5e5, copy.nodes[2].stiffness[4]);
        EXPECT_EQ(copy.nodes[3].code[2], 2);
        EXPECT_EQ(copy.nodes[1].conn[4], 8);
        near(25, copy.elements[0].temp);
        EXPECT_EQ(copy.elements[0].release1, 110000);
        EXPECT_EQ(copy.elements[0].release2, 11);
        near(2e5, copy.elements[0].node1_stiffness[5]);
        EXPECT_EQ(copy.elements[6].composite_prop_id, 4);
        near(300, copy.elements[4].unstressed_length);
        EXPECT_EQ(copy.segments[3], -4);
        near(3.6e-6, copy.materials[0].thermal);
        // The steel strand was built with coefficient 0, which the block carries as the smallest
        // coefficient, so it comes back as 1e-8 and not as 0.
        near(1e-8, copy.materials[1].thermal);
        near(-3.5, copy.properties[0].value[4]);
        near(1.5 + 6 * 2.25, copy.properties[0].value[6]);
        if (c.system == US) {
            // In "24,3@36" the 3 is a repeat count and must not be converted, while 24 and 36 are
            // lengths, exactly 2 and 3 ft. In SI the positions pass through rounded metric values,
            // so their text is compared for US units alone.
            EXPECT_EQ(copy.elementLoads[0].dist_list, "24,3@36");
        }
        near(17.25, copy.properties[0].value[7]); // a warping constant, in^6
        near(original.elementLoads[0].load_value[2], copy.elementLoads[0].load_value[2]);
        near(original.elementLoads[2].load_value[13], copy.elementLoads[2].load_value[13]);
        near(0.0332, copy.elementLoads[5].load_value[0]);
        EXPECT_EQ(copy.elementLoads[6].timefun_no, 3);
        EXPECT_EQ(copy.areaLoads[0].description, "Roof snow");
        near(-2500, copy.nodalLoads[0].py);
        near(12000, copy.nodalLoads[0].mx);
        EXPECT_EQ(copy.cases[2].activity, 0);
        EXPECT_EQ(copy.outputOptions.comb_code, 11);
        near(-7000, copy.reportOptions[0].value[6]);
    }
}

// The reader looks ahead over the node and element sections to make room for
// their entries, and goes back; a stream that cannot go back (a pipe) is read
// entry by entry. Either way every entry arrives, and the sections after
// them are read from where they start.
class OneWayBuffer : public std::streambuf {
public:
    // The read area points into the buffer's own string, so the text is moved into the member
    // before setg takes its addresses. Seeking is not overridden, and the base class answers it
    // with -1, which is what makes the stream one-way. At the end of the area the inherited
    // underflow reports end of file.
    explicit OneWayBuffer(std::string text) : text_(std::move(text)) {
        setg(text_.data(), text_.data(), text_.data() + text_.size());
    }

private:
    std::string text_;
};

TEST_F(ModelBlockWriteTest, ABlockReadsTheSameFromAStreamThatCannotGoBack) {
    Units fresh(US);
    useUnits(unitCases[0]);
    TestStructure original(project.get());
    buildEveryKind(original);
    const std::string first = block(original);
    for (const bool seekable : {true, false}) {
        SCOPED_TRACE(seekable ? "seekable" : "one way");
        TestStructure copy(project.get());
        std::istringstream text(first);
        OneWayBuffer oneWay(first);
        std::istream pipe(&oneWay);
        std::istream& in = seekable ? static_cast<std::istream&>(text) : pipe;
        // Confirms the setup before the real check: tellg gives -1 on the one-way stream and a
        // real position on the string stream. Asking does not set the fail state, so the stream
        // can still be read.
        ASSERT_EQ(in.tellg() == std::istream::pos_type(-1), !seekable);
        ASSERT_EQ(kel::ReadModelFile(copy, in), 0);
        // Both kinds of stream must give the same block as the original, so looking ahead may
        // affect how room is made but not what is stored.
        EXPECT_EQ(block(copy), first);
        EXPECT_EQ(copy.nodes.count(), 4);
        EXPECT_EQ(copy.elementCount, 8);
        EXPECT_EQ(copy.reportOptions.count(), 2);
    }
}

TEST_F(ModelBlockWriteTest, UnitsSectionsOfTheFileDecideHowTheBlockIsRead) {
    useUnits(unitCases[3]);
    buildEveryKind(*structure);
    std::ostringstream file;
    file << "[Common]\nUnitsSystem=SI\n";
    // The units go into the file ahead of the block, since the reader needs them before it
    // converts the first length. The plain block is kept separately for the comparison, because it
    // has none of the surrounding sections.
    project->PUnits()->Write(file, CURRENT_UNITS);
    file << "[Codes]\n";
    structure->WriteTELKAN(file);
    file << "[Application]\n";
    const std::string written = block(*structure);

    Units fresh(US); // a program started in US units with feet
    TestStructure copy(project.get());
    std::istringstream in(file.str());
    ASSERT_EQ(kel::ReadModelFile(copy, in), 0);
    EXPECT_EQ(Units::GetIOSystem(), SI);
    EXPECT_EQ(Units::GetUnit(SI, LENGTH), LENGTH_MM);
    // 288 in is 7315.2 mm and is written as 7315, which reads back as about 287.992 in, inside the
    // margin of 0.02. Had the US feet of the running program been used, 7315 would have come back
    // as 87780 in.
    EXPECT_NEAR(copy.nodes[2].x, 288, 0.02);
    EXPECT_EQ(block(copy), written);
}

TEST_F(ModelBlockWriteTest, FileWithoutModelBlockIsSaidSo) {
    TestStructure copy(project.get());
    std::istringstream in("[Common]\nUnitsSystem=US\n[Application]\n[TELKAN]\n");
    // The result is -1 and not 0 even though the text does hold a "[TELKAN]" line, because that
    // line comes after [Application]. Callers can tell such a file from a model that was read.
    EXPECT_EQ(kel::ReadModelFile(copy, in), -1);
}

TEST_F(ModelBlockWriteTest, ConcentratedLoadsAreWrittenInForceUnits) {
    useUnits(unitCases[1]); // kips and inches
    buildSmall(*structure);
    const std::vector<std::string> lines = sectionLines(block(*structure), "[ElementLoads]");
    // Two loads of seven lines each: head, description, cases, elements, kinds, positions and
    // values. The first load's values are therefore at index 6 and the second's at index 13.
    ASSERT_EQ(lines.size(), 14u);
    EXPECT_EQ(lines[5], "60");
    EXPECT_EQ(lines[6], "0 -1 0 0 0 0");     // 1000 lb as 1 kip
    EXPECT_EQ(lines[13], "0 -0.01 0 0 0 0"); // 10 lb/in as 0.01 kip/in
}

TEST_F(ModelBlockWriteTest, AreaLoadsAreWrittenOnceWithOrWithoutElementLoads) {
    buildEveryKind(*structure);
    el_loads area = structure->areaLoads[0];
    struct Case {
        const char* name;
        int elementLoads;
        bool joined; // the analysis has appended the area loads to the element loads
    };
    for (const Case& c : {Case{"only area loads", 0, false}, Case{"only area loads, joined", 0, true},
                          Case{"both", 2, false}, Case{"both, joined", 2, true}}) {
        SCOPED_TRACE(c.name);
        // The list's size, its count and joinedLoadCount are separate and are set together here;
        // the joined rows then append the area load and raise joinedLoadCount by one, as after an
        // analysis.
        structure->elementLoads.resize(static_cast<std::size_t>(c.elementLoads));
        structure->elementLoads.setCount(c.elementLoads);
        structure->joinedLoadCount = c.elementLoads;
        if (c.joined) {
            structure->elementLoads.push_back(area);
            structure->joinedLoadCount += 1;
        }
        const std::string text = block(*structure);
        EXPECT_EQ(countOf(text, "[AreaLoads]\n"), 1);
        EXPECT_EQ(countOf(text, "[ElementLoads]\n"), c.elementLoads > 0 ? 1 : 0);
        // The area load's description must appear once in the whole block. Twice would mean the
        // joined copy had also been written among the element loads, and the next reading would
        // then hold the load two times.
        EXPECT_EQ(countOf(text, "\nRoof snow\n"), 1);

        TestStructure copy(project.get());
        std::istringstream in(text);
        ASSERT_EQ(kel::ReadModelFile(copy, in), 0);
        EXPECT_EQ(copy.areaLoads.count(), 1);
        EXPECT_EQ(copy.joinedLoadCount, c.elementLoads);
        // The list was cut to the row's length, so it is rebuilt for the next row; otherwise
        // growing it from 0 to 2 would give blank loads in place of the built ones.
        buildEveryKind(*structure);
    }
}

// The loads the model was solved with are the loads written: a model built
// since the last analysis (joinedLoadCount still 0, or still counting the
// area loads of an earlier run) writes every element load it holds, and a
// load's eccentricities, in display lengths, after its kinds; a load without
// them writes its kinds line as before.
TEST_F(ModelBlockWriteTest, EveryElementLoadIsWrittenWithItsEccentricities) {
    useUnits(unitCases[0]);
    struct Row {
        const char* name;
        int joined;
    };
    for (const Row& r : {Row{"built, not analysed", 0}, Row{"analysed before with fewer loads", 1},
                         Row{"analysed with an area load joined", 3}}) {
        SCOPED_TRACE(r.name);
        // The structure has two element loads in all three rows while joinedLoadCount is 0, 1 or
        // 3. The same 14 lines must come out each time, so that number may not decide how many
        // loads are written.
        buildSmall(*structure);
        structure->elementLoads[1].ex = 0;
        structure->elementLoads[1].ey = 6;  // in
        structure->elementLoads[1].ez = -3; // in
        structure->joinedLoadCount = r.joined;
        const std::vector<std::string> lines = sectionLines(block(*structure), "[ElementLoads]");
        ASSERT_EQ(lines.size(), 14u);
        EXPECT_EQ(lines[4], "0 0 0");
        // The kinds come first, then ex, ey and ez: 0, 6 in as 0.5 ft and -3 in as -0.25 ft. All
        // three are written even though ex is 0, because the reader refuses a line with one or two
        // of them.
        EXPECT_EQ(lines[11], "1 1 0 0 0.5 -0.25"); // feet

        TestStructure copy(project.get());
        std::istringstream in(block(*structure));
        ASSERT_EQ(kel::ReadModelFile(copy, in), 0);
        ASSERT_EQ(copy.elementLoads.count(), 2);
        EXPECT_EQ(copy.elementLoads[0].ey, 0.0);
        EXPECT_DOUBLE_EQ(copy.elementLoads[1].ey, 6.0);
        EXPECT_DOUBLE_EQ(copy.elementLoads[1].ez, -3.0);
    }
}

TEST_F(ModelBlockWriteTest, AnySupportDataWritesTheSupportsSection) {
    struct Case {
        const char* name;
        void (*set)(ninfo&);
    };
    const Case cases[] = {
        {"reference temperature", [](ninfo& n) { n.ref_temp = 15; }},
        {"bearing width", [](ninfo& n) { n.support_width[2] = 4; }},
        {"skew", [](ninfo& n) { n.gamma = 0.5; }},
        {"spring", [](ninfo& n) { n.stiffness[3] = 1e6; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Units::SetIOSystem(SI);
        TestStructure s(project.get());
        s.nodes.assign(2, ninfo());
        for (int i = 0; i < 2; ++i) s.nodes[i].activity = s.nodes[i].number = i + 1;
        // The second node alone gets the one piece of support data, with no fixity code set. A
        // single line starting with "2 " then shows that this item is enough to write the section
        // and that the plain first node adds no line.
        c.set(s.nodes[1]);
        s.nodes.setCount(2);
        s.maxNodeNumber = 2;
        s.nodeMap = {1, 2};
        const std::string text = block(s);
        const std::vector<std::string> supports = sectionLines(text, "[Supports]");
        ASSERT_EQ(supports.size(), 1u);
        EXPECT_EQ(supports[0].substr(0, 2), "2 ");

        TestStructure copy(project.get());
        std::istringstream in(text);
        ASSERT_EQ(kel::ReadModelFile(copy, in), 0);
        EXPECT_EQ(block(copy), text);
    }
}

TEST_F(ModelBlockWriteTest, OutputOptionsByAnalysisType) {
    struct Case {
        const char* name;
        void (*set)(options&);
        std::vector<std::string> middle; // the lines between save_stiff and displ_list
    };
    const Case cases[] = {
        {"linear", [](options&) {}, {"1"}},
        {"second order, default settings",
         [](options& o) { o.anatype = 2; },
         {"2", "N", "N", "0.001 200 2 10 0 0"}},
        {"mode shapes",
         [](options& o) {
             o.anatype = 3;
             o.dtype = 1;
             o.no_modes = 4;
             o.cut_off = 50;
         },
         {"3", "1", "4 50", "N"}},
        {"modal time history",
         [](options& o) {
             o.anatype = 4;
             o.dtype = 2;
             o.no_modes = 3;
             o.cut_off = 20;
             o.step_size = 0.01;
             o.no_steps = 500;
             o.interval = 5;
             o.damp_ratio = 0.05;
             o.gmo_no = 1;
         },
         {"4", "2", "3 20 0.01 500 5 0.05 1", "N"}},
        {"response spectrum",
         [](options& o) {
             o.anatype = 3;
             o.dtype = 3;
             o.no_modes = 6;
             o.cut_off = 33;
             o.damp_ratio = 0.05;
             o.rs_gmo_no = 2;
             // The line is compared byte for byte, including the double blank between the cut-off
             // 33 and the damping ratio 0.05; reading it back must still assign the fields after
             // that gap correctly.
             o.comb_code = 11; // mode_comb 3, dir_comb 2
         },
         {"3", "3", "6 33  0.05 2 3 2", "N"}},
        {"direct time history",
         [](options& o) {
             // This type works without mode shapes: its line has no mode count or cut-off, and the
             // "N" line that closes the modal types is absent.
             o.anatype = 4;
             o.dtype = 4;
             o.step_size = 0.02;
             o.no_steps = 100;
             o.interval = 2;
             o.alpha_damp = 0.1;
             o.beta_damp = 0.002;
             o.gmo_no = 3;
         },
         {"4", "4", "0.02 100 2 0.1 0.002 3"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestStructure s(project.get());
        c.set(s.outputOptions);
        const std::string text = block(s);
        // Nine lines come first whatever the analysis type, then the lines of the type, then three
        // lists. The type's lines vary from one to four, so the lists have no fixed index and the
        // expected text is put together from the parts.
        std::vector<std::string> expected = {"telkan.txt", "Y", "All", "All", "All", "N", "N", "N", "N"};
        expected.insert(expected.end(), c.middle.begin(), c.middle.end());
        expected.insert(expected.end(), {"All", "All", "All"});
        EXPECT_EQ(sectionLines(text, "[OutputOptions]"), expected);

        TestStructure copy(project.get());
        std::istringstream in(text);
        ASSERT_EQ(kel::ReadModelFile(copy, in), 0);
        EXPECT_EQ(block(copy), text);
        // The text carries the combination codes for the response spectrum but not for the other
        // types, so equal blocks would not show a changed code there; this compares the stored
        // value itself.
        EXPECT_EQ(copy.outputOptions.comb_code, s.outputOptions.comb_code);
    }
}

} // namespace
} // namespace model_test
