/*
 * Checks which program is asked to show a finished report and what the user is told when none can.
 * The fixture puts its own process launcher in place, which records each argument list and answers
 * 0 only for names in `startable`, otherwise -1. What is installed is decided by files in a
 * temporary folder that makes up the whole PATH, and whether there is a display by DISPLAY and
 * WAYLAND_DISPLAY. A test sets up these inputs, clears `started`, makes the call and then compares
 * the result with the recorded requests.
 */
#include "model/report_viewer.h"
#include "platform/process.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <sys/stat.h>

using namespace kel;
using testing_support::TempFolder;
using testing_support::writeFile;

namespace {

using Arguments = std::vector<std::string>;

// PATH holds only a folder of this test, with or without a word processor in
// it; the launcher records every request and starts the programs it is told
// are installed.
class ReportViewing : public ::testing::Test {
protected:
    // The environment and the launcher belong to the whole process, so their old values are kept
    // for TearDown. DISPLAY gets a value here so that a test starts with a display even on a
    // machine that has none.
    void SetUp() override {
        const char* old = std::getenv("PATH");
        savedPath_ = old != nullptr ? old : "";
        setenv("PATH", bin_.path().c_str(), 1);
        const char* display = std::getenv("DISPLAY");
        hadDisplay_ = display != nullptr;
        if (hadDisplay_) savedDisplay_ = display;
        setenv("DISPLAY", ":7", 1);
        previous_ = platform::setProcessLauncher([this](const Arguments& argv, bool wait) {
            EXPECT_FALSE(wait) << "the program must not wait for the viewer";
            started.push_back(argv);
            for (const std::string& name : startable)
                if (argv[0] == name) return 0;
            return -1;
        });
    }
    void TearDown() override {
        // The test's launcher holds `this`, so the previous one must be back before the fixture is
        // destroyed.
        platform::setProcessLauncher(previous_);
        setenv("PATH", savedPath_.c_str(), 1);
        // A DISPLAY that was not set before is removed again instead of being left as an empty
        // text.
        if (hadDisplay_)
            setenv("DISPLAY", savedDisplay_.c_str(), 1);
        else
            unsetenv("DISPLAY");
    }
    // LibreOffice with its windows: the program and a window-system plug-in beside it.
    void installWordProcessor(bool windows = true) {
        writeFile(bin_.file("soffice"), "#!/bin/sh\n");
        chmod(bin_.file("soffice").c_str(), 0755);
        // The folder lasts for the whole test, so a plug-in from an earlier case has to be
        // deleted; with the program alone, the office counts as headless.
        if (windows)
            writeFile(bin_.file("libvclplug_genlo.so"), "");
        else
            std::remove(bin_.file("libvclplug_genlo.so").c_str());
    }

    std::vector<Arguments> started;
    std::vector<std::string> startable;
    TempFolder bin_;

private:
    std::string savedPath_, savedDisplay_;
    bool hadDisplay_ = false;
    platform::ProcessLauncher previous_;
};

const std::string kReport = "/home/eng/Keldrin Projects/P 12/TK3/struct.rtf";

TEST_F(ReportViewing, WordProcessorWhenAskedForAndInstalledElseTheViewer) {
    struct Case {
        const char* name;
        bool installed, useWord;
        std::vector<std::string> startable;
        ReportViewer result;
        // Holds failed attempts too: when soffice does not start, the list has the soffice request
        // first and the xdg-open request after it.
        std::vector<Arguments> started;
    };
    const Case cases[] = {
        {"setting on, installed",
         true,
         true,
         {"soffice", "xdg-open"},
         ReportViewer::WordProcessor,
         {{"soffice", kReport}}},
        {"setting on, not installed",
         false,
         true,
         {"xdg-open"},
         ReportViewer::DesktopViewer,
         {{"xdg-open", kReport}}},
        {"setting off",
         true,
         false,
         {"soffice", "xdg-open"},
         ReportViewer::DesktopViewer,
         {{"xdg-open", kReport}}},
        {"word processor fails to start",
         true,
         true,
         {"xdg-open"},
         ReportViewer::DesktopViewer,
         {{"soffice", kReport}, {"xdg-open", kReport}}},
        {"nothing to show it with", false, true, {}, ReportViewer::None, {{"xdg-open", kReport}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.installed)
            installWordProcessor();
        else
            std::remove(bin_.file("soffice").c_str());
        started.clear();
        startable = c.startable;
        EXPECT_EQ(openReportDocument(kReport, c.useWord), c.result);
        EXPECT_EQ(started, c.started);
    }
}

// The path has to arrive whole as the second argument, with its spaces, quotes and semicolon
// unchanged. A path that begins with a dash gets ./ in front, so -rf/telkan.txt is passed as
// ./-rf/telkan.txt and xdg-open cannot take it for an option.
TEST_F(ReportViewing, ThePathIsOneArgumentAndNeverAnOption) {
    startable = {"xdg-open"};
    for (const char* path : {"/data/it's \"P-12\"; rm -rf ~/telkan.txt", "-rf/telkan.txt"}) {
        SCOPED_TRACE(path);
        started.clear();
        EXPECT_TRUE(openWithDesktop(path));
        ASSERT_EQ(started.size(), 1u);
        ASSERT_EQ(started[0].size(), 2u);
        EXPECT_EQ(started[0][0], "xdg-open");
        EXPECT_EQ(started[0][1], path[0] == '-' ? std::string("./") + path : std::string(path));
    }
    startable.clear();
    EXPECT_FALSE(openWithDesktop("/data/telkan.txt"));
}

TEST_F(ReportViewing, NothingStartsWhereNoWindowCanShowTheReportAndTheUserIsToldWhereItIs) {
    struct Case {
        const char* name;
        bool display, windows, useWord;
        ReportViewer result;
        const char* first;
    };
    const Case cases[] = {
        {"no display", false, true, true, ReportViewer::NoDisplay, "No display is available to show the report"},
        {"no display, viewer", false, true, false, ReportViewer::NoDisplay,
         "No display is available to show the report"},
        {"headless LibreOffice", true, false, true, ReportViewer::HeadlessOffice,
         "LibreOffice is installed without windows and cannot show the report"},
    };
    // Both programs could start here, so an empty `started` shows that the display and the windows
    // were checked before a launch was tried, not that a launch failed.
    startable = {"soffice", "xdg-open"};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        installWordProcessor(c.windows);
        if (c.display)
            setenv("DISPLAY", ":7", 1);
        else
            unsetenv("DISPLAY");
        // A Wayland session on the machine running the test would otherwise count as a display and
        // spoil the cases without one.
        unsetenv("WAYLAND_DISPLAY");
        started.clear();
        const ReportViewer result = openReportDocument(kReport, c.useWord);
        EXPECT_EQ(result, c.result);
        EXPECT_TRUE(started.empty());
        const ReportMessage message = reportNotShownMessage(result, kReport);
        EXPECT_EQ(message.first, c.first);
        EXPECT_EQ(message.second, "The report is saved as " + kReport);
    }
    // A Wayland display serves as well as an X one.
    unsetenv("DISPLAY");
    setenv("WAYLAND_DISPLAY", "wayland-0", 1);
    installWordProcessor(true);
    started.clear();
    EXPECT_EQ(openReportDocument(kReport, true), ReportViewer::WordProcessor);
    EXPECT_EQ(started, (std::vector<Arguments>{{"soffice", kReport}}));
    unsetenv("WAYLAND_DISPLAY");
}

} // namespace
