#pragma once

#include "platform/Options.h"

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace platform {

// Where the defaults come from: the executable's folder, the installed data folder and the
// environment (for the headless runner's per-user folder).
struct CommandLineEnvironment {
    std::string executableDir;     // "" when unknown
    std::string installedAssetDir; // the asset folder of an installed game
    std::string xdgDataHome;       // $XDG_DATA_HOME, "" when unset
    std::string home;              // $HOME, "" when unset
    std::vector<std::string> sceneNames; // what --start-scene may name
    // The locale variables that choose the spoken language, "" when unset.
    struct Locale {
        std::string language;   // $LANGUAGE, a colon-separated list of languages
        std::string lcAll;      // $LC_ALL
        std::string lcMessages; // $LC_MESSAGES
        std::string lang;       // $LANG
    } locale;

    // This process: the folder of /proc/self/exe (or of argv0), the compiled-in data folder, getenv,
    // the game's scenes.
    static CommandLineEnvironment current(const char* argv0);
};

// The command line, parsed.
struct CommandLine {
    enum class Action { Run, ShowHelp, ShowVersion, Fail };
    Action action = Action::Run;
    // For Run: every value, the asset folder resolved to one that exists; with --headless the
    // writable folder too (the desktop shell fills in its own when it is "").
    Options options;
    // For tests of the window: push a quit after this many seconds of wall time.
    std::optional<double> quitAfter;
    // Timing lines on stderr (launch to first frame, frame times).
    bool verbose = false;
    // For Fail: what was wrong, one line without the program name.
    std::string error;
};

// Parses the arguments after the program name. Never prints and never exits.
CommandLine parseCommandLine(const std::vector<std::string>& args, const CommandLineEnvironment& env);

// A seed: digits only, 0 to 4294967295.
std::optional<uint32_t> parseSeed(const std::string& text);
// A surface size, WIDTHxHEIGHT in pixels: digits only, each side 1 to kMaxSurfaceSide.
inline constexpr int kMaxSurfaceSide = 8192;
std::optional<std::pair<int, int>> parseSize(const std::string& text);

// The voice packs of an asset folder (the names of its voice/ subfolders), sorted.
std::vector<std::string> voicePacks(const std::string& assetDir);

// The spoken language, a pack of `packs` or "" for English: `asked` (--language) when given, else
// the locale, read as gettext reads it (LC_ALL, LC_MESSAGES, then LANG set the locale; unless it
// is C or POSIX, $LANGUAGE's list goes first). A code is the part before "_", "-", "." or "@"
// ("pt_BR.UTF-8" is "pt"); English and a locale without a pack are "". A --language without a
// pack is a mistake: nothing is returned and `error` says which languages there are.
std::optional<std::string> chooseLanguage(const std::optional<std::string>& asked, const CommandLineEnvironment::Locale& locale,
                                          const std::vector<std::string>& packs, std::string* error = nullptr);

// The exit code for a command line that was not understood.
inline constexpr int kUsageExitCode = 2;

// What --help and --version print. A build without the desktop shell says it has no window.
std::string helpText(bool windowBuilt = true);
std::string versionText();

// The headless runner's writable folder when none is given: $XDG_DATA_HOME/littlepie, else
// $HOME/.local/share/littlepie, else the current folder.
std::string defaultHeadlessWritable(const CommandLineEnvironment& env);

} // namespace platform
