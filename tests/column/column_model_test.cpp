// The column's analysis model: nodes along the elevation angle, the bracing
// of the nodes above the base, the base fixity as a release with fixity
// springs, the cantilevered top, and the segment list of the braced points.

#include "column_model_fixture.h"

#include "beam/cont_beam.h"
#include "codes/codes.h"
#include "design/timber_option.h"

#include <gtest/gtest.h>

#include <cmath>

namespace column_model_test {
namespace {

class ColumnModel : public ColumnModelFixture {};

// The codes dx dy dz ox oy oz of a node as a text such as "101010".
std::string codes(const ninfo& n) {
    std::string text;
    for (int c : n.code) text += std::to_string(c);
    return text;
}

TEST_F(ColumnModel, OneVerticalMember) {
    geometry("144");
    ASSERT_EQ(column->setup(), 1);
    ASSERT_EQ(column->nodes.count(), 2);
    EXPECT_EQ(column->elementCount, 1);
    EXPECT_NEAR(column->nodes[0].x, 0.0, 1e-9);
    EXPECT_NEAR(column->nodes[1].x, 0.0, 1e-9);
    EXPECT_NEAR(column->nodes[1].y, 144.0, 1e-9);
    EXPECT_EQ(codes(column->nodes[0]), "111000");
    EXPECT_EQ(codes(column->nodes[1]), "101010"); // dx, dz, oy
    EXPECT_EQ(column->nodes[1].gamma, 0.0);
    const elinfo& el = column->elements[0];
    EXPECT_EQ(el.node1, 1);
    EXPECT_EQ(el.node2, 2);
    EXPECT_EQ(el.group, 1);
    EXPECT_EQ(column->segments.count(), 0);
    EXPECT_NEAR(column->columnLength(), 144.0, 1e-9);
    EXPECT_EQ(column->reportOptions.count(), 2);
    EXPECT_EQ(column->reportOptions[1].type, 8);
    EXPECT_EQ(column->materials[0].emod[0], 1000000.0);
    EXPECT_EQ(column->properties[0].value[1], 500.0);
}

TEST_F(ColumnModel, MembersAreCutAtTheBracedPoints) {
    geometry("96, 48");
    ASSERT_EQ(column->setup(), 1);
    ASSERT_EQ(column->nodes.count(), 3);
    EXPECT_NEAR(column->nodes[1].y, 96.0, 1e-9);
    EXPECT_NEAR(column->nodes[2].y, 144.0, 1e-9);
    EXPECT_EQ(column->elements[0].node2, 3);
    ASSERT_EQ(column->segments.count(), 3);
    EXPECT_EQ(column->segments[0], 1);
    EXPECT_EQ(column->segments[1], 1);
    EXPECT_EQ(column->segments[2], -2);
    EXPECT_EQ(column->spanCount(), 2);
    EXPECT_NEAR(column->drawingLength(), 144.0, 1e-9);
    EXPECT_NEAR(column->lastNodeY(), 144.0, 1e-9);

    // A repeated item counts once in the drawing's length.
    geometry("3@48");
    ASSERT_EQ(column->setup(), 1);
    EXPECT_EQ(column->nodes.count(), 4);
    EXPECT_NEAR(column->drawingLength(), 48.0, 1e-9);
}

TEST_F(ColumnModel, InclinedColumnTurnsItsSupports) {
    struct Case {
        double degrees;
        const char* braced; // codes of the node above the base
        double gamma;       // radians
    };
    const double pi = 3.14159265358979323846;
    for (const Case& c :
         {Case{0.0, "011100", 0.0}, Case{30.0, "011100", pi / 6}, Case{90.0, "101010", 0.0}}) {
        SCOPED_TRACE(c.degrees);
        geometry("120", c.degrees);
        ASSERT_EQ(column->setup(), 1);
        const ninfo& top = column->nodes[1];
        EXPECT_NEAR(top.x, 120.0 * std::cos(c.degrees * pi / 180), 1e-6);
        EXPECT_NEAR(top.y, 120.0 * std::sin(c.degrees * pi / 180), 1e-6);
        EXPECT_EQ(codes(top), c.braced);
        EXPECT_NEAR(top.gamma, c.gamma, 1e-9);
    }
}

TEST_F(ColumnModel, BaseFixityAndCantileverTop) {
    struct Case {
        const char* name;
        const char* lengths;
        int fixity;
        unsigned percent;
        int cantilever;
        const char* base; // codes of node 1
        int release;      // end-1 release code of the element
        double spring;    // end-1 springs of ox and oy
        const char* top;  // codes of the top node
    };
    const Case cases[] = {
        {"pinned", "144", BASE_PINNED, 50, 0, "111000", 0, 0.0, "101010"},
        {"50 per cent", "144", BASE_50_PERCENT, 50, 0, "111111", 110, 0.5, "101010"},
        {"fixed", "144", BASE_FIXED, 50, 0, "111111", 0, 0.0, "101010"},
        {"user 75 per cent", "144", BASE_USER, 75, 0, "111111", 110, 0.75, "101010"},
        // 0 per cent is a pinned base: a release with springs of 0 would leave
        // the base node's rotation held by nothing.
        {"user 0 per cent", "144", BASE_USER, 0, 0, "111000", 0, 0.0, "101010"},
        {"user above 100 is fixed", "144", BASE_USER, 250, 0, "111111", 110, 1.0, "101010"},
        {"pinned, two members, cantilever", "96, 48", BASE_PINNED, 50, 1, "111000", 0, 0.0, "000010"},
        {"fixed, one member, cantilever", "144", BASE_FIXED, 50, 1, "111111", 0, 0.0, "000010"},
        {"50 per cent, one member, cantilever", "144", BASE_50_PERCENT, 50, 1, "111111", 110, 0.5, "000010"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        geometry(c.lengths, 90.0, c.fixity);
        column->SetPerCentFix(c.percent);
        column->SetTopIsCantilever(c.cantilever);
        ASSERT_EQ(column->setup(), 1);
        EXPECT_EQ(codes(column->nodes[0]), c.base);
        const elinfo& el = column->elements[0];
        EXPECT_EQ(el.release1, c.release);
        EXPECT_EQ(el.release2, 0);
        EXPECT_DOUBLE_EQ(el.node1_stiffness[3], c.spring);
        EXPECT_DOUBLE_EQ(el.node1_stiffness[4], c.spring);
        const ninfo& top = column->nodes[static_cast<std::size_t>(column->nodes.count() - 1)];
        EXPECT_EQ(codes(top), c.top);
        EXPECT_EQ(top.gamma, 0.0);
    }
}

// One member on a pinned base (or a user fixity of 0) cannot stand with a
// free top: the setup refuses it and says what to correct, rather than hold
// the top while the report calls it a cantilever.
TEST_F(ColumnModel, ACantileveredTopNeedsAFixedBase) {
    struct Case {
        const char* name;
        int fixity;
        unsigned percent;
    };
    for (const Case& c : {Case{"pinned", BASE_PINNED, 50}, Case{"user 0 per cent", BASE_USER, 0}}) {
        SCOPED_TRACE(c.name);
        geometry("144", 90.0, c.fixity);
        column->SetPerCentFix(c.percent);
        column->SetTopIsCantilever(1);
        dialogs.clear();
        boxes.clear();
        EXPECT_EQ(column->setup(), -1);
        EXPECT_NE(messages().find("A cantilevered top needs a fixed base"), std::string::npos) << messages();
    }
}

TEST_F(ColumnModel, RollAngleTurnsTheSection) {
    geometry("144");
    Rotation roll;
    roll = 0.5;
    column->SetRollAngle(roll.conv());
    ASSERT_EQ(column->setup(), 1);
    EXPECT_NEAR(column->elements[0].gamma, 0.5, 1e-12);
}

TEST_F(ColumnModel, NoMemberLengthIsNoColumn) {
    geometry("");
    EXPECT_EQ(column->setup(), -1);
}

// A member of no length (or a negative one) would stop the analysis on two
// nodes at one point: the setup refuses it and says what to correct.
TEST_F(ColumnModel, MemberLengthsMustBePositive) {
    for (const char* lengths : {"144, 0", "-144", "96, -48", "2@0"}) {
        SCOPED_TRACE(lengths);
        geometry(lengths);
        dialogs.clear();
        boxes.clear();
        EXPECT_EQ(column->setup(), -1);
        EXPECT_NE(messages().find("Member Lengths Must Be Greater Than Zero!"), std::string::npos)
            << messages();
    }
    geometry("96, 48");
    dialogs.clear();
    boxes.clear();
    EXPECT_EQ(column->setup(), 1);
    EXPECT_EQ(messages(), "");
}

TEST_F(ColumnModel, SpanOfADistance) {
    geometry("96, 48");
    ASSERT_EQ(column->setup(), 1);
    struct Case {
        double d;
        int span;
        double start, end;
    };
    for (const Case& c : {Case{50, 1, 0, 96}, Case{100, 2, 96, 144}, Case{96, 2, 96, 144},
                          Case{200, 2, 96, 144}, Case{-5, 1, 0, 96}}) {
        SCOPED_TRACE(c.d);
        double start = -1, end = -1;
        EXPECT_EQ(column->GetSpan(c.d, start, end), c.span);
        EXPECT_NEAR(start, c.start, 1e-9);
        EXPECT_NEAR(end, c.end, 1e-9);
    }
    geometry("");
    column->setup();
    double start = -1, end = -1;
    EXPECT_EQ(column->GetSpan(10, start, end), -1);
}

// The supports of a column carry no bearing seat: every span end has width 0,
// so the design reports the bearing length each reaction needs.
TEST_F(ColumnModel, SupportsHaveNoBearingWidth) {
    geometry("96, 48");
    ASSERT_EQ(column->setup(), 1);
    double rows[2][2][3] = {{{7, 7, 7}, {7, 7, 7}}, {{7, 7, 7}, {7, 7, 7}}};
    double* start[2] = {rows[0][0], rows[0][1]};
    double* end[2] = {rows[1][0], rows[1][1]};
    column->GetSupportWidths(1, 2, start, end);
    for (int k = 0; k < 2; ++k)
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(start[k][i], 0.0);
            EXPECT_EQ(end[k][i], 0.0);
        }
}

// A column check completes its unbraced lengths with the column's member
// lengths; a beam's lists stand as the user gave them.
TEST_F(ColumnModel, MemberLengthsCompleteTheUnbracedLengths) {
    column->setMemberLengthList("10, 10, 12");
    TimberOption option(project.get());
    option.setColumnLx("8");
    option.AddMembersLenToLx(option.GetColumnLx(), option.GetColumnLy(), column->MemberLengthsForLx());
    // "8, 10.00, 12.00" as typed, kept as the list's values.
    EXPECT_EQ(option.GetCheckLx(), "8,10,12");
    EXPECT_EQ(option.GetCheckLy(), "10,10,12");
    option.setColumnLx("");
    option.setColumnLy("6, 7");
    option.AddMembersLenToLx(option.GetColumnLx(), option.GetColumnLy(), column->MemberLengthsForLx());
    EXPECT_EQ(option.GetCheckLx(), "10,10,12");
    EXPECT_EQ(option.GetCheckLy(), "6,7,12");

    // A beam's lists stand as given.
    contBeam other(project.get());
    other.setMemberLengthList("10, 10, 12");
    EXPECT_EQ(other.MemberLengthsForLx(), "");
    option.setColumnLx("8");
    option.AddMembersLenToLx(option.GetColumnLx(), option.GetColumnLy(), other.MemberLengthsForLx());
    EXPECT_EQ(option.GetCheckLx(), "8");
    EXPECT_EQ(option.GetCheckLy(), "6,7");
}


// A story is a span of the load-case table, which holds 25 (14 fixed cases
// and 38 a span up to case 999): a taller column is refused before its loads
// are built, with its stories named.
TEST_F(ColumnModel, MoreStoriesThanTheLoadCasesHoldAreRefusedAtOnce) {
    struct Case {
        const char* lengths;
        int stories;
        bool refused;
    };
    for (const Case c : {Case{"300@96", 300, true}, Case{"26@96", 26, true}, Case{"25@96", 25, false}}) {
        SCOPED_TRACE(c.lengths);
        geometry(c.lengths);
        dialogs.clear();
        boxes.clear();
        const int result = column->setup();
        if (c.refused) {
            EXPECT_EQ(result, -1);
            EXPECT_NE(messages().find("The Column Has " + std::to_string(c.stories) +
                                      " Stories: At Most 25 Can Be Analysed"),
                      std::string::npos)
                << messages();
            EXPECT_EQ(column->cases.count(), 0) << "refused before the load cases were built";
        } else {
            EXPECT_EQ(result, 1) << messages();
            EXPECT_EQ(column->cases.count(), 14 + 25 * 38);
        }
    }
}

} // namespace
} // namespace column_model_test
