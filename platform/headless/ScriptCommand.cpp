#include "platform/headless/ScriptCommand.h"

#include <cmath>
#include <map>
#include <sstream>

namespace platform {

namespace {

struct Syntax {
    ScriptCommand::Kind kind;
    int numbers;      // how many numbers follow
    bool takesName;   // shot NAME
};

const std::map<std::string, Syntax>& syntaxTable()
{
    using K = ScriptCommand::Kind;
    static const std::map<std::string, Syntax> table = {
        {"wait", {K::Wait, 1, false}},         {"down", {K::Down, 2, false}},
        {"move", {K::Move, 2, false}},         {"up", {K::Up, 2, false}},
        {"tap", {K::Tap, 2, false}},           {"drag", {K::Drag, 5, false}},
        {"back", {K::Back, 0, false}},         {"background", {K::Background, 0, false}},
        {"foreground", {K::Foreground, 0, false}}, {"shot", {K::Shot, 0, true}},
    };
    return table;
}

bool parseNumber(const std::string& word, double& out)
{
    try {
        size_t used = 0;
        out = std::stod(word, &used);
        return used == word.size() && std::isfinite(out);
    } catch (...) {
        return false;
    }
}

} // namespace

std::optional<std::vector<ScriptCommand>> parseScript(const std::string& text, const std::string& fileName, ScriptError& error)
{
    std::vector<ScriptCommand> commands;
    std::istringstream lines(text);
    std::string raw;
    int lineNumber = 0;
    auto fail = [&](const std::string& what) {
        error.message = fileName + ":" + std::to_string(lineNumber) + ": " + what;
        return std::nullopt;
    };
    while (std::getline(lines, raw)) {
        ++lineNumber;
        if (auto hash = raw.find('#'); hash != std::string::npos) raw.erase(hash);
        std::istringstream words(raw);
        std::vector<std::string> w;
        for (std::string word; words >> word;) w.push_back(word);
        if (w.empty()) continue;
        if (w[0] == "coords") {
            if (w.size() != 2 || (w[1] != "layer" && w[1] != "screen")) return fail("expected 'coords layer' or 'coords screen'");
            commands.push_back({w[1] == "layer" ? ScriptCommand::Kind::CoordsLayer : ScriptCommand::Kind::CoordsScreen, {}, "", lineNumber});
            continue;
        }
        auto it = syntaxTable().find(w[0]);
        if (it == syntaxTable().end()) return fail("unknown command '" + w[0] + "'");
        const Syntax& syntax = it->second;
        ScriptCommand command{syntax.kind, {}, "", lineNumber};
        size_t expected = 1 + size_t(syntax.numbers) + (syntax.takesName ? 1 : 0);
        if (w.size() != expected)
            return fail("'" + w[0] + "' takes " +
                        (syntax.takesName ? std::string("a name") : std::to_string(syntax.numbers) + " number(s)"));
        if (syntax.takesName) {
            if (w[1].find('/') != std::string::npos || w[1] == "." || w[1] == "..") return fail("a shot name may not contain '/'");
            command.name = w[1];
        }
        for (int i = 0; i < syntax.numbers; ++i) {
            double v = 0;
            if (!parseNumber(w[size_t(i) + 1], v)) return fail("'" + w[size_t(i) + 1] + "' is not a number");
            command.numbers.push_back(v);
        }
        if ((syntax.kind == ScriptCommand::Kind::Wait && command.numbers[0] < 0) ||
            (syntax.kind == ScriptCommand::Kind::Drag && command.numbers[4] < 0))
            return fail("a time may not be negative");
        commands.push_back(std::move(command));
    }
    return commands;
}

} // namespace platform
