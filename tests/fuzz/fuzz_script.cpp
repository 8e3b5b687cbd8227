// The headless runner's input script: parsed whole, every command it accepts within its bounds.
#include "platform/headless/ScriptCommand.h"

#include <cmath>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::string text(reinterpret_cast<const char*>(data), size);
    platform::ScriptError error;
    auto commands = platform::parseScript(text, "fuzz.txt", error);
    if (!commands) {
        // A message names the file and line and stays readable, however long the bad word.
        if (error.message.rfind("fuzz.txt:", 0) != 0 || error.message.size() > 4096) std::abort();
        return 0;
    }
    using K = platform::ScriptCommand::Kind;
    for (const platform::ScriptCommand& c : *commands) {
        for (double n : c.numbers)
            if (!std::isfinite(n)) std::abort();
        if ((c.kind == K::Wait && c.numbers[0] > platform::kMaxScriptSeconds) ||
            (c.kind == K::Drag && c.numbers[4] > platform::kMaxScriptSeconds))
            std::abort();
        if (c.finger < 1 || c.finger > platform::kMaxFingers) std::abort();
    }
    return 0;
}
