/*
 * Plays the host activity from a set of method names. A successful lookup hands out a shared class
 * token and a pointer to the stored name; a call turns that pointer back into the name for the
 * observer, and releasing the token lowers the count.
 */
#include "platform/headless/HeadlessHost.h"

#include "engine/core/Log.h"
#include "platform/HostClass.h"

#include <cstring>

namespace platform {

namespace {
// Stands in for the class reference the platform hands out.
int g_classToken = 0;
} // namespace

HeadlessHost::HeadlessHost() : m_methods{"moreApps", "showExitDialog", "ShowShareDailog"} {}

bool HeadlessHost::getStaticMethodInfo(littlepie::StaticMethodInfo& info, const char* classPath, const char* name,
                                       const char* signature)
{
    if (std::strcmp(classPath, kHostActivityClass) != 0 || std::strcmp(signature, "()V") != 0) {
        engine::log("host: no class %s", classPath);
        return false;
    }
    auto it = m_methods.find(name);
    if (it == m_methods.end()) {
        engine::log("host: no method %s%s", name, signature);
        return false;
    }
    info.classRef = &g_classToken;
    // Points at the set's own element, so it stays valid while other names are removed but dangles
    // once this one is.
    info.methodId = const_cast<std::string*>(&*it);
    ++m_outstanding;
    return true;
}

void HeadlessHost::callStaticVoidMethod(const littlepie::StaticMethodInfo& info)
{
    const auto* method = static_cast<const std::string*>(info.methodId);
    if (method && m_observer) m_observer(*method);
}

void HeadlessHost::deleteLocalRef(void* classRef)
{
    // Other pointers, null included, leave the count alone.
    if (classRef == &g_classToken) --m_outstanding;
}

} // namespace platform
