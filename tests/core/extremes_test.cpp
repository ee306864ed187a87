/*
 * Checks the helpers that keep a running extreme together with the data that belongs to it, such
 * as a load case or a position. Candidates are fed one after another into the same variables, so
 * each step starts from the result of the one before. An extreme of 0 means that nothing is stored
 * yet, and a tie leaves the earlier entry in place.
 */
#include "core/extremes.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Feeds candidates in turn and records the extreme and its case after each.
struct Step {
    double candidate;
    int caseNumber;
    double extreme;
    int keptCase;
};

// Starting from 0, checkmax takes -5 although it is smaller, and checkmin takes 4 although it is
// larger. From then on the ordinary comparison applies.
TEST(Extremes, SignedExtremesTreatZeroAsUnset) {
    {
        SCOPED_TRACE("checkmax");
        double ext = 0;
        int where = -1;
        for (const Step& s :
             std::vector<Step>{{-5, 1, -5, 1}, {-7, 2, -5, 1}, {-3, 3, -3, 3}, {-3, 4, -3, 3}}) {
            kel::checkmax(ext, where, s.candidate, s.caseNumber);
            EXPECT_EQ(ext, s.extreme);
            EXPECT_EQ(where, s.keptCase);
        }
    }
    {
        SCOPED_TRACE("checkmin");
        double ext = 0;
        int where = -1;
        for (const Step& s : std::vector<Step>{{4, 1, 4, 1}, {6, 2, 4, 1}, {-1, 3, -1, 3}, {-1, 4, -1, 3}}) {
            kel::checkmin(ext, where, s.candidate, s.caseNumber);
            EXPECT_EQ(ext, s.extreme);
            EXPECT_EQ(where, s.keptCase);
        }
    }
    {
        SCOPED_TRACE("absmax");
        double ext = 0, at = 0;
        int where = -1;
        for (const Step& s :
             std::vector<Step>{{-8, 1, -8, 1}, {8, 2, -8, 1}, {7, 3, -8, 1}, {-9, 4, -9, 4}}) {
            // absmax compares sizes but stores the signed value, so 8 does not replace -8 and -9
            // does. The position is the candidate times 10, which shows that it moves together
            // with its winner.
            kel::absmax(ext, where, at, s.candidate, s.caseNumber, s.candidate * 10);
            EXPECT_EQ(ext, s.extreme);
            EXPECT_EQ(where, s.keptCase);
            EXPECT_EQ(at, s.extreme * 10);
        }
    }
}

TEST(Extremes, CompanionsAreStoredOnlyWithAWinner) {
    double ext = 3, d1 = 0, d2 = 0;
    int i = 0;
    // 2 does not beat 3, so the case number and both companions must stay at 0 as well.
    kel::checkmax(ext, i, d1, d2, 2.0, 9, 1.0, 1.0);
    EXPECT_EQ(ext, 3);
    EXPECT_EQ(i, 0);
    EXPECT_EQ(d1, 0);
    kel::checkmax(ext, i, d1, d2, 4.0, 9, 1.5, 2.5);
    EXPECT_EQ(ext, 4);
    EXPECT_EQ(i, 9);
    EXPECT_EQ(d1, 1.5);
    EXPECT_EQ(d2, 2.5);
    double low = 0, where = 0;
    // The stored 0 counts as unset, so 2.0 is taken with its companion although it is larger.
    kel::checkmin(low, where, 2.0, 7.5);
    EXPECT_EQ(where, 7.5);

    float f = 0, fd = 0;
    short fs = 0;
    kel::checkmin(f, fs, fd, -2.5, short{3}, 1.25f);
    EXPECT_EQ(f, -2.5f);
    EXPECT_EQ(fs, 3);
    EXPECT_EQ(fd, 1.25f);
    kel::absmax(f, 2.5); // a tie in magnitude keeps the first
    EXPECT_EQ(f, -2.5f);
    kel::absmax(f, 3.0);
    EXPECT_EQ(f, 3.0f);
}

TEST(Extremes, PriorityFormsPreferHigherPriorityThenLargerValue) {
    struct Case {
        double a, w;
        int j;
        double p, v;
        int k;
    };
    double p = 0, v = 0, v2 = 0;
    int k = 0;
    for (const Case& c : {
             Case{-2, 1, 0, -2, 1, 0}, // an extreme of 0 always takes the candidate
             Case{-5, 2, 0, -2, 1, 0}, // equal priority: signed comparison, -5 loses
             Case{-1, 3, 0, -1, 3, 0}, // equal priority, larger value
             Case{-9, 4, 1, -9, 4, 1}, // higher priority wins whatever the value
             Case{50, 5, 0, -9, 4, 1}, // lower priority never wins
             Case{-9, 6, 1, -9, 4, 1}, // tie keeps
         }) {
        SCOPED_TRACE(testing::Message() << c.a << " priority " << c.j);
        // The second companion is twice the first, so a call that updated one without the other
        // would show.
        kel::absmax(p, v, v2, k, c.a, c.w, c.w * 2, c.j);
        EXPECT_EQ(p, c.p);
        EXPECT_EQ(v, c.v);
        EXPECT_EQ(v2, c.v * 2);
        EXPECT_EQ(k, c.k);
    }
    float fp = 0, fv = 0;
    short fk = 0;
    kel::absmax(fp, fv, fk, 1.0, 2.0f, short{2});
    // The larger 5.0 comes with priority 1 and loses to the stored 1.0 with priority 2.
    kel::absmax(fp, fv, fk, 5.0, 3.0f, short{1});
    EXPECT_EQ(fp, 1.0f);
    EXPECT_EQ(fk, 2);
}

} // namespace
