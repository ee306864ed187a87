#include "platform/screen.h"

#include <algorithm>

namespace platform {
namespace {
// One user-interface thread reads and writes it.
ScreenSize current;
} // namespace

ScreenSize screenSize() {
    return current;
}

void setScreenSize(int width, int height) {
    current.width = std::max(width, 0);
    current.height = std::max(height, 0);
}

} // namespace platform
