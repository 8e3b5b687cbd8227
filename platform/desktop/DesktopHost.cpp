/*
 * Uses the pointer from a successful method lookup as the method id, which a later call turns back
 * into one index for both kHostMethods and kRequests.
 */
#include "platform/desktop/DesktopHost.h"

#include "platform/HostClass.h"

namespace platform {

namespace {

// What the window shows for each of kHostMethods, in its order.
constexpr HostRequest kRequests[] = {HostRequest::MoreApps, HostRequest::ExitDialog, HostRequest::Share};
// Only the lengths are checked: a wrong order would compile and ask for the wrong page.
static_assert(std::size(kRequests) == std::size(kHostMethods));

} // namespace

bool DesktopHost::getStaticMethodInfo(littlepie::StaticMethodInfo& info, const char* classPath, const char* name,
                                      const char* signature)
{
    const char* const* method = findHostMethod(classPath, name, signature);
    if (!method) return false;
    info.classRef = &g_hostClassToken;
    info.methodId = const_cast<void*>(static_cast<const void*>(method));
    // A failed lookup returns before this, so it owes no release.
    ++m_outstanding;
    return true;
}

void DesktopHost::callStaticVoidMethod(const littlepie::StaticMethodInfo& info)
{
    const int index = hostMethodIndex(info.methodId);
    if (index < 0) return;
    if (m_observer) m_observer(kHostMethods[index]);
    if (m_handler) m_handler(kRequests[index]);
}

void DesktopHost::deleteLocalRef(void* classRef)
{
    // Other references and surplus releases are ignored, keeping the count from going negative.
    if (classRef == &g_hostClassToken && m_outstanding > 0) --m_outstanding;
}

} // namespace platform
