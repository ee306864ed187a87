#include "core/parallel.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <exception>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#endif

namespace kel {
namespace {

constexpr int mostThreads = 8;

std::atomic<int> chosenThreads{0};
thread_local bool insideBody = false;

int machineThreads() {
    const unsigned cores = std::thread::hardware_concurrency();
    return std::clamp(static_cast<int>(cores == 0 ? 1 : cores), 1, mostThreads);
}

void relax() {
#if defined(__x86_64__) || defined(__i386__)
    _mm_pause();
#else
    std::this_thread::yield();
#endif
}

// Workers wait for a job by spinning a little (the solve hands out jobs one
// after another, faster than a sleeping thread wakes), then sleep.
constexpr int spinsBeforeSleep = 4000;

class Pool {
public:
    explicit Pool(int workers) {
        threads.reserve(static_cast<std::size_t>(workers));
        for (int id = 0; id < workers; ++id) threads.emplace_back([this, id] { work(id); });
    }
    ~Pool() {
        {
            std::lock_guard<std::mutex> lock(mutex);
            stopping.store(true, std::memory_order_relaxed);
            generation.fetch_add(1, std::memory_order_release);
        }
        wake.notify_all();
        for (std::thread& t : threads) t.join();
    }
    Pool(const Pool&) = delete;
    Pool& operator=(const Pool&) = delete;

    int workers() const { return static_cast<int>(threads.size()); }

    // One job at a time: the caller holds the pool's caller lock.
    void run(int count, const std::function<void(int)>& body, int helpers) {
        job = &body;
        jobCount = count;
        jobHelpers = helpers;
        next.store(0, std::memory_order_relaxed);
        finished.store(0, std::memory_order_relaxed);
        failure = nullptr;
        {
            std::lock_guard<std::mutex> lock(mutex);
            generation.fetch_add(1, std::memory_order_release);
        }
        wake.notify_all();
        share();
        // Every worker answers every job, those that take no part too, so
        // that none reads the job after the call has returned.
        for (int spins = 0; finished.load(std::memory_order_acquire) != workers(); ++spins) {
            if (spins < spinsBeforeSleep)
                relax();
            else
                std::this_thread::yield();
        }
        job = nullptr;
        if (failure) std::rethrow_exception(failure);
    }

private:
    void share() {
        for (int i = next.fetch_add(1, std::memory_order_relaxed); i < jobCount;
             i = next.fetch_add(1, std::memory_order_relaxed)) {
            try {
                (*job)(i);
            } catch (...) {
                std::lock_guard<std::mutex> lock(mutex);
                if (!failure) failure = std::current_exception();
            }
        }
    }

    void work(int id) {
        unsigned seen = 0;
        for (;;) {
            unsigned now = generation.load(std::memory_order_acquire);
            for (int spins = 0; now == seen && spins < spinsBeforeSleep; ++spins) {
                relax();
                now = generation.load(std::memory_order_acquire);
            }
            if (now == seen) {
                std::unique_lock<std::mutex> lock(mutex);
                wake.wait(lock, [&] { return generation.load(std::memory_order_acquire) != seen; });
                now = generation.load(std::memory_order_acquire);
            }
            seen = now;
            if (stopping.load(std::memory_order_relaxed)) return;
            if (id < jobHelpers) {
                insideBody = true;
                share();
                insideBody = false;
            }
            finished.fetch_add(1, std::memory_order_release);
        }
    }

    std::vector<std::thread> threads;
    std::mutex mutex;
    std::condition_variable wake;
    std::atomic<unsigned> generation{0};
    std::atomic<bool> stopping{false};
    std::atomic<int> next{0};
    std::atomic<int> finished{0};
    const std::function<void(int)>* job = nullptr;
    int jobCount = 0;
    int jobHelpers = 0;
    std::exception_ptr failure;
};

std::mutex callers;
std::unique_ptr<Pool> pool;

void runAlone(int count, const std::function<void(int)>& body) {
    for (int i = 0; i < count; ++i) body(i);
}

} // namespace

int parallelThreads() {
    const int chosen = chosenThreads.load(std::memory_order_relaxed);
    return chosen > 0 ? chosen : machineThreads();
}

void setParallelThreads(int threads) {
    chosenThreads.store(std::clamp(threads, 0, mostThreads), std::memory_order_relaxed);
}

void parallelFor(int count, const std::function<void(int)>& body) {
    if (count <= 0) return;
    const int helpers = std::min(parallelThreads(), count) - 1;
    if (helpers <= 0 || insideBody) {
        runAlone(count, body);
        return;
    }
    std::unique_lock<std::mutex> lock(callers, std::try_to_lock);
    if (!lock.owns_lock()) {
        runAlone(count, body);
        return;
    }
    if (!pool) pool = std::make_unique<Pool>(mostThreads - 1);
    insideBody = true;
    try {
        pool->run(count, body, std::min(helpers, pool->workers()));
    } catch (...) {
        insideBody = false;
        throw;
    }
    insideBody = false;
}

} // namespace kel
