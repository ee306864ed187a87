#include "core/parallel.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <iterator>
#include <mutex>
#include <set>
#include <stdexcept>
#include <thread>
#include <vector>

#include <sched.h>

namespace {

// The machine's own count is restored whatever a test chose.
struct Threads {
    explicit Threads(int n) { kel::setParallelThreads(n); }
    ~Threads() { kel::setParallelThreads(0); }
};

TEST(ParallelFor, EveryIndexRunsExactlyOnceWhateverTheThreadCount) {
    for (int threads : {1, 2, 3, 8}) {
        for (int count : {0, 1, 2, 7, 8, 9, 1000}) {
            SCOPED_TRACE(testing::Message() << threads << " threads, " << count << " bodies");
            const Threads chosen(threads);
            std::vector<std::atomic<int>> runs(static_cast<std::size_t>(count));
            kel::parallelFor(count, [&](int i) { runs[static_cast<std::size_t>(i)].fetch_add(1); });
            for (int i = 0; i < count; ++i) EXPECT_EQ(runs[static_cast<std::size_t>(i)].load(), 1) << i;
        }
    }
}

TEST(ParallelFor, SharesTheBodiesOverMoreThanOneThread) {
    if (std::thread::hardware_concurrency() < 2) GTEST_SKIP() << "one core";
    const Threads chosen(2);
    // Two bodies that each wait for the other can only end when they run at
    // the same time: one on the caller, one on a worker.
    std::atomic<int> arrived{0};
    std::atomic<bool> together{true};
    kel::parallelFor(2, [&](int) {
        arrived.fetch_add(1);
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (arrived.load() < 2)
            if (std::chrono::steady_clock::now() > until) {
                together = false;
                return;
            }
    });
    EXPECT_TRUE(together.load());
}

TEST(ParallelFor, ACallInsideABodyRunsOnThatBodysThread) {
    const Threads chosen(4);
    std::vector<std::atomic<int>> runs(64);
    kel::parallelFor(8, [&](int outer) {
        const std::thread::id mine = std::this_thread::get_id();
        kel::parallelFor(8, [&](int inner) {
            EXPECT_EQ(std::this_thread::get_id(), mine);
            runs[static_cast<std::size_t>(outer * 8 + inner)].fetch_add(1);
        });
    });
    for (auto& r : runs) EXPECT_EQ(r.load(), 1);
}

TEST(ParallelFor, TheFirstFailureReachesTheCallerAfterEveryBodyEnded) {
    const Threads chosen(4);
    std::atomic<int> ran{0};
    EXPECT_THROW(kel::parallelFor(100,
                                  [&](int i) {
                                      ran.fetch_add(1);
                                      if (i % 10 == 3) throw std::runtime_error("body failed");
                                  }),
                 std::runtime_error);
    EXPECT_EQ(ran.load(), 100);
    // The pool is whole after a failure.
    std::atomic<int> after{0};
    kel::parallelFor(50, [&](int) { after.fetch_add(1); });
    EXPECT_EQ(after.load(), 50);
}

TEST(ParallelForInOrder, PutsTogetherInOrderOnTheCallerEachOnceItsBodyEnded) {
    for (int threads : {1, 2, 8}) {
        for (int count : {0, 1, 9, 500}) {
            SCOPED_TRACE(testing::Message() << threads << " threads, " << count << " bodies");
            const Threads chosen(threads);
            std::vector<int> made(static_cast<std::size_t>(count), -1);
            std::vector<std::atomic<int>> runs(static_cast<std::size_t>(count));
            std::vector<int> joined;
            const std::thread::id caller = std::this_thread::get_id();
            bool onCaller = true;
            kel::parallelForInOrder(
                count,
                [&](int i) {
                    // Later bodies often end first: the early ones work longest.
                    volatile double sink = 0;
                    for (int k = 0; k < (count - i) * 40; ++k) sink = sink + k;
                    made[static_cast<std::size_t>(i)] = 3 * i;
                    runs[static_cast<std::size_t>(i)].fetch_add(1);
                },
                [&](int i) {
                    onCaller = onCaller && std::this_thread::get_id() == caller;
                    EXPECT_EQ(made[static_cast<std::size_t>(i)], 3 * i);
                    joined.push_back(i);
                });
            EXPECT_TRUE(onCaller);
            ASSERT_EQ(joined.size(), static_cast<std::size_t>(count));
            for (int i = 0; i < count; ++i) {
                EXPECT_EQ(joined[static_cast<std::size_t>(i)], i);
                EXPECT_EQ(runs[static_cast<std::size_t>(i)].load(), 1) << i;
            }
        }
    }
}

TEST(ParallelForInOrder, BodiesStartOnlyAFewPerThreadAheadOfWhatIsPutTogether) {
    const int threads = 4;
    const Threads chosen(threads);
    // The first body holds everything up until many others have started
    // (or a while has passed): what they make apart must wait meanwhile.
    constexpr int count = 400;
    std::atomic<int> started{0};
    int startedBeforeFirstThen = -1;
    std::vector<std::atomic<int>> runs(count);
    kel::parallelForInOrder(
        count,
        [&](int i) {
            started.fetch_add(1);
            runs[static_cast<std::size_t>(i)].fetch_add(1);
            if (i != 0) return;
            const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(300);
            while (started.load() < count && std::chrono::steady_clock::now() < until)
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
        },
        [&](int i) {
            if (i == 0) startedBeforeFirstThen = started.load();
        });
    EXPECT_GE(startedBeforeFirstThen, 1);
    EXPECT_LE(startedBeforeFirstThen, 8 * threads);
    for (int i = 0; i < count; ++i) EXPECT_EQ(runs[static_cast<std::size_t>(i)].load(), 1) << i;
}

TEST(ParallelForInOrder, NothingIsPutTogetherFromAFailureOn) {
    const Threads chosen(4);
    struct Case {
        const char* what;
        int failingBody, failingThen, lastJoined;
    };
    for (const Case& c : {Case{"a body", 37, -1, 36}, Case{"a then", -1, 5, 5}}) {
        SCOPED_TRACE(c.what);
        std::atomic<int> ran{0};
        std::vector<int> joined;
        EXPECT_THROW(kel::parallelForInOrder(
                         100,
                         [&](int i) {
                             ran.fetch_add(1);
                             if (i == c.failingBody) throw std::runtime_error("body failed");
                         },
                         [&](int i) {
                             joined.push_back(i);
                             if (i == c.failingThen) throw std::runtime_error("then failed");
                         }),
                     std::runtime_error);
        EXPECT_EQ(ran.load(), 100);
        ASSERT_EQ(joined.size(), static_cast<std::size_t>(c.lastJoined + 1));
        for (int i = 0; i <= c.lastJoined; ++i) EXPECT_EQ(joined[static_cast<std::size_t>(i)], i);
    }
    // The pool is whole afterwards.
    std::atomic<int> after{0};
    kel::parallelFor(50, [&](int) { after.fetch_add(1); });
    EXPECT_EQ(after.load(), 50);
}

TEST(ParallelFor, CallsFromTwoThreadsAtOnceBothRunEveryBody) {
    const Threads chosen(4);
    std::atomic<long> sum[2] = {0, 0};
    auto caller = [&](int k) {
        for (int round = 0; round < 200; ++round)
            kel::parallelFor(16, [&](int i) { sum[k].fetch_add(i + 1); });
    };
    std::thread other(caller, 1);
    caller(0);
    other.join();
    EXPECT_EQ(sum[0].load(), 200L * 136);
    EXPECT_EQ(sum[1].load(), 200L * 136);
}

// A process holds the caller and as many workers as its jobs share: a worker
// spins between jobs, so one beyond the cores the process may use would take
// a core from the caller. Counted in a process of its own, which no earlier
// job has given workers.
TEST(ParallelFor, AProcessRunsNoMoreThreadsThanItsJobsShare) {
    cpu_set_t allowed;
    CPU_ZERO(&allowed);
    ASSERT_EQ(sched_getaffinity(0, sizeof allowed, &allowed), 0);
    if (CPU_COUNT(&allowed) < 2) GTEST_SKIP() << "one core";
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // Exits with the number of threads the jobs added to the process (a
    // checking runtime may have threads of its own).
    const auto threadsAfterJobs = [] {
        const auto threads = [] {
            const auto tasks = std::filesystem::directory_iterator("/proc/self/task");
            return static_cast<int>(std::distance(tasks, std::filesystem::directory_iterator()));
        };
        std::thread([] {}).join(); // a runtime that starts a thread of its own with the first
        const int before = threads();
        for (int round = 0; round < 20; ++round) kel::parallelFor(64, [](int) {});
        std::_Exit(threads() - before);
    };
    // Two cores allowed: the caller and one worker.
    const auto onTwoCores = [&] {
        cpu_set_t two;
        CPU_ZERO(&two);
        for (int cpu = 0, kept = 0; kept < 2; ++cpu)
            if (CPU_ISSET(cpu, &allowed)) {
                CPU_SET(cpu, &two);
                ++kept;
            }
        if (sched_setaffinity(0, sizeof two, &two) != 0) std::_Exit(100);
        threadsAfterJobs();
    };
    EXPECT_EXIT(onTwoCores(), testing::ExitedWithCode(1), "");
    // Three threads chosen, whatever the cores: two workers.
    EXPECT_EXIT(
        {
            kel::setParallelThreads(3);
            threadsAfterJobs();
        },
        testing::ExitedWithCode(2), "");
}

// Waits up to 20 s for `done`; true when it came.
template <class Done> bool within20s(Done done) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!done())
        if (std::chrono::steady_clock::now() > until) return false;
    return true;
}

TEST(BackgroundJob, TheOtherThreadsRunTheBodiesWhileTheCallerGoesOn) {
    if (std::thread::hardware_concurrency() < 2) GTEST_SKIP() << "one core";
    const Threads chosen(3);
    // The caller does not return to the job until every body has run: the
    // bodies can only have run on the other threads, none on the caller.
    constexpr int count = 40;
    std::vector<std::atomic<int>> runs(count);
    std::atomic<int> ended{0};
    std::atomic<bool> onCaller{false};
    const std::thread::id caller = std::this_thread::get_id();
    kel::BackgroundJob job;
    job.start(count, [&](int i) {
        if (std::this_thread::get_id() == caller) onCaller = true;
        runs[static_cast<std::size_t>(i)].fetch_add(1);
        ended.fetch_add(1);
    });
    EXPECT_TRUE(job.pending());
    EXPECT_TRUE(within20s([&] { return ended.load() == count; }));
    job.wait();
    EXPECT_FALSE(job.pending());
    EXPECT_FALSE(onCaller.load());
    for (int i = 0; i < count; ++i) EXPECT_EQ(runs[static_cast<std::size_t>(i)].load(), 1) << i;
}

TEST(BackgroundJob, EveryIndexRunsOnceByTheWaitWhateverTheThreadCount) {
    for (int threads : {1, 2, 8}) {
        for (int count : {0, 1, 7, 500}) {
            SCOPED_TRACE(testing::Message() << threads << " threads, " << count << " bodies");
            const Threads chosen(threads);
            std::vector<std::atomic<int>> runs(static_cast<std::size_t>(count));
            kel::BackgroundJob job;
            job.start(count, [&](int i) { runs[static_cast<std::size_t>(i)].fetch_add(1); });
            // A job of one body runs on the caller: the job goes on.
            int alone = 0;
            kel::parallelFor(1, [&](int) { ++alone; });
            EXPECT_EQ(alone, 1);
            job.wait();
            for (int i = 0; i < count; ++i) EXPECT_EQ(runs[static_cast<std::size_t>(i)].load(), 1) << i;
        }
    }
}

TEST(BackgroundJob, AShareableCallOfTheCallerFirstEndsTheJobAndIsSharedItself) {
    if (std::thread::hardware_concurrency() < 2) GTEST_SKIP() << "one core";
    const Threads chosen(2);
    constexpr int count = 300;
    std::vector<std::atomic<int>> runs(count);
    kel::BackgroundJob job;
    job.start(count, [&](int i) {
        volatile double sink = 0;
        for (int k = 0; k < 2000; ++k) sink = sink + k;
        runs[static_cast<std::size_t>(i)].fetch_add(1);
    });
    // Two bodies that each wait for the other end only on two threads: the
    // job has given the worker back.
    std::atomic<int> arrived{0};
    std::atomic<bool> together{true};
    kel::parallelFor(2, [&](int) {
        arrived.fetch_add(1);
        if (!within20s([&] { return arrived.load() == 2; })) together = false;
    });
    EXPECT_TRUE(together.load());
    for (int i = 0; i < count; ++i) EXPECT_EQ(runs[static_cast<std::size_t>(i)].load(), 1) << i;
    // In order too, and the job's bodies are not run again by the wait.
    std::vector<int> joined;
    kel::parallelForInOrder(5, [](int) {}, [&](int i) { joined.push_back(i); });
    EXPECT_EQ(joined, (std::vector<int>{0, 1, 2, 3, 4}));
    job.wait();
    for (int i = 0; i < count; ++i) EXPECT_EQ(runs[static_cast<std::size_t>(i)].load(), 1) << i;
}

TEST(BackgroundJob, OnOneThreadTheBodiesRunAtTheWait) {
    const Threads chosen(1);
    int ran = 0;
    kel::BackgroundJob job;
    job.start(5, [&](int) { ++ran; });
    EXPECT_EQ(ran, 0);
    job.wait();
    EXPECT_EQ(ran, 5);
}

TEST(BackgroundJob, AFailureReachesTheWaitAfterEveryBodyEndedAndTheEndWaitsForTheBodies) {
    const Threads chosen(4);
    std::atomic<int> ran{0};
    {
        kel::BackgroundJob job;
        job.start(100, [&](int i) {
            ran.fetch_add(1);
            if (i % 10 == 3) throw std::runtime_error("body failed");
        });
        EXPECT_THROW(job.wait(), std::runtime_error);
        EXPECT_EQ(ran.load(), 100);
        EXPECT_FALSE(job.pending());
        // A failure of a job that a call of the caller ended waits for the
        // job's own wait.
        job.start(10, [&](int i) {
            ran.fetch_add(1);
            if (i == 4) throw std::runtime_error("body failed");
        });
        EXPECT_NO_THROW(kel::parallelFor(8, [](int) {}));
        EXPECT_THROW(job.wait(), std::runtime_error);
        EXPECT_EQ(ran.load(), 110);
        // A job started before is waited for by the next start and by the
        // end of the object, the failure then dropped.
        job.start(50, [&](int) { ran.fetch_add(1); });
        job.start(50, [&](int i) {
            ran.fetch_add(1);
            if (i == 7) throw std::runtime_error("body failed");
        });
        EXPECT_GE(ran.load(), 160);
    }
    EXPECT_EQ(ran.load(), 210);
    std::atomic<int> after{0};
    kel::parallelFor(50, [&](int) { after.fetch_add(1); });
    EXPECT_EQ(after.load(), 50);
}

TEST(ParallelFor, TheThreadCountStaysWithinOneAndEight) {
    {
        const Threads chosen(100);
        EXPECT_EQ(kel::parallelThreads(), 8);
    }
    {
        const Threads chosen(1);
        EXPECT_EQ(kel::parallelThreads(), 1);
    }
    EXPECT_GE(kel::parallelThreads(), 1);
    EXPECT_LE(kel::parallelThreads(), 8);
}

} // namespace
