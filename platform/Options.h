#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace platform {

// What the command line asked for.
struct Options {
    bool headless = false;
    bool fullscreen = false;
    bool kiosk = false;                 // classroom mode (window only): full screen, leaving and closing
                                        // behind the parental gate, no share button
    bool demo = false;                  // the game plays itself with the built-in playthrough
    std::string script;                 // input script ("" = none)
    std::optional<double> seconds;      // game time to run without a script, or after it
    std::string trace;                  // trace file, "-" = stdout, "" = none
    std::string shots;                  // where `shot` writes ("" = nowhere: a script with a shot is refused)
    std::optional<uint32_t> seed;       // random seed
    int width = 1280;                   // window or frame size in pixels; the game is shown in its
    int height = 720;                   // largest 16:9 part (Letterbox.h)
    bool wholeFrame = false;            // headless tests of the game's own rule for other shapes:
                                        // the game gets the whole frame, whatever its shape
    std::string assets;                 // asset folder ("" = the built or installed one)
    std::string writable;               // writable folder ("" = the per-user one)
    std::string startScene;             // developer start: this scene instead of the splash ("" = the splash)
    std::string language;               // the voice pack spoken, a folder of <assets>/voice ("" = English)
};

// The asset subfolders the file lookup searches before the asset folder itself: the voice pack of
// the language, whose files have the English ones' names.
inline std::vector<std::string> assetSearchFolders(const Options& options)
{
    if (options.language.empty()) return {};
    return {"voice/" + options.language};
}

} // namespace platform
