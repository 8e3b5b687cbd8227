/*
 * Asks the X server whether a live window manager is present. The root window's property names a
 * check window, and that window must carry the same property naming itself. A window that is not
 * on X11, or a build without X11 support, answers true.
 */
#include "platform/desktop/X11Desktop.h"

#include <SDL_syswm.h>

#ifdef SDL_VIDEO_DRIVER_X11
#include <X11/Xatom.h>
#endif

namespace platform {

#ifdef SDL_VIDEO_DRIVER_X11
namespace {

// The window named by `property` on `on`, or None.
Window windowProperty(Display* display, Window on, Atom property)
{
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    Window found = None;
    // Xlib returns format 32 items as C longs, which is why the cast to Window is right on 64-bit
    // systems too.
    if (XGetWindowProperty(display, on, property, 0, 1, False, XA_WINDOW, &type, &format, &count, &after, &data) ==
            Success &&
        type == XA_WINDOW && format == 32 && count == 1 && data)
        found = *reinterpret_cast<Window*>(data);
    if (data) XFree(data);
    return found;
}

// A stale check window (the window manager went away) must not count.
int ignoreErrors(Display*, XErrorEvent*) { return 0; }

} // namespace
#endif

bool hasWindowManager(SDL_Window* window)
{
#ifdef SDL_VIDEO_DRIVER_X11
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return true;
    Display* display = info.info.x11.display;
    // True means look up only: None says nobody has created this atom, so no manager can have set
    // the property.
    Atom check = XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", True);
    if (check == None) return false;
    Window wm = windowProperty(display, DefaultRootWindow(display), check);
    if (wm == None) return false;
    XSync(display, False);
    // The handler is process-wide and the default one exits on an error such as BadWindow. The
    // syncs on either side keep earlier errors with the old handler and this read's errors with
    // ours.
    auto previous = XSetErrorHandler(ignoreErrors);
    // The manager's check window names itself.
    bool alive = windowProperty(display, wm, check) == wm;
    XSync(display, False);
    XSetErrorHandler(previous);
    return alive;
#else
    (void)window;
    return true;
#endif
}

} // namespace platform
