#pragma once

#include "engine/scene/Layer.h"
#include "kitchen/KitchenSceneFrame.h"

#include <cstdint>

namespace engine {
class Scene;
class Sprite;
} // namespace engine

namespace littlepie {

// The dough step: the child drags the flour bowl, the sugar bowl and the milk jug one after the
// other onto the turning marker above the green bowl, where each tips and pours; then taps the hand
// mixer to put it in the bowl and taps the bowl to mix the dough.
class PlayArea_5 : public engine::Layer {
public:
    static engine::Scene* scene();
    static PlayArea_5* create();
    bool init() override;

    void onTouchesBegan(const std::vector<engine::Touch*>& touches) override;
    void onTouchesMoved(const std::vector<engine::Touch*>& touches) override;
    void onTouchesEnded(const std::vector<engine::Touch*>& touches) override;
    void onBackKey() override;

    // Called by timers and by the end of the mixing.
    void set_hint();
    void indication_set();
    void compliteTOOL();

private:
    PlayArea_5();

    void parkHand();
    void buildContainers();
    engine::Sprite* containerOf(int tool) const;
    void takeContainer(int tool);
    void letGoOfContainer();
    // Pouring.
    void pour(int tool);
    // Mixing.
    void putMixerIn();
    void startMixing();
    void stopMixingSound();

    KitchenSceneFrame m_frame;

    int dragTool = 0; // 0 nothing, 1 flour bowl, 2 sugar bowl, 3 milk jug, 4 mixer in, 5 mixing
    int pourStep = 0; // the pour the marker waits for: 1 flour, 2 sugar, 3 milk
    int hintStep = 0; // the hint indication_set shows, 1 to 5
    uint32_t mixSoundId = 0;
    bool mixSoundOn = false;

    engine::Sprite* doughBowl = nullptr;
    engine::Sprite* sugarHeap = nullptr;
    engine::Sprite* flourHeap = nullptr;
    engine::Sprite* sugarBowl = nullptr;
    engine::Sprite* sugarInBowl = nullptr;
    engine::Sprite* sugarBowlRim = nullptr;
    engine::Sprite* flourBowl = nullptr;
    engine::Sprite* flourInBowl = nullptr;
    engine::Sprite* flourBowlRim = nullptr;
    engine::Sprite* milkJug = nullptr;
    engine::Sprite* milkJugRim = nullptr;
    engine::Sprite* flourStream = nullptr;
    engine::Sprite* sugarStream = nullptr;
    engine::Sprite* milkStream = nullptr;
    engine::Sprite* doughBowlRim = nullptr;
    engine::Sprite* handMixer = nullptr;
    engine::Sprite* mixView = nullptr;
};

} // namespace littlepie
