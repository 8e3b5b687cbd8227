#include "platform/headless/HeadlessRunner.h"

#include "platform/headless/DemoScript.h"
#include "platform/headless/HeadlessSession.h"
#include "platform/headless/ScriptCommand.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace platform {

namespace {

// Runs one command; false when it failed in a way that ends the run (a picture that cannot be saved).
bool execute(HeadlessSession& session, const ScriptCommand& c)
{
    using K = ScriptCommand::Kind;
    auto f = [&](size_t i) { return float(c.numbers[i]); };
    switch (c.kind) {
    case K::Wait: session.wait(c.numbers[0]); break;
    case K::Down: session.down(f(0), f(1), c.finger); break;
    case K::Move: session.move(f(0), f(1), c.finger); break;
    case K::Up: session.up(f(0), f(1), c.finger); break;
    case K::Tap: session.tap(f(0), f(1)); break;
    case K::Drag: session.drag(f(0), f(1), f(2), f(3), c.numbers[4]); break;
    case K::Back: session.back(); break;
    case K::Background: session.background(); break;
    case K::Foreground: session.foreground(); break;
    case K::Shot:
        if (!session.shot(c.name)) {
            std::fprintf(stderr, "littlepie: cannot write shot %s.png in %s\n", c.name.c_str(),
                         session.options().shots.c_str());
            return false;
        }
        break;
    case K::CoordsLayer: session.useLayerCoords(true); break;
    case K::CoordsScreen: session.useLayerCoords(false); break;
    }
    return true;
}

} // namespace

int runHeadless(const Options& options)
{
    // The script's text; its commands are read from it as they run, so a long script costs no more
    // than its text.
    std::string scriptText, scriptName;
    // The demo's pictures are taken only when --shots says where they go.
    bool dropShots = false;
    if (options.demo) {
        scriptText = std::string(demoScriptText());
        scriptName = kDemoScriptName;
        dropShots = options.shots.empty();
    } else if (!options.script.empty()) {
        std::error_code ec;
        std::ifstream in(options.script);
        if (!std::filesystem::is_regular_file(options.script, ec) || !in) {
            std::fprintf(stderr, "littlepie: cannot read script %s\n", options.script.c_str());
            return 2;
        }
        std::stringstream text;
        text << in.rdbuf();
        if (in.bad()) {
            std::fprintf(stderr, "littlepie: cannot read script %s\n", options.script.c_str());
            return 2;
        }
        scriptText = text.str();
        scriptName = options.script;
    }
    // The whole script is checked before anything runs. Pictures go only where they were asked to
    // go, never into whatever folder the run started in.
    ScriptError error;
    int shotWithoutFolder = 0;
    if (!forEachScriptCommand(scriptText, scriptName, error, [&](const ScriptCommand& c) {
            if (c.kind == ScriptCommand::Kind::Shot && options.shots.empty() && !dropShots) {
                shotWithoutFolder = c.line;
                return false;
            }
            return true;
        })) {
        std::fprintf(stderr, "littlepie: %s\n", error.message.c_str());
        return 2;
    }
    if (shotWithoutFolder) {
        std::fprintf(stderr, "littlepie: %s:%d: `shot` needs --shots DIR to say where its pictures go\n",
                     scriptName.c_str(), shotWithoutFolder);
        return 2;
    }

    FILE* trace = nullptr;
    bool closeTrace = false;
    if (options.trace == "-") {
        trace = stdout;
    } else if (!options.trace.empty()) {
        trace = std::fopen(options.trace.c_str(), "w");
        if (!trace) {
            std::fprintf(stderr, "littlepie: cannot write trace %s\n", options.trace.c_str());
            return 2;
        }
        closeTrace = true;
    }

    std::string traceError;
    bool shotFailed = false;
    {
        HeadlessSession session(options);
        // Every line goes straight to the trace stream; none is kept, so a long run's memory stays flat.
        session.keepTrace(false);
        session.setTraceStream(trace);
        session.launch();
        forEachScriptCommand(scriptText, scriptName, error, [&](const ScriptCommand& c) {
            if (dropShots && c.kind == ScriptCommand::Kind::Shot) return true;
            if (!execute(session, c)) {
                shotFailed = true;
                return false;
            }
            return true;
        });
        const bool scripted = options.demo || !options.script.empty();
        if (!shotFailed) session.wait(options.seconds.value_or(scripted ? 0.0 : 5.0));
        traceError = session.traceError();
    }
    // A full disk may only show when the last bytes are written out.
    if (trace) {
        errno = 0;
        bool closed = closeTrace ? std::fclose(trace) == 0 : std::fflush(trace) == 0;
        if (!closed && traceError.empty()) traceError = errno ? std::strerror(errno) : "write error";
    }
    if (!traceError.empty()) {
        std::fprintf(stderr, "littlepie: cannot write trace %s: %s\n",
                     options.trace == "-" ? "to standard output" : options.trace.c_str(), traceError.c_str());
        return 2;
    }
    return shotFailed ? 2 : 0;
}

} // namespace platform
