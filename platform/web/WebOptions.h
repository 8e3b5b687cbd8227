#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace platform {

// What the page asked for, from its address (?test&seed=7&size=1280x720&trace&lang=de). The page
// turns the address into arguments ("--test", "--seed=7" ...) and the shell reads them here.
struct WebOptions {
    // Fixed 1/60 s steps and the test hooks, so that a run equals the headless runner's.
    bool test = false;
    // The trace also goes to the browser's console.
    bool traceToConsole = false;
    // Tests: the game launches but takes no step until the page asks for one.
    bool startPaused = false;
    std::optional<uint32_t> seed;
    // The canvas backing store the page chose, in pixels.
    int width = 1280;
    int height = 720;
    // A voice pack, a folder of <assets>/voice ("" = English); the page picks it from its address
    // or the browser's languages.
    std::string language;
    std::string startScene; // developer start ("" = the splash)
};

// Reads "--name" and "--name=value" arguments; unknown or malformed ones are skipped, each named in
// `problems` (one line each).
WebOptions parseWebOptions(const std::vector<std::string>& args, std::vector<std::string>* problems = nullptr);

} // namespace platform
