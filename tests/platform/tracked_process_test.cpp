/*
 * Starts real shell programs and checks that they are counted, ended with their children and
 * reported with their exit status, then checks which help page is chosen and what happens when it
 * cannot be shown. Process ends are noticed in the background, so the tests poll with a time limit
 * instead of expecting a result at once. The last help test starts nothing: it puts its own
 * launcher and message box handler in place and records what reaches them. Those handlers and the
 * environment belong to the whole test program, so they are changed for the test and put back at
 * its end.
 */
#include "platform/help.h"
#include "platform/message_box.h"
#include "platform/os.h"
#include "platform/process.h"

#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <sys/stat.h>
#include <thread>
#include <vector>

using testing_support::readFile;
using testing_support::TempFolder;
using testing_support::writeFile;

namespace {

// True while the process runs; a zombie has ended.
bool running(long pid) {
    // The line reads "pid (name) state ...". The name may itself hold spaces or brackets, so the
    // state is looked for two characters after the last ')': in "12 (a) b) S 1" that finds S.
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string text;
    // No readable line means the process is gone and already reaped.
    if (!std::getline(stat, text)) return false;
    const std::size_t close = text.rfind(')');
    return close != std::string::npos && close + 2 < text.size() && text[close + 2] != 'Z' &&
           text[close + 2] != 'X';
}

// Polls for at most 500 x 10 ms, about 5 seconds, and returns an empty text if the file never
// comes. Only a text ending in a newline is accepted, so a half-written line is not taken for the
// whole.
std::string waitForFile(const std::string& path) {
    for (int i = 0; i < 500; ++i) {
        const std::string text = readFile(path);
        if (!text.empty() && text.back() == '\n') return text;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return "";
}

} // namespace

// A word processor's launcher starts the real program as a child, as
// LibreOffice's soffice starts soffice.bin: both end with Keldrin, even the
// one that shrugs off the polite request.
TEST(TrackedProcess, EveryProgramStartedToShowAReportEndsWithItsHelpers) {
    struct Case {
        const char* name;
        // An ignored signal stays ignored in the programs a shell starts, so with the trap the
        // sleep ignores SIGTERM as well as the script.
        const char* trap; // how the programs take SIGTERM
    };
    for (const Case& c : {Case{"ends when asked", ""}, Case{"ignores the request", "trap '' TERM\n"}}) {
        SCOPED_TRACE(c.name);
        TempFolder folder;
        const std::string script = folder.file("office");
        // The script writes its own pid and that of its sleep under a temporary name and then
        // renames it, so the reader finds both numbers or no file. Waiting for the sleep keeps the
        // launcher alive beside its helper.
        writeFile(script, std::string("#!/bin/sh\n") + c.trap +
                              "sleep 300 &\n"
                              "echo $$ $! > \"$1.tmp\"\nmv \"$1.tmp\" \"$1\"\n"
                              "wait\nwait\n");
        // The script is started by its own path, which needs the execute permission.
        chmod(script.c_str(), 0755);
        const std::string pids = folder.file("pids");
        ASSERT_EQ(platform::startTrackedProcess({script, pids}), 0);
        const std::string text = waitForFile(pids);
        ASSERT_FALSE(text.empty()) << "the program did not start";
        long launcher = 0, helper = 0;
        ASSERT_EQ(std::sscanf(text.c_str(), "%ld %ld", &launcher, &helper), 2);
        EXPECT_TRUE(running(launcher));
        EXPECT_TRUE(running(helper));
        // Two processes run but one was started here: the helper is ended with its launcher, not
        // counted.
        EXPECT_EQ(platform::trackedProcessCount(), 1);

        const auto before = std::chrono::steady_clock::now();
        // In the second case both programs ignore SIGTERM, so the checks below hold only if
        // something stronger follows the request.
        platform::endTrackedProcesses(300);
        const auto waited = std::chrono::steady_clock::now() - before;
        EXPECT_FALSE(running(launcher));
        EXPECT_FALSE(running(helper));
        EXPECT_EQ(platform::trackedProcessCount(), 0);
        // Well inside the time of a sleep that nobody ended.
        EXPECT_LT(waited, std::chrono::seconds(5));
    }
}

TEST(TrackedProcess, AProgramThatEndedByItselfIsNoLongerCountedAndNothingFailsToStart) {
    EXPECT_EQ(platform::startTrackedProcess({"true"}), 0);
    // The end is noticed some time after it happens, so the count gets up to 3 seconds to fall to
    // 0.
    for (int i = 0; i < 300 && platform::trackedProcessCount() != 0; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_EQ(platform::trackedProcessCount(), 0);
    platform::endTrackedProcesses(100); // nothing left to end
    // A program that cannot be found and an empty command both fail at the call itself, and
    // neither leaves anything in the count.
    EXPECT_EQ(platform::startTrackedProcess({"keldrin-no-such-program"}), -1);
    EXPECT_EQ(platform::startTrackedProcess({}), -1);
    EXPECT_EQ(platform::trackedProcessCount(), 0);
}

// Both ways of starting a program that is not waited for tell its exit
// status once it ends: the watched start and the tracked one.
TEST(WatchedProcess, TheExitStatusComesBackOnceTheProgramEnds) {
    using Start = int (*)(const std::vector<std::string>&, std::function<void(int)>);
    // Both functions have the same signature, so one body tests them. Default arguments are lost
    // through a pointer, which is why each call below passes its callback.
    const Start starts[] = {&platform::startWatchedProcess, &platform::startTrackedProcess};
    for (const Start start : starts) {
        SCOPED_TRACE(start == starts[0] ? "watched" : "tracked");
        // Shared with the threads that tell the statuses, which may outlive
        // the test when a program never ends.
        struct Told {
            std::mutex m;
            std::vector<int> statuses;
        };
        const auto told = std::make_shared<Told>();
        // The callback holds its own shared pointer, so the list and its mutex live as long as any
        // thread can still call it.
        auto record = [told](int status) {
            std::lock_guard<std::mutex> lock(told->m);
            told->statuses.push_back(status);
        };
        ASSERT_EQ(start({"sh", "-c", "exit 3"}, record), 0);
        ASSERT_EQ(start({"true"}, record), 0);
        // A failed start is told by the -1 alone; a status recorded for it as well would spoil the
        // list compared below.
        EXPECT_EQ(start({"keldrin-no-such-program"}, record), -1);
        for (int i = 0; i < 500; ++i) {
            {
                // The lock ends with this inner block, before the sleep, or the callbacks would
                // have to wait for it.
                std::lock_guard<std::mutex> lock(told->m);
                if (told->statuses.size() == 2) break;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        std::vector<int> statuses;
        {
            std::lock_guard<std::mutex> lock(told->m);
            statuses = told->statuses;
        }
        // The two programs may end in either order, so 3, 0 and 0, 3 must compare equal.
        std::sort(statuses.begin(), statuses.end());
        EXPECT_EQ(statuses, (std::vector<int>{0, 3}));
    }
}

TEST(Help, AMissingTopicFallsBackToItsBookThenToTheContents) {
    TempFolder program;
    const std::string folder = program.path() + "/";
    // The folder redidaru is never made: asking for its Geometry_Dialog.htm must lead to the
    // contents, not to the page of that name in ruvizevo.
    ASSERT_TRUE(platform::makeFolders(folder + "help/ptoxhelp"));
    ASSERT_TRUE(platform::makeFolders(folder + "help/ruvizevo"));
    writeFile(folder + "help/ptoxhelp/Help_Contents.htm", "contents");
    writeFile(folder + "help/ruvizevo/index.html", "beam");
    writeFile(folder + "help/ruvizevo/Geometry_Dialog.htm", "geometry");
    struct Case {
        const char* book;
        const char* topic;
        std::string page;
    };
    for (const Case& c : {Case{"ruvizevo", "Geometry_Dialog.htm", "help/ruvizevo/Geometry_Dialog.htm"},
                          Case{"ruvizevo", "No_Such_Topic.htm", "help/ruvizevo/index.html"},
                          Case{"redidaru", "Geometry_Dialog.htm", "help/ptoxhelp/Help_Contents.htm"},
                          Case{"", "", "help/ptoxhelp/Help_Contents.htm"}}) {
        SCOPED_TRACE(std::string(c.book) + "/" + c.topic);
        EXPECT_EQ(platform::existingHelpPage(folder, c.book, c.topic), folder + c.page);
    }
}

TEST(Help, APageNoBrowserCanShowIsNamedInFull) {
    // A relative page is named from the working folder.
    EXPECT_EQ(platform::helpNotShownText("help/ptoxhelp/index.html"),
              "No browser could be started to show the help.\nThe help page is " +
                  platform::joinPath(platform::workingDirectory(), "help/ptoxhelp/index.html"));
    EXPECT_EQ(
        platform::helpNotShownText("/opt/k/help/ptoxhelp/index.html"),
        "No browser could be started to show the help.\nThe help page is /opt/k/help/ptoxhelp/index.html");

    // The opener's answer decides: started and ended well, not started, or
    // ended saying it found nothing.
    struct Case {
        const char* name;
        bool display;
        int answer;
        bool told;
        bool started;
    };
    const char* oldDisplay = std::getenv("DISPLAY");
    // Copied because setenv and unsetenv may invalidate the pointer from getenv; afterwards the
    // pointer only tells whether the variable was set.
    const std::string savedDisplay = oldDisplay ? oldDisplay : "";
    // No poster: the box is shown at once, where the test sees it.
    std::vector<std::string> told;
    platform::MessageBoxHandler previousBox =
        platform::setMessageBoxHandler([&](const std::string& text, const std::string&, unsigned) {
            told.push_back(text);
            return platform::IDOK;
        });
    int answer = 0;
    std::vector<std::vector<std::string>> started;
    platform::ProcessLauncher previousLauncher =
        platform::setProcessLauncher([&](const std::vector<std::string>& argv, bool wait) {
            // Opening help must not hold up the program until the opener ends.
            EXPECT_FALSE(wait);
            started.push_back(argv);
            return answer;
        });
    const std::string page = "/opt/k/help/ptoxhelp/index.html";
    // The answer 0 in the last case would mean success, so the message there can only come from
    // the missing display, and no opener is tried.
    for (const Case& c :
         {Case{"shown", true, 0, false, true}, Case{"cannot start", true, -1, true, true},
          Case{"no browser", true, 3, true, true}, Case{"no display", false, 0, true, false}}) {
        SCOPED_TRACE(c.name);
        if (c.display)
            setenv("DISPLAY", ":7", 1);
        else
            unsetenv("DISPLAY");
        unsetenv("WAYLAND_DISPLAY");
        answer = c.answer;
        told.clear();
        started.clear();
        platform::openHelpPage(page);
        const std::vector<std::string> toldExpected =
            c.told ? std::vector<std::string>{platform::helpNotShownText(page)} : std::vector<std::string>{};
        using Started = std::vector<std::vector<std::string>>;
        const Started startedExpected = c.started ? Started{{"xdg-open", page}} : Started{};
        EXPECT_EQ(told, toldExpected);
        EXPECT_EQ(started, startedExpected);
    }
    // Both handlers refer to locals of this test and must be gone before it returns.
    platform::setProcessLauncher(previousLauncher);
    platform::setMessageBoxHandler(previousBox);
    // A variable that was not set is removed again, as an empty DISPLAY is not the same as none.
    if (oldDisplay)
        setenv("DISPLAY", savedDisplay.c_str(), 1);
    else
        unsetenv("DISPLAY");
}
