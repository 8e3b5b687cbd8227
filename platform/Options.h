#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace platform {

// What the command line asked for.
struct Options {
    bool headless = false;
    bool fullscreen = false;
    std::string script;                 // input script ("" = none)
    std::optional<double> seconds;      // game time to run without a script, or after it
    std::string trace;                  // trace file, "-" = stdout, "" = none
    std::string shots = ".";            // where `shot` writes
    std::optional<uint32_t> seed;       // random seed
    int width = 1280;                   // surface size in pixels
    int height = 720;
    std::string assets;                 // asset folder ("" = the built or installed one)
    std::string writable;               // writable folder ("" = the per-user one)
    std::string startScene;             // developer start: this scene instead of the splash ("" = the splash)
};

} // namespace platform
