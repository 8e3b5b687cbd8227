// littlepie: the game in a window, or headless for tests and demos. The backend is chosen here.
// A build without the desktop shell (LITTLEPIE_WINDOW unset) is headless only.

#include "platform/cli/CommandLine.h"
#include "platform/headless/HeadlessRunner.h"
#ifdef LITTLEPIE_WINDOW
#include "platform/desktop/DesktopShell.h"
#endif

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

namespace {
#ifdef LITTLEPIE_WINDOW
// Only passed to the help text; which shell is compiled in is settled by the same macro at the end
// of main.
constexpr bool kWindowBuilt = true;
#else
constexpr bool kWindowBuilt = false;
#endif
} // namespace

int main(int argc, char** argv)
{
    // Taken before anything else, so that the time handed to the window shell includes reading the
    // command line.
    auto started = std::chrono::steady_clock::now();
    // Skips the program name. With argc 0 both ends are argv and the list is empty.
    std::vector<std::string> args(argv + (argc > 0 ? 1 : 0), argv + argc);
    platform::CommandLine commandLine =
        platform::parseCommandLine(args, platform::CommandLineEnvironment::current(argc > 0 ? argv[0] : nullptr));

    switch (commandLine.action) {
    case platform::CommandLine::Action::ShowHelp:
        std::fputs(platform::helpText(kWindowBuilt).c_str(), stdout);
        return 0;
    case platform::CommandLine::Action::ShowVersion:
        std::printf("%s\n", platform::versionText().c_str());
        return 0;
    case platform::CommandLine::Action::Fail:
        std::fprintf(stderr, "littlepie: %s\nTry 'littlepie --help'.\n", commandLine.error.c_str());
        return platform::kUsageExitCode;
    case platform::CommandLine::Action::Run:
        break;
    }

    if (commandLine.options.headless) {
        // The per-user folder may not exist yet on a fresh account.
        const std::string& writable = commandLine.options.writable;
        std::error_code ec;
        std::filesystem::create_directories(writable, ec);
        // This test decides, not the error from creating the folder: a folder that already exists
        // is fine, and a plain file of that name is refused. Both calls report through `ec`
        // instead of throwing.
        if (!std::filesystem::is_directory(writable, ec)) {
            std::fprintf(stderr, "littlepie: cannot use %s as the writable folder\n", writable.c_str());
            return platform::kUsageExitCode;
        }
        // Returns ahead of the #ifdef, so a headless run works the same in both kinds of build.
        return platform::runHeadless(commandLine.options);
    }

#ifdef LITTLEPIE_WINDOW
    platform::DesktopShell shell(commandLine, started);
    return shell.run();
#else
    (void)started;
    // Reached only when a run was asked for without headless mode.
    std::fprintf(stderr, "littlepie: this build has no window (it was built without the desktop shell); "
                         "run it with --headless\n");
    return 1;
#endif
}
