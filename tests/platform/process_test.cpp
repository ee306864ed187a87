#include "platform/help.h"
#include "platform/os.h"
#include "platform/process.h"
#include "platform/sound.h"

#include "support/temp_folder.h"

#include <gtest/gtest.h>

using testing_support::TempFolder;

TEST(StartProcess, ArgumentsReachTheProgramUnchangedAndNoShellRuns) {
    TempFolder folder;
    const std::string marker = folder.file("marker");
    // Through a shell this would create the marker; as one argument it is a file name that does not exist.
    EXPECT_EQ(platform::startProcess({"test", "-e", "x; touch " + marker}, true), 1);
    EXPECT_FALSE(platform::fileExists(marker));
    EXPECT_EQ(platform::startProcess({"touch", marker}, true), 0);
    EXPECT_TRUE(platform::fileExists(marker));
    EXPECT_EQ(platform::startProcess({"keldrin-no-such-program"}, true), -1);
    EXPECT_EQ(platform::startProcess({}, true), -1);
}

TEST(Sound, PlayerReceivesTheFileAndWaitFlag) {
    std::vector<std::pair<std::string, bool>> played;
    platform::SoundPlayer previous =
        platform::setSoundPlayer([&](const std::string& f, bool w) { played.emplace_back(f, w); });
    platform::playSound(platform::systemSoundFile("/opt/k/", "SystemExit"), true);
    platform::setSoundPlayer(previous);
    ASSERT_EQ(played.size(), 1u);
    EXPECT_EQ(played[0].first, "/opt/k/sounds/SystemExit.wav");
    EXPECT_TRUE(played[0].second);
}

TEST(Help, PagesLieUnderTheProgramFoldersHelpFolder) {
    EXPECT_EQ(platform::helpPage("/opt/k/", "ptoxhelp", ""), "/opt/k/help/ptoxhelp/index.html");
    EXPECT_EQ(platform::helpPage("/opt/k/", "beam", "Opening_an_Existing_Structure.htm"),
              "/opt/k/help/beam/Opening_an_Existing_Structure.htm");
}
