#include "core/innermost_holder.h"

#include <gtest/gtest.h>

#include <thread>

namespace {

struct HeldFor {
    int id = 0;
};

class FirstKindHolder : public InnermostHolder<FirstKindHolder, HeldFor> {
public:
    explicit FirstKindHolder(HeldFor& o) : InnermostHolder(o) {}
    const HeldFor& servedOwner() const { return owner; }
};

// A second kind over the same owner, which must not see the first kind's holders.
class SecondKindHolder : public InnermostHolder<SecondKindHolder, HeldFor> {
public:
    explicit SecondKindHolder(HeldFor& o) : InnermostHolder(o) {}
};

TEST(InnermostHolder, NestedHoldersActInTurnAndTheOuterOneActsAgainWhenTheInnerEnds) {
    HeldFor a{1}, b{2};
    EXPECT_EQ(FirstKindHolder::of(a), nullptr);
    {
        FirstKindHolder outer(a);
        EXPECT_EQ(FirstKindHolder::of(a), &outer);
        EXPECT_EQ(&outer.servedOwner(), &a);
        {
            FirstKindHolder inner(a);
            EXPECT_EQ(FirstKindHolder::of(a), &inner);
        }
        EXPECT_EQ(FirstKindHolder::of(a), &outer);
        {
            // An inner holder of another owner hides the outer one: only the
            // innermost acts, for its own owner alone.
            FirstKindHolder other(b);
            EXPECT_EQ(FirstKindHolder::of(b), &other);
            EXPECT_EQ(FirstKindHolder::of(a), nullptr);
        }
        EXPECT_EQ(FirstKindHolder::of(a), &outer);
        EXPECT_EQ(FirstKindHolder::of(b), nullptr);
    }
    EXPECT_EQ(FirstKindHolder::of(a), nullptr);
}

TEST(InnermostHolder, EachKindAndEachThreadHasItsOwnInnermost) {
    HeldFor a{1};
    FirstKindHolder holder(a);
    EXPECT_EQ(SecondKindHolder::of(a), nullptr);
    {
        SecondKindHolder other(a);
        EXPECT_EQ(SecondKindHolder::of(a), &other);
        EXPECT_EQ(FirstKindHolder::of(a), &holder);
    }
    const FirstKindHolder* seenOnOtherThread = &holder;
    std::thread([&] { seenOnOtherThread = FirstKindHolder::of(a); }).join();
    EXPECT_EQ(seenOnOtherThread, nullptr);
    EXPECT_EQ(FirstKindHolder::of(a), &holder);
}

} // namespace
