#pragma once
// The one object of an interface that the program installs in place of a
// default (the dialog and wizard hosts, a structure's windows): none at
// first, and installing one hands back the one it replaces.

#include <utility>

namespace platform {

template <class T> class Installed {
public:
    T* set(T* object) { return std::exchange(current, object); }
    T* get() const { return current; }
    // The installed object, or the fallback while none is.
    T& orElse(T& fallback) const { return current != nullptr ? *current : fallback; }

private:
    T* current = nullptr;
};

} // namespace platform
