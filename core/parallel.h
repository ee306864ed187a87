// Work shared over the machine's cores. The solve writes and designs the
// values of many spans and load columns that do not depend on one another;
// each may be done on a core of its own, while whatever the program shows or
// writes is put together afterwards in its usual order, so that no number and
// no byte depends on how the work was shared.

#pragma once

#include <exception>
#include <functional>

namespace kel {

// Runs body(i) for every i in [0, count) and returns when all have run. The
// calling thread takes part. A body must touch only what its own index owns
// (and read what no body writes). A call from inside a body, or while
// another thread's call is running, runs its bodies one after another on the
// calling thread. The first exception a body throws is thrown again here,
// after every body has ended.
void parallelFor(int count, const std::function<void(int)>& body);

// As parallelFor, and then(i) runs on the calling thread for every i in
// order, each once body(i) has ended, while later bodies may still be
// running: what the bodies make apart is put together in its order as it
// comes, the caller taking bodies of its own while the next in order is not
// done. Bodies start at most a few per thread ahead of the next then, so
// that what they made apart and wait to have put together stays small however
// long one body takes. After a body or a then that throws, no then runs; the
// exception is thrown again here after every body has ended.
void parallelForInOrder(int count, const std::function<void(int)>& body, const std::function<void(int)>& then);

// Bodies that the other threads run while the calling thread goes on with
// work of its own: a batch of work made by a thread that cannot hand it out
// piece by piece (the values of a few members, worked out one after another)
// is finished on the other cores while that thread makes the next batch.
// One job at a time per object. A parallelFor call of the thread meanwhile
// first takes part in the job until its bodies have all ended, so that the
// call is shared in turn; what a body threw is kept for wait(). A job started
// from inside a body, while another thread's call or another job of the
// thread is running, or when this process has one thread, runs its bodies at
// wait().
class BackgroundJob {
public:
    BackgroundJob() = default;
    // Waits for the bodies still running; what a body threw is dropped.
    ~BackgroundJob();
    BackgroundJob(const BackgroundJob&) = delete;
    BackgroundJob& operator=(const BackgroundJob&) = delete;
    // Starts body(i) for every i in [0, count) and returns at once; a job
    // started before is waited for first. The body must stay valid, and
    // touch only what the calling thread leaves alone, until wait().
    void start(int count, std::function<void(int)> body);
    // The calling thread takes the bodies not yet begun and returns when all
    // have ended. The first exception a body threw is thrown again here,
    // after every body has ended.
    void wait();
    // Started and not yet waited for.
    bool pending() const { return count > 0; }

private:
    friend struct BackgroundJobAccess;
    // Takes part until every body handed out has ended, and gives the other
    // threads back; a failure is kept for wait().
    void settle();

    std::function<void(int)> body;
    int count = 0;
    bool handedOut = false; // the other threads run it
    bool ran = false;       // every body has run
    std::exception_ptr failure;
};

// How many threads share the work of a call (the caller included): the
// cores the process may run on, at most 8, unless setParallelThreads chose.
int parallelThreads();

// Sets the number of threads that share later calls (1 runs every body on
// the calling thread); 0 returns to the machine's cores. For tests and
// benchmarks that compare the work done alone and shared.
void setParallelThreads(int threads);

} // namespace kel
