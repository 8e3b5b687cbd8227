#include "platform/desktop/DesktopHost.h"

#include "engine/core/Log.h"
#include "platform/HostClass.h"

#include <cstring>

namespace platform {

namespace {

struct HostMethod {
    const char* name;
    HostRequest request;
};

constexpr const char* kVoidSignature = "()V";
constexpr HostMethod kMethods[] = {
    {"moreApps", HostRequest::MoreApps},
    {"showExitDialog", HostRequest::ExitDialog},
    {"ShowShareDailog", HostRequest::Share},
};

// Stands for the host class wherever a reference to it is handed out.
int g_hostClass = 0;

} // namespace

bool DesktopHost::getStaticMethodInfo(littlepie::StaticMethodInfo& info, const char* classPath, const char* name,
                                      const char* signature)
{
    classPath = classPath ? classPath : "";
    name = name ? name : "";
    signature = signature ? signature : "";
    if (std::strcmp(classPath, kHostActivityClass) == 0 && std::strcmp(signature, kVoidSignature) == 0) {
        for (const HostMethod& m : kMethods) {
            if (std::strcmp(name, m.name) == 0) {
                info.classRef = &g_hostClass;
                info.methodId = const_cast<HostMethod*>(&m);
                ++m_outstanding;
                return true;
            }
        }
    }
    engine::log("host: no method %s%s in %s", name, signature, classPath);
    return false;
}

void DesktopHost::callStaticVoidMethod(const littlepie::StaticMethodInfo& info)
{
    for (const HostMethod& m : kMethods) {
        if (info.methodId != &m) continue;
        if (m_observer) m_observer(m.name);
        if (m_handler) m_handler(m.request);
        return;
    }
}

void DesktopHost::deleteLocalRef(void* classRef)
{
    if (classRef == &g_hostClass && m_outstanding > 0) --m_outstanding;
}

} // namespace platform
