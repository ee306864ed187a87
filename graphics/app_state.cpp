/*
 * Keeps one shared application state, built on first use, and a non-owning pointer to the active
 * view.
 */
#include "graphics/app_state.h"

#include "graphics/canvas.h"

KeldrinAppState& theApp() {
    static KeldrinAppState state;
    return state;
}

int g_structureReady = 0;

namespace gfx {
namespace {
Surface* active = nullptr;
}

// Deactivate a view before destroying it, since Graphics::End3D calls into a surface that is still
// active.
Surface* setActiveSurface(Surface* surface) {
    Surface* previous = active;
    active = surface;
    return previous;
}

Surface* activeSurface() {
    return active;
}

} // namespace gfx
