#pragma once

#include "host/NativeInterface.h"

#include <functional>
#include <set>
#include <string>

namespace platform {

// The host activity of the headless runner: it answers for the three host methods and reports each
// call; a test can take methods away to play a host that lacks them.
class HeadlessHost : public littlepie::NativeInterface {
public:
    HeadlessHost();
    bool getStaticMethodInfo(littlepie::StaticMethodInfo& info, const char* classPath, const char* name,
                             const char* signature) override;
    void callStaticVoidMethod(const littlepie::StaticMethodInfo& info) override;
    void deleteLocalRef(void* classRef) override;

    void removeMethod(const std::string& name) { m_methods.erase(name); }
    void setCallObserver(std::function<void(const std::string& method)> observer) { m_observer = std::move(observer); }
    // Class references handed out and not yet released.
    int outstandingRefs() const { return m_outstanding; }

private:
    std::set<std::string> m_methods;
    std::function<void(const std::string&)> m_observer;
    int m_outstanding = 0;
};

} // namespace platform
