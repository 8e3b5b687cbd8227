#include "platform/desktop/Kiosk.h"

namespace platform {

void Kiosk::beforeVideoStarts() { SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1"); }

void Kiosk::holdWindow(SDL_Window* window)
{
    if (!window) return;
    // Keyboard grabs are only carried out with this hint; the grab holds while the window has focus.
    SDL_SetHint(SDL_HINT_GRAB_KEYBOARD, "1");
    SDL_SetWindowKeyboardGrab(window, SDL_TRUE);
    SDL_SetWindowAlwaysOnTop(window, SDL_TRUE);
    SDL_RaiseWindow(window);
}

} // namespace platform
