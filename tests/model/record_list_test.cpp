#include "model/record_list.h"
#include "model/records.h"
#include "model/structure_model.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

namespace {

using kel::RecordList;

// The message of the std::out_of_range that `call` throws; empty when it throws none.
template <typename Call> std::string refusal(Call call) {
    try {
        call();
    } catch (const std::out_of_range& e) {
        return e.what();
    }
    return "";
}

TEST(RecordList, AddingGrowsTheStorageOnDemandPastAnyFixedNumber) {
    RecordList<ninfo> nodes("node");
    nodes.restart();
    ASSERT_EQ(nodes.count(), 0);
    ASSERT_EQ(nodes.size(), 1u); // the builders' first default record
    // Many more records than the reserve of a typical model: a beam of many
    // spans must never hit a limit.
    for (int i = 1; i <= 1000; ++i) {
        ninfo& n = nodes.add();
        EXPECT_EQ(n.number, 0) << "a grown record starts as a default record";
        n.number = i;
        n.x = 12.0 * i;
    }
    EXPECT_EQ(nodes.count(), 1000);
    EXPECT_GE(nodes.size(), 1000u);
    EXPECT_EQ(nodes.checked(1).number, 1);
    EXPECT_EQ(nodes.checked(1000).x, 12000.0);
}

TEST(RecordList, AddingReusesARecordTheStorageAlreadyHolds) {
    // The readers fill the record after the count before counting it.
    RecordList<st_cases> cases("load case");
    cases.grow(3).description = "Snow";
    EXPECT_EQ(cases.count(), 0);
    EXPECT_EQ(cases.size(), 3u);
    cases.setCount(2);
    EXPECT_EQ(cases.add().description, "Snow");
    EXPECT_EQ(cases.count(), 3);
    EXPECT_EQ(cases.size(), 3u);
}

TEST(RecordList, CountNeverPassesTheStorage) {
    RecordList<gp_mat> materials("material");
    materials.assign(4, gp_mat());
    materials.setCount(4);

    // Every storage operation that shrinks the records takes the count down with it.
    struct Case {
        const char* what;
        void (*shrink)(RecordList<gp_mat>&);
        int count;
    };
    for (const Case& c : {Case{"resize", [](RecordList<gp_mat>& l) { l.resize(2); }, 2},
                          Case{"assign", [](RecordList<gp_mat>& l) { l.assign(1, gp_mat()); }, 1},
                          Case{"new table", [](RecordList<gp_mat>& l) { l = std::vector<gp_mat>(3); }, 3},
                          Case{"clear", [](RecordList<gp_mat>& l) { l.clear(); }, 0},
                          Case{"release", [](RecordList<gp_mat>& l) { l.release(); }, 0},
                          Case{"restart", [](RecordList<gp_mat>& l) { l.restart(); }, 0}}) {
        SCOPED_TRACE(c.what);
        RecordList<gp_mat> list = materials;
        c.shrink(list);
        EXPECT_EQ(list.count(), c.count);
        EXPECT_LE(static_cast<std::size_t>(list.count()), list.size());
    }

    // Growing the storage leaves the count alone.
    materials.resize(10);
    EXPECT_EQ(materials.count(), 4);
    materials.push_back(gp_mat());
    EXPECT_EQ(materials.count(), 4);

    // A count beyond the storage grows it with default records; a negative
    // count is refused and the count stays as it was.
    EXPECT_EQ(refusal([&] { materials.setCount(-1); }), "material count -1 is negative");
    EXPECT_EQ(materials.count(), 4);
    materials.setCount(14);
    EXPECT_EQ(materials.size(), 14u);
    EXPECT_EQ(materials[13].number, 0);
    materials.setCount(4);
    materials.countAtLeast(2);
    EXPECT_EQ(materials.count(), 4) << "a lower bound never lowers the count";
    materials.countAtLeast(7);
    EXPECT_EQ(materials.count(), 7);
}

TEST(RecordList, CheckedAccessRefusesAPositionOutsideTheCountedRecords) {
    RecordList<gp_prop> properties("property");
    properties.assign(5, gp_prop()); // storage beyond the count is not in use
    properties.setCount(2);
    properties.checked(2).designation = "2x10";
    EXPECT_EQ(properties[1].designation, "2x10");

    struct Case {
        int position;
        const char* message;
    };
    for (const Case& c : {Case{0, "property 0 is outside 1..2"}, Case{3, "property 3 is outside 1..2"},
                          Case{-4, "property -4 is outside 1..2"}}) {
        SCOPED_TRACE(c.position);
        EXPECT_EQ(refusal([&] { properties.checked(c.position); }), c.message);
        const RecordList<gp_prop>& reader = properties;
        EXPECT_EQ(refusal([&] { reader.checked(c.position); }), c.message);
    }
}

TEST(RecordList, CopyAtGivesADefaultRecordBeyondTheStorage) {
    RecordList<st_combs> combinations("load combination");
    combinations.grow(2).factors = "1.2*1,1.6*2";
    EXPECT_EQ(combinations.copyAt(2).factors, "1.2*1,1.6*2");
    EXPECT_EQ(combinations.copyAt(3).factors, "");
    EXPECT_EQ(combinations.copyAt(0).factors, "");
    EXPECT_EQ(combinations.size(), 2u) << "a copy never grows the storage";
}

TEST(StructureModel, RestartLeavesEveryListEmptyWithItsFirstRecord) {
    StructureModel model;
    model.nodes.add().number = 7;
    model.elementMapCount = 1;
    model.elementLoads.add();
    model.joinedLoadCount = 1;
    model.cases.add();
    model.restartModel();
    for (int count : {model.nodes.count(), model.elementMapCount, model.elementLoads.count(),
                      model.joinedLoadCount, model.cases.count(), model.maxNodeNumber})
        EXPECT_EQ(count, 0);
    EXPECT_EQ(model.nodes.size(), 1u);
    EXPECT_EQ(model.nodes[0].number, 0);
    EXPECT_EQ(refusal([&] { model.nodes.checked(1); }), "node 1 is outside 1..0");
    model.releaseModel();
    EXPECT_TRUE(model.nodes.empty());
    EXPECT_EQ(model.nodes.count(), 0);
}

} // namespace
