#include "core/list_parser.h"
#include "core/text_routines.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <utility>
#include <vector>

namespace {

struct RealItem {
    double first, last, step, count;
    const char* rest; // null: the item was the last
};

RealItem realItem(const char* text) {
    RealItem r{};
    r.rest = kel::pars_list(text, &r.first, &r.last, &r.step, &r.count);
    return r;
}

struct IntItem {
    int first, last, step, count;
    const char* rest;
};

IntItem intItem(const char* text, int maximum) {
    IntItem r{};
    r.rest = kel::pars_list(text, &r.first, &r.last, &r.step, &r.count, maximum);
    return r;
}

// What the callers do with a list: each item gives `count` values from
// `first` by `step`, each clamped to `last` in the direction of the step.
std::vector<int> expand(const char* text, int maximum) {
    std::vector<int> values;
    const char* rest = text;
    int guard = 0;
    while (rest && ++guard < 100) {
        int first, last, step, count;
        rest = kel::pars_list(rest, &first, &last, &step, &count, maximum);
        int v = first;
        for (int i = 0; i < count; ++i, v += step) {
            const int clamped = step >= 0 ? std::min(v, last) : std::max(v, last);
            values.push_back(clamped);
        }
    }
    return values;
}

} // namespace

TEST(RealListParser, ItemForms) {
    struct Case {
        const char* text;
        double first, last, step, count;
        const char* rest;
    };
    for (const Case& c : {
             Case{"0-10*3", 0, 10, 3, 5, nullptr},  // 0 3 6 9 10
             Case{"10-0*3", 10, 0, -3, 5, nullptr}, // the step points from first to last
             Case{"0-10*-3", 0, 10, 3, 5, nullptr}, Case{"0-9*3", 0, 9, 3, 4, nullptr},
             Case{"5-1", 5, 1, -1, 5, nullptr}, Case{"-5--2", -5, -2, 1, 4, nullptr},
             Case{"4@12", 12, 48, 12, 4, nullptr}, Case{"3@.5", 0.5, 1.5, 0.5, 3, nullptr},
             Case{"2.5*3", 2.5, 2.5, 0, 3, nullptr}, Case{"-2.5", -2.5, -2.5, 1, 1, nullptr},
             Case{"7", 7, 7, 1, 1, nullptr}, Case{"", 0, 0, 1, 1, nullptr},
             Case{" 1 2 . 5 ", 12.5, 12.5, 1, 1, nullptr}, // blanks are ignored
             Case{"- 3", -3, -3, 1, 1, nullptr},
             Case{"3@", 0, 0, 0, 3, nullptr},  // k@ with no value: k times 0
             Case{",,5", 5, 5, 1, 1, nullptr}, // commas before an item are skipped
             Case{"1-5, 7", 1, 5, 1, 5, " 7"},
             Case{"5-,7", 5, 5, 1, 1, "7"}, // an unfinished range is closed, not joined to the next item
         }) {
        SCOPED_TRACE(c.text);
        const RealItem r = realItem(c.text);
        EXPECT_DOUBLE_EQ(r.first, c.first);
        EXPECT_DOUBLE_EQ(r.last, c.last);
        EXPECT_DOUBLE_EQ(r.step, c.step);
        EXPECT_DOUBLE_EQ(r.count, c.count);
        if (c.rest) {
            ASSERT_NE(r.rest, nullptr);
            EXPECT_STREQ(r.rest, c.rest);
        } else {
            EXPECT_EQ(r.rest, nullptr);
        }
    }
}

// The count of a real range: whole steps, plus one value to close on the last
// one when the steps do not divide the range. A quotient off by rounding only
// must not add a doubled last station.
TEST(RealListParser, RangeCountsSurviveRounding) {
    struct Case {
        const char* text;
        double count;
    };
    for (const Case& c : {Case{"0-1.1*0.1", 12}, Case{"0-0.3*0.1", 4}, Case{"0-0.7*0.1", 8},
                          Case{"0-1*0.3", 5}, Case{"2.4-0*0.8", 4}, Case{"0-10*2.5", 5}}) {
        SCOPED_TRACE(c.text);
        EXPECT_DOUBLE_EQ(realItem(c.text).count, c.count);
    }
}

TEST(RealListParser, WalksAWholeListItemByItem) {
    const char* rest = "1-3, 4@2.5 ,7*2";
    std::vector<RealItem> items;
    while (rest) {
        RealItem r{};
        rest = kel::pars_list(rest, &r.first, &r.last, &r.step, &r.count);
        items.push_back(r);
    }
    ASSERT_EQ(items.size(), 3u);
    EXPECT_DOUBLE_EQ(items[0].count, 3);
    EXPECT_DOUBLE_EQ(items[1].first, 2.5);
    EXPECT_DOUBLE_EQ(items[1].last, 10);
    EXPECT_DOUBLE_EQ(items[2].first, 7);
    EXPECT_DOUBLE_EQ(items[2].step, 0);
    EXPECT_DOUBLE_EQ(items[2].count, 2);
}

// The items of a whole list as the model builds and the design read them:
// an empty text (an empty Kx list, a load with no start typed) is one item 0,
// and so is the empty place after a closing ','.
TEST(RealListParser, ListItemsOfAWholeText) {
    struct Case {
        const char* text;
        std::vector<std::pair<double, double>> items; // first, count
    };
    const Case cases[] = {
        {"1-3, 4@2.5 ,7*2", {{1, 3}, {2.5, 4}, {7, 2}}},
        {"", {{0, 1}}},
        {"12,", {{12, 1}, {0, 1}}},
        {"144", {{144, 1}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const std::vector<kel::ListItem> items = kel::listItems(c.text);
        ASSERT_EQ(items.size(), c.items.size());
        for (std::size_t i = 0; i < items.size(); ++i) {
            EXPECT_DOUBLE_EQ(items[i].first, c.items[i].first);
            EXPECT_DOUBLE_EQ(items[i].count, c.items[i].second);
        }
    }
    EXPECT_DOUBLE_EQ(kel::listItems("4@2.5")[0].step, 2.5);
    EXPECT_TRUE(kel::listItems(nullptr).empty());
}

TEST(IntegerListParser, ItemFormsAndTheMaximum) {
    struct Case {
        const char* text;
        int maximum;
        int first, last, step, count;
    };
    for (const Case& c : {
             Case{"All", 12, 1, 12, 1, 12}, Case{" all ", 12, 1, 12, 1, 12},
             Case{"All", 0, 1, 0, 1, 0}, // no bound yet: names nothing
             Case{"3-20", 12, 3, 12, 1, 10}, Case{"3-20", 0, 3, 20, 1, 18}, Case{"15", 12, 15, 12, 1, 0},
             Case{"12", 12, 12, 12, 1, 1}, Case{"1-20*5", 12, 1, 12, 5, 3}, Case{"10-1*3", 0, 10, 1, -3, 4},
             Case{"4@5", 12, 5, 12, 5, 2}, Case{"4@5", 0, 5, 20, 5, 4}, Case{"5@20", 12, 20, 12, 20, 0},
             Case{"2*3", 0, 2, 2, 0, 3}, Case{"15-20", 12, 15, 12, 1, 0}, // wholly above the bound
             Case{"20-5", 12, 12, 5, -1, 8},                              // runs down from the bound
             Case{"20-5*3", 12, 11, 5, -3, 3},                            // 11 8 5: on the grid of 20 by -3
             Case{"1.5", 0, 1, 1, 1, 1}, // a fraction is dropped, not joined to 15
             Case{"-3", 0, 3, 3, 1, 1},  // no signs in integer lists
         }) {
        SCOPED_TRACE(std::string(c.text) + " max " + std::to_string(c.maximum));
        const IntItem r = intItem(c.text, c.maximum);
        EXPECT_EQ(r.first, c.first);
        EXPECT_EQ(r.last, c.last);
        EXPECT_EQ(r.step, c.step);
        EXPECT_EQ(r.count, c.count);
        EXPECT_EQ(r.rest, nullptr);
    }
}

TEST(IntegerListParser, ListsExpandToTheNumbersTheyName) {
    struct Case {
        const char* text;
        int maximum;
        std::vector<int> values;
    };
    for (const Case& c : {
             Case{"1-3, 8-6,10-20*4", 18, {1, 2, 3, 8, 7, 6, 10, 14, 18}},
             Case{"1-10*4", 0, {1, 5, 9}}, // integer runs stay on their step
             Case{"3,15,4", 12, {3, 4}},
             Case{"20-5*3", 12, {11, 8, 5}},
             Case{"All", 4, {1, 2, 3, 4}},
             Case{"2@3", 5, {3}},
             Case{"1-3,,5", 0, {1, 2, 3, 5}},
         }) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(expand(c.text, c.maximum), c.values);
    }
}

TEST(IntegerListParser, HugeNumbersDoNotOverflow) {
    const IntItem r = intItem("99999999999999-99999999999999999", 0);
    EXPECT_EQ(r.first, INT_MAX);
    EXPECT_EQ(r.last, INT_MAX);
    EXPECT_EQ(r.count, 1);
    const IntItem at = intItem("99999@99999", 0);
    EXPECT_EQ(at.last, INT_MAX);
    EXPECT_EQ(at.count, 99999);
}

TEST(IntegerListParser, ReturnsTheRestAfterTheComma) {
    char text[] = "1-5,7";
    int first, last, step, count;
    char* rest = kel::pars_list(text, &first, &last, &step, &count);
    ASSERT_EQ(rest, text + 4);
    EXPECT_EQ(count, 5);
    EXPECT_EQ(kel::pars_list(rest, &first, &last, &step, &count), nullptr);
    EXPECT_EQ(first, 7);
}

// Exponent numbers are one number; repetitions beyond the bound of a list
// select nothing and are told apart, so that no count beyond an integer is
// ever converted and no typing error stalls the analysis.
TEST(RealListParser, ExponentsAndBoundedRepetitions) {
    struct Case {
        const char* text;
        double first, count;
        bool withinBounds;
    };
    for (const Case& c : {
             Case{"5e-05", 5e-05, 1, true},
             Case{"1.2e+07", 1.2e7, 1, true},
             Case{"3@2.5E-3", 2.5e-3, 3, true},
             Case{"1e2*4", 100, 4, true},
             Case{"0.5*100000", 0.5, 100000, true},
             Case{"1*2000000000", 1, 0, false},
             Case{"0.5*1e40", 0.5, 0, false},
             Case{"1e40@5", 5, 0, false},
             Case{"0-1e9*1e-9", 0, 0, false},
             Case{"1e999", 0, 0, false},
         }) {
        SCOPED_TRACE(c.text);
        const RealItem r = realItem(c.text);
        EXPECT_DOUBLE_EQ(r.first, c.first);
        EXPECT_DOUBLE_EQ(r.count, c.count);
        EXPECT_EQ(kel::isListWithinBounds(c.text), c.withinBounds);
    }
    EXPECT_TRUE(kel::isListWithinBounds("1,2,3@4"));
    EXPECT_FALSE(kel::isListWithinBounds("1,2*3000000,4"));
}

TEST(IntegerListParser, RepetitionsAreBoundedLikeRanges) {
    EXPECT_EQ(intItem("3*2000000000", 12).count, 12);
    EXPECT_EQ(intItem("3*2000000000", 0).count, kel::maxListCount);
    EXPECT_EQ(intItem("2000000000@1", 0).count, kel::maxListCount);
    // k@v is bounded by the list's bound as k*v and k-v are: "2147483647@0"
    // names the one value 0, and would otherwise be walked two billion times.
    EXPECT_EQ(intItem("2147483647@0", 12).count, 12);
    EXPECT_EQ(intItem("2147483647@1", 12).count, 12);
    EXPECT_EQ(intItem("2*3", 0).count, 3);
}
