#pragma once
// What the benchmark program's own main() looks after: the Qt application of
// the benchmarks that show windows, and the work left for the end of the run.
// Both are done when the last benchmark has finished and before the program's
// statics are destroyed, so nothing runs against Qt's or the engine's
// statics once they are gone.

#include <functional>

class QApplication;

// The application, under the offscreen platform unless another is asked for;
// made on first use and destroyed by main() after the runs.
QApplication& benchApplication();

// Work for the end of the run (releasing started projects, removing scratch
// folders), done by main() after the last benchmark, the latest first.
void atBenchEnd(std::function<void()> work);
