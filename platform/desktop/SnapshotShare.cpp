/*
 * Finds the user's pictures folder and copies the saved snapshot into it under a time-stamped
 * name. The folder comes from the environment, then the user-dirs file, then a default, each tried
 * when the one before yields nothing. File system failures come back in the outcome through an
 * error code instead of as exceptions.
 */
#include "platform/desktop/SnapshotShare.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <system_error>

namespace platform {

namespace fs = std::filesystem;

namespace {

std::string env(const char* name)
{
    const char* v = std::getenv(name);
    return v ? v : "";
}

// One XDG_PICTURES_DIR="$HOME/Pictures" line of user-dirs.dirs, "$HOME" expanded.
std::string picturesFromUserDirs(const std::string& file, const std::string& home)
{
    std::ifstream in(file);
    std::string line;
    const std::string key = "XDG_PICTURES_DIR=";
    while (std::getline(in, line)) {
        // The first line that starts with the key decides; later ones are not read, even when its
        // value is rejected.
        if (line.rfind(key, 0) != 0) continue;
        std::string value = line.substr(key.size());
        if (value.size() >= 2 && value.front() == '"' && value.back() == '"') value = value.substr(1, value.size() - 2);
        // With home "/home/x", "$HOME/Pictures" becomes "/home/x/Pictures"; 5 is the length of
        // "$HOME".
        if (value.rfind("$HOME", 0) == 0) value = home + value.substr(5);
        // A folder equal to the home folder means "disabled" for xdg-user-dirs.
        if (value.empty() || value.front() != '/' || fs::path(value) == fs::path(home)) return "";
        return value;
    }
    return "";
}

} // namespace

std::string picturesFolder()
{
    std::string home = env("HOME");
    if (std::string direct = env("XDG_PICTURES_DIR"); !direct.empty()) return direct;
    std::string config = env("XDG_CONFIG_HOME");
    if (config.empty() && !home.empty()) config = home + "/.config";
    if (!config.empty()) {
        if (std::string fromFile = picturesFromUserDirs(config + "/user-dirs.dirs", home); !fromFile.empty())
            return fromFile;
    }
    // Without HOME the result is the relative path "./Pictures".
    return (home.empty() ? std::string(".") : home) + "/Pictures";
}

ShareOutcome shareSnapshot(const std::string& writableDir, const std::string& picturesDir, std::time_t now)
{
    ShareOutcome out;
    out.snapshot = (fs::path(writableDir) / kSnapshotName).string();
    std::error_code ec;
    if (!fs::is_regular_file(out.snapshot, ec)) {
        out.status = ShareOutcome::Status::NoSnapshot;
        return out;
    }

    // The return value is false for a folder that already exists, so only the error code tells
    // failure.
    fs::create_directories(picturesDir, ec);
    if (ec) {
        out.status = ShareOutcome::Status::CopyFailed;
        out.error = ec.message();
        return out;
    }

    std::tm local{};
    localtime_r(&now, &local);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y-%m-%d %H-%M-%S", &local);
    std::string base = std::string("Little Pie Baker ") + stamp;
    fs::path target = fs::path(picturesDir) / (base + ".png");
    // The second copy within one second gets " (2)". If the existence test itself fails it gives
    // false, which ends the loop and leaves the copy to report the trouble.
    for (int n = 2; fs::exists(target, ec); ++n) target = fs::path(picturesDir) / (base + " (" + std::to_string(n) + ").png");

    // With no overwrite option, a file that took the name since the test makes the copy fail
    // instead of being replaced.
    if (!fs::copy_file(out.snapshot, target, fs::copy_options::none, ec)) {
        out.status = ShareOutcome::Status::CopyFailed;
        out.error = ec ? ec.message() : "the file could not be copied";
        return out;
    }
    out.status = ShareOutcome::Status::Copied;
    out.copy = target.string();
    return out;
}

} // namespace platform
