// Cross-sections: properties against hand-worked numbers, outlines, the
// order of the database list, and the Values lines of the database files.

#include "materials/section.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace {

class Sections : public ::testing::Test {
protected:
    void SetUp() override { Units reset(US); }
    void TearDown() override { Units reset(US); }
};

std::unique_ptr<Section> makeSection(const std::string& kind) {
    if (kind == "spaced") return std::make_unique<TimberSpacedRectSection>(nullptr, nullptr);
    if (kind == "joist") return std::make_unique<TimberIJoistSection>(nullptr, nullptr);
    if (kind == "arbitrary") return std::make_unique<ArbitrarySection>(nullptr, nullptr);
    return std::make_unique<TimberRectSection>(nullptr, nullptr);
}

TimberRectSection rect(double w, double d, const char* values = nullptr) {
    TimberRectSection s(nullptr, nullptr);
    const std::string text = values ? values : "";
    EXPECT_EQ(s.Read(values ? values : (std::to_string(w) + " " + std::to_string(d)).c_str()), 1) << text;
    return s;
}

TEST_F(Sections, SinglePlyRectangle) {
    const TimberRectSection s = rect(1.5, 3.5);
    EXPECT_DOUBLE_EQ(s.GetAreaValue(), 5.25);
    EXPECT_DOUBLE_EQ(s.GetIxValue(), 5.359375);
    EXPECT_DOUBLE_EQ(s.GetIyValue(), 0.984375);
    EXPECT_DOUBLE_EQ(s.GetSxValue(), 3.0625);
    EXPECT_DOUBLE_EQ(s.GetSyValue(), 1.3125);
    EXPECT_DOUBLE_EQ(s.GetSx2Value(), 3.0625);
    EXPECT_DOUBLE_EQ(s.GetSFx(), 1.2);
    // St. Venant torsion of a 1.5 x 3.5 rectangle: a b^3 (16/3 - 3.36 b/a
    // (1 - b^4 / 12 a^4)) with half-sides a = 1.75, b = 0.75.
    EXPECT_NEAR(s.GetJValue(), 2.8773637937317784, 1e-12);
    EXPECT_EQ(s.GetNumberOfSections(), 1);
}

TEST_F(Sections, PliesSideBySideAndFlat) {
    const TimberRectSection three = rect(0, 0, "1.5 3.5 3");
    EXPECT_DOUBLE_EQ(three.GetAreaValue(), 15.75);
    EXPECT_DOUBLE_EQ(three.GetIxValue(), 16.078125);
    EXPECT_DOUBLE_EQ(three.GetIyValue(), 26.578125);
    EXPECT_DOUBLE_EQ(three.GetSyValue(), 2 * 26.578125 / 4.5);
    // The same 4.5 x 3.5 rectangle in one piece.
    const TimberRectSection whole = rect(4.5, 3.5);
    EXPECT_DOUBLE_EQ(three.GetJValue(), whole.GetJValue());

    // Laid flat and stacked: three times one flat ply.
    const TimberRectSection flat = rect(0, 0, "3.5 1.5 3");
    const TimberRectSection one = rect(3.5, 1.5);
    for (auto get :
         {&Section::GetAreaValue, &Section::GetIxValue, &Section::GetIyValue, &Section::GetJValue,
          &Section::GetSxValue, &Section::GetSyValue, &Section::GetSx2Value, &Section::GetSy2Value})
        EXPECT_DOUBLE_EQ((flat.*get)(), 3 * (one.*get)());
    EXPECT_DOUBLE_EQ(one.GetIxValue(), 0.984375);
}

TEST_F(Sections, SpacedPair) {
    TimberSpacedRectSection s(nullptr, nullptr);
    ASSERT_EQ(s.Read("1.5 3.5 2 1.5"), 1);
    EXPECT_DOUBLE_EQ(s.GetAreaValue(), 10.5);
    EXPECT_DOUBLE_EQ(s.GetIyValue(), 3.5 * (4.5 * 4.5 * 4.5 - 1.5 * 1.5 * 1.5) / 12);
    EXPECT_DOUBLE_EQ(s.GetIyValue(), 25.59375);
    EXPECT_DOUBLE_EQ(s.GetSyValue(), 2 * 25.59375 / 4.5);
    EXPECT_EQ(s.GetSFx(), 0.0);
    // The gap taken out of the torsion of the whole 4.5 x 3.5 block.
    EXPECT_GT(s.GetJValue(), 0.0);
    EXPECT_LT(s.GetJValue(), rect(4.5, 3.5).GetJValue());
    // A gap as deep as the plies and as wide as the whole leaves no torsion:
    // the constant never falls below 0.0001.
    ASSERT_EQ(s.Read("0.001 3.5 2 1000"), 1);
    EXPECT_GE(s.GetJValue(), 0.0001);
}

TEST_F(Sections, DefaultIJoistByClosedForm) {
    const TimberIJoistSection j(nullptr, nullptr);
    const double b = 1.75, d = 11.875, tf = 1.5, tw = 0.375, hw = d - 2 * tf;
    const double a = 2 * tf * b + tw * hw;
    const double ix = b * (d * d * d - hw * hw * hw) / 12 + tw * hw * hw * hw / 12;
    EXPECT_DOUBLE_EQ(j.GetAreaValue(), 8.578125);
    EXPECT_DOUBLE_EQ(j.GetAreaValue(), a);
    EXPECT_DOUBLE_EQ(j.GetIxValue(), ix);
    EXPECT_DOUBLE_EQ(j.GetIyValue(), hw * tw * tw * tw / 12 + 2 * tf * b * b * b / 12);
    EXPECT_DOUBLE_EQ(j.GetJValue(), (2 * b * tf * tf * tf + hw * tw * tw * tw) / 3);
    EXPECT_DOUBLE_EQ(j.GetSxValue(), 2 * ix / d);
    EXPECT_DOUBLE_EQ(j.GetSFx(), a / (2 * b * tf));
    EXPECT_DOUBLE_EQ(j.GetSFy(), a * (b * (d * d - hw * hw) + tw * hw * hw) / (8 * tw * ix));

    TimberIJoistSection two(j);
    two.setNumUnits(2);
    two.calcProperties();
    EXPECT_DOUBLE_EQ(two.GetAreaValue(), 2 * a);
    EXPECT_DOUBLE_EQ(two.GetIxValue(), 2 * ix);
    EXPECT_DOUBLE_EQ(two.GetJValue(), 2 * j.GetJValue());
    EXPECT_DOUBLE_EQ(two.GetSFy(), j.GetSFy());

    TimberIJoistSection noWeb(j);
    noWeb.SetTw(0);
    noWeb.calcProperties();
    EXPECT_EQ(noWeb.GetSFy(), 0.0);
}

TEST_F(Sections, Outlines) {
    jt2 p[13];
    const TimberRectSection one = rect(1.5, 3.5);
    EXPECT_EQ(one.GetSectionPoints(0, p, 4), 0);
    ASSERT_EQ(one.GetSectionPoints(0, p, 5), 5);
    const double expected[5][2] = {
        {-0.75, -1.75}, {0.75, -1.75}, {0.75, 1.75}, {-0.75, 1.75}, {-0.75, -1.75}};
    for (int i = 0; i < 5; ++i) {
        EXPECT_DOUBLE_EQ(p[i].x, expected[i][0]);
        EXPECT_DOUBLE_EQ(p[i].y, expected[i][1]);
    }
    // Three plies side by side start at -2.25, -0.75 and 0.75.
    const TimberRectSection three = rect(0, 0, "1.5 3.5 3");
    for (int ply = 0; ply < 3; ++ply) {
        ASSERT_EQ(three.GetSectionPoints(ply, p, 5), 5);
        EXPECT_DOUBLE_EQ(p[0].x, -2.25 + 1.5 * ply);
    }
    // Flat plies stack along the depth.
    const TimberRectSection flat = rect(0, 0, "3.5 1.5 2");
    ASSERT_EQ(flat.GetSectionPoints(1, p, 5), 5);
    EXPECT_DOUBLE_EQ(p[0].x, -1.75);
    EXPECT_DOUBLE_EQ(p[0].y, 0.0);
    // A spaced pair: one ply each side of the gap.
    TimberSpacedRectSection spaced(nullptr, nullptr);
    spaced.GetSectionPoints(0, p, 5);
    EXPECT_DOUBLE_EQ(p[0].x, -2.25);
    spaced.GetSectionPoints(1, p, 5);
    EXPECT_DOUBLE_EQ(p[0].x, 0.75);

    const TimberIJoistSection j(nullptr, nullptr);
    EXPECT_EQ(j.GetSectionPoints(0, p, 12), 0);
    ASSERT_EQ(j.GetSectionPoints(0, p, 13), 13);
    EXPECT_DOUBLE_EQ(p[3].x, (-1.75 / 2) + (1.75 + 0.375) / 2);
    EXPECT_DOUBLE_EQ(p[4].y, 11.875 / 2 - 1.5);
    EXPECT_DOUBLE_EQ(p[12].x, p[0].x);
    EXPECT_DOUBLE_EQ(p[12].y, p[0].y);

    const ArbitrarySection a(nullptr, nullptr);
    EXPECT_EQ(a.GetNumberOfSections(), 0);
    EXPECT_EQ(a.GetSectionPoints(0, p, 13), 0);
}

TEST_F(Sections, OrderOfTheList) {
    TimberRectSection a = rect(1.5, 3.5), b = rect(1.5, 3.5);
    a.SetUSName("2x4");
    b.SetUSName("other");
    EXPECT_EQ(a.compare(&a, &b), 0);
    const TimberRectSection deeper = rect(1.5, 5.5), wider = rect(3.5, 1.5), twoPly = rect(0, 0, "1.5 3.5 2");
    EXPECT_EQ(a.compare(&a, &deeper), -1);
    EXPECT_EQ(a.compare(&deeper, &a), 1);
    EXPECT_EQ(a.compare(&deeper, &wider), -1); // width before depth
    EXPECT_EQ(a.compare(&wider, &twoPly), -1); // plies before width
    EXPECT_EQ(a.compare(&a, nullptr), -1);
    EXPECT_EQ(a.compare(nullptr, nullptr), 0);
    b.SetDeleted(1);
    EXPECT_EQ(a.compare(&b, &deeper), 1);

    TimberIJoistSection j1(nullptr, nullptr), j2(nullptr, nullptr);
    j1.SetUSName("TJ 230");
    j2.SetUSName("TJ 110");
    EXPECT_EQ(j1.compare(&j1, &j2), 1); // same depth: by US name, with case
    j2.SetUSName("tj 110");
    EXPECT_EQ(j1.compare(&j1, &j2), -1);
}

TEST_F(Sections, ValuesLinesWrittenAsRead) {
    struct Case {
        const char* kind;
        const char* values;
        const char* written;
    };
    for (const Case& c :
         {Case{"rect", "1.5 3.5", "Values=1.5 3.5\r\n"}, Case{"rect", "1.5  3.5 \t1", "Values=1.5 3.5\r\n"},
          Case{"rect", "1.5 3.5 3", "Values=1.5 3.5 3\r\n"},
          Case{"rect", "1.5e+000 3.5E-000", "Values=1.5 3.5\r\n"},
          Case{"spaced", "1.5 3.5 2 0.75", "Values=1.5 3.5 2 0.75\r\n"},
          Case{"joist", "1.75 11.875 1.5 0.375", "Values=1.75 11.875 1.5 0.375\r\n"},
          Case{"joist", "2.3125 16 1.375 0.375 2", "Values=2.3125 16 1.375 0.375 2\r\n"},
          Case{"arbitrary", "4 12 10 576 64 0 0 256 96 32 1.2 1.5",
               "Values=4 12 10 576 64 0 0 256 96 32 1.2 1.5\r\n"}}) {
        SCOPED_TRACE(std::string(c.kind) + ": " + c.values);
        const std::unique_ptr<Section> s = makeSection(c.kind);
        ASSERT_EQ(s->Read(c.values), 1);
        std::ostringstream out;
        s->Write(out);
        EXPECT_EQ(out.str(), c.written);
    }
}

TEST_F(Sections, UnreadableValuesLeaveTheSectionAsItWas) {
    struct Case {
        const char* kind;
        const char* values;
    };
    for (const Case& c :
         {Case{"rect", ""}, Case{"rect", "1.5"}, Case{"rect", "1.5 abc"}, Case{"rect", "abc 1.5 3.5"},
          Case{"rect", "1.5 3.5x"}, Case{"rect", "1.5 3.5 0"}, Case{"rect", "1.5 3.5 2.5"},
          Case{"rect", "1.5 -3.5"}, Case{"rect", "1,5 3,5"}, Case{"rect", "nan 3.5"}, Case{"rect", "1.5 inf"},
          Case{"spaced", "1.5 3.5 2"}, Case{"joist", "1.75 11.875 1.5"}, Case{"joist", "1.75 2.5 1.5 0.375"},
          Case{"arbitrary", "4 12 10 576 64 0 0 256 96 32 1.2"}}) {
        SCOPED_TRACE(std::string(c.kind) + ": " + c.values);
        const std::unique_ptr<Section> s = makeSection(c.kind);
        const double area = s->GetAreaValue();
        EXPECT_EQ(s->Read(c.values), -1);
        EXPECT_EQ(s->GetAreaValue(), area);
    }
}

TEST_F(Sections, ArbitraryOppositeFaces) {
    ArbitrarySection s(nullptr, nullptr);
    ASSERT_EQ(s.Read("4 12 48 576 64 0 0 256 96 32 0 0"), 1);
    EXPECT_DOUBLE_EQ(s.GetSx2Value(), s.GetSxValue()); // Sx = 2 Ix / d: symmetric
    EXPECT_DOUBLE_EQ(s.GetSy2Value(), 32);
    // A T-like section: centroid 4 from the top of a 12 deep section.
    ASSERT_EQ(s.Read("4 12 48 576 64 0 0 256 144 32 0 0"), 1);
    EXPECT_DOUBLE_EQ(s.GetSx2Value(), 576.0 / 8.0);
}

TEST_F(Sections, PutInDisplayUnits) {
    Units::PutUnit(US, PROPERTIES, PROPERTIES_FT);
    TimberRectSection s(nullptr, nullptr);
    s.put("2x12", "38x286", 0.125, 0.9375, 0);
    EXPECT_DOUBLE_EQ(s.GetWidthValue(), 1.5);
    EXPECT_DOUBLE_EQ(s.GetDepthValue(), 11.25);
    EXPECT_EQ(s.GetNumUnits(), 1u); // at least one ply
    s.put("tiny", "tiny", 0.00001, 1, 1);
    EXPECT_EQ(s.GetUSName(), "2x12"); // too small a size changes nothing
    Units::SetIOSystem(SI);
    EXPECT_EQ(s.GetName(), "38x286");
}

// An I-joist put with no ply is one ply, as a rectangle is: kept at 0 it
// showed one ply's area for a count of 0 and drew its outline off the
// centre (from x = 0, not from -b/2).
TEST_F(Sections, AnIJoistPutWithNoPlyIsOnePly) {
    TimberIJoistSection j(nullptr, nullptr);
    const double area = j.GetAreaValue();
    j.put("TJI 1", "TJI 1", 1.75, 11.875, 1.5, 0.375, 0);
    EXPECT_EQ(j.GetNumUnits(), 1u);
    EXPECT_DOUBLE_EQ(j.GetAreaValue(), area);
    jt2 p[13];
    ASSERT_EQ(j.GetSectionPoints(0, p, 13), 13);
    EXPECT_DOUBLE_EQ(p[0].x, -1.75 / 2);
    j.put("TJI 2", "TJI 2", 1.75, 11.875, 1.5, 0.375, 2);
    EXPECT_EQ(j.GetNumUnits(), 2u);
    EXPECT_DOUBLE_EQ(j.GetAreaValue(), 2 * area);
}

} // namespace
