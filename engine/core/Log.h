#pragma once

#include <functional>
#include <string>

namespace engine {

// Debug log. Lines are formatted printf-style and passed verbatim (no prefix, no newline) to the sink.
class Log {
public:
    using Sink = std::function<void(const std::string& line)>;
    // Replaces the sink; an empty sink restores the default (stderr, one line each).
    static void setSink(Sink sink);
    static void write(const std::string& line);
};

void log(const char* format, ...) __attribute__((format(printf, 1, 2)));

} // namespace engine
