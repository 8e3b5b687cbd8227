#pragma once

#include "engine/scene/Layer.h"
#include "kitchen/KitchenSceneFrame.h"

namespace engine {
class Scene;
class Sprite;
} // namespace engine

namespace littlepie {

// The egg step: the child drags two eggs from the tray onto the turning marker above the blue bowl,
// watches them crack into it, then takes the whisk and whisks until the mixture is smooth.
class PlayArea_1 : public engine::Layer {
public:
    static engine::Scene* scene();
    static PlayArea_1* create();
    bool init() override;

    void onTouchesBegan(const std::vector<engine::Touch*>& touches) override;
    void onTouchesMoved(const std::vector<engine::Touch*>& touches) override;
    void onTouchesEnded(const std::vector<engine::Touch*>& touches) override;
    void onBackKey() override;

    // Called by timers and action call-backs.
    void indication_set();
    void egg_animation();
    void start_animation();
    void end_animation();
    void mixing_Anim();
    void complite_level();
    void compliteTOOL();
    void TeachOnOff();

private:
    PlayArea_1();
    void pickUpEgg(engine::Sprite* egg, int tool);
    void landEgg();
    engine::Sprite* eggOf(int tool) const;

    KitchenSceneFrame m_frame;

    int currentTool = 0;  // 0 nothing, 1 egg 1, 2 egg 2, 3 whisk
    int eggsCracked = 0;
    int guidanceMode = 0; // 2: the whisk is expected, else an egg

    engine::Sprite* blueBowl = nullptr;
    engine::Sprite* bowlMixture = nullptr;
    engine::Sprite* blueBowlRim = nullptr;
    engine::Sprite* whiskIcon = nullptr;
    engine::Sprite* whisk = nullptr;
    engine::Layer* eggTray = nullptr;
    engine::Sprite* glassBowl = nullptr;
    engine::Sprite* egg1 = nullptr;
    engine::Sprite* egg2 = nullptr;
    engine::Sprite* glassBowlRim = nullptr;
    engine::Sprite* arrow = nullptr;
    engine::Sprite* crackingEgg = nullptr;
    engine::Sprite* carriedEgg = nullptr;
};

} // namespace littlepie
