#include "model/change_count.h"

#include <cmath>
#include <cstring>

void ChangeCount::CheckState(int oldValue, int newValue) {
    if (oldValue != newValue) ++changeCount;
}

void ChangeCount::CheckState(long oldValue, long newValue) {
    if (oldValue != newValue) ++changeCount;
}

void ChangeCount::CheckState(double oldValue, double newValue) {
    // A step of exactly 0.0001 typed in a dialog (1.15 to 1.1501) lands a
    // hair below 0.0001 in binary; it must still count as a change.
    if (std::fabs(newValue - oldValue) >= 0.0001 - 1e-9) ++changeCount;
}

void ChangeCount::CheckState(const char* oldText, const char* newText) {
    if (std::strcmp(oldText ? oldText : "", newText ? newText : "") != 0) ++changeCount;
}
