#pragma once

#include "platform/Options.h"

#include <string>

namespace platform {

// Runs the game without a window or sound card: a fixed 1/60 s step, input from a script, an event
// trace and PNG frames. Returns the process exit code: 0, or 2 for a bad script or a trace that
// could not be written (a full disk, say).
int runHeadless(const Options& options);

} // namespace platform
