#include "solver/numerics/allocation_report.h"

#include "platform/message_box.h"

#include <cstdio>

namespace kel {

void reportAllocationFailure(const char* name, std::size_t bytes) {
    char text[260];
    std::snprintf(text, sizeof text, "Allocating Memory for %s Array %zu Bytes", name, bytes);
    AfxMessageBox(text, platform::MB_OK);
}

} // namespace kel
