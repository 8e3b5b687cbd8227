#pragma once

#include <cstdio>
#include <string>

namespace platform {

// One line of the event trace every host writes: "<game seconds, 3 decimals> <kind> <details>", the
// details and their space left out when there are none.
inline std::string traceLine(double seconds, const std::string& kind, const std::string& details)
{
    char stamp[32];
    std::snprintf(stamp, sizeof stamp, "%.3f", seconds);
    return std::string(stamp) + " " + kind + (details.empty() ? "" : " " + details);
}

} // namespace platform
