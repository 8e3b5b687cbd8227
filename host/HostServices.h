#pragma once

namespace littlepie {

class NativeInterface;

// The class path of the host activity whose static methods the game calls.
inline constexpr const char* kHostActivityClass = "org/littlepiebaker/game/PieActivity";

// Calls into the host activity, each a static "()V" method, fire and forget. A host that lacks the
// method turns the call into a silent no-op.
class HostServices {
public:
    // The platform's native interface, recorded at library load; nullptr makes every call a no-op.
    static void setNativeInterface(NativeInterface* host);
    static NativeInterface* getNativeInterface();

    // The maker's more-apps page ("moreApps").
    static void MoreApps();
    // The exit confirmation dialog ("showExitDialog").
    static void ExitPopUp();
    // The share dialog for "Image_Save.png" in the writable folder ("ShowShareDailog").
    static void ShowShareDailog();

    // Whether the host offers sharing at all (on by default). A locked classroom session does
    // not: the settings panel then has no share button.
    static void setShareAvailable(bool available);
    static bool shareAvailable();
};

} // namespace littlepie
