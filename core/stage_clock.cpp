#include "core/stage_clock.h"

#include <chrono>

namespace kel {

namespace {

using Clock = std::chrono::steady_clock;

struct Accounts {
    double seconds[timedWorkCount] = {};
    TimedWork current = TimedWork::Other;
    Clock::time_point since = Clock::now();

    // The time since the last change goes to the work that ran in it.
    void charge(Clock::time_point now) {
        seconds[static_cast<int>(current)] += std::chrono::duration<double>(now - since).count();
        since = now;
    }
};

// One solve runs at a time on one thread; the accounts are the process's.
Accounts& accounts() {
    static Accounts a;
    return a;
}

} // namespace

double workSeconds(TimedWork work) {
    Accounts& a = accounts();
    a.charge(Clock::now());
    return a.seconds[static_cast<int>(work)];
}

void resetWorkSeconds() {
    Accounts& a = accounts();
    for (double& s : a.seconds) s = 0.0;
    a.since = Clock::now();
}

WorkTimer::WorkTimer(TimedWork work) {
    Accounts& a = accounts();
    a.charge(Clock::now());
    outer = a.current;
    a.current = work;
}

WorkTimer::~WorkTimer() {
    Accounts& a = accounts();
    a.charge(Clock::now());
    a.current = outer;
}

} // namespace kel
