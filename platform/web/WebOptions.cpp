#include "platform/web/WebOptions.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>

namespace platform {

namespace {

constexpr int kMaxSide = 8192;

bool parseUnsigned(const std::string& text, uint32_t& out)
{
    if (text.empty() || text.size() > 10 || text.find_first_not_of("0123456789") != std::string::npos) return false;
    errno = 0;
    unsigned long long v = std::strtoull(text.c_str(), nullptr, 10);
    if (errno == ERANGE || v > 0xffffffffull) return false;
    out = uint32_t(v);
    return true;
}

bool parseSize(const std::string& text, int& width, int& height)
{
    auto x = text.find('x');
    if (x == std::string::npos) return false;
    uint32_t w = 0, h = 0;
    if (!parseUnsigned(text.substr(0, x), w) || !parseUnsigned(text.substr(x + 1), h)) return false;
    if (w < 1 || h < 1 || w > kMaxSide || h > kMaxSide) return false;
    width = int(w);
    height = int(h);
    return true;
}

// Names of voice packs and scenes: letters, digits and underscores only, so that no argument can
// reach outside the asset folder.
bool plainName(const std::string& text)
{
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
            uint32_t seed = 0;
            ok = parseUnsigned(value, seed);
            if (ok) o.seed = seed;
        } else if (name == "--size") {
            ok = parseSize(value, o.width, o.height);
        } else if (name == "--lang") {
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
