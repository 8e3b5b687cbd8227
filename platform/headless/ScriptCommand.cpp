/*
 * Turns the text of an input script into checked commands, one line at a time.
 * forEachScriptCommand splits a line into words, looks the first one up in the syntax table, then
 * checks the word count, the numbers, the times and the finger state before the visitor sees the
 * command. parseScript is the same walk with a visitor that collects. Commands ahead of a bad line
 * have already been visited when the error comes, so a visitor must not take the rest of the
 * script for right.
 */
#include "platform/headless/ScriptCommand.h"

#include <bitset>
#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <cmath>
#include <cstdio>
#include <string_view>
#include <functional>
#include <map>
#include <sstream>

namespace platform {

namespace {

struct Syntax {
    ScriptCommand::Kind kind;
    int numbers;      // how many numbers follow
    bool takesName;   // shot NAME
    bool takesFinger; // an optional finger number after the numbers
};

// Built on the first call and shared afterwards. `coords` is not in it, because its argument is
// one of two words rather than numbers or a name; forEachScriptCommand handles it before looking
// here.
const std::map<std::string, Syntax>& syntaxTable()
{
    using K = ScriptCommand::Kind;
    static const std::map<std::string, Syntax> table = {
        {"wait", {K::Wait, 1, false, false}},  {"down", {K::Down, 2, false, true}},
        {"move", {K::Move, 2, false, true}},   {"up", {K::Up, 2, false, true}},
        {"tap", {K::Tap, 2, false, false}},    {"drag", {K::Drag, 5, false, false}},
        {"back", {K::Back, 0, false, false}},  {"background", {K::Background, 0, false, false}},
        {"foreground", {K::Foreground, 0, false, false}}, {"shot", {K::Shot, 0, true, false}},
    };
    return table;
}

bool parseNumber(const std::string& word, double& out)
{
    // strtod, not stod: no exceptions (the web build has them off), and out-of-range is refused too.
    if (word.empty() || std::isspace(static_cast<unsigned char>(word.front()))) return false;
    // strtod sets errno on a range error but never clears it, so an old ERANGE would make a good
    // number look bad.
    errno = 0;
    char* end = nullptr;
    out = std::strtod(word.c_str(), &end);
    // The whole word must be used up: "12x" stops at the x and is refused. strtod also reads "inf"
    // and "nan", which the last test keeps out.
    return end == word.c_str() + word.size() && errno != ERANGE && std::isfinite(out);
}

// A finger number: digits only, 1 to kMaxFingers.
bool parseFinger(const std::string& word, int& out)
{
    // Two digits at most keep the sum below from overflowing on a long word. "07" is still read as
    // 7, while "007" is refused.
    if (word.empty() || word.size() > 2) return false;
    int value = 0;
    for (char c : word) {
        if (c < '0' || c > '9') return false;
        value = value * 10 + (c - '0');
    }
    if (value < 1 || value > kMaxFingers) return false;
    out = value;
    return true;
}

// A word as a message shows it: long ones cut (a damaged file can hold megabytes on one line).
std::string shown(const std::string& word)
{
    constexpr size_t kLongest = 40;
    if (word.size() <= kLongest) return word;
    // Cut at a character boundary, not inside a UTF-8 sequence.
    size_t cut = kLongest;
    while (cut > 0 && (static_cast<unsigned char>(word[cut]) & 0xC0) == 0x80) --cut;
    // A word of 60 plain letters comes out as its first 40 and "... (60 bytes)".
    return word.substr(0, cut) + "... (" + std::to_string(word.size()) + " bytes)";
}

std::string shownSeconds(double seconds)
{
    // %g leaves off trailing zeros: the limit reads "86400", where std::to_string would give
    // "86400.000000".
    char text[32];
    std::snprintf(text, sizeof text, "%g", seconds);
    return text;
}

} // namespace

bool forEachScriptCommand(const std::string& text, const std::string& fileName, ScriptError& error,
                          const std::function<bool(const ScriptCommand&)>& visit)
{
    // Editors on some systems start a UTF-8 file with a byte-order mark.
    constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
    std::istringstream lines(text.compare(0, kByteOrderMark.size(), kByteOrderMark) == 0 ? text.substr(kByteOrderMark.size()) : text);
    std::string raw;
    int lineNumber = 0;
    // Indexed by the finger number itself, so there is one bit more than fingers and bit 0 stays
    // unused.
    std::bitset<kMaxFingers + 1> fingerDown;
    // Gives back false so that a caller can report and leave in one statement; the line number is
    // the one current at the time of the call.
    auto fail = [&](const std::string& what) {
        error.message = fileName + ":" + std::to_string(lineNumber) + ": " + what;
        return false;
    };
    while (std::getline(lines, raw)) {
        ++lineNumber;
        // A comment may start anywhere, even inside a word: "shot a#b" asks for a shot named "a".
        if (auto hash = raw.find('#'); hash != std::string::npos) raw.erase(hash);
        // Splitting on white space also drops the '\r' that a file with Windows line ends leaves
        // on each line.
        std::istringstream words(raw);
        std::vector<std::string> w;
        for (std::string word; words >> word;) w.push_back(word);
        if (w.empty()) continue;
        if (w[0] == "coords") {
            if (w.size() != 2 || (w[1] != "layer" && w[1] != "screen")) return fail("expected 'coords layer' or 'coords screen'");
            // A visitor that stops early is no error, so the result is true and `error` stays
            // untouched.
            if (!visit({w[1] == "layer" ? ScriptCommand::Kind::CoordsLayer : ScriptCommand::Kind::CoordsScreen, {}, "", lineNumber}))
                return true;
            continue;
        }
        auto it = syntaxTable().find(w[0]);
        if (it == syntaxTable().end()) return fail("unknown command '" + shown(w[0]) + "'");
        const Syntax& syntax = it->second;
        ScriptCommand command{syntax.kind, {}, "", lineNumber};
        // The command word counts too: a drag needs 1 + 5 = 6 words, and a move 3, or 4 with a
        // finger.
        size_t expected = 1 + size_t(syntax.numbers) + (syntax.takesName ? 1 : 0);
        if (w.size() != expected && !(syntax.takesFinger && w.size() == expected + 1))
            return fail("'" + shown(w[0]) + "' takes " +
                        (syntax.takesName ? std::string("a name") : std::to_string(syntax.numbers) + " number(s)") +
                        (syntax.takesFinger ? " and an optional finger" : ""));
        if (syntax.takesName) {
            // "." and ".." hold no slash but name directories, so they are refused along with it.
            if (w[1].find('/') != std::string::npos || w[1] == "." || w[1] == "..") return fail("a shot name may not contain '/'");
            command.name = w[1];
        }
        for (int i = 0; i < syntax.numbers; ++i) {
            double v = 0;
            if (!parseNumber(w[size_t(i) + 1], v)) {
                std::string what(1, '\'');
                what += shown(w[size_t(i) + 1]);
                what += "' is not a number";
                return fail(what);
            }
            command.numbers.push_back(v);
        }
        // The fifth number of a drag is its time; its first four are coordinates and may be
        // negative.
        if ((syntax.kind == ScriptCommand::Kind::Wait && command.numbers[0] < 0) ||
            (syntax.kind == ScriptCommand::Kind::Drag && command.numbers[4] < 0))
            return fail("a time may not be negative");
        if (syntax.kind == ScriptCommand::Kind::Wait || syntax.kind == ScriptCommand::Kind::Drag) {
            // The time is the last number of both commands. Exactly kMaxScriptSeconds still
            // passes.
            double seconds = command.numbers.back();
            if (seconds > kMaxScriptSeconds)
                return fail("a time may be at most " + shownSeconds(kMaxScriptSeconds) + " seconds (a day); got " +
                            shownSeconds(seconds));
        }
        // Must come before the finger checks below: the number becomes an index into fingerDown,
        // and parseFinger keeps it in range. Without the extra word the command keeps finger 1.
        if (syntax.takesFinger && w.size() == expected + 1 && !parseFinger(w.back(), command.finger))
            return fail("'" + shown(w.back()) + "' is not a finger (1 to " + std::to_string(kMaxFingers) + ")");

        // Follow the fingers, so that a script never lifts a finger it did not put down.
        const std::string finger = "finger " + std::to_string(command.finger);
        using K = ScriptCommand::Kind;
        // Only down and up change the state. A tap or drag lifts finger 1 again itself, so it
        // needs the finger free but leaves no mark.
        switch (syntax.kind) {
        case K::Down:
            if (fingerDown[size_t(command.finger)]) return fail(finger + " is already down");
            fingerDown[size_t(command.finger)] = true;
            break;
        case K::Move:
        case K::Up:
            if (!fingerDown[size_t(command.finger)]) return fail(finger + " is not down");
            if (syntax.kind == K::Up) fingerDown[size_t(command.finger)] = false;
            break;
        case K::Tap:
        case K::Drag:
            if (fingerDown[1]) return fail("finger 1 is already down ('" + w[0] + "' uses finger 1)");
            break;
        default: break;
        }
        if (!visit(command))
            return true;
    }
    return true;
}

std::optional<std::vector<ScriptCommand>> parseScript(const std::string& text, const std::string& fileName, ScriptError& error)
{
    std::vector<ScriptCommand> commands;
    // This visitor never stops early, so false can only mean a bad line, and the commands gathered
    // up to there are dropped.
    if (!forEachScriptCommand(text, fileName, error, [&](const ScriptCommand& c) {
            commands.push_back(c);
            return true;
        }))
        return std::nullopt;
    return commands;
}

} // namespace platform
