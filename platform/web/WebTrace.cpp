#include "platform/web/WebTrace.h"

#include "platform/TraceLine.h"

#include <emscripten/emscripten.h>

// The page keeps every line (window.littlepie.trace()); with ?trace they are logged as well.
EM_JS(void, littlepie_js_trace, (const char* line, int toConsole), {
    var text = UTF8ToString(line);
    if (Module.littlepieTrace) Module.littlepieTrace(text);
    if (toConsole) console.log(text);
});

namespace platform {

void WebTrace::write(const std::string& kind, const std::string& details)
{
    std::string line = traceLine(m_clock ? m_clock() : 0.0, kind, details);
    littlepie_js_trace(line.c_str(), m_toConsole ? 1 : 0);
}

} // namespace platform
