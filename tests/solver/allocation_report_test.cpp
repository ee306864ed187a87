// An allocation failure reported on a thread that holds its reports shows no
// box there: it is kept, in order, for the caller to show afterwards; other
// threads, and the same thread once the hold ends, show their boxes at once.

#include "solver/numerics/allocation_report.h"

#include "support/scripted_message_box.h"

#include <gtest/gtest.h>

#include <new>
#include <thread>
#include <vector>

namespace {

TEST(AllocationReport, AHeldThreadKeepsItsFailuresInOrderAndShowsNone) {
    testing_support::ScriptedMessageBox boxes;
    std::vector<kel::AllocationFailure> kept;
    {
        const kel::HeldAllocationReports held(kept);
        kel::reportAllocationFailure("_xp", 800);
        kel::reportAllocationFailure("reGet", 16);
        EXPECT_TRUE(boxes.shown().empty());
    }
    ASSERT_EQ(kept.size(), 2u);
    EXPECT_STREQ(kept[0].name, "_xp");
    EXPECT_EQ(kept[0].bytes, 800u);
    EXPECT_STREQ(kept[1].name, "reGet");
    EXPECT_EQ(kept[1].bytes, 16u);

    // The hold has ended: the next failure is shown.
    kel::reportAllocationFailure("_co", 48);
    ASSERT_EQ(boxes.shown().size(), 1u);
    EXPECT_EQ(boxes.lastText(), "Allocating Memory for _co Array 48 Bytes");
    EXPECT_EQ(kept.size(), 2u);
}

TEST(AllocationReport, HoldsNestAndBelongToTheirOwnThread) {
    testing_support::ScriptedMessageBox boxes;
    std::vector<kel::AllocationFailure> outer, inner, other;
    {
        const kel::HeldAllocationReports holdOuter(outer);
        {
            const kel::HeldAllocationReports holdInner(inner);
            kel::reportAllocationFailure("a", 1);
            // Another thread with a hold of its own keeps its failures there.
            std::thread([&] {
                const kel::HeldAllocationReports own(other);
                kel::reportAllocationFailure("b", 2);
            }).join();
        }
        kel::reportAllocationFailure("c", 3);
    }
    ASSERT_EQ(inner.size(), 1u);
    EXPECT_STREQ(inner[0].name, "a");
    ASSERT_EQ(other.size(), 1u);
    EXPECT_STREQ(other[0].name, "b");
    ASSERT_EQ(outer.size(), 1u);
    EXPECT_STREQ(outer[0].name, "c");
    EXPECT_TRUE(boxes.shown().empty());
}

// A stage's working arrays made through the guard: made, they are kept and
// nothing is shown; out of memory, the numbered message names the array and
// its bytes once, the caller is told to give up, and arrays made before the
// failure stay as they are.
TEST(AllocationReport, TheGuardReportsTheNamedArrayOnlyWhenMemoryRunsOut) {
    testing_support::ScriptedMessageBox boxes;
    std::vector<double> made;
    EXPECT_TRUE(kel::allocateOrReport("pvec", 96, [&] { made.assign(12, 1.5); }));
    EXPECT_EQ(made.size(), 12u);
    EXPECT_TRUE(boxes.shown().empty());

    EXPECT_FALSE(kel::allocateOrReport("suppflag", 7, [&] {
        made.push_back(2.0);
        throw std::bad_alloc();
    }));
    ASSERT_EQ(boxes.shown().size(), 1u);
    EXPECT_EQ(boxes.lastText(), "Allocating Memory for suppflag Array 7 Bytes");
    EXPECT_EQ(made.size(), 13u);

    // On a thread that holds its reports the failure is kept, not shown.
    std::vector<kel::AllocationFailure> kept;
    {
        const kel::HeldAllocationReports held(kept);
        EXPECT_FALSE(kel::allocateOrReport("stf", 64, [] { throw std::bad_alloc(); }));
    }
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_STREQ(kept[0].name, "stf");
    EXPECT_EQ(kept[0].bytes, 64u);
    EXPECT_EQ(boxes.shown().size(), 1u);
}

} // namespace
