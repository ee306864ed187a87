#pragma once
// How the numeric kernel reports an allocation it could not make: message 111
// of the program's numbered messages with the array's name and byte count.

#include <cstddef>

namespace kel {

void reportAllocationFailure(const char* name, std::size_t bytes);

} // namespace kel
