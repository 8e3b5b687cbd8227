// Laying the table: the cook brings a thumbnail, the child carries it onto the turning marker, and
// the item it shows appears in its place; eight times.

#include "kitchen/steps/PlayArea_7.h"

#include "app/Globals.h"
#include "app/Sound.h"
#include "engine/actions/CompositeActions.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/resources/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/Layer.h"
#include "engine/scene/ProgressTimer.h"
#include "engine/scene/Sprite.h"
#include "kitchen/KitchenSceneFrame.h"
#include "kitchen/steps/PlayArea_7Constants.h"

#include <cstdio>
#include <string>

namespace littlepie {

using namespace serving_step;

namespace {

// Where the marker waits for each item, by serveStep: the paper and the plate both go under the
// plate's place, the pie and its decoration on it.
constexpr engine::Vec2 kMarkerFor[kAllServed] = {
    {}, kPlate, kPlate, kSpoon, kKnife, kGlassBack, kSidePaper, kPlate, kPlate,
};

std::string thumbPicture(int step)
{
    char name[32];
    std::snprintf(name, sizeof name, "s7_thumb_%d.png", step);
    return name;
}

engine::Sprite* hiddenSprite(engine::Node* parent, const char* file, engine::Vec2 at)
{
    engine::Sprite* sprite = KitchenSceneFrame::addSprite(parent, file, at);
    sprite->setVisible(false);
    return sprite;
}

} // namespace

void PlayArea_7::buildItems()
{
    using F = KitchenSceneFrame;
    trayThumb = F::addSprite(cookGroup, thumbPicture(kFirstItem), kTray);
    carriedThumb = hiddenSprite(this, thumbPicture(kFirstItem).c_str(), kTray);
    // Only its box is used: it says whether a bite is near enough the plate to be heard.
    biteProbe = hiddenSprite(this, "Brush_100.png", kTray);

    decorPaper = hiddenSprite(this, "color_paper.png", kDecorPaper);
    knife = hiddenSprite(this, "knife-main.png", kKnife);
    servingSpoon = hiddenSprite(this, "spoon-main.png", kSpoon);
    glassBack = hiddenSprite(this, "back_glass.png", kGlassBack);
    straw = hiddenSprite(this, "straw.png", kStraw);
    // A full glass, sinking from the top as it is drunk.
    drinkLevel = engine::ProgressTimer::create(engine::Sprite::create("cold_drink.png"));
    drinkLevel->setMidpoint({0.5f, 0.f});
    drinkLevel->setBarChangeRate({0.f, 1.f});
    drinkLevel->setPercentage(100.f);
    drinkLevel->setPosition(designPoint(kDrink));
    drinkLevel->setVisible(false);
    addChild(drinkLevel, 0);
    glassFront = hiddenSprite(this, "frant_glass.png", kGlassFront);
    sidePaper = hiddenSprite(this, "paper_main.png", kSidePaper);
    plate = hiddenSprite(this, "plate.png", kPlate);
    servedPie = hiddenSprite(this, "Apple-pie.png", kPlate);
    pieDecoration = hiddenSprite(this, "apple_pie_on_decotation.png", kPlate);
}

std::vector<engine::Node*> PlayArea_7::itemsOf(int step) const
{
    switch (step) {
    case 1: return {decorPaper};
    case 2: return {plate};
    case 3: return {servingSpoon};
    case 4: return {knife};
    case 5: return {glassFront, glassBack, drinkLevel, straw};
    case 6: return {sidePaper};
    case 7: return {servedPie};
    case 8: return {pieDecoration};
    default: return {};
    }
}

void PlayArea_7::set_hint()
{
    if (serveStep >= kFirstItem && serveStep <= kItemCount)
        m_frame.targetMarker->setPosition(designPoint(kMarkerFor[serveStep]));
    m_frame.targetMarker->setVisible(true);
}

void PlayArea_7::set_thumb()
{
    engine::Texture* picture = engine::Director::getInstance()->getTextureCache().addImage(thumbPicture(serveStep));
    trayThumb->setTexture(picture);
    carriedThumb->setTexture(picture);
    trayThumb->setVisible(true);
}

void PlayArea_7::pickUpThumb()
{
    playEffect("click.mp3");
    dragTool = 1;
    trayThumb->setVisible(false);
    carriedThumb->setPosition(m_frame.touchPoint);
    carriedThumb->setVisible(true);
    carriedThumb->setZOrder(kCarriedZ);
    // The cook leaves with the thumbnail taken; a return still under way must not bring it back
    // while the child carries the thumbnail.
    cookGroup->stopAllActions();
    cookGroup->runAction(engine::MoveTo::create(kCookSlide, kCookAway));
}

void PlayArea_7::carryThumb()
{
    carriedThumb->setPosition(m_frame.touchPoint);
    // Only a shown marker takes the thumbnail: between a drop and the next set_hint it still stands,
    // hidden, on the place just served.
    if (m_frame.targetMarker->isVisible() &&
        carriedThumb->boundingBox().intersectsRect(m_frame.targetMarker->boundingBox()))
        serve();
}

void PlayArea_7::serve()
{
    playEffect("selection .mp3");
    m_frame.targetMarker->setVisible(false);
    carriedThumb->setVisible(false);
    for (engine::Node* item : itemsOf(serveStep))
        item->setVisible(true);
    ++serveStep;

    if (serveStep == kAllServed) {
        // Everything is on the table: the cook comes back laughing, and the meal begins.
        cookGroup->runAction(engine::Sequence::create({
            engine::DelayTime::create(kCookWait),
            engine::MoveTo::create(kCookSlide, kCookHome),
            engine::CallFunc::create(this, &PlayArea_7::tap_eat),
        }));
        m_frame.cookBody->initWithFile("main-character.png");
    } else {
        cookGroup->runAction(engine::Sequence::create({
            engine::DelayTime::create(kCookWait),
            engine::MoveTo::create(kCookSlide, kCookHome),
        }));
        scheduleOnce(&PlayArea_7::set_thumb, kThumbAfter);
        scheduleOnce(&PlayArea_7::set_hint, kHintAfter);
    }
    dragTool = 0;
}

} // namespace littlepie
