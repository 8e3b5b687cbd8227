/*
 * Turns the program's arguments and a snapshot of its surroundings into one CommandLine result.
 * Parsing runs in stages: a loop fills Options, through a table of setters for options with a
 * value and an if chain for plain switches; then combinations are checked; then the asset folder
 * is found, and last the language, because the voice packs are looked up inside that folder. The
 * first mistake ends parsing with a one-line message. Environment variables are read only in
 * CommandLineEnvironment::current, so parseCommandLine can be given made-up surroundings, though
 * it does look at the real file system for folders.
 */
#include "platform/cli/CommandLine.h"

#include "app/SceneDirectory.h"
#include "platform/headless/ScriptCommand.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <system_error>

#ifndef LITTLEPIE_VERSION
#define LITTLEPIE_VERSION "0.0.0"
#endif
#ifndef LITTLEPIE_INSTALLED_ASSETS
#define LITTLEPIE_INSTALLED_ASSETS "/usr/local/share/littlepie/assets"
#endif

namespace platform {

namespace fs = std::filesystem;

namespace {

// A value as a message shows it: a long one cut short.
std::string shown(const std::string& text)
{
    constexpr size_t kLongest = 60;
    if (text.size() <= kLongest) return text;
    // Steps back over UTF-8 continuation bytes so that the cut never splits a character. If a
    // two-byte character fills bytes 59 and 60, text[60] is a continuation byte, cut drops to 59
    // and the whole character is left out.
    size_t cut = kLongest;
    while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;
    return text.substr(0, cut) + "... (" + std::to_string(text.size()) + " bytes)";
}

bool isDirectory(const std::string& path)
{
    // With the error_code overload a missing or unreadable path gives false instead of throwing.
    std::error_code ec;
    return !path.empty() && fs::is_directory(path, ec);
}

std::optional<double> parseNumber(const std::string& text)
{
    if (text.empty()) return std::nullopt;
    char* end = nullptr;
    // strtod sets errno on a range error but never clears it, so an old value would look like a
    // failure here. The test below also wants the whole text used up, which refuses "5s", and a
    // finite result, because strtod accepts "inf" and "nan".
    errno = 0;
    double value = std::strtod(text.c_str(), &end);
    if (errno != 0 || end != text.c_str() + text.size() || !std::isfinite(value)) return std::nullopt;
    return value;
}

// The language part of a locale or language name, lower case: "pt_BR.UTF-8" -> "pt", "C" -> "c".
std::string languageCode(const std::string& name)
{
    // Without a separator find_first_of gives npos and substr keeps the whole name. A name that
    // starts with a separator gives "".
    std::string code = name.substr(0, name.find_first_of("_-.@"));
    // The cast matters: std::tolower is undefined for negative values, which a plain char may hold
    // for non-ASCII bytes.
    for (char& c : code) c = char(std::tolower(static_cast<unsigned char>(c)));
    return code;
}

// One side of WxH: 1 to kMaxSurfaceSide, digits only.
std::optional<int> parseSide(const std::string& text)
{
    // Five digits reach 99999 at most, so the sum below cannot overflow an int before the range is
    // checked. Leading zeros count towards the five.
    if (text.empty() || text.size() > 5) return std::nullopt;
    int value = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return std::nullopt;
        value = value * 10 + (c - '0');
    }
    if (value < 1 || value > kMaxSurfaceSide) return std::nullopt;
    return value;
}

} // namespace

std::optional<uint32_t> parseSeed(const std::string& text)
{
    // Ten digits are as many as 4294967295 has. The largest such text, 9999999999, fits in 64
    // bits, so the range can be checked after the loop: 4294967296 passes the length test and is
    // refused there.
    if (text.empty() || text.size() > 10) return std::nullopt;
    uint64_t value = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return std::nullopt;
        value = value * 10 + uint64_t(c - '0');
    }
    if (value > 0xffffffffull) return std::nullopt;
    return uint32_t(value);
}

std::optional<std::pair<int, int>> parseSize(const std::string& text)
{
    // Splits at the first "x". In "1280x720x2" the rest, "720x2", becomes the height and fails the
    // digit test; a missing side is empty and fails too.
    auto x = text.find('x');
    if (x == std::string::npos) return std::nullopt;
    std::optional<int> w = parseSide(text.substr(0, x)), h = parseSide(text.substr(x + 1));
    if (!w || !h) return std::nullopt;
    return std::pair{*w, *h};
}

std::vector<std::string> voicePacks(const std::string& assetDir)
{
    std::vector<std::string> packs;
    std::error_code ec;
    // A missing voice folder sets ec, which ends the loop at once and gives an empty list, so an
    // asset folder without packs is no error.
    for (fs::directory_iterator it(fs::path(assetDir) / "voice", ec), end; !ec && it != end; it.increment(ec)) {
        std::string name = it->path().filename().string();
        // Only names that languageCode leaves unchanged count: "pt" does, "pt_BR" and "De" do not.
        // chooseLanguage searches with codes reduced in the same way, so it could never match the
        // others.
        if (it->is_directory(ec) && languageCode(name) == name && !name.empty()) packs.push_back(name);
    }
    // Directory order is unspecified; sorting keeps the list in the --language error message
    // stable.
    std::sort(packs.begin(), packs.end());
    return packs;
}

std::optional<std::string> chooseLanguage(const std::optional<std::string>& asked, const CommandLineEnvironment::Locale& locale,
                                          const std::vector<std::string>& packs, std::string* error)
{
    auto hasPack = [&](const std::string& code) { return std::find(packs.begin(), packs.end(), code) != packs.end(); };
    if (asked) {
        std::string code = languageCode(*asked);
        // English is settled before the packs are searched, so it needs no folder of its own and
        // is returned as "", which is distinct from the nullopt of a mistake.
        if (code == "en") return std::string();
        if (hasPack(code)) return code;
        if (error) {
            std::string names = "en";
            for (const std::string& pack : packs) names += ", " + pack;
            *error = "--language: there is no voice pack for '" + shown(*asked) + "'; the languages are " + names;
        }
        return std::nullopt;
    }
    // The first variable that is not empty decides alone; the later ones are not consulted even if
    // its language has no pack.
    const std::string& set = !locale.lcAll.empty() ? locale.lcAll : !locale.lcMessages.empty() ? locale.lcMessages : locale.lang;
    const std::string code = languageCode(set);
    if (code.empty() || code == "c" || code == "posix") return std::string();
    std::vector<std::string> wanted;
    // Splits the list at colons and skips empty entries. For "de::fr", start goes 0, 3, 4 and then
    // 7: "de" is taken, the empty entry dropped, "fr" taken up to the end, and 7 is past the size
    // of 6, which ends the loop.
    for (size_t start = 0; start <= locale.language.size();) {
        size_t colon = std::min(locale.language.find(':', start), locale.language.size());
        if (colon > start) wanted.push_back(languageCode(locale.language.substr(start, colon - start)));
        start = colon + 1;
    }
    // The locale's own language comes last, as the fallback behind the $LANGUAGE list.
    wanted.push_back(code);
    // English in the list stops the search although it has no pack. With "pt:en:de" and packs for
    // de and fr, pt is passed over and en returns "", so de is never reached.
    for (const std::string& w : wanted) {
        if (w == "en") return std::string();
        if (hasPack(w)) return w;
    }
    return std::string();
}

CommandLineEnvironment CommandLineEnvironment::current(const char* argv0)
{
    CommandLineEnvironment env;
    std::error_code ec;
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    // Falls back to argv0 only if the link cannot be read. fs::absolute clears ec when it
    // succeeds, so the next test covers whichever lookup ran last; if both fail, executableDir
    // stays "" and parseCommandLine leaves out the folders beside the program.
    if (ec && argv0 && *argv0) exe = fs::absolute(argv0, ec);
    if (!ec && !exe.empty()) env.executableDir = exe.parent_path().string();
    env.installedAssetDir = LITTLEPIE_INSTALLED_ASSETS;
    // getenv returns null for an unset variable, and a std::string must not be assigned from null.
    // The test leaves the field "", which the rest of the code reads as unset.
    if (const char* v = std::getenv("XDG_DATA_HOME")) env.xdgDataHome = v;
    if (const char* v = std::getenv("HOME")) env.home = v;
    if (const char* v = std::getenv("LANGUAGE")) env.locale.language = v;
    if (const char* v = std::getenv("LC_ALL")) env.locale.lcAll = v;
    if (const char* v = std::getenv("LC_MESSAGES")) env.locale.lcMessages = v;
    if (const char* v = std::getenv("LANG")) env.locale.lang = v;
    env.sceneNames = littlepie::sceneNames();
    return env;
}

std::string defaultHeadlessWritable(const CommandLineEnvironment& env)
{
    // The XDG rules say a relative $XDG_DATA_HOME is to be ignored.
    if (!env.xdgDataHome.empty() && env.xdgDataHome.front() == '/') return env.xdgDataHome + "/littlepie";
    // Without a usable data folder or a home, the current folder is the last resort.
    if (!env.home.empty()) return env.home + "/.local/share/littlepie";
    return ".";
}

std::string versionText() { return std::string("littlepie ") + LITTLEPIE_VERSION; }

std::string helpText(bool windowBuilt)
{
    const char* window = windowBuilt ? "Window (the default):\n"
                                     : "Window: not built into this program (it was built without the desktop shell);\n"
                                       "run it with --headless.\n";
    // The option names, defaults and limits are written out by hand here, so a change to Options
    // or to the parser needs the same change in this text. The leading std::string is needed
    // because two char pointers cannot be added.
    return std::string("Usage: littlepie [options]\n"
                       "Little Pie Baker: bake an apple pie, one kitchen step at a time.\n"
                       "\n") +
           window +
           "  --size WxH            window size in pixels (default 1280x720), made smaller to fit\n"
           "                        the screen\n"
           "  --fullscreen          start in fullscreen (F11 toggles it)\n"
           "  --trace FILE          write the event trace here too; \"-\" for standard output\n"
           "  --seed N              seed for the game's random numbers\n"
           "  --assets DIR          asset folder (default: the one built or installed)\n"
           "  --writable DIR        writable folder (default: the per-user one)\n"
           "  --language CODE       speak this language (de, fr, ...; en for English) instead of the\n"
           "                        locale's (a locale without a voice pack speaks English)\n"
           "  --kiosk               classroom mode: full screen, the window cannot be left or\n"
           "                        closed without the grown-ups' question, no share button\n"
           "  --demo                the game plays itself from the title to the meal, over and\n"
           "                        over; a touch, click or key stops it at the title\n"
           "\n"
           "Without a window:\n"
           "  --headless            no window, no audio device; fixed 1/60 s time step\n"
           "  --script FILE         input script; without it the game runs for --seconds\n"
           "  --seconds S           game time to run when there is no script, or after it ends\n"
           "  --trace FILE          event trace; \"-\" for standard output\n"
           "  --shots DIR           where `shot` writes its pictures\n"
           "  --demo                play the built-in playthrough once (then --seconds), not a script\n"
           "  --seed N, --size WxH, --assets DIR, --writable DIR, --language CODE as above\n"
           "\n"
           "For developers:\n"
           "  --start-scene NAME    after the launch, start NAME instead of the splash (SplashScreen,\n"
           "                        MainScreen, PlayArea_1 ...); in the window and headless\n"
           "  --quit-after S        quit the window by itself after S seconds of wall time\n"
           "  --verbose             print start-up and frame timings and the game's log lines on\n"
           "                        standard error\n"
           "\n"
           "  --help                show this text\n"
           "  --version             show the version\n";
}

CommandLine parseCommandLine(const std::vector<std::string>& args, const CommandLineEnvironment& env)
{
    CommandLine result;
    Options& o = result.options;
    // These flags remember that an option was given, for the checks after the loop. The options
    // may come in any order, so whether --headless is present is not known until every argument
    // has been read.
    bool sawScript = false, sawSeconds = false, sawShots = false;
    std::string assetsArg;
    bool sawAssets = false;
    std::optional<std::string> languageArg;

    // Hands back a copy of result, so a caller can write return fail(...). Options already set
    // stay in it; Action::Fail tells the caller to use the error instead.
    auto fail = [&](std::string message) {
        result.action = CommandLine::Action::Fail;
        result.error = std::move(message);
        return result;
    };

    // Options that take a value; each returns an error message, or "" when the value is good.
    using Setter = std::function<std::string(const std::string&)>;
    // The setters capture locals by reference, so the table must not outlive this call. Each
    // overwrites its target, so when an option is repeated the last value wins.
    const std::map<std::string, Setter> valued = {
        {"--script", [&](const std::string& v) { o.script = v; sawScript = true; return std::string(); }},
        {"--trace", [&](const std::string& v) { o.trace = v; return std::string(); }},
        {"--shots", [&](const std::string& v) { o.shots = v; sawShots = true; return std::string(); }},
        {"--assets", [&](const std::string& v) { assetsArg = v; sawAssets = true; return std::string(); }},
        {"--writable", [&](const std::string& v) { o.writable = v; return std::string(); }},
        {"--language", [&](const std::string& v) { languageArg = v; return std::string(); }},
        {"--start-scene",
         [&](const std::string& v) {
             // An unknown name is refused during parsing, and the message lists the names that
             // would work.
             if (std::find(env.sceneNames.begin(), env.sceneNames.end(), v) != env.sceneNames.end()) {
                 o.startScene = v;
                 return std::string();
             }
             std::string names;
             for (const std::string& name : env.sceneNames) names += (names.empty() ? "" : ", ") + name;
             return "--start-scene: no scene is called '" + shown(v) + "'; the scenes are " +
                    (names.empty() ? std::string("(none)") : names);
         }},
        {"--seconds",
         [&](const std::string& v) {
             auto n = parseNumber(v);
             // Zero is allowed here, unlike for --quit-after. The message spells the limit out as
             // 86400, so it has to change together with kMaxScriptSeconds.
             if (!n || *n < 0 || *n > kMaxScriptSeconds)
                 return "--seconds needs a number of seconds from 0 to 86400 (a day) (got '" + shown(v) + "')";
             o.seconds = *n;
             sawSeconds = true;
             return std::string();
         }},
        {"--quit-after",
         [&](const std::string& v) {
             auto n = parseNumber(v);
             if (!n || *n <= 0 || *n > kMaxScriptSeconds)
                 return "--quit-after needs a number of seconds above 0, at most 86400 (got '" + shown(v) + "')";
             result.quitAfter = *n;
             return std::string();
         }},
        {"--seed",
         [&](const std::string& v) {
             auto n = parseSeed(v);
             if (!n) return "--seed needs a whole number from 0 to 4294967295 (got '" + shown(v) + "')";
             o.seed = *n;
             return std::string();
         }},
        {"--size",
         [&](const std::string& v) {
             auto size = parseSize(v);
             if (!size)
                 return "--size needs WIDTHxHEIGHT in pixels, each from 1 to " + std::to_string(kMaxSurfaceSide) +
                        " (got '" + shown(v) + "')";
             o.width = size->first;
             o.height = size->second;
             return std::string();
         }},
    };

    for (size_t i = 0; i < args.size(); ++i) {
        std::string arg = args[i];
        std::optional<std::string> inlineValue;
        // Splits "--name=value" at the first "=", so the value may itself contain one:
        // "--trace=a=b" gives "a=b". Arguments without the two dashes are left whole.
        if (arg.rfind("--", 0) == 0) {
            auto eq = arg.find('=');
            if (eq != std::string::npos) {
                inlineValue = arg.substr(eq + 1);
                arg = arg.substr(0, eq);
            }
        }

        if (auto it = valued.find(arg); it != valued.end()) {
            std::string value;
            if (inlineValue) {
                value = *inlineValue;
            } else {
                // "-" alone is a value (standard output); "--anything" is the next option.
                if (i + 1 >= args.size() || args[i + 1].rfind("--", 0) == 0) return fail(arg + " needs a value");
                // Advancing i consumes the value, so the loop does not read it again as an option.
                // A value that starts with "--" can be given only in the "=" form.
                value = args[++i];
            }
            // Catches "--script=" as well as an empty argument. Options uses "" for "not given",
            // so an empty value must not get through.
            if (value.empty()) return fail(arg + " needs a value");
            std::string error = it->second(value);
            if (!error.empty()) return fail(error);
            continue;
        }

        if (inlineValue) return fail(arg + " takes no value");
        // Help and version return at once: later arguments are not looked at and no asset folder
        // is needed. A mistake earlier on the line has already returned its error.
        if (arg == "--help" || arg == "-h") {
            result.action = CommandLine::Action::ShowHelp;
            return result;
        }
        if (arg == "--version") {
            result.action = CommandLine::Action::ShowVersion;
            return result;
        }
        if (arg == "--headless") {
            o.headless = true;
        } else if (arg == "--fullscreen") {
            o.fullscreen = true;
        } else if (arg == "--kiosk") {
            o.kiosk = true;
        } else if (arg == "--demo") {
            o.demo = true;
        } else if (arg == "--verbose") {
            // Kept in result rather than in Options, like quitAfter.
            result.verbose = true;
        } else if (arg.rfind("-", 0) == 0) {
            // A lone "-" also ends up here, since it is accepted only as the value of an option.
            return fail("unknown option '" + shown(arg) + "'");
        } else {
            return fail("unexpected argument '" + shown(arg) + "'");
        }
    }

    // The demo supplies the input itself, so a script is refused with or without --headless.
    // --seconds may still go with a headless demo.
    if (o.demo && sawScript) return fail("--demo plays its own input; it cannot be given a --script");
    if (!o.headless) {
        if (sawScript) return fail("--script works only with --headless");
        if (sawSeconds) return fail("--seconds works only with --headless");
        if (sawShots) return fail("--shots works only with --headless");
    }
    if (o.kiosk && o.headless) return fail("--kiosk works only in the window, not with --headless");

    if (sawAssets) {
        // A folder named by the user is taken or refused; the default places are not tried in its
        // stead.
        if (!isDirectory(assetsArg)) return fail("the asset folder '" + assetsArg + "' does not exist");
        o.assets = assetsArg;
    } else {
        // Beside the program (a build tree), then where an install puts them relative to the
        // program (a moved or packaged install), then the folder this build was configured for.
        std::vector<std::string> candidates;
        if (!env.executableDir.empty()) {
            candidates.push_back(env.executableDir + "/assets");
            // For a program in /opt/pie/bin this gives /opt/pie/share/littlepie/assets.
            candidates.push_back((fs::path(env.executableDir).parent_path() / "share/littlepie/assets").string());
        }
        if (!env.installedAssetDir.empty()) candidates.push_back(env.installedAssetDir);
        // The first candidate that exists wins, so the order of the list is the order of
        // preference. Only existence is tested, not what the folder holds.
        for (const std::string& dir : candidates) {
            if (isDirectory(dir)) {
                o.assets = dir;
                break;
            }
        }
        if (o.assets.empty()) {
            std::string looked;
            for (const std::string& dir : candidates) looked += (looked.empty() ? "" : ", ") + dir;
            return fail("no asset folder found (looked in " + (looked.empty() ? std::string("no place") : looked) +
                        "); build the assets or give --assets DIR");
        }
    }

    std::string languageError;
    // Must come after the asset folder is settled, since the packs are read from o.assets. Only an
    // unknown --language gives nullopt; a locale without a pack gives "", which is English.
    std::optional<std::string> language = chooseLanguage(languageArg, env.locale, voicePacks(o.assets), &languageError);
    if (!language) return fail(languageError);
    o.language = *language;

    // Filled in for headless runs only; in window mode an empty writable folder is passed on as it
    // is.
    if (o.headless && o.writable.empty()) o.writable = defaultHeadlessWritable(env);
    return result;
}

} // namespace platform
