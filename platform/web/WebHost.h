#pragma once

#include "host/NativeInterface.h"

#include <functional>
#include <string>

namespace platform {

// The host activity of the browser shell, reached through the native interface: it knows the
// three static "()V" methods of the host class and hands each call to the page by its method name
// ("moreApps", "showExitDialog", "ShowShareDailog"), which shows the matching page over the game.
class WebHost : public littlepie::NativeInterface {
public:
    bool getStaticMethodInfo(littlepie::StaticMethodInfo& info, const char* classPath, const char* name,
                             const char* signature) override;
    void callStaticVoidMethod(const littlepie::StaticMethodInfo& info) override;
    void deleteLocalRef(void* classRef) override;

    // Called on each host call with the method name: the trace, then the page.
    void setCallObserver(std::function<void(const std::string& method)> observer) { m_observer = std::move(observer); }
    void setRequestHandler(std::function<void(const std::string& method)> handler) { m_handler = std::move(handler); }
    // Class references handed out and not yet released.
    int outstandingRefs() const { return m_outstanding; }

private:
    std::function<void(const std::string&)> m_observer;
    std::function<void(const std::string&)> m_handler;
    int m_outstanding = 0;
};

} // namespace platform
