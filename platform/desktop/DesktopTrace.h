#pragma once

#include <cstdio>
#include <string>

namespace platform {

// The event trace of the desktop shell, in the headless runner's format:
// "<game seconds, 3 decimals> <kind> <details>", one event a line, flushed as it is written.
class DesktopTrace {
public:
    DesktopTrace() = default;
    ~DesktopTrace();
    DesktopTrace(const DesktopTrace&) = delete;
    DesktopTrace& operator=(const DesktopTrace&) = delete;

    // "" writes nothing, "-" writes to standard output, anything else is a file. False if the
    // file cannot be written.
    bool open(const std::string& target);
    bool isOpen() const { return m_stream != nullptr; }
    // The time is the director's game time.
    void write(const std::string& kind, const std::string& details);

private:
    std::FILE* m_stream = nullptr;
    bool m_ownsStream = false;
};

} // namespace platform
