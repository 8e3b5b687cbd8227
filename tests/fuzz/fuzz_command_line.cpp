// The command line: the input is split into arguments at NUL bytes and parsed as `littlepie` would.
#include "platform/cli/CommandLine.h"

#include "FuzzFiles.h"

#include <cstdlib>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const platform::CommandLineEnvironment env = [] {
        platform::CommandLineEnvironment e;
        e.executableDir = fuzz::scratchDir();
        e.installedAssetDir = fuzz::scratchDir();
        e.home = fuzz::scratchDir();
        e.sceneNames = {"SplashScreen", "MainScreen", "PlayArea_1"};
        return e;
    }();
    // Starts with one empty argument to append to, and each NUL opens another: the bytes `a`, NUL,
    // `b` give two arguments, and a trailing NUL leaves an empty last one.
    std::vector<std::string> args(1);
    for (size_t i = 0; i < size; ++i) {
        if (data[i] == 0) args.emplace_back();
        else args.back() += char(data[i]);
    }
    // Empty input stands for no arguments at all, not for a single empty one.
    if (size == 0) args.clear();
    platform::CommandLine cl = platform::parseCommandLine(args, env);
    if (cl.action == platform::CommandLine::Action::Fail && cl.error.empty()) std::abort();
    if (cl.action == platform::CommandLine::Action::Run) {
        const platform::Options& o = cl.options;
        if (o.width < 1 || o.width > 8192 || o.height < 1 || o.height > 8192) std::abort();
        // Negating the whole range test makes NaN abort too, since every ordered comparison with
        // NaN is false.
        if (o.seconds && !(*o.seconds >= 0.0 && *o.seconds <= 86400.0)) std::abort();
    }
    return 0;
}
