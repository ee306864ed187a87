#pragma once
// The program's main window as the engine sees it: a title to set. The Qt
// main window implements it; the engine never learns more of it.

#include <string>

namespace platform {

class FrameWindow {
public:
    virtual ~FrameWindow() = default;
    virtual void SetWindowText(const std::string& title) = 0;
};

} // namespace platform
