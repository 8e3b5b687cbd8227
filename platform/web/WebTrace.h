#pragma once

#include <functional>
#include <string>

namespace platform {

// The event trace of the browser shell, in the headless runner's format:
// "<game seconds, 3 decimals> <kind> <details>". Lines go to the page (which keeps them for its
// test hooks) and, when asked, to the console.
class WebTrace {
public:
    // Where the stamp comes from: the game time of the frame being run.
    explicit WebTrace(std::function<double()> clock) : m_clock(std::move(clock)) {}

    void setToConsole(bool on) { m_toConsole = on; }
    void write(const std::string& kind, const std::string& details);

private:
    std::function<double()> m_clock;
    bool m_toConsole = false;
};

} // namespace platform
