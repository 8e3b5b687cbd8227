#pragma once

#include <cstdint>
#include <string>

namespace littlepie {

// Sound effects through the engine's sound player; without a player they do nothing.
// Plays `file` once and returns its id (0 without a player).
uint32_t playEffect(const std::string& file);
void stopAllEffects();

} // namespace littlepie
