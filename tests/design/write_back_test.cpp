// Where the design's results go in the model: a chosen material or section
// reaches every segment element of a member, and the bearing checks see the
// widths of the beam's own supports.

#include "beam/cont_beam.h"
#include "support/analysis_fixture.h"
#include "support/counting_structure.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

elinfo element(int number, int link = 0, int count = 0) {
    elinfo e;
    e.activity = 1;
    e.number = number;
    e.mat = e.prop = 1;
    e.segment_link = link;
    e.segment_count = count;
    return e;
}

// Member 1 split into segment elements 10 and 11 (numbered after the highest
// input number 9), stored after member 2.
TEST(WriteBack, EverySegmentElementOfAMemberGetsTheIds) {
    struct Case {
        int mapCount;
        std::vector<int> expected; // property ids of elements 1, 2, 10, 11
    };
    for (const Case& c : {Case{11, {7, 1, 7, 7}}, Case{10, {7, 1, 1, 1}}}) {
        SCOPED_TRACE(c.mapCount);
        testing_support::CountingStructure s;
        s.elements = {element(1, 10, 2), element(2), element(10, 1), element(11, 1)};
        s.elementMap = {1, 2, 0, 0, 0, 0, 0, 0, 0, 3, 4};
        s.elementMapCount = c.mapCount; // a run past the numbered elements changes no segment
        s.SetElemPropId(1, 7);
        s.SetElemMatId(1, 5);
        std::vector<int> props;
        for (const elinfo& e : s.elements) props.push_back(e.prop);
        EXPECT_EQ(props, c.expected);
        EXPECT_EQ(s.elements[0].mat, 5);
        EXPECT_EQ(s.elements[2].mat, c.mapCount == 11 ? 5 : 1);
        s.SetElemPropId(3, 9); // no such element: nothing happens
        s.SetElemPropId(1, 0);
        EXPECT_EQ(s.elements[0].prop, 7);
    }
}

class BeamSupports : public testing_support::AnalysisFixture {
protected:
    void SetUp() override {
        startProject("support widths");
        beam = std::make_unique<contBeam>(project.get());
        project->SetStructureType(beam.get());
    }
    void TearDown() override {
        project->SetStructureType(nullptr);
        beam.reset();
        AnalysisFixture::TearDown();
    }
    std::unique_ptr<contBeam> beam;
};

TEST_F(BeamSupports, EachSpanEndHasTheWidthOfItsSupport) {
    // One 25 ft member on supports at 0, 12 and 24 ft of 3.5, 5.5 and 7.25 in:
    // two spans and a 1 ft cantilever with no support at its end.
    beam->setData(BEAM_FLOOR, "Cantilevered floor beam", "300", "0, 144, 288", "3.5, 5.5, 7.25", "16", "0",
                  0.0, 12.0, 0, 0, beam->GetSubGradeModulus());
    ASSERT_NE(beam->setup(), -1);
    double rows[2][4][3];
    double* start[4] = {rows[0][0], rows[0][1], rows[0][2], rows[0][3]};
    double* end[4] = {rows[1][0], rows[1][1], rows[1][2], rows[1][3]};
    for (auto& side : rows)
        for (auto& row : side)
            for (double& v : row) v = -1;
    beam->GetSupportWidths(1, 4, start, end);
    const double starts[4] = {3.5, 5.5, 7.25, 0}, ends[4] = {5.5, 7.25, 0, 0};
    for (int k = 0; k < 4; ++k) {
        SCOPED_TRACE(k);
        EXPECT_DOUBLE_EQ(start[k][2], starts[k]);
        EXPECT_DOUBLE_EQ(end[k][2], ends[k]);
        EXPECT_EQ(start[k][0], 0.0);
        EXPECT_EQ(end[k][1], 0.0);
    }
    // A member the beam does not have has no supports.
    beam->GetSupportWidths(2, 1, start, end);
    EXPECT_EQ(start[0][2], 0.0);
}

} // namespace
