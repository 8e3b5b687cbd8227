/*
 * Picks SDL's video drivers from the environment and works out a window size that fits the
 * available room. chooseVideoDrivers fills one VideoChoice step by step, X11 before Wayland, and
 * returns early once the answer is settled. fitInside is plain arithmetic and shares no state with
 * it.
 */
#include "platform/desktop/WindowPlacement.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace platform {

namespace {

std::string variable(const char* name)
{
    // Unset and empty come out the same, so callers test only empty().
    const char* value = std::getenv(name);
    return value ? value : "";
}

} // namespace

VideoChoice chooseVideoDrivers()
{
    VideoChoice choice;
    std::string asked = variable("SDL_VIDEODRIVER");
    if (!asked.empty()) {
        choice.display = "the " + asked + " video driver";
        return choice;
    }
    std::string x11 = variable("DISPLAY");
    std::string wayland = variable("WAYLAND_DISPLAY");
    if (x11.empty() && wayland.empty()) {
        choice.problem = "there is no display to open a window on (neither DISPLAY nor WAYLAND_DISPLAY is set)";
        return choice;
    }
    // SDL's own order: X11 first (XWayland where both are there), then Wayland.
    if (!x11.empty()) {
        choice.drivers = "x11";
        choice.display = "display " + x11;
    }
    // A Wayland display named without a path lives in XDG_RUNTIME_DIR; without that folder the
    // Wayland library can only complain.
    if (!wayland.empty() && wayland.front() != '/' && variable("XDG_RUNTIME_DIR").empty()) {
        // With X11 already chosen this is no problem; Wayland is just left out.
        if (x11.empty())
            choice.problem = "cannot reach Wayland display " + wayland + ": XDG_RUNTIME_DIR is not set";
        return choice;
    }
    if (!wayland.empty()) {
        choice.drivers += std::string(choice.drivers.empty() ? "" : ",") + "wayland";
        choice.display += std::string(choice.display.empty() ? "" : " or ") + "Wayland display " + wayland;
    }
    return choice;
}

WindowSize fitInside(WindowSize wanted, WindowSize room)
{
    // Sizes of at least 1 keep the divisions below from dividing by zero.
    wanted.width = std::max(wanted.width, 1);
    wanted.height = std::max(wanted.height, 1);
    room.width = std::max(room.width, 1);
    room.height = std::max(room.height, 1);
    if (wanted.width <= room.width && wanted.height <= room.height) return wanted;
    // The tighter side sets the scale: 1000 x 500 in 500 x 400 gives min(0.5, 0.8) = 0.5, so 500 x
    // 250. For 2000 x 1 in 1000 x 1000 the height floors to 0 and the clamp lifts it to 1.
    double scale = std::min(double(room.width) / wanted.width, double(room.height) / wanted.height);
    return WindowSize{std::clamp(int(std::floor(wanted.width * scale)), 1, room.width),
                      std::clamp(int(std::floor(wanted.height * scale)), 1, room.height)};
}

} // namespace platform
