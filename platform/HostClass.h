#pragma once

namespace platform {

// The class path of the host activity whose static methods the game calls.
inline constexpr const char* kHostActivityClass = "org/littlepiebaker/game/PieActivity";

} // namespace platform
