#include "platform/web/WebTrace.h"

#include <emscripten/emscripten.h>

#include <cstdio>

// The page keeps every line (window.littlepie.trace()); with ?trace they are logged as well.
EM_JS(void, littlepie_js_trace, (const char* line, int toConsole), {
    var text = UTF8ToString(line);
    if (Module.littlepieTrace) Module.littlepieTrace(text);
    if (toConsole) console.log(text);
});

namespace platform {

std::string WebTrace::format(double seconds, const std::string& kind, const std::string& details)
{
    char stamp[32];
    std::snprintf(stamp, sizeof stamp, "%.3f", seconds);
    return std::string(stamp) + " " + kind + (details.empty() ? "" : " " + details);
}

void WebTrace::write(const std::string& kind, const std::string& details)
{
    std::string line = format(m_clock ? m_clock() : 0.0, kind, details);
    littlepie_js_trace(line.c_str(), m_toConsole ? 1 : 0);
}

} // namespace platform
