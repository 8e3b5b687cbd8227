/*
 * Writes trace events as text lines to standard output or a file, stamped with the director's game
 * time; until open() has found a stream, write() does nothing.
 */
#include "platform/desktop/DesktopTrace.h"

#include "engine/scene/Director.h"
#include "platform/TraceLine.h"

namespace platform {

DesktopTrace::~DesktopTrace()
{
    // Standard output is only borrowed, so just a stream from fopen is closed.
    if (m_ownsStream) std::fclose(m_stream);
}

bool DesktopTrace::open(const std::string& target)
{
    if (target.empty()) return true;
    if (target == "-") {
        m_stream = stdout;
        return true;
    }
    m_stream = std::fopen(target.c_str(), "w");
    m_ownsStream = m_stream != nullptr;
    return m_stream != nullptr;
}

void DesktopTrace::write(const std::string& kind, const std::string& details)
{
    if (!m_stream) return;
    double seconds = engine::Director::getInstance()->getTotalTime();
    std::fprintf(m_stream, "%s\n", traceLine(seconds, kind, details).c_str());
    std::fflush(m_stream);
}

} // namespace platform
