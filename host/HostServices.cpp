/*
 * Turns each request into a lookup and call of a static host method through callHost, which logs
 * only calls it has made. The interface pointer and the sharing switch are globals shared by the
 * whole program.
 */
#include "host/HostServices.h"

#include "engine/core/Log.h"
#include "host/NativeInterface.h"

namespace littlepie {

namespace {

// Borrowed, never deleted here: it has to stay valid until replaced or set to nullptr.
NativeInterface* g_host = nullptr;
bool g_shareAvailable = true;

void callHost(const char* method, const char* logLine)
{
    if (!g_host) return;
    StaticMethodInfo info;
    // The platform glue reports a missing method itself.
    if (!g_host->getStaticMethodInfo(info, kHostActivityClass, method, "()V")) return;
    g_host->callStaticVoidMethod(info);
    // Released only after the call, which still needs the class.
    g_host->deleteLocalRef(info.classRef);
    engine::log("%s", logLine);
}

} // namespace

void HostServices::setNativeInterface(NativeInterface* host) { g_host = host; }

NativeInterface* HostServices::getNativeInterface() { return g_host; }

void HostServices::MoreApps() { callHost("moreApps", "HostServices::MoreApps"); }

void HostServices::ExitPopUp() { callHost("showExitDialog", "HostServices::ExitPopUp"); }

void HostServices::ShowShareDailog() { callHost("ShowShareDailog", "HostServices::ShowShareDailog"); }

void HostServices::setShareAvailable(bool available) { g_shareAvailable = available; }

bool HostServices::shareAvailable() { return g_shareAvailable; }

} // namespace littlepie
