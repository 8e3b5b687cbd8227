#pragma once

#include <optional>
#include <string>
#include <vector>

namespace platform {

// One line of an input script.
struct ScriptCommand {
    enum class Kind { Wait, Down, Move, Up, Tap, Drag, Back, Background, Foreground, Shot, CoordsLayer, CoordsScreen };
    Kind kind;
    std::vector<double> numbers;
    std::string name; // for shot
    int line = 0;
};

struct ScriptError {
    std::string message; // "FILE:LINE: what is wrong"
};

// Parses a whole script; the first bad line is an error naming the file and line.
std::optional<std::vector<ScriptCommand>> parseScript(const std::string& text, const std::string& fileName, ScriptError& error);

} // namespace platform
