// Cutting the second sheet along its seven rows with the pastry wheel, and carrying the cut lattice
// onto the pie: the first strip, then the rest of the sheet.

#include "kitchen/steps/PlayArea_6.h"

#include "app/Globals.h"
#include "app/Sound.h"
#include "engine/actions/CompositeActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/core/Log.h"
#include "engine/scene/Sprite.h"
#include "kitchen/steps/PlayArea_6Constants.h"

#include <algorithm>
#include <cstdio>
#include <utility>

namespace littlepie {

using namespace pie_step;

void PlayArea_6::takeCutter()
{
    parkHand();
    dragTool = kCutter;
    cutter->setZOrder(kCutterZ);
    cutter->initWithFile("cutter1.png");
    if (cutter->getTag() != kFlagSet) {
        playEffect("click1.mp3");
        cutter->setTag(kFlagSet);
        // Taken while it still slides in: the slide must not carry it off the first row.
        stopSlide(cutter);
        cutter->setPosition(designPoint(kCutRows[0].cutterAt));
        scheduleOnce(&PlayArea_6::cutter_aim, 0.1f);
        hintStep = 5;
        scheduleOnce(&PlayArea_6::indication_set, 0.4f);
    }
    // The wheel turns while it is held.
    cutter->resumeSchedulerAndActions();
}

void PlayArea_6::cutMove()
{
    // Only a row that has been laid out can be cut (the cutter could be held before the second
    // sheet is rolled, when no row is current).
    if (cutRow < 1 || cutRow > kRows)
        return;
    const std::vector<engine::Vec2>& points = cutRows[size_t(cutRow)];
    if (int(points.size()) < kTestedCheckpoints)
        return;
    // The snap radius is the row's number of checkpoints.
    const float reach = float(points.size());
    const engine::Vec2 p = m_frame.touchPoint;
    for (int i = 0; i < kTestedCheckpoints; ++i) {
        if (points[size_t(i)].distance(p) >= reach)
            continue;
        engine::log("mimim %d", i);
        cutter->setPosition(points[size_t(i)]);
        if (i >= kRowCutFrom)
            cutRowDone();
        return;
    }
}

void PlayArea_6::cutRowDone()
{
    playEffect("cutting.mp3");
    ++cutRow;
    dragTool = kNothing;
    char picture[32];
    std::snprintf(picture, sizeof picture, "cutting-%d.png", cutRow);
    doughSheet->initWithFile(picture);
    set_position();
    cutter->pauseSchedulerAndActions();
    if (cutRow <= kRows) {
        // The cutter waits at the next row's start, and the hand shows that row's stroke.
        cutter->setPosition(designPoint(kCutRows[cutRow - 1].cutterAt));
        hintStep = 5;
        scheduleOnce(&PlayArea_6::indication_set, 0.4f);
        return;
    }
    cutter->setVisible(false);
    engine::Action* slide = fillingBowl->runAction(engine::MoveTo::create(0.5f, designPoint(kFillingBowlHome)));
    slide->setTag(kSlideTag);
    hintStep = 6;
    scheduleOnce(&PlayArea_6::indication_set, 0.4f);
}

void PlayArea_6::set_position()
{
    engine::log("counter %d", cutRow);
    if (cutRow < 1 || cutRow > kRows)
        return;
    const CutRow& row = kCutRows[cutRow - 1];
    rowStartX = row.startX;
    rowEndX = row.endX;
    fillPoints({rowStartX, row.y}, {rowEndX, row.y}, kCheckpointSteps);
}

std::vector<engine::Vec2> PlayArea_6::fillPoints(engine::Vec2 a, engine::Vec2 b, int n)
{
    std::vector<engine::Vec2>& points = cutRows[size_t(std::clamp(cutRow, 0, kRowLists - 1))];
    const size_t first = points.size();
    const bool swapped = a.x > b.x;
    if (swapped)
        std::swap(a, b);
    points.push_back(a);
    // The precisions are the row's own: they decide whether the last step lands just short of the
    // end (one more checkpoint) or not.
    const float slope = (b.y - a.y) / (b.x - a.x);
    const double intercept = double(a.y) - double(slope) * double(a.x);
    const double step = double((b.x - a.x) / float(n));
    for (double x = double(a.x) + step; x < double(b.x); x += step) {
        const double y = double(slope) * x + intercept;
        engine::log("position[]=ccp(POSX*%0.2f, POSY*%0.2f);", x, y);
        points.push_back({float(x), float(y)});
    }
    points.push_back(b);
    if (swapped)
        std::reverse(points.begin() + std::ptrdiff_t(first), points.end());
    return points;
}

void PlayArea_6::moveStrip()
{
    stripInHand->setPosition(m_frame.touchPoint);
    if (stripInHand->getPosition().distance(designPoint(kPieDish)) >= kDishReach)
        return;
    tool_complite_prtl();
    stripInHand->setPosition(kStripLanded);
    dragTool = kNothing;
    if (stripStage == kFirstStrip) {
        pieTop->setVisible(true);
        pieTop->setZOrder(7);
        stripStage = kRestOfSheet;
        hintStep = 9;
        scheduleOnce(&PlayArea_6::indication_set, 0.2f);
        return;
    }
    // The whole lattice is on: the board makes room for the egg wash and the brush.
    pieTop->initWithFile("pices_2.png");
    stripStage = kNoStrip;
    board->runAction(engine::MoveTo::create(0.5f, designPoint(kBoardAway)));
    eggBowl->runAction(engine::Sequence::create({
        engine::DelayTime::create(0.5f),
        engine::MoveTo::create(0.5f, designPoint(kEggBowlHome)),
    }));
    engine::Action* slide = brushThumb->runAction(engine::Sequence::create({
        engine::DelayTime::create(0.5f),
        engine::MoveTo::create(0.5f, designPoint(kBrushThumbHome)),
    }));
    slide->setTag(kSlideTag);
    hintStep = 10;
    scheduleOnce(&PlayArea_6::indication_set, 0.1f);
}

void PlayArea_6::letGoOfStrip()
{
    dragTool = kNothing;
    if (stripStage == kFirstStrip) {
        doughSheet->initWithFile("cutting-8.png");
        stripInHand->setPosition(kStripLetGo);
        hintStep = 8;
    } else {
        doughSheet->setPosition(designPoint(kSheetOnBoard));
        doughSheet->initWithFile("cutting-9.png");
        stripInHand->setPosition(kRestLetGo);
        hintStep = 9;
    }
    scheduleOnce(&PlayArea_6::indication_set, 0.3f);
}

} // namespace littlepie
