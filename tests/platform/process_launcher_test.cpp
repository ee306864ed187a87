#include "platform/process.h"

#include <gtest/gtest.h>

TEST(ProcessLauncher, AReplacedLauncherReceivesTheRequestAndTheRealOneReturns) {
    std::vector<std::vector<std::string>> started;
    platform::ProcessLauncher previous =
        platform::setProcessLauncher([&](const std::vector<std::string>& argv, bool wait) {
            EXPECT_FALSE(wait);
            started.push_back(argv);
            return -1;
        });
    EXPECT_EQ(platform::startProcess({"xdg-open", "/data/My Projects/telkan.txt"}, false), -1);
    platform::setProcessLauncher(previous);
    ASSERT_EQ(started.size(), 1u);
    EXPECT_EQ(started[0], (std::vector<std::string>{"xdg-open", "/data/My Projects/telkan.txt"}));
    // With the real launcher back, a program that exists runs again.
    EXPECT_EQ(platform::startProcess({"true"}, true), 0);
    EXPECT_EQ(started.size(), 1u);
}
