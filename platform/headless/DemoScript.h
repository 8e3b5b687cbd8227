#pragma once

#include <string_view>

namespace platform {

// The demo's input: the whole game from launch to the meal, played the way the hint hand shows it
// (scripts/full_playthrough.txt, built into the program).
std::string_view demoScriptText();

// The name its messages give it.
inline constexpr const char* kDemoScriptName = "the built-in demo (scripts/full_playthrough.txt)";

} // namespace platform
