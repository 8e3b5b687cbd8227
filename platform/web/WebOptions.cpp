/*
 * Parses the arguments in one pass over a set of defaults. An argument that is refused leaves its
 * field as it was, and when a setting is repeated the last valid one wins: "--seed=7" then
 * "--seed=9" gives 9.
 */
#include "platform/web/WebOptions.h"

#include "platform/cli/CommandLine.h"

#include <tuple>

namespace platform {

namespace {

// Names of voice packs and scenes: letters, digits and underscores only, so that no argument can
// reach outside the asset folder.
bool plainName(const std::string& text)
{
    // "de" passes, while "../de" fails at its first dot. Empty names fail here, so a caller that
    // accepts them must test for that itself.
    if (text.empty() || text.size() > 64) return false;
    for (char c : text)
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_')) return false;
    return true;
}

} // namespace

WebOptions parseWebOptions(const std::vector<std::string>& args, std::vector<std::string>* problems)
{
    WebOptions o;
    for (const std::string& arg : args) {
        auto eq = arg.find('=');
        // "--size=1280x720" splits into "--size" and "1280x720". Without an equals sign, eq is
        // npos and substr returns the whole argument.
        std::string name = arg.substr(0, eq);
        std::string value = eq == std::string::npos ? "" : arg.substr(eq + 1);
        bool ok = true;
        if (name == "--test") {
            o.test = true;
        } else if (name == "--trace") {
            o.traceToConsole = true;
        } else if (name == "--paused") {
            o.startPaused = true;
        } else if (name == "--seed") {
            auto seed = parseSeed(value);
            ok = seed.has_value();
            if (ok) o.seed = *seed;
        } else if (name == "--size") {
            auto size = parseSize(value);
            ok = size.has_value();
            if (ok) std::tie(o.width, o.height) = *size;
        } else if (name == "--lang") {
            // An empty value is accepted here because it selects English; an empty start scene is
            // refused below.
            ok = value.empty() || plainName(value);
            if (ok) o.language = value;
        } else if (name == "--start-scene") {
            ok = plainName(value);
            if (ok) o.startScene = value;
        } else {
            ok = false;
        }
        if (!ok && problems) problems->push_back("ignoring the argument " + arg);
    }
    return o;
}

} // namespace platform
