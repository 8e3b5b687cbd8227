#pragma once

#include <SDL.h>

namespace platform {

// Whether a window manager looks after `window`'s X11 display (an EWMH one announces itself on
// the root window). Without one a full-screen request is never carried out, so the shell does it
// itself. True for any other video driver (Wayland always has a compositor).
bool hasWindowManager(SDL_Window* window);

} // namespace platform
