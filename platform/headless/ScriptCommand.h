#pragma once

#include <functional>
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
    int finger = 1;   // for down, move and up: 1 to kMaxFingers (tap and drag use finger 1)
};

inline constexpr int kMaxFingers = 10;
// The longest wait or drag a script may ask for, and the longest --seconds: a day of game time.
inline constexpr double kMaxScriptSeconds = 86400.0;

struct ScriptError {
    std::string message; // "FILE:LINE: what is wrong"
};

// Parses a whole script; the first bad line is an error naming the file and line. Fingers are
// followed through the script: a `down` for a finger that is already down, or a `move` or `up` for
// one that is not, is an error (a tap or drag needs finger 1 up). A finger may stay down at the end.
// A time above kMaxScriptSeconds is an error. A UTF-8 byte-order mark at the start is skipped; a
// long word is cut short in a message.
std::optional<std::vector<ScriptCommand>> parseScript(const std::string& text, const std::string& fileName, ScriptError& error);
// The same, one command at a time and none kept, so a long script takes no memory beyond its text:
// `visit` sees each command of a script that is right so far and returns false to stop early.
// False (with the error) at the first bad line.
bool forEachScriptCommand(const std::string& text, const std::string& fileName, ScriptError& error,
                          const std::function<bool(const ScriptCommand&)>& visit);

} // namespace platform
