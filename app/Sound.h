#pragma once

#include <cstdint>
#include <string>

namespace littlepie {

// Sound effects through the engine's sound player; without a player they do nothing.
// Plays `file` once and returns its id (0 without a player).
uint32_t playEffect(const std::string& file);
// Plays `file` over and over until it is stopped by its id (or with all effects); 0 without a
// player. Keep the id: a loop nobody stops plays on until the scene's next stopAllEffects.
uint32_t playLoopingEffect(const std::string& file);
// Stops one effect by the id its play call returned; 0 (nothing was started) is ignored.
void stopEffect(uint32_t id);
void stopAllEffects();

} // namespace littlepie
