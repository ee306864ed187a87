// The word processor that shows a report ends with the program, with every
// helper it started, even when the user never closed it.

#include "app_fixture.h"
#include "model/report_viewer.h"
#include "platform/message_box.h"
#include "platform/process.h"
#include "support/environment_variable.h"
#include "support/temp_folder.h"

#include <QTest>
#include <cstdio>
#include <fstream>
#include <string>
#include <sys/stat.h>
#include <thread>
#include <vector>

namespace app_test {
namespace {

// True while the process runs; a zombie has ended.
bool running(long pid) {
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string text;
    if (!std::getline(stat, text)) return false;
    const std::size_t close = text.rfind(')');
    return close != std::string::npos && close + 2 < text.size() && text[close + 2] != 'Z';
}

} // namespace

TEST_F(AppFixture, TheWordProcessorShowingAReportEndsWhenTheProgramCloses) {
    ASSERT_TRUE(start());
    testing_support::EnvironmentVariable display("DISPLAY"), wayland("WAYLAND_DISPLAY"), path("PATH");
    testing_support::TempFolder bin;
    // LibreOffice's launcher starts soffice.bin and waits for it: here a
    // script that starts a long sleep and says who is who.
    const std::string pids = bin.file("pids");
    testing_support::writeFile(bin.file("soffice"),
                               "#!/bin/sh\nPATH=/usr/bin:/bin\nsleep 300 &\necho $$ $! > \"" + pids +
                                   ".tmp\"\nmv \"" + pids + ".tmp\" \"" + pids + "\"\nwait\n");
    chmod(bin.file("soffice").c_str(), 0755);
    testing_support::writeFile(bin.file("libvclplug_genlo.so"), "");
    display.set(":7");
    wayland.unset();
    path.set(bin.path());

    ASSERT_EQ(kel::openReportDocument(bin.file("struct.rtf"), true), kel::ReportViewer::WordProcessor);
    std::string text;
    for (int i = 0; i < 500 && text.empty(); ++i) {
        text = testing_support::readFile(pids);
        if (text.empty()) QTest::qWait(10);
    }
    long launcher = 0, helper = 0;
    ASSERT_EQ(std::sscanf(text.c_str(), "%ld %ld", &launcher, &helper), 2) << text;
    EXPECT_TRUE(running(launcher));
    EXPECT_TRUE(running(helper));

    app.reset(); // the program closes
    EXPECT_FALSE(running(launcher));
    EXPECT_FALSE(running(helper));
    EXPECT_EQ(platform::trackedProcessCount(), 0);
}

// A viewer that failed tells so from the thread that waited for it; the box
// waits for the window thread, which shows it when it runs its events.
TEST_F(AppFixture, NewsFromAnEndedViewerIsShownOnTheWindowThread) {
    ASSERT_TRUE(start());
    std::vector<std::thread::id> shownOn;
    const platform::MessageBoxHandler previous =
        platform::setMessageBoxHandler([&](const std::string&, const std::string&, unsigned) {
            shownOn.push_back(std::this_thread::get_id());
            return platform::IDOK;
        });
    std::thread viewer([] { platform::postMessageBox("Viewer ended", "Keldrin", platform::MB_OK); });
    viewer.join();
    EXPECT_TRUE(shownOn.empty());
    for (int i = 0; i < 200 && shownOn.empty(); ++i) QTest::qWait(5);
    platform::setMessageBoxHandler(previous);
    ASSERT_EQ(shownOn.size(), 1u);
    EXPECT_EQ(shownOn.front(), std::this_thread::get_id());
}

} // namespace app_test
