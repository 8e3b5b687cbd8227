#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace engine {
class Scene;
}

namespace littlepie {

// The game's screens by class name, so screens open one another (and a developer start can open
// any of them) without knowing each other's headers.
struct NamedScene {
    const char* name;
    engine::Scene* (*make)();
};

// Every screen the game can start in, in the order a player meets them: the splash, the title,
// then the cooking steps.
const std::vector<NamedScene>& sceneDirectory();
std::vector<std::string> sceneNames();
// A new scene of the named screen, or null when no screen has that name.
engine::Scene* makeSceneNamed(std::string_view name);

// A new title screen: where the back key and the settings panel's level button lead.
engine::Scene* titleScene();
// A new scene of the first cooking step: where the title's play button leads.
engine::Scene* firstStepScene();

} // namespace littlepie
