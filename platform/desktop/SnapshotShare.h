#pragma once

#include <ctime>
#include <string>

namespace platform {

// The snapshot the game saves before it asks for the share dialog, and its copy for the user.
inline constexpr const char* kSnapshotName = "Image_Save.png";

struct ShareOutcome {
    enum class Status { Copied, NoSnapshot, CopyFailed };
    Status status = Status::NoSnapshot;
    std::string snapshot; // <writable>/Image_Save.png
    std::string copy;     // the copy in the pictures folder (Copied)
    std::string error;    // what went wrong (CopyFailed)
};

// Copies <writable>/Image_Save.png into `picturesDir` (made if missing) as
// "Little Pie Baker YYYY-MM-DD HH-MM-SS.png" in local time, with " (2)", " (3)" ... when that name
// is taken. Plain file copies: no shell, no other program.
ShareOutcome shareSnapshot(const std::string& writableDir, const std::string& picturesDir, std::time_t now);

// The user's pictures folder: $XDG_PICTURES_DIR, else XDG_PICTURES_DIR from
// $XDG_CONFIG_HOME/user-dirs.dirs (or ~/.config/user-dirs.dirs), else ~/Pictures.
std::string picturesFolder();

} // namespace platform
