#pragma once

#include "host/NativeInterface.h"

#include <functional>
#include <string>

namespace platform {

// What the game can ask of the desktop host activity.
enum class HostRequest { MoreApps, ExitDialog, Share };

// The host activity of the desktop shell, reached through the native interface: it knows the
// three static "()V" methods of the host class and turns each call into a request for a page that
// the shell shows above the game.
class DesktopHost : public littlepie::NativeInterface {
public:
    bool getStaticMethodInfo(littlepie::StaticMethodInfo& info, const char* classPath, const char* name,
                             const char* signature) override;
    void callStaticVoidMethod(const littlepie::StaticMethodInfo& info) override;
    void deleteLocalRef(void* classRef) override;

    // Called on each host call, with the page it asks for.
    void setRequestHandler(std::function<void(HostRequest)> handler) { m_handler = std::move(handler); }
    // Called on each host call, with the method name (for the trace).
    void setCallObserver(std::function<void(const std::string& method)> observer) { m_observer = std::move(observer); }
    // Class references handed out and not yet released.
    int outstandingRefs() const { return m_outstanding; }

private:
    std::function<void(HostRequest)> m_handler;
    std::function<void(const std::string&)> m_observer;
    int m_outstanding = 0;
};

} // namespace platform
