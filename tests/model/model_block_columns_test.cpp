// Every measured column of every record kind goes out to the model block and
// comes back: a distinct value in each column, written in display units that
// are not the defaults, read into a fresh structure and compared field by
// field in internal units.

#include "model_fixture.h"

#include "core/units.h"
#include "model/model_block.h"
#include "model/model_block_columns.h"
#include "platform/project_dialogs.h"

#include <cmath>
#include <span>
#include <sstream>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

namespace model_test {
namespace {

namespace block = kel::block;
using block::Quantity;

// A distinct value for the i-th column filled. A coefficient of expansion is
// held per degree, some millionths; everything else a few units to a few tens.
double columnValue(Quantity quantity, int i) {
    if (quantity == Quantity::ThermalCoeff) return 6.5e-6 + 1e-7 * i;
    return 3.5 + 1.25 * i;
}

// Lengths are written to the millimetre in metric units: half a millimetre
// in inches, the internal length unit.
double tolerance(Quantity quantity, double expected) {
    const bool length = quantity == Quantity::Length || quantity == Quantity::Position ||
                        quantity == Quantity::Dimension || quantity == Quantity::Elongation ||
                        quantity == Quantity::Displacement;
    return 2e-5 * std::fabs(expected) + (length ? 0.5 / 25.4 : 0.0);
}

class Filler {
public:
    template <typename Record>
    void fill(Record& r, std::span<const block::Column<std::type_identity_t<Record>>> columns) {
        for (const auto& c : columns) c.set(r, columnValue(c.quantity, next++));
    }

private:
    int next = 0;
};

template <typename Record>
void expectColumns(const Record& read, const Record& written,
                   std::span<const block::Column<std::type_identity_t<Record>>> columns, const std::string& what) {
    for (std::size_t k = 0; k < columns.size(); ++k) {
        SCOPED_TRACE(what + ", column " + std::to_string(k + 1));
        const double expected = columns[k].get(written);
        EXPECT_NEAR(columns[k].get(read), expected, tolerance(columns[k].quantity, expected));
    }
}

// A fresh active record after the `count` in use, numbered by its place.
template <typename Record> Record& add(kel::RecordList<Record>& records, int& count) {
    Record& r = records.grow(count + 1);
    ++count;
    r = Record();
    r.activity = 1;
    r.number = count;
    return r;
}
template <typename Record> Record& add(kel::RecordList<Record>& records) {
    int count = records.count();
    Record& r = add(records, count);
    records.setCount(count);
    return r;
}

// Element groups whose conditions carry measured values of their own.
constexpr int conditionGroups[] = {1, 3, 5, 9};
// Element load types 0 to 4 on a beam, then the wind and ice of a cable.
constexpr int loadTypes = 5;

void buildEveryColumn(Structure& s, Filler& filler) {
    s.nodes.assign(2, ninfo());
    for (int i = 0; i < 2; ++i) {
        ninfo& n = s.nodes[static_cast<std::size_t>(i)];
        n.activity = 1;
        n.number = i + 1;
        filler.fill(n, block::nodeColumns);
        n.code[0] = 1;
        filler.fill(n, block::supportColumns);
    }
    s.nodes.setCount(2);
    s.maxNodeNumber = 2;
    s.nodeMap = {1, 2};

    s.elements.clear();
    s.elementMap.clear();
    for (int group : conditionGroups) {
        elinfo& e = add(s.elements, s.elementCount);
        e.group = group;
        e.mat = 1;
        e.prop = group;
        e.node1 = 1;
        e.node2 = 2;
        filler.fill(e, block::conditionHeadColumns);
        filler.fill(e, block::offsetColumns);
        if (group == 1) {
            filler.fill(e, block::rollColumns);
            filler.fill(e, block::node1SpringColumns);
            filler.fill(e, block::node2SpringColumns);
        } else if (group == 3) {
            filler.fill(e, block::rollColumns);
        } else if (group == 5) {
            filler.fill(e, block::gapColumns);
        } else {
            filler.fill(e, block::cableColumns);
        }
        s.elementMap.push_back(s.elementCount);
    }
    s.elementMapCount = s.elementCount;

    s.materials.clear();
    s.materials.setCount(0);
    filler.fill(add(s.materials), block::materialColumns);

    s.properties.clear();
    s.properties.setCount(0);
    for (int group = 1; group <= 9; ++group) {
        gp_prop& p = add(s.properties);
        p.group = group;
        filler.fill(p, block::propertyColumns(group));
    }

    s.elementLoads.clear();
    s.joinedLoadCount = 0;
    for (int type = 0; type <= loadTypes; ++type) {
        el_loads& l = add(s.elementLoads, s.joinedLoadCount);
        l.caselist = "1";
        l.elemlist = "1";
        if (type == loadTypes) {
            l.group = 9;
            filler.fill(l, block::cableLoadColumns);
            continue;
        }
        l.group = 1;
        l.ldtype = type;
        if (type == 0) l.dist_list = "12,30";
        for (std::span<const block::Column<el_loads>> line : block::elementLoadLines(type)) filler.fill(l, line);
    }
    s.elementLoads.setCount(s.joinedLoadCount);
    s.areaLoads.setCount(0);

    s.nodalLoads.clear();
    s.nodalLoads.setCount(0);
    nd_loads& nodal = add(s.nodalLoads);
    nodal.caselist = "1";
    nodal.node_list = "2";
    filler.fill(nodal, block::nodalLoadColumns);

    s.settlements.clear();
    s.settlements.setCount(0);
    nd_settl& settlement = add(s.settlements);
    settlement.cases = "1";
    settlement.list = "1";
    filler.fill(settlement, block::settlementColumns);

    s.selfWeights.clear();
    s.selfWeights.setCount(0);
    el_slfw& weight = add(s.selfWeights);
    weight.cases = "1";
    weight.elem_list = "1";
    filler.fill(weight, block::selfWeightColumns);

    s.thermalLoads.clear();
    s.thermalLoads.setCount(0);
    el_therm& thermal = add(s.thermalLoads);
    thermal.cases = "1";
    thermal.elem_list = "1";
    filler.fill(thermal, block::thermalColumns);

    s.reportOptions.clear();
    s.reportOptions.setCount(0);
    for (int type : {4, 6}) {
        roptions& r = add(s.reportOptions);
        r.type = type;
        r.elemlist = "1";
        filler.fill(r, block::reportOptionColumns(type));
    }
}

struct UnitsCase {
    const char* name;
    UnitsSystem system;
    std::vector<std::pair<UnitsType, int>> codes;
};

using ModelBlockColumnsTest = ModelFixture;

TEST_F(ModelBlockColumnsTest, EveryColumnOfEveryRecordKindComesBackThroughTheFile) {
    const UnitsCase cases[] = {
        {"US kips and inches",
         US,
         {{LENGTH, LENGTH_IN}, {FORCE, FORCE_KIP}, {MOMENT, MOMENT_IN_KIP}, {PROPERTIES, PROPERTIES_IN}}},
        {"SI kN, mm and degrees Fahrenheit",
         SI,
         {{LENGTH, LENGTH_MM},
          {FORCE, FORCE_KN},
          {MOMENT, MOMENT_KN_M},
          {TEMPERATURE, TEMPERATURE_F},
          {PROPERTIES, PROPERTIES_MM}}},
    };
    for (const UnitsCase& c : cases) {
        SCOPED_TRACE(c.name);
        Units::SetIOSystem(c.system);
        for (const auto& [kind, code] : c.codes) Units::PutUnit(c.system, kind, code);
        Units::SetArchitecturalNotation(0);

        TestStructure original(project.get());
        Filler filler;
        buildEveryColumn(original, filler);
        std::ostringstream out;
        original.WriteTELKAN(out);

        TestStructure copy(project.get());
        std::istringstream in(out.str());
        ASSERT_EQ(kel::ReadModelFile(copy, in), 0) << out.str();

        // Every record arrived, so that the columns below are compared with
        // their own records.
        ASSERT_EQ(copy.nodes.count(), 2);
        ASSERT_EQ(copy.elementCount, static_cast<int>(std::size(conditionGroups)));
        ASSERT_EQ(copy.materials.count(), 1);
        ASSERT_EQ(copy.properties.count(), 9);
        ASSERT_EQ(copy.joinedLoadCount, loadTypes + 1);
        ASSERT_EQ(copy.nodalLoads.count(), 1);
        ASSERT_EQ(copy.settlements.count(), 1);
        ASSERT_EQ(copy.selfWeights.count(), 1);
        ASSERT_EQ(copy.thermalLoads.count(), 1);
        ASSERT_EQ(copy.reportOptions.count(), 2);

        for (int i = 0; i < 2; ++i) {
            expectColumns(copy.nodes[i], original.nodes[i], block::nodeColumns, "node");
            expectColumns(copy.nodes[i], original.nodes[i], block::supportColumns, "support");
        }
        for (int i = 0; i < copy.elementCount; ++i) {
            const elinfo& read = copy.elements[i];
            const elinfo& written = original.elements[i];
            expectColumns(read, written, block::conditionHeadColumns, "conditions");
            expectColumns(read, written, block::offsetColumns, "offsets");
            if (written.group == 1) {
                expectColumns(read, written, block::rollColumns, "roll");
                expectColumns(read, written, block::node1SpringColumns, "springs at node 1");
                expectColumns(read, written, block::node2SpringColumns, "springs at node 2");
                EXPECT_EQ(read.release1, written.release1);
            } else if (written.group == 3) {
                expectColumns(read, written, block::rollColumns, "truss roll");
            } else if (written.group == 5) {
                expectColumns(read, written, block::gapColumns, "gap");
            } else {
                expectColumns(read, written, block::cableColumns, "cable");
            }
        }
        expectColumns(copy.materials[0], original.materials[0], block::materialColumns, "material");
        for (int group = 1; group <= 9; ++group)
            expectColumns(copy.properties[group - 1], original.properties[group - 1], block::propertyColumns(group),
                          "property group " + std::to_string(group));
        for (int type = 0; type < loadTypes; ++type) {
            const std::string what = "element load type " + std::to_string(type);
            for (std::span<const block::Column<el_loads>> line : block::elementLoadLines(type))
                expectColumns(copy.elementLoads[type], original.elementLoads[type], line, what);
        }
        expectColumns(copy.elementLoads[loadTypes], original.elementLoads[loadTypes], block::cableLoadColumns,
                      "cable load");
        expectColumns(copy.nodalLoads[0], original.nodalLoads[0], block::nodalLoadColumns, "nodal load");
        expectColumns(copy.settlements[0], original.settlements[0], block::settlementColumns, "settlement");
        expectColumns(copy.selfWeights[0], original.selfWeights[0], block::selfWeightColumns, "self weight");
        expectColumns(copy.thermalLoads[0], original.thermalLoads[0], block::thermalColumns, "thermal load");
        for (int i = 0; i < 2; ++i)
            expectColumns(copy.reportOptions[i], original.reportOptions[i],
                          block::reportOptionColumns(original.reportOptions[i].type), "report option");

        // The file holds display values: the first node's x, 3.5 in, is
        // 88.9 mm, written to the millimetre, in the metric case.
        const std::string nodeLine = c.system == SI ? "1 1 89 " : "1 1 3.5 ";
        EXPECT_NE(out.str().find("[Nodes]\n#node_number activity x y z\n" + nodeLine), std::string::npos)
            << out.str();
    }
}

// Each quantity is written in the display unit of its own kind, worked by
// hand from the internal units (in, lb, psi, lb/in^3, degrees C, radians),
// and read back to the internal value: feet, kips, ft-kip, psf, pcf, ksi,
// degrees and degrees Fahrenheit.
TEST_F(ModelBlockColumnsTest, EachQuantityIsWrittenInTheUnitOfItsKind) {
    Units::SetIOSystem(US);
    for (const auto& [kind, code] : std::vector<std::pair<UnitsType, int>>{{LENGTH, LENGTH_FT},
                                                                           {FORCE, FORCE_KIP},
                                                                           {MOMENT, MOMENT_FT_KIP},
                                                                           {PRESSURE, PRESSURE_PSF},
                                                                           {PROPERTIES, PROPERTIES_FT},
                                                                           {DISPLACEMENT, DISPLACEMENT_FT},
                                                                           {ROTATION, ROTATION_DEG},
                                                                           {DENSITY, DENSITY_PCF},
                                                                           {MODULUS, MODULUS_KSI},
                                                                           {TEMPERATURE, TEMPERATURE_F}})
        Units::PutUnit(US, kind, code);
    Units::SetArchitecturalNotation(0);
    const double degree = 3.14159265358979323846 / 180.0;
    struct Case {
        Quantity quantity;
        bool fractions;
        double internal;
        double shown;
    };
    const Case cases[] = {
        {Quantity::Plain, false, 2.5, 2.5},
        {Quantity::Length, false, 24.0, 2.0}, // 24 in = 2 ft
        {Quantity::Position, false, 24.0, 2.0},
        {Quantity::Position, true, 0.25, 0.25},   // a fraction of the member, as held
        {Quantity::Elongation, false, 24.0, 2.0}, // a displacement unit: ft
        {Quantity::Elongation, true, 0.25, 0.25},
        {Quantity::Force, false, 2500.0, 2.5},   // 2500 lb = 2.5 kip
        {Quantity::Moment, false, 30000.0, 2.5}, // 30000 in-lb = 2.5 ft-kip
        {Quantity::Rotation, false, 90.0 * degree, 90.0},
        {Quantity::Load, false, 100.0, 1.2},                    // 100 lb/in = 1200 lb/ft = 1.2 kip/ft
        {Quantity::MomentLoad, false, 1000.0, 1.0},             // 1000 in-lb/in = 1 ft-kip/ft
        {Quantity::Stiffness, false, 100.0, 1.2},               // 100 lb/in = 1.2 kip/ft
        {Quantity::RotStiffness, false, 12000.0 / degree, 1.0}, // 1 ft-kip per degree
        {Quantity::Temperature, false, 100.0, 212.0},           // 100 C = 212 F
        {Quantity::ThermalCoeff, false, 1.8e-5, 1e-5},          // 1.8e-5 per C = 1e-5 per F
        {Quantity::Displacement, false, 24.0, 2.0},
        {Quantity::Pressure, false, 1.0, 144.0},    // 1 psi = 144 psf
        {Quantity::Density, false, 1.0, 1728.0},    // 1 lb/in^3 = 1728 pcf
        {Quantity::Modulus, false, 1.6e6, 1600.0},  // 1,600,000 psi = 1600 ksi
        {Quantity::Area, false, 288.0, 2.0},        // 288 in^2 = 2 ft^2
        {Quantity::Inertia, false, 41472.0, 2.0},   // 2 x 12^4 in^4
        {Quantity::Warping, false, 5971968.0, 2.0}, // 2 x 12^6 in^6
        {Quantity::Dimension, false, 24.0, 2.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "quantity " << static_cast<int>(c.quantity) << (c.fractions ? " as a fraction" : ""));
        EXPECT_NEAR(block::shownValue(c.internal, c.quantity, c.fractions), c.shown,
                    1e-9 * std::fabs(c.shown));
        EXPECT_NEAR(block::enteredValue(c.shown, c.quantity, c.fractions), c.internal,
                    1e-9 * std::fabs(c.internal));
    }
}

// A node a hair off the axis (the top of a vertical column whose elevation
// was read back from its file as 1.570796327 rad) rounds to the millimetre
// as 0 m; it is written "0", as before the file was read, not "-0", so that
// a structure opened and saved unchanged keeps its file.
TEST_F(ModelBlockColumnsTest, ACoordinateThatRoundsToNothingIsWrittenAsZero) {
    Units::SetIOSystem(SI);
    Units::PutUnit(SI, LENGTH, LENGTH_M);
    TestStructure s(project.get());
    s.nodes.assign(2, ninfo());
    for (int i = 0; i < 2; ++i) {
        ninfo& n = s.nodes[static_cast<std::size_t>(i)];
        n.activity = 1;
        n.number = i + 1;
    }
    s.nodes[1].x = -2.4e-8; // in
    s.nodes[1].y = 120.0;
    s.nodes[1].z = 1e-9;
    s.nodes.setCount(2);
    s.maxNodeNumber = 2;
    s.nodeMap = {1, 2};
    std::ostringstream out;
    s.WriteTELKAN(out);
    EXPECT_NE(out.str().find("\n2 1 0 3.048 0\n"), std::string::npos) << out.str();
}

// A damaged block is reported once: one message that counts its invalid
// lines and names them, not one box per line.
TEST_F(ModelBlockColumnsTest, SeveralBadLinesGiveOneSummaryWithTheirCount) {
    struct Case {
        const char* name;
        std::string body;
        int count;
        std::string message;
    };
    std::string manyBad = "[Nodes]\n";
    for (int i = 0; i < 12; ++i) manyBad += "x 1 0 0 0\n"; // lines 2..13
    manyBad += "[EndTELKAN]\n";
    const Case cases[] = {
        {"one bad line", "[Nodes]\n1 1 0 0\n[EndTELKAN]\n", 1, "Invalid entry on line 2"},
        {"bad lines in several sections",
         "[Nodes]\n1 1 0 0\n2 1 0 0 0\n[Cases]\n1 1 99\nKind ninety-nine\n1 1 0\nDead\n[Settlements]\n1 1\n"
         "Sinking\n1\n2\n0 0 x 0 0 0\n[EndTELKAN]\n",
         3, "3 invalid entries, on lines 2, 5, 14"},
        {"more bad lines than the message names", manyBad, 12,
         "12 invalid entries, on lines 2, 3, 4, 5, 6, 7, 8, 9, 10, 11 and 2 more"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        dialogs.clear();
        TestStructure s(project.get());
        std::istringstream in(c.body);
        int line = 0;
        s.ReadTELKAN(in, line);
        EXPECT_EQ(s.modelBlockWarnings, c.count);
        int shown = 0;
        for (const testing_support::ShownDialog& d : dialogs.shown()) {
            if (d.templateId != platform::_reporterror::IDD) continue;
            ++shown;
            EXPECT_EQ(d.texts.at(platform::IDC_LINE1), c.message);
        }
        EXPECT_EQ(shown, 1);
    }
}

} // namespace
} // namespace model_test
