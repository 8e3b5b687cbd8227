#pragma once

#include "engine/scene/Scene.h"

#include <cstdio>
#include <string>
#include <utility>

namespace platform {

// One line of the event trace every host writes: "<game seconds, 3 decimals> <kind> <details>", the
// details and their space left out when there are none.
inline std::string traceLine(double seconds, const std::string& kind, const std::string& details)
{
    char stamp[32];
    std::snprintf(stamp, sizeof stamp, "%.3f", seconds);
    return std::string(stamp) + " " + kind + (details.empty() ? "" : " " + details);
}

// The name a scene goes by in the trace: its first layer's class ("PlayArea_1"), else its own.
inline std::string traceSceneName(const engine::Scene& scene)
{
    const auto& children = scene.getChildren();
    return children.empty() ? scene.className() : children.front()->className();
}

// A sound player's line ("music play BG.mp3 loop") as the trace's kind and details.
inline std::pair<std::string, std::string> traceEvent(const std::string& line)
{
    auto space = line.find(' ');
    return {line.substr(0, space), space == std::string::npos ? "" : line.substr(space + 1)};
}

} // namespace platform
