#pragma once

#include "kitchen/KitchenSceneFrame.h"

#include <string_view>
#include <vector>

namespace engine {
class Scene;
}

namespace littlepie {

// One cooking step: its class name, the factory of its scene, and what it changes in the kitchen.
struct KitchenStep {
    const char* name;
    // Null while the step is not in the game yet.
    engine::Scene* (*scene)();
    KitchenStepData data;
};

// The six cooking steps in the order they are played.
const std::vector<KitchenStep>& kitchenSteps();
// The row of the named step; a fatal programming error for a name that is not in the table.
const KitchenStepData& kitchenStepData(std::string_view name);
// A new scene of the named step. A step that is not in the game yet stands in as the title screen,
// so a next button always leads somewhere.
engine::Scene* makeStepScene(std::string_view name);

} // namespace littlepie
