/*
 * Maps screen names to the functions that make them, in one table built from the two menu screens
 * and the kitchen steps. Listing and lookup both walk that table, while the title and first-step
 * openers go straight to their scene functions.
 */
#include "app/SceneDirectory.h"

#include "engine/resources/TextureCache.h"
#include "engine/scene/Director.h"
#include "kitchen/KitchenSteps.h"
#include "menus/MainScreen.h"
#include "menus/SplashScreen.h"

namespace littlepie {

const std::vector<NamedScene>& sceneDirectory()
{
    // Built once, on the first call. Entries keep the steps' name pointers, so those strings must
    // outlive the table.
    static const std::vector<NamedScene> scenes = [] {
        std::vector<NamedScene> all{{"SplashScreen", &SplashScreen::scene}, {"MainScreen", &MainScreen::scene}};
        for (const KitchenStep& step : kitchenSteps())
            if (step.scene)
                all.push_back({step.name, step.scene});
        return all;
    }();
    return scenes;
}

std::vector<std::string> sceneNames()
{
    std::vector<std::string> names;
    for (const NamedScene& scene : sceneDirectory())
        names.emplace_back(scene.name);
    return names;
}

engine::Scene* makeSceneNamed(std::string_view name)
{
    // Compares text, not pointers; with duplicate names the earliest entry wins.
    for (const NamedScene& scene : sceneDirectory())
        if (name == scene.name)
            return scene.make();
    return nullptr;
}

engine::Scene* titleScene()
{
    // The title's pictures and the first step's decode ahead; a step left for the title stops
    // decoding what it would have needed next.
    engine::Director::getInstance()->getTextureCache().prepareScenes({"MainScreen", kitchenSteps().front().name});
    return MainScreen::scene();
}

engine::Scene* firstStepScene()
{
    // Relies on a non-empty step list whose first entry has a scene function.
    return kitchenSteps().front().scene();
}

} // namespace littlepie
