#pragma once

#include <string>

namespace platform {

// Where the window goes before SDL opens it: which of SDL's video drivers may try (only those
// whose display is named in the environment, so that SDL neither falls back to drawing into
// memory nor probes a Wayland socket that is not there), and how large the window may be.
struct VideoChoice {
    // For SDL_HINT_VIDEODRIVER; "" leaves the choice to SDL (SDL_VIDEODRIVER was set).
    std::string drivers;
    // The display as a message names it: "display :0", "Wayland display wayland-0".
    std::string display;
    // Non-empty when there is no display at all: why.
    std::string problem;
};

// From the environment: SDL_VIDEODRIVER, DISPLAY, WAYLAND_DISPLAY.
VideoChoice chooseVideoDrivers();

struct WindowSize {
    int width;
    int height;
};

// `wanted` scaled down, proportions kept, to fit inside `room` (both at least 1 x 1); unchanged
// when it fits.
WindowSize fitInside(WindowSize wanted, WindowSize room);

} // namespace platform
