#pragma once

#include "engine/core/Vec2.h"
#include "engine/scene/Layer.h"

namespace engine {
class Scene;
class Sprite;
} // namespace engine

namespace littlepie {

// The first picture the player sees; after a moment it gives way to the title screen by itself.
class SplashScreen : public engine::Layer {
public:
    static engine::Scene* scene();
    static SplashScreen* create();
    bool init() override;

    // Moves on to the title screen.
    void OpenLevel();

protected:
    SplashScreen() = default;

    engine::Size winSize;
    engine::Sprite* splash = nullptr;
};

} // namespace littlepie
