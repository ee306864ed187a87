#include "solver/numerics/allocation_report.h"

#include "core/rep_error.h"

#include <climits>
#include <cstdio>

namespace kel {

namespace {
thread_local std::vector<AllocationFailure>* held = nullptr;
} // namespace

void reportAllocationFailure(const char* name, std::size_t bytes) {
    if (held != nullptr) {
        held->push_back({name, bytes});
        return;
    }
    if (bytes <= UINT_MAX) {
        kel::rep_error(ERR_ALLOCATING_MEMORY, name, static_cast<unsigned>(bytes));
        return;
    }
    // The message's count is 32 bits wide; a larger request is worded the same way in full.
    char text[260];
    std::snprintf(text, sizeof text, "Allocating Memory for %s Array %zu Bytes", name, bytes);
    kel::show_error(text);
}

HeldAllocationReports::HeldAllocationReports(std::vector<AllocationFailure>& into) : outer(held) {
    held = &into;
}

HeldAllocationReports::~HeldAllocationReports() {
    held = outer;
}

} // namespace kel
