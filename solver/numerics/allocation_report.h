#pragma once
// How the numeric kernel reports an allocation it could not make: message 111
// of the program's numbered messages with the array's name and byte count.

#include <cstddef>
#include <new>
#include <vector>

namespace kel {

void reportAllocationFailure(const char* name, std::size_t bytes);

// Makes a stage's working arrays with `allocate`; when memory runs out it
// reports the array `name` of `bytes` bytes and answers false, so that the
// caller gives up before it works on arrays it does not have.
template <class Allocate> bool allocateOrReport(const char* name, std::size_t bytes, Allocate&& allocate) {
    try {
        allocate();
        return true;
    } catch (const std::bad_alloc&) {
        reportAllocationFailure(name, bytes);
        return false;
    }
}

// An array that could not be had: its name and size, reported later by the
// thread that may show messages.
struct AllocationFailure {
    const char* name = "";
    std::size_t bytes = 0;
};

// While one lives, the failures that its thread reports are kept in `into`
// rather than shown: work done on a core of its own may show no message, and
// its caller reports them afterwards in the order the work had alone.
class HeldAllocationReports {
public:
    explicit HeldAllocationReports(std::vector<AllocationFailure>& into);
    ~HeldAllocationReports();
    HeldAllocationReports(const HeldAllocationReports&) = delete;
    HeldAllocationReports& operator=(const HeldAllocationReports&) = delete;

private:
    std::vector<AllocationFailure>* outer;
};

} // namespace kel
