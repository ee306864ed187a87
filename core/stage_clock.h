#pragma once
// Where the time of a solve goes: the seconds spent in each kind of work of
// the analysis and the design, summed over every solve since the last reset,
// so that a slower build shows in which work it lost the time. Each timer
// charges only its own time: a timer started inside another stops the outer
// one's clock until it ends. Two clock readings per timer; timers sit around
// whole stages and routines, never around a single line or value.

namespace kel {

enum class TimedWork {
    Other,         // everything no timer below names
    Assembly,      // the load vectors and the stiffness matrix put together
    Factorisation, // the skyline factorisation
    Results,       // member results, span values and the text results file
    Listing,       // the printed tables of the analysis listing
    Design,        // the design passes of the options
};
constexpr int timedWorkCount = 6;

// The seconds charged to `work` since the last reset.
double workSeconds(TimedWork work);
void resetWorkSeconds();

class WorkTimer {
public:
    explicit WorkTimer(TimedWork work);
    ~WorkTimer();
    WorkTimer(const WorkTimer&) = delete;
    WorkTimer& operator=(const WorkTimer&) = delete;

private:
    TimedWork outer;
};

} // namespace kel
