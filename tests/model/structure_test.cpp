#include "model_fixture.h"

#include "codes/codes.h"
#include "core/global_data.h"
#include "core/units.h"
#include "design/arbitrary_option.h"
#include "design/timber_option.h"

#include <cmath>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace model_test {
namespace {

using StructureTest = ModelFixture;

std::vector<std::string> names(const char** list) {
    std::vector<std::string> out;
    for (; *list; ++list) out.emplace_back(*list);
    return out;
}

// Places a node with number n at position p (1-based) and maps it.
void putNode(Structure& s, int position, int number, double x, double y, double z) {
    if (static_cast<int>(s.nodes.size()) < position) s.nodes.resize(position);
    ninfo& node = s.nodes[position - 1];
    node.activity = 1;
    node.number = number;
    node.x = x;
    node.y = y;
    node.z = z;
    if (static_cast<int>(s.nodeMap.size()) < number) s.nodeMap.resize(number);
    s.nodeMap[number - 1] = position;
    s.nodes.setCount(std::max(s.nodes.count(), position));
    s.maxNodeNumber = std::max(s.maxNodeNumber, number);
}

void putElement(Structure& s, int position, int number, int node1, int node2, int group = 1, int spans = 0) {
    if (static_cast<int>(s.elements.size()) < position) s.elements.resize(position);
    elinfo& e = s.elements[position - 1];
    e.activity = 1;
    e.number = number;
    e.node1 = node1;
    e.node2 = node2;
    e.group = group;
    e.span_count = spans;
    if (static_cast<int>(s.elementMap.size()) < number) s.elementMap.resize(number);
    s.elementMap[number - 1] = position;
    s.elementMapCount = std::max(s.elementMapCount, number);
    s.elementCount = s.elementMapCount;
}

TEST_F(StructureTest, NewStructureStartsFromTheProjectDefaults) {
    TestStructure fresh(project.get());
    EXPECT_EQ(fresh.changeCount, 0);
    EXPECT_EQ(fresh.designMode, MATL_ARBITRARY);
    EXPECT_EQ(fresh.designRecord, 1);
    EXPECT_EQ(fresh.topLoadCase, CASE_S2US);
    EXPECT_EQ(fresh.deadOnlyCombination, -1);
    EXPECT_EQ(fresh.groupNames[0], "Prismatic Beam");
    EXPECT_EQ(fresh.groupNames[10], "Composite Beam");
    EXPECT_EQ(fresh.rtfLines.size(), 200u);
    ASSERT_NE(fresh.PCode(), nullptr);
    EXPECT_NE(fresh.PCode(), project->PCode());

    // Every model array holds one default record and every count is 0.
    EXPECT_EQ(fresh.nodes.size(), 1u);
    EXPECT_EQ(fresh.properties.size(), 1u);
    EXPECT_EQ(fresh.properties[0].section_id, -1);
    EXPECT_EQ(fresh.nodeMap.size(), 1u);
    EXPECT_EQ(fresh.casePrintFlags.size(), 1u);
    EXPECT_EQ(fresh.nodes.count() + fresh.elementCount + fresh.cases.count() + fresh.maxNodeNumber, 0);
    EXPECT_EQ(fresh.outputOptions.device, "telkan.txt");

    // The type names are offered in order and end with a null.
    const std::vector<std::string> types = names(fresh.GetLoadTypeNameList());
    ASSERT_EQ(types.size(), 14u);
    EXPECT_EQ(types.front(), "Concentrated");
    EXPECT_EQ(types.back(), "Self Weight");
}

TEST_F(StructureTest, InitArraysStartsTheModelOver) {
    putNode(*structure, 1, 1, 0, 0, 0);
    putNode(*structure, 2, 2, 120, 0, 0);
    structure->outputOptions.anatype = 2;
    structure->cases.resize(4);
    structure->cases.setCount(4);
    structure->initArrays();
    EXPECT_EQ(structure->nodes.size(), 1u);
    EXPECT_EQ(structure->nodes[0].number, 0);
    EXPECT_EQ(structure->nodes.count(), 0);
    EXPECT_EQ(structure->maxNodeNumber, 0);
    EXPECT_EQ(structure->cases.count(), 0);
    EXPECT_EQ(structure->outputOptions.anatype, 1);

    structure->freeFinalArrayList();
    EXPECT_TRUE(structure->nodes.empty());
    EXPECT_TRUE(structure->elementMap.empty());
    structure->freeArrays();
    structure->freeArrays(); // twice is safe
}

TEST_F(StructureTest, CheckStateCountsRealEdits) {
    struct Case {
        const char* name;
        void (*edit)(Structure&);
        int counted;
    };
    const Case cases[] = {
        {"same int", [](Structure& s) { s.CheckState(3, 3); }, 0},
        {"other int", [](Structure& s) { s.CheckState(3, 4); }, 1},
        {"other long", [](Structure& s) { s.CheckState(3L, -3L); }, 1},
        {"rounding", [](Structure& s) { s.CheckState(1.0, 1.00009); }, 0},
        {"tolerance itself", [](Structure& s) { s.CheckState(0.0, 0.0001); }, 1},
        {"a dialog step of 0.0001", [](Structure& s) { s.CheckState(1.15, 1.1501); }, 1},
        {"above tolerance", [](Structure& s) { s.CheckState(1.0, 1.0002); }, 1},
        {"downwards", [](Structure& s) { s.CheckState(1.0002, 1.0); }, 1},
        {"same text", [](Structure& s) { s.CheckState("Beam", "Beam"); }, 0},
        {"letter case", [](Structure& s) { s.CheckState("Beam", "beam"); }, 1},
        {"null and empty", [](Structure& s) { s.CheckState(static_cast<const char*>(nullptr), ""); }, 0},
        {"always", [](Structure& s) { s.SetChanges(); }, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        structure->ResetState();
        c.edit(*structure);
        EXPECT_EQ(structure->changeCount, c.counted);
        EXPECT_EQ(structure->ChangesWereMade(), c.counted > 0 ? 1 : 0);
    }

    structure->ResetState();
    structure->SetDescription("Second floor joists");
    structure->SetDescription("Second floor joists");
    EXPECT_EQ(structure->changeCount, 1);
    EXPECT_EQ(structure->GetDescription(), "Second floor joists");
}

TEST_F(StructureTest, OptionSelectsASlotWithinTheTable) {
    structure->designRecord = 5;
    structure->option(0);
    EXPECT_EQ(structure->designRecord, 5);
    structure->option(45);
    EXPECT_EQ(structure->designRecord, 30);
    structure->designRecord = 0;
    structure->option(0);
    EXPECT_EQ(structure->designRecord, 1);
    structure->option(-3);
    EXPECT_EQ(structure->designRecord, 1);
}

TEST_F(StructureTest, DesignOptionsAreCreatedAndDeletedInTheCurrentTable) {
    structure->setDesignMode("timber");
    ASSERT_EQ(structure->designMode, MATL_TIMBER);
    for (int slot : {4, 9}) {
        structure->option(slot);
        structure->makeNewDesignOption();
        ASSERT_NE(structure->option(0), nullptr);
        EXPECT_EQ(structure->option(0)->GetDesignType(), MATL_TIMBER);
    }
    DesignOption* four = structure->option(4);
    structure->makeNewDesignOption(); // an occupied slot stays as it is
    EXPECT_EQ(structure->option(4), four);

    structure->option(1);
    structure->ResetState();
    structure->deleteDesign(); // empty slot: nothing to delete
    EXPECT_EQ(structure->changeCount, 0);
    structure->option(9);
    structure->deleteDesign();
    EXPECT_EQ(structure->changeCount, 1);
    EXPECT_EQ(structure->designRecord, 4);
    structure->deleteDesign();
    EXPECT_EQ(structure->designRecord, 1);
    for (int slot = 1; slot <= 30; ++slot) EXPECT_EQ(structure->option(slot), nullptr) << slot;

    // The arbitrary table is a separate one.
    structure->setDesignMode("Arbitrary");
    structure->option(2);
    structure->makeNewDesignOption();
    ASSERT_NE(structure->option(2), nullptr);
    EXPECT_EQ(structure->option(2)->GetDesignType(), MATL_ARBITRARY);
    structure->setDesignMode("Timber");
    EXPECT_EQ(structure->option(2), nullptr);
}

TEST_F(StructureTest, NewOptionTakesTheProjectDefault) {
    project->PTimber()->setNumberOfDesigns(4);
    structure->setDesignMode("Timber");
    structure->makeNewDesignOption();
    ASSERT_NE(structure->option(0), nullptr);
    EXPECT_EQ(structure->option(0)->GetNumberOfDesigns(), 4u);

    structure->option(0)->setNumberOfDesigns(7);
    structure->CopyToDesignDefault();
    EXPECT_EQ(project->PTimber()->GetNumberOfDesigns(), 7u);
    EXPECT_EQ(project->PArbitrary()->GetNumberOfDesigns(), 10u); // the other default is not touched
}

TEST_F(StructureTest, SetDesignModeByMaterialName) {
    struct Case {
        const char* name;
        DesignType mode;
        int record;
    };
    const Case cases[] = {
        {"TIMBER", MATL_TIMBER, 1},
        {"Steel", MATL_STEEL, 1},
        {"Plywood", MATL_ARBITRARY, 7},   // not a material: nothing changes
        {"arbitrary", MATL_ARBITRARY, 7}, // the mode it already has: the record stays
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        structure->designMode = MATL_ARBITRARY;
        structure->designRecord = 7;
        structure->setDesignMode(c.name);
        EXPECT_EQ(structure->designMode, c.mode);
        EXPECT_EQ(structure->designRecord, c.record);
    }
    structure->setDesignMode("Steel");
    EXPECT_EQ(structure->option(1), nullptr); // steel has no table

    EXPECT_EQ(structure->cmdDesignAnalysis(), 1);
    EXPECT_EQ(structure->designMode, MATL_ARBITRARY);
}

TEST_F(StructureTest, OfferedLoadCasesLeaveOutNonCompositeKinds) {
    structure->topLoadCase = CASE_WNX;
    const std::vector<std::string> offered = names(structure->GetLoadCaseNameList());
    const std::vector<std::string> expected = {
        "Construction",     "Dead",      "Floor Live",      "Snow Condition 1",
        "Snow Condition 2", "Roof Live", "Earthquake in X", "Wind in Pos X",
        "Wind in Neg X"};
    EXPECT_EQ(offered, expected);

    structure->topLoadCase = CASE_S2US;
    EXPECT_EQ(names(structure->GetLoadCaseNameList()).size(), 18u);
}

TEST_F(StructureTest, RunTimeNamesListTheActiveRecords) {
    EXPECT_EQ(structure->GetRunTimeLoadCases(), 0);
    EXPECT_EQ(structure->GetRunTimeLoadCombinations(), 0);
    EXPECT_EQ(structure->GetRunTimeLoadEnvelopes(), 0);

    structure->cases.resize(3);
    structure->cases[0] = {1, 1, CASE_D, 0, 0, "Dead"};
    structure->cases[1] = {0, 2, CASE_L, 0, 0, "Removed"};
    structure->cases[2] = {1, 3, CASE_L, 0, 0, "Floor live"};
    structure->cases.setCount(3);
    ASSERT_EQ(structure->GetRunTimeLoadCases(), 2);
    EXPECT_STREQ(structure->GetRunTimeLoadCaseName(0), "Dead");
    EXPECT_STREQ(structure->GetRunTimeLoadCaseName(1), "Floor live");
    EXPECT_THROW(structure->GetRunTimeLoadCaseName(3), std::out_of_range);

    structure->envelopes.resize(12);
    for (int i = 0; i < 12; ++i) {
        structure->envelopes[i].activity = 1;
        structure->envelopes[i].description = "Envelope " + std::to_string(i + 1);
    }
    structure->envelopes.setCount(12);
    ASSERT_EQ(structure->GetRunTimeLoadEnvelopes(), 12);
    EXPECT_STREQ(structure->GetRunTimeLoadEnvelopeName(11), "Envelope 12");

    structure->combinations.resize(2);
    structure->combinations[1].activity = 1;
    structure->combinations[1].description = "D+L";
    structure->combinations.setCount(2);
    ASSERT_EQ(structure->GetRunTimeLoadCombinations(), 1);
    EXPECT_STREQ(structure->GetRunTimeLoadCombinationName(0), "D+L");
}

TEST_F(StructureTest, FindNodeAndElementWithinTheirTolerances) {
    putNode(*structure, 1, 1, 0, 0, 0);
    putNode(*structure, 2, 2, 120, 0, 0);
    putNode(*structure, 3, 3, 120, 96, 0);
    putElement(*structure, 1, 1, 1, 2);
    putElement(*structure, 2, 2, 2, -3); // a span-end node stored negative

    struct NodeCase {
        double x, y, z;
        int found;
    };
    for (const NodeCase& c : {NodeCase{0.0001, 0, 0, -1}, NodeCase{0.00005, 0, 0, 1}, NodeCase{120, 96, 0, 3},
                              NodeCase{120, 96, 0.001, -1}}) {
        SCOPED_TRACE(c.x);
        const double p[3] = {c.x, c.y, c.z};
        EXPECT_EQ(structure->FindNode(p), c.found);
    }

    struct ElementCase {
        double x, y;
        int first, last, found;
    };
    for (const ElementCase& c :
         {ElementCase{60, 0.0005, 0, 0, 1}, ElementCase{60, 0.5, 0, 0, -1}, ElementCase{120, 48, 0, 0, 2},
          ElementCase{120, 0, 2, 0, 2}, ElementCase{60, 0, 2, 2, -1}}) {
        SCOPED_TRACE(testing::Message() << c.x << "," << c.y);
        const double p[3] = {c.x, c.y, 0};
        EXPECT_EQ(structure->FindElement(p, c.first, c.last), c.found);
    }
}

// Numbers reach records through the maps; a number past the map, one the
// map holds no record for, and one that points past the records give none.
TEST_F(StructureTest, NumbersReachTheirRecordsThroughTheMaps) {
    putNode(*structure, 1, 7, 0, 0, 0);
    putNode(*structure, 2, 3, 120, 0, 0);
    putElement(*structure, 2, 5, 7, 3);
    structure->elementMap.resize(9);
    structure->elementMap[8] = 40; // past the element records

    struct Case {
        int number;
        int nodePosition, elementPosition; // 0: no record
    };
    for (const Case& c : {Case{-1, 0, 0}, Case{0, 0, 0}, Case{3, 2, 0}, Case{5, 0, 2}, Case{7, 1, 0},
                          Case{9, 0, 0}, Case{1000, 0, 0}}) {
        SCOPED_TRACE(c.number);
        const ninfo* node = structure->nodeByNumber(c.number);
        const elinfo* element = std::as_const(*structure).elementByNumber(c.number);
        EXPECT_EQ(node, c.nodePosition ? &structure->nodes[static_cast<std::size_t>(c.nodePosition - 1)] : nullptr);
        EXPECT_EQ(element,
                  c.elementPosition ? &structure->elements[static_cast<std::size_t>(c.elementPosition - 1)] : nullptr);
    }
    structure->elementByNumber(5)->mat = 4;
    EXPECT_EQ(structure->elements[1].mat, 4);
}

TEST_F(StructureTest, ExtentsOfTheModel) {
    double lo[3], hi[3];
    structure->GetMax(lo, hi);
    for (int axis = 0; axis < 3; ++axis) {
        EXPECT_EQ(lo[axis], 0);
        EXPECT_EQ(hi[axis], 100);
    }
    putNode(*structure, 1, 1, -12, 5, 0);
    putNode(*structure, 2, 2, 240, 5, 0);
    structure->GetMax(lo, hi);
    EXPECT_EQ(lo[0], -12);
    EXPECT_EQ(hi[0], 240);
    EXPECT_EQ(lo[1], 5);
    EXPECT_EQ(hi[1], 5);
    EXPECT_EQ(lo[2], 0);
    EXPECT_EQ(hi[2], 0);
}

TEST_F(StructureTest, CountsOfNumberedRecordsAndSpans) {
    EXPECT_EQ(structure->GetMatHi(), 0);
    structure->materials.resize(3);
    for (int i = 0; i < 3; ++i) structure->materials[i].number = i + 1;
    EXPECT_EQ(structure->GetMatHi(), 3);
    structure->properties.resize(4);
    structure->properties[0].number = 1;
    structure->properties[1].number = 2;
    structure->properties[3].number = 4;
    EXPECT_EQ(structure->GetPropHi(), 2);

    EXPECT_EQ(structure->GetMaxSpans(), 1);
    putNode(*structure, 1, 1, 0, 0, 0);
    putNode(*structure, 2, 2, 480, 0, 0);
    putElement(*structure, 1, 1, 1, 2, 1, 3);
    putElement(*structure, 2, 2, 1, 2, 3, 7); // a truss does not count
    EXPECT_EQ(structure->GetMaxSpans(), 3);
}

TEST_F(StructureTest, UnitLinesForReportColumnHeads) {
    std::string text = "left over";
    structure->formatUnitBuf(text, 0, 0, 0);
    EXPECT_EQ(text, "");
    structure->formatUnitBuf(text, 1, 0, 1);
    Force f;
    Moment m;
    const std::string force = f.abbr();
    EXPECT_EQ(text, force + "\\par " + m.abbr());
    Load l;
    structure->formatUnitBuf(text, 0, 1, 0);
    EXPECT_EQ(text, l.abbr());
}

TEST_F(StructureTest, CodeSettingsGoBothWays) {
    project->PCode()->setPostalCode(97201);
    TestStructure fresh(project.get());
    EXPECT_EQ(fresh.PCode()->GetPostalCode(), 97201u);

    fresh.PCode()->setPostalCode(10001);
    EXPECT_EQ(project->PCode()->GetPostalCode(), 97201u);
    fresh.CopyToCodeDefault("ALL");
    EXPECT_EQ(project->PCode()->GetPostalCode(), 10001u);

    project->PCode()->setPostalCode(60601);
    fresh.CopyFromCodeDefault();
    EXPECT_EQ(fresh.PCode()->GetPostalCode(), 60601u);
}

} // namespace
} // namespace model_test
