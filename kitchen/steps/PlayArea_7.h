#pragma once

#include "engine/scene/Layer.h"
#include "kitchen/KitchenSceneFrame.h"

#include <cstdint>
#include <vector>

namespace engine {
class Layer;
class Node;
class ProgressTimer;
class RenderTexture;
class Scene;
class Sprite;
} // namespace engine

namespace littlepie {

// The serving step, the last one: the cook brings eight thumbnails one after the other and the child
// carries each onto the turning marker, so the table is laid (paper, plate, spoon, knife, the glass
// with its straw, a side paper, the pie and its decoration). Then the pie is eaten bite by bite and
// the drink drunk while a finger holds the glass, for as long as the child likes.
class PlayArea_7 : public engine::Layer {
public:
    static engine::Scene* scene();
    static PlayArea_7* create();
    bool init() override;

    void onTouchesBegan(const std::vector<engine::Touch*>& touches) override;
    void onTouchesMoved(const std::vector<engine::Touch*>& touches) override;
    void onTouchesEnded(const std::vector<engine::Touch*>& touches) override;
    void onBackKey() override;

    // Called by timers and by the cook's return.
    void set_hint();
    void set_thumb();
    void tap_eat();
    void photo_init();

private:
    PlayArea_7();

    // Serving.
    void buildItems();
    void pickUpThumb();
    void carryThumb();
    void serve();
    // What a drop shows, by serveStep.
    std::vector<engine::Node*> itemsOf(int step) const;
    // Eating and drinking.
    void buildMeal();
    void startDrinking();
    void stopDrinking();
    void glassEmptied();
    void bite();

    KitchenSceneFrame m_frame;

    int dragTool = 0;  // 1 while a thumbnail is carried
    int serveStep = 0; // the item to serve next, 1 to 8; 9 once all are served
    int eatPhase = 0;  // 2 once eating and drinking are on
    int drinking = 0;  // 1 while a finger drinks from the glass
    uint32_t pourSoundId = 0;

    engine::Layer* cookGroup = nullptr; // the frame's cook layer
    engine::Sprite* trayThumb = nullptr;
    engine::Sprite* carriedThumb = nullptr;
    engine::Sprite* biteProbe = nullptr;
    engine::Sprite* decorPaper = nullptr;
    engine::Sprite* knife = nullptr;
    engine::Sprite* servingSpoon = nullptr;
    engine::Sprite* glassBack = nullptr;
    engine::Sprite* straw = nullptr;
    engine::ProgressTimer* drinkLevel = nullptr;
    engine::Sprite* glassFront = nullptr;
    engine::Sprite* sidePaper = nullptr;
    engine::Sprite* plate = nullptr;
    engine::Sprite* servedPie = nullptr;
    engine::Sprite* pieDecoration = nullptr;
    engine::Sprite* biteStamp = nullptr;
    engine::RenderTexture* pieCanvas = nullptr;
};

} // namespace littlepie
