#pragma once

#include "engine/core/Vec2.h"
#include "engine/scene/Layer.h"

namespace engine {
class Scene;
class Sprite;
} // namespace engine

namespace littlepie {

// The title screen: the player taps the turning play button to start baking, the title to hear
// the game's name again, or the more-apps button; the back key asks the host whether to leave.
class MainScreen : public engine::Layer {
public:
    static engine::Scene* scene();
    static MainScreen* create();
    bool init() override;

    void onTouchesBegan(const std::vector<engine::Touch*>& touches) override;
    void onTouchesMoved(const std::vector<engine::Touch*>& touches) override;
    void onTouchesEnded(const std::vector<engine::Touch*>& touches) override;
    void onBackKey() override;

    // Starts the first cooking step.
    void replace();
    // Opens the host's more-apps page.
    void gotoMore();
    // The title's tap reaction is over: it bounces again and can be tapped again.
    void title_sound();

protected:
    MainScreen() = default;
    engine::Vec2 locationOf(const std::vector<engine::Touch*>& touches) const;
    void startTitleBounce();

    engine::Vec2 touchPoint;
    engine::Sprite* background = nullptr;
    engine::Sprite* moreApps = nullptr;
    engine::Sprite* playButton = nullptr;
    engine::Sprite* title = nullptr;
    engine::Sprite* character = nullptr;
    engine::Sprite* table = nullptr;
};

} // namespace littlepie
