#pragma once

#include "engine/core/Vec2.h"
#include "engine/scene/Layer.h"
#include "kitchen/KitchenSceneFrame.h"
#include "kitchen/steps/PlayArea_3_Oven.h"

#include <vector>

namespace engine {
class Scene;
class Sprite;
} // namespace engine

namespace littlepie {

// The filling step: the child pours the cut apples, a bowl of sugar and the pepper into the big steel
// bowl, brings the spoon and stirs while holding a finger on the bowl; then opens the oven, puts the
// dish of filling in, closes it, switches it on, waits for the gauge, switches it off and takes the
// baked filling out.
class PlayArea_3 : public engine::Layer {
public:
    static engine::Scene* scene();
    static PlayArea_3* create();
    bool init() override;

    void onTouchesBegan(const std::vector<engine::Touch*>& touches) override;
    void onTouchesMoved(const std::vector<engine::Touch*>& touches) override;
    void onTouchesEnded(const std::vector<engine::Touch*>& touches) override;
    void onBackKey() override;

    // Called by timers and action call-backs.
    void indication_set();
    void spoone_anim();
    void stop_anim();
    void complite_baking();
    void compliteTOOL();

private:
    PlayArea_3();

    void parkHand();
    // The marker shows at `at` after `delay` s, unless another call or sendMarkerAway() comes first.
    void showMarkerLater(float delay, engine::Vec2 at);
    void sendMarkerAway();
    // Filling.
    void takeTool(engine::Sprite* tool, int which);
    void dropApples();
    void dropSugar();
    void dropPepper();
    void dropSpoon();
    void startStirring();
    void pauseStirring();
    void stopStirSound();
    // Oven.
    bool pressOvenSwitch();
    void tapOvenDoor();
    void takeDish();
    void dropDishInOven();
    void takeDishOut();

    KitchenSceneFrame m_frame;
    Oven m_oven;

    int dragTool = 0;
    int hintStep = 0;
    int ovenPhase = 0;
    unsigned stirSoundId = 0;

    engine::Sprite* mixingBowl = nullptr;
    engine::Sprite* appleBowl = nullptr;
    engine::Sprite* stirView = nullptr;
    engine::Sprite* mixingBowlRim = nullptr;
    engine::Sprite* sugarBowl = nullptr;
    engine::Sprite* sugarInBowl = nullptr;
    engine::Sprite* sugarBowlRim = nullptr;
    engine::Sprite* spoon = nullptr;
    engine::Sprite* sugarHeap = nullptr;
    engine::Sprite* sugarStream = nullptr;
    engine::Sprite* pepperSpecks1 = nullptr;
    engine::Sprite* pepperSpecks2 = nullptr;
    engine::Sprite* pepperShaker = nullptr;
    engine::Sprite* pieDish = nullptr;
    engine::Sprite* pepperStream = nullptr; // made at the pepper drop
};

} // namespace littlepie
