/*
 * Formats a message into one string and passes it to the current sink, or to stderr when none is
 * set.
 */
#include "engine/core/Log.h"

#include <cstdarg>
#include <cstdio>
#include <vector>

namespace engine {

namespace {
Log::Sink& sink()
{
    static Log::Sink current;
    return current;
}
} // namespace

void Log::setSink(Sink s) { sink() = std::move(s); }

void Log::write(const std::string& line)
{
    if (sink())
        sink()(line);
    else
        std::fprintf(stderr, "%s\n", line.c_str());
}

void log(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    // Measuring the length uses up an argument list, so the first pass gets a copy.
    va_list copy;
    va_copy(copy, args);
    int n = std::vsnprintf(nullptr, 0, format, copy);
    va_end(copy);
    // The extra char holds the terminator, which n leaves out.
    std::vector<char> buffer(n > 0 ? n + 1 : 1);
    std::vsnprintf(buffer.data(), buffer.size(), format, args);
    va_end(args);
    Log::write(std::string(buffer.data(), n > 0 ? n : 0));
}

} // namespace engine
