// The screen size the pictures choose their margins by: pinned by whoever
// knows it, never negative.

#include "platform/screen.h"

#include <gtest/gtest.h>

namespace {

TEST(ScreenSize, KeepsWhatWasPinnedAndRefusesNegativeSizes) {
    const platform::ScreenSize before = platform::screenSize();
    platform::setScreenSize(1280, 1024);
    EXPECT_EQ(platform::screenSize().width, 1280);
    EXPECT_EQ(platform::screenSize().height, 1024);
    platform::setScreenSize(-800, -1);
    EXPECT_EQ(platform::screenSize().width, 0);
    EXPECT_EQ(platform::screenSize().height, 0);
    platform::setScreenSize(before.width, before.height);
}

} // namespace
