/*
 * Answers the game's method lookups from a fixed table and routes the calls made with the results.
 * A successful lookup fills in a class reference and a method id; the call finds the table entry
 * again from that id, and releasing the reference lowers the count that the lookup raised.
 */
#include "platform/web/WebHost.h"

#include "engine/core/Log.h"
#include "platform/HostClass.h"

#include <cstring>

namespace platform {

namespace {

constexpr const char* kVoidSignature = "()V";
constexpr const char* kMethods[] = {"moreApps", "showExitDialog", "ShowShareDailog"};

// Stands for the host class wherever a reference to it is handed out.
int g_hostClass = 0;

} // namespace

bool WebHost::getStaticMethodInfo(littlepie::StaticMethodInfo& info, const char* classPath, const char* name,
                                  const char* signature)
{
    classPath = classPath ? classPath : "";
    name = name ? name : "";
    signature = signature ? signature : "";
    if (std::strcmp(classPath, kHostActivityClass) == 0 && std::strcmp(signature, kVoidSignature) == 0) {
        // The loop variable must be a reference: the id is the address of the table slot itself,
        // which callStaticVoidMethod compares against.
        for (const char* const& method : kMethods) {
            if (std::strcmp(name, method) != 0) continue;
            info.classRef = &g_hostClass;
            info.methodId = const_cast<void*>(static_cast<const void*>(&method));
            ++m_outstanding;
            return true;
        }
    }
    engine::log("host: no method %s%s in %s", name, signature, classPath);
    return false;
}

void WebHost::callStaticVoidMethod(const littlepie::StaticMethodInfo& info)
{
    for (const char* const& method : kMethods) {
        if (info.methodId != &method) continue;
        // The observer runs first, so the call is traced before the page acts on it.
        if (m_observer) m_observer(method);
        if (m_handler) m_handler(method);
        return;
    }
}

void WebHost::deleteLocalRef(void* classRef)
{
    if (classRef == &g_hostClass && m_outstanding > 0) --m_outstanding;
}

} // namespace platform
