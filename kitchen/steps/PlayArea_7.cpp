#include "kitchen/steps/PlayArea_7.h"

#include "engine/scene/Layer.h"
#include "engine/scene/ProgressTimer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "kitchen/KitchenSteps.h"
#include "kitchen/steps/PlayArea_7Constants.h"

namespace littlepie {

using namespace serving_step;

PlayArea_7::PlayArea_7() : m_frame(kitchenStepData("PlayArea_7")) {}

engine::Scene* PlayArea_7::scene()
{
    return engine::Scene::createWith(PlayArea_7::create());
}

PlayArea_7* PlayArea_7::create()
{
    return engine::initAndAutorelease(new PlayArea_7());
}

bool PlayArea_7::init()
{
    if (!engine::Layer::init())
        return false;
    // The cook stands in a group of its own that slides in from the left with each thumbnail.
    m_frame.buildKitchen(this);
    cookGroup = m_frame.cookLayer;

    buildItems();
    buildMeal();

    serveStep = kFirstItem;
    m_frame.finish(this, &PlayArea_7::set_hint);
    return true;
}

void PlayArea_7::onTouchesBegan(const std::vector<engine::Touch*>& touches)
{
    m_frame.touchBegan(touches);
    const engine::Vec2 p = m_frame.touchPoint;
    // The thumbnail's box is the one in the cook's hand, in the group's units: where it stands once
    // the cook is home.
    if (trayThumb->isVisible() && trayThumb->boundingBox().containsPoint(p))
        pickUpThumb();
    if (eatPhase == kEating && drinkLevel->boundingBox().containsPoint(p) && drinkLevel->getPercentage() > 0.f)
        startDrinking();
}

void PlayArea_7::onTouchesMoved(const std::vector<engine::Touch*>& touches)
{
    m_frame.locate(touches);
    if (dragTool == 1)
        carryThumb();
}

void PlayArea_7::onTouchesEnded(const std::vector<engine::Touch*>& touches)
{
    m_frame.touchEnded(touches);
    // A thumbnail let go short of the marker stays where it is, still carried by the next drag.
    if (drinking == 1)
        stopDrinking();
    else if (eatPhase == kEating)
        bite();
}

void PlayArea_7::onBackKey()
{
    // Every effect stops first, the pouring loop of a drink in progress included.
    m_frame.backKey();
}

} // namespace littlepie
