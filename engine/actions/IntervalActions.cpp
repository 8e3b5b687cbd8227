/*
 * Changes a node's position, scale, rotation or progress over a duration. Most of these actions
 * record the node's state in startWithTarget and have update set start + change * t, so a fraction
 * maps to a value without adding up frame by frame. The actions with a fixed end work out their
 * change at the start of a run, not in create, so they may be built before the node reaches its
 * place. EaseBackOut changes no property itself but bends the fraction it passes to an inner
 * action.
 */
#include "engine/actions/IntervalActions.h"

#include "engine/scene/Node.h"
#include "engine/scene/ProgressTimer.h"

#include <cmath>

namespace engine {


// --- MoveBy / MoveTo

MoveBy* MoveBy::create(float duration, Vec2 delta)
{
    auto* a = new MoveBy();
    a->initWithDuration(duration);
    a->m_delta = delta;
    a->autorelease();
    return a;
}

void MoveBy::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    // Read anew at each start, so a repeated run goes on from where the last one ended. Updates
    // set the position from this start, which overwrites a position set by other code during the
    // run.
    m_start = target->getPosition();
    m_deltaX = m_delta.x;
    m_deltaY = m_delta.y;
}

void MoveBy::update(double t)
{
    if (m_target)
        m_target->setPosition(float(m_start.x + m_deltaX * t), float(m_start.y + m_deltaY * t));
}

MoveBy* MoveBy::clone() const { return MoveBy::create(m_duration, m_delta); }
MoveBy* MoveBy::reverse() const { return MoveBy::create(m_duration, Vec2(-m_delta.x, -m_delta.y)); }

MoveTo* MoveTo::create(float duration, Vec2 position)
{
    auto* a = new MoveTo();
    a->initWithDuration(duration);
    a->m_end = position;
    a->autorelease();
    return a;
}

void MoveTo::startWithTarget(Node* target)
{
    // Must come first, as it records m_start and also fills the deltas from m_delta, which are
    // replaced below.
    MoveBy::startWithTarget(target);
    m_delta = m_end - m_start;
    // Subtracted in double, so the difference isn't first rounded to float as it is in m_delta.
    m_deltaX = double(m_end.x) - double(m_start.x);
    m_deltaY = double(m_end.y) - double(m_start.y);
}

MoveTo* MoveTo::clone() const { return MoveTo::create(m_duration, m_end); }

// --- JumpBy / JumpTo

JumpBy* JumpBy::create(float duration, Vec2 delta, float height, unsigned jumps)
{
    auto* a = new JumpBy();
    a->initWithDuration(duration);
    a->m_delta = delta;
    a->m_height = height;
    a->m_jumps = jumps;
    a->autorelease();
    return a;
}

void JumpBy::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    m_start = target->getPosition();
    m_deltaX = m_delta.x;
    m_deltaY = m_delta.y;
}

void JumpBy::update(double t)
{
    if (!m_target) return;
    // frac is the progress within the current jump, and 4 * frac * (1 - frac) is 0 at both ends
    // and 1 in the middle, so m_height is the peak above the straight path. With 2 jumps, t = 0.25
    // gives frac 0.5 and the full height, and t = 0.5 gives frac 0, a landing. Zero jumps leave a
    // straight move.
    double frac = std::fmod(t * m_jumps, 1.0);
    // An easing parent can pass t above 1, which would otherwise begin another jump past the end.
    if (t >= 1.0) frac = 0.0;
    double y = m_height * 4.0 * frac * (1.0 - frac) + m_deltaY * t;
    double x = m_deltaX * t;
    m_target->setPosition(float(m_start.x + x), float(m_start.y + y));
}

JumpBy* JumpBy::clone() const { return JumpBy::create(m_duration, m_delta, m_height, m_jumps); }
JumpBy* JumpBy::reverse() const { return JumpBy::create(m_duration, Vec2(-m_delta.x, -m_delta.y), m_height, m_jumps); }

JumpTo* JumpTo::create(float duration, Vec2 position, float height, unsigned jumps)
{
    auto* a = new JumpTo();
    a->initWithDuration(duration);
    a->m_end = position;
    a->m_height = height;
    a->m_jumps = jumps;
    a->autorelease();
    return a;
}

void JumpTo::startWithTarget(Node* target)
{
    // Records m_start, which the lines below need to turn the fixed end into a change.
    JumpBy::startWithTarget(target);
    m_delta = m_end - m_start;
    m_deltaX = double(m_end.x) - double(m_start.x);
    m_deltaY = double(m_end.y) - double(m_start.y);
}

JumpTo* JumpTo::clone() const { return JumpTo::create(m_duration, m_end, m_height, m_jumps); }

// --- ScaleTo

ScaleTo* ScaleTo::create(float duration, float sx, float sy)
{
    auto* a = new ScaleTo();
    a->initWithDuration(duration);
    a->m_endX = sx;
    a->m_endY = sy;
    a->autorelease();
    return a;
}

void ScaleTo::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    // The start scale is kept because update overwrites the node's own value from the first call
    // on.
    m_startX = target->getScaleX();
    m_startY = target->getScaleY();
}

void ScaleTo::update(double t)
{
    if (!m_target) return;
    m_target->setScaleX(m_startX + float((m_endX - m_startX) * t));
    m_target->setScaleY(m_startY + float((m_endY - m_startY) * t));
}

ScaleTo* ScaleTo::clone() const { return ScaleTo::create(m_duration, m_endX, m_endY); }
ScaleTo* ScaleTo::reverse() const { return clone(); }

// --- RotateTo / RotateBy

RotateTo* RotateTo::create(float duration, float degrees)
{
    auto* a = new RotateTo();
    a->initWithDuration(duration);
    a->m_end = degrees;
    a->autorelease();
    return a;
}

void RotateTo::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    m_start = target->getRotation();
    // Brings the start angle between -360 and 360, both excluded, and keeps its sign.
    m_start = m_start > 0.f ? std::fmod(m_start, 360.f) : std::fmod(m_start, -360.f);
    m_diff = m_end - m_start;
    // Picks the shorter way round: from 350 to 10 the difference of -340 becomes 20, and the node
    // ends at 370, which looks the same as 10. At most one turn is added or taken off, so an end
    // of 720 from 0 still turns by 360.
    if (m_diff > 180.f) m_diff -= 360.f;
    if (m_diff < -180.f) m_diff += 360.f;
}

void RotateTo::update(double t)
{
    if (m_target) m_target->setRotation(m_start + float(m_diff * t));
}

RotateTo* RotateTo::clone() const { return RotateTo::create(m_duration, m_end); }
RotateTo* RotateTo::reverse() const { return clone(); }

RotateBy* RotateBy::create(float duration, float degrees)
{
    auto* a = new RotateBy();
    a->initWithDuration(duration);
    a->m_angle = degrees;
    a->autorelease();
    return a;
}

void RotateBy::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    m_start = target->getRotation();
}

void RotateBy::update(double t)
{
    // The angle isn't wrapped, so 720 makes two full turns.
    if (m_target) m_target->setRotation(m_start + float(m_angle * t));
}

RotateBy* RotateBy::clone() const { return RotateBy::create(m_duration, m_angle); }
RotateBy* RotateBy::reverse() const { return RotateBy::create(m_duration, -m_angle); }

// --- DelayTime

DelayTime* DelayTime::create(float duration)
{
    auto* a = new DelayTime();
    a->initWithDuration(duration);
    a->autorelease();
    return a;
}

DelayTime* DelayTime::clone() const { return DelayTime::create(m_duration); }
DelayTime* DelayTime::reverse() const { return clone(); }

// --- Progress

ProgressFromTo* ProgressFromTo::create(float duration, float from, float to)
{
    auto* a = new ProgressFromTo();
    a->initWithDuration(duration);
    a->m_from = from;
    a->m_to = to;
    a->autorelease();
    return a;
}

void ProgressFromTo::update(double t)
{
    // The cast gives null for a cleared target as well as for a node of another type, and the
    // update then has no effect.
    if (auto* timer = dynamic_cast<ProgressTimer*>(m_target)) timer->setPercentage(m_from + float((m_to - m_from) * t));
}

ProgressFromTo* ProgressFromTo::clone() const { return ProgressFromTo::create(m_duration, m_from, m_to); }
// Swapping the two ends runs the same range backwards.
ProgressFromTo* ProgressFromTo::reverse() const { return ProgressFromTo::create(m_duration, m_to, m_from); }

ProgressTo* ProgressTo::create(float duration, float percent)
{
    auto* a = new ProgressTo();
    a->initWithDuration(duration);
    a->m_to = percent;
    a->autorelease();
    return a;
}

void ProgressTo::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    // Starts from the percentage shown at this moment, so the bar doesn't jump.
    if (auto* timer = dynamic_cast<ProgressTimer*>(target)) m_from = timer->getPercentage();
}

void ProgressTo::update(double t)
{
    if (auto* timer = dynamic_cast<ProgressTimer*>(m_target)) timer->setPercentage(m_from + float((m_to - m_from) * t));
}

ProgressTo* ProgressTo::clone() const { return ProgressTo::create(m_duration, m_to); }
ProgressTo* ProgressTo::reverse() const { return clone(); }

// --- EaseBackOut

EaseBackOut* EaseBackOut::create(ActionInterval* inner)
{
    auto* a = new EaseBackOut();
    a->initWithDuration(inner ? inner->getDuration() : 0.f);
    a->m_inner = inner;
    if (inner) inner->retain();
    a->autorelease();
    return a;
}

EaseBackOut::~EaseBackOut()
{
    if (m_inner) m_inner->release();
}

void EaseBackOut::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    // The inner action is started but not stepped: its update is called with the eased fraction,
    // and the outer action's clock decides when both are done.
    if (m_inner) m_inner->startWithTarget(target);
}

void EaseBackOut::stop()
{
    if (m_inner) m_inner->stop();
    ActionInterval::stop();
}

void EaseBackOut::update(double t)
{
    constexpr double overshoot = 1.70158;
    double u = t - 1.0;
    // Gives 0 at t = 0 and 1 at t = 1 but goes past 1 in between: t = 0.5 makes u = -0.5 and the
    // result about 1.088. The inner action therefore overshoots its end and comes back, and its
    // update must cope with fractions above 1.
    if (m_inner) m_inner->update(u * u * ((overshoot + 1.0) * u + overshoot) + 1.0);
}

// clone is declared to return a FiniteTimeAction, so the cast relies on an ActionInterval cloning
// to another ActionInterval.
EaseBackOut* EaseBackOut::clone() const { return EaseBackOut::create(m_inner ? static_cast<ActionInterval*>(m_inner->clone()) : nullptr); }
EaseBackOut* EaseBackOut::reverse() const { return clone(); }

} // namespace engine
