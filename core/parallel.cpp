#include "core/parallel.h"

#include "platform/os.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <exception>
#include <memory>
#include <mutex>
#include <system_error>
#include <thread>
#include <utility>
#include <vector>

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#endif

namespace kel {
namespace {

constexpr int mostThreads = 8;

// An ordered job's bodies run at most this many per thread ahead of what
// the caller has put together: what they make apart waits in memory until
// then, and a body that takes long (or a thread the system holds back) would
// otherwise let the others make hundreds of them. Enough for every thread to
// find work while the caller puts together.
constexpr int aheadPerThread = 8;

std::atomic<int> chosenThreads{0};
thread_local bool insideBody = false;

// Asked once.
int machineThreads() {
    static const int threads = std::clamp(platform::usableCores(), 1, mostThreads);
    return threads;
}

void relax() {
#if defined(__x86_64__) || defined(__i386__)
    _mm_pause();
#else
    std::this_thread::yield();
#endif
}

// A thread that waits (a worker for the next job, the caller for the bodies
// still running) spins only briefly before it sleeps: about as long as a
// sleep and a wake cost, so that work handed out a moment later is taken
// without a system call while a longer wait, the usual one between two jobs,
// costs no core that another program, or another body, could use.
constexpr std::chrono::microseconds spinBeforeSleep{10};
// Spins between two readings of the clock.
constexpr int spinsPerClockReading = 64;

// Spins until ready() or the spin time is up; says whether ready() held.
template <class Ready>
bool spinFor(Ready ready) {
    if (ready()) return true;
    const auto until = std::chrono::steady_clock::now() + spinBeforeSleep;
    for (int spins = 1;; ++spins) {
        relax();
        if (ready()) return true;
        if (spins % spinsPerClockReading == 0 && std::chrono::steady_clock::now() >= until) return false;
    }
}

// Holds only as many workers as the jobs asked for so far.
class Pool {
public:
    Pool() { threads.reserve(static_cast<std::size_t>(mostThreads - 1)); }
    ~Pool() {
        {
            std::lock_guard<std::mutex> lock(mutex);
            stopping.store(true, std::memory_order_release);
            announced.store(((announced.load(std::memory_order_relaxed) >> 8) + 1) << 8, std::memory_order_release);
        }
        wake.notify_all();
        for (std::thread& t : threads) t.join();
    }
    Pool(const Pool&) = delete;
    Pool& operator=(const Pool&) = delete;

    // One job at a time: the caller holds the pool's caller lock. With
    // `then`, the caller puts the bodies' work together in order (see
    // parallelForInOrder).
    void run(int count, const std::function<void(int)>& body, int helpers,
             const std::function<void(int)>* then = nullptr) {
        begin(count, body, helpers, then != nullptr);
        if (then != nullptr)
            shareInOrder(*then);
        else
            share();
        end();
    }

    // The caller's part of a job it began and left to the workers (a
    // background job): it takes the bodies none has begun, then waits for
    // the rest as run does.
    void finish() {
        share();
        end();
    }

    // Announces a job to `helpers` workers; an ordered one lets its bodies
    // run only a window ahead of what the caller has put together.
    void begin(int count, const std::function<void(int)>& body, int helpers, bool ordered) {
        // A new worker takes the jobs announced after the one it saw start.
        while (static_cast<int>(threads.size()) < helpers) {
            const int id = static_cast<int>(threads.size());
            const std::uint64_t current = announced.load(std::memory_order_acquire);
            try {
                threads.emplace_back([this, id, current] { work(id, current); });
            } catch (const std::system_error&) {
                break; // the system gives no more threads: those there are share the job
            }
        }
        helpers = std::min(helpers, static_cast<int>(threads.size()));
        done.reset();
        if (ordered) done.reset(new std::atomic<unsigned char>[static_cast<std::size_t>(count)]());
        job = &body;
        jobCount = count;
        ended = done.get();
        next.store(0, std::memory_order_relaxed);
        window = aheadPerThread * (helpers + 1);
        limit.store(ordered ? std::min(count, window) : count, std::memory_order_relaxed);
        woken = limit.load(std::memory_order_relaxed);
        // Workers asleep at the window's end are woken once half of it has
        // room.
        wakeBatch = std::max(1, window / 2);
        finished.store(0, std::memory_order_relaxed);
        failure = nullptr;
        std::uint64_t generation = 0;
        {
            std::lock_guard<std::mutex> lock(mutex);
            generation = (announced.load(std::memory_order_relaxed) >> 8) + 1;
            entry.store((generation & 0xffffffffu) << 32, std::memory_order_relaxed);
            announced.store(generation << 8 | static_cast<std::uint64_t>(helpers), std::memory_order_release);
        }
        wake.notify_all();
    }

    // Ends the job whose bodies are all taken.
    void end() {
        // The job is closed to workers that have not begun it yet (a busy
        // machine may not have run them at all); those that did answer before
        // the call returns, so that none reads the job afterwards.
        const int began = static_cast<int>(entry.fetch_or(closed, std::memory_order_acq_rel) & enteredMask);
        if (!spinFor([&] { return finished.load(std::memory_order_acquire) == began; }))
            for (int now = finished.load(std::memory_order_acquire); now != began;
                 now = finished.load(std::memory_order_acquire))
                finished.wait(now, std::memory_order_acquire);
        job = nullptr;
        ended = nullptr;
        done.reset();
        if (failure) std::rethrow_exception(failure);
    }

private:
    static constexpr unsigned char ranThrough = 1, threw = 2;

    // Body i; in an ordered job its end is marked for the caller.
    void runOne(int i) {
        unsigned char how = ranThrough;
        try {
            (*job)(i);
        } catch (...) {
            how = threw;
            keepFailure();
        }
        if (ended != nullptr) {
            // The caller frees `ended` only after this thread has counted
            // itself finished, which is after this notice.
            // Woken only when the caller sleeps on this very body: a
            // system call for every body would cost more than many bodies.
            ended[i].store(how, std::memory_order_release);
            std::atomic_thread_fence(std::memory_order_seq_cst);
            if (awaited.load(std::memory_order_relaxed) == i) ended[i].notify_one();
        }
    }

    void keepFailure() {
        std::lock_guard<std::mutex> lock(mutex);
        if (!failure) failure = std::current_exception();
    }

    // The next body to run, or -1 when every body is taken (or, for the
    // caller of an ordered job, when none may be taken yet). A worker waits
    // while the bodies it may take are all taken and the caller has not put
    // together enough to let it take more.
    int take(bool waiting) {
        int i = next.load(std::memory_order_relaxed);
        for (;;) {
            if (i >= jobCount) return -1;
            const int bound = limit.load(std::memory_order_acquire);
            if (i >= bound) {
                if (!waiting) return -1;
                if (!spinFor([&] { return limit.load(std::memory_order_acquire) != bound; })) {
                    // Counted before limit is read again to sleep on, as the
                    // caller stores limit before it reads the count: one of
                    // the two sees the other.
                    sleepers.fetch_add(1, std::memory_order_relaxed);
                    std::atomic_thread_fence(std::memory_order_seq_cst);
                    limit.wait(bound, std::memory_order_acquire);
                    sleepers.fetch_sub(1, std::memory_order_relaxed);
                }
                i = next.load(std::memory_order_relaxed);
                continue;
            }
            if (next.compare_exchange_weak(i, i + 1, std::memory_order_relaxed)) return i;
        }
    }

    // Every body left may be taken.
    void lift() {
        limit.store(jobCount, std::memory_order_release);
        limit.notify_all();
    }

    void share() {
        for (int i = take(true); i >= 0; i = take(true)) runOne(i);
    }

    // The caller's part of an ordered job: whatever has ended in order is
    // put together first, then the caller takes a body; once every body is
    // taken, it waits for the next in order. Every body taken is running on
    // a thread that entered the job, so the wait ends.
    void shareInOrder(const std::function<void(int)>& then) {
        int joined = 0;
        while (joined < jobCount) {
            const unsigned char how = ended[joined].load(std::memory_order_acquire);
            if (how == threw) break;
            if (how == ranThrough) {
                try {
                    then(joined);
                } catch (...) {
                    keepFailure();
                    break;
                }
                ++joined;
                const int bound = std::min(jobCount, joined + window);
                if (bound > limit.load(std::memory_order_relaxed)) {
                    limit.store(bound, std::memory_order_release);
                    // A worker that went to sleep at the window's end is
                    // woken once half the window has room, not for each body
                    // put together: a wake and a sleep for every body cost
                    // more than the body itself. Meanwhile the caller takes
                    // the bodies let in, and a worker still spinning sees
                    // them at once. No system call is made while no worker
                    // sleeps.
                    if (bound - woken >= wakeBatch || bound == jobCount) {
                        woken = bound;
                        std::atomic_thread_fence(std::memory_order_seq_cst);
                        if (sleepers.load(std::memory_order_relaxed) > 0) limit.notify_all();
                    }
                }
                continue;
            }
            const int i = take(false);
            if (i >= 0) {
                runOne(i);
                continue;
            }
            if (!spinFor([&] { return ended[joined].load(std::memory_order_acquire) != 0; })) {
                // Told before ended is read again to sleep on, as the body's
                // thread marks its end before it reads what is awaited.
                awaited.store(joined, std::memory_order_relaxed);
                std::atomic_thread_fence(std::memory_order_seq_cst);
                ended[joined].wait(0, std::memory_order_acquire);
                awaited.store(-1, std::memory_order_relaxed);
            }
        }
        // After a failure the bodies left still run, and nothing more is
        // put together.
        lift();
        share();
    }

    // A worker takes part in the job of that number while it is open.
    bool enter(std::uint64_t generation) {
        std::uint64_t state = entry.load(std::memory_order_acquire);
        while ((state >> 32) == (generation & 0xffffffffu) && (state & closed) == 0)
            if (entry.compare_exchange_weak(state, state + 1, std::memory_order_acq_rel)) return true;
        return false;
    }

    // A job is announced in one word, its number and how many workers take
    // part, so that a worker reads both of the same job.
    void work(int id, std::uint64_t seen) {
        for (;;) {
            std::uint64_t now = announced.load(std::memory_order_acquire);
            if (now == seen && spinFor([&] { return announced.load(std::memory_order_acquire) != seen; }))
                now = announced.load(std::memory_order_acquire);
            if (now == seen) {
                std::unique_lock<std::mutex> lock(mutex);
                wake.wait(lock, [&] { return announced.load(std::memory_order_acquire) != seen; });
                now = announced.load(std::memory_order_acquire);
            }
            seen = now;
            if (stopping.load(std::memory_order_acquire)) return;
            if (id < static_cast<int>(now & 0xff) && enter(now >> 8)) {
                insideBody = true;
                share();
                insideBody = false;
                finished.fetch_add(1, std::memory_order_release);
                finished.notify_one();
            }
        }
    }

    std::vector<std::thread> threads;
    std::mutex mutex;
    std::condition_variable wake;
    std::atomic<std::uint64_t> announced{0};
    // The job's number, whether it is closed, and how many workers began it.
    static constexpr std::uint64_t closed = std::uint64_t{1} << 31;
    static constexpr std::uint64_t enteredMask = closed - 1;
    std::atomic<std::uint64_t> entry{0};
    std::atomic<bool> stopping{false};
    std::atomic<int> next{0};
    // Bodies from this index on wait to be taken (an ordered job's window:
    // `window` bodies past the next to put together).
    std::atomic<int> limit{0};
    int window = 0;
    // The window's end as the sleeping workers were last woken to it, and
    // how far it moves before they are woken again (the caller's alone).
    int woken = 0;
    int wakeBatch = 1;
    // Workers asleep at the window's end.
    std::atomic<int> sleepers{0};
    std::atomic<int> finished{0};
    const std::function<void(int)>* job = nullptr;
    int jobCount = 0;
    // Of an ordered job: how each body ended (0 while it has not).
    std::atomic<unsigned char>* ended = nullptr;
    std::unique_ptr<std::atomic<unsigned char>[]> done;
    // The body whose end the caller sleeps on, or -1.
    std::atomic<int> awaited{-1};
    std::exception_ptr failure;
};

std::mutex callers;
std::unique_ptr<Pool> pool;
// The job of the calling thread that holds the pool in the background.
thread_local BackgroundJob* holding = nullptr;

} // namespace

int parallelThreads() {
    const int chosen = chosenThreads.load(std::memory_order_relaxed);
    return chosen > 0 ? chosen : machineThreads();
}

void setParallelThreads(int threads) {
    chosenThreads.store(std::clamp(threads, 0, mostThreads), std::memory_order_relaxed);
}

struct BackgroundJobAccess {
    static void settle(BackgroundJob& job) { job.settle(); }
};

namespace {

void runShared(int count, const std::function<void(int)>& body, const std::function<void(int)>* then) {
    if (count <= 0) return;
    const int helpers = std::min(parallelThreads(), count) - 1;
    if (helpers > 0 && !insideBody) {
        // The thread's job in the background is finished first: the other
        // threads are then free to share this call.
        if (holding != nullptr) BackgroundJobAccess::settle(*holding);
        std::unique_lock<std::mutex> lock(callers, std::try_to_lock);
        if (lock.owns_lock()) {
            if (!pool) pool = std::make_unique<Pool>();
            insideBody = true;
            try {
                pool->run(count, body, helpers, then);
            } catch (...) {
                insideBody = false;
                throw;
            }
            insideBody = false;
            return;
        }
    }
    for (int i = 0; i < count; ++i) {
        body(i);
        if (then != nullptr) (*then)(i);
    }
}

} // namespace

BackgroundJob::~BackgroundJob() {
    try {
        wait();
    } catch (...) {
        // Nobody is left to be told: the job's results are not used.
    }
}

void BackgroundJob::start(int bodies, std::function<void(int)> work) {
    wait();
    if (bodies <= 0) return;
    body = std::move(work);
    count = bodies;
    // The caller goes on with its own work: every other thread takes part.
    const int helpers = std::min(parallelThreads() - 1, bodies);
    if (helpers <= 0 || insideBody || holding != nullptr || !callers.try_lock()) return;
    holding = this;
    try {
        if (!pool) pool = std::make_unique<Pool>();
        pool->begin(bodies, body, helpers, false);
        handedOut = true;
    } catch (...) {
        // Nothing was announced: the bodies run at wait().
        holding = nullptr;
        callers.unlock();
    }
}

void BackgroundJob::settle() {
    if (!handedOut) return;
    handedOut = false;
    ran = true;
    struct Release {
        bool wasInside = insideBody;
        ~Release() {
            insideBody = wasInside;
            holding = nullptr;
            callers.unlock();
        }
    } release;
    // The bodies the caller takes are bodies like the workers' ones: a call
    // of theirs runs on their thread.
    insideBody = true;
    try {
        pool->finish();
    } catch (...) {
        failure = std::current_exception();
    }
}

void BackgroundJob::wait() {
    if (count <= 0) return;
    settle();
    const int bodies = std::exchange(count, 0);
    const bool alreadyRan = std::exchange(ran, false);
    if (std::exception_ptr failed = std::exchange(failure, nullptr)) std::rethrow_exception(failed);
    if (!alreadyRan)
        for (int i = 0; i < bodies; ++i) body(i);
}

void parallelFor(int count, const std::function<void(int)>& body) {
    runShared(count, body, nullptr);
}

void parallelForInOrder(int count, const std::function<void(int)>& body, const std::function<void(int)>& then) {
    runShared(count, body, &then);
}

} // namespace kel
