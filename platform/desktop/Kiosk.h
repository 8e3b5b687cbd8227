#pragma once

#include <SDL.h>

namespace platform {

// Classroom mode's hold on the window (--kiosk): full screen is the shell's own business; this is
// what keeps a child from leaving it.
class Kiosk {
public:
    // Before SDL starts: SDL is not to turn SIGINT and SIGTERM into a quit event. A quit event
    // then only ever comes from the window's close, which asks the gate first, while the session
    // ending (or a teacher's kill) still ends the game as it ends every program.
    static void beforeVideoStarts();
    // Once the window shows: the keyboard is the game's (the desktop's window-switching keys do not
    // reach the desktop) and the window stays above the others.
    static void holdWindow(SDL_Window* window);
};

} // namespace platform
