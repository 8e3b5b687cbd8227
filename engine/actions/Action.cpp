/*
 * Drives timed actions: a start resets the clock, each step adds to it and hands update a fraction
 * from 0 to 1, and isDone compares the clock with the duration.
 */
#include "engine/actions/Action.h"

#include <algorithm>

namespace engine {

bool ActionInterval::initWithDuration(float duration)
{
    m_duration = duration;
    return true;
}

void ActionInterval::startWithTarget(Node* target)
{
    FiniteTimeAction::startWithTarget(target);
    m_elapsed = 0.0;
    m_firstTick = true;
}

void ActionInterval::step(float dt)
{
    m_firstTick = false;
    m_elapsed += dt;
    double t = m_duration > 0.f ? m_elapsed / m_duration : 1.0;
    // A sum at most 1e-6 s short of the duration counts as finished.
    if (m_elapsed + kTimeEpsilon >= m_duration) t = 1.0;
    update(std::clamp(t, 0.0, 1.0));
}

// Without the first-tick flag, a zero-length action would be done before its first step.
bool ActionInterval::isDone() const { return !m_firstTick && m_elapsed + kTimeEpsilon >= m_duration; }

double ActionInterval::leftover() const { return std::max(0.0, m_elapsed - m_duration); }

void ActionInstant::startWithTarget(Node* target)
{
    FiniteTimeAction::startWithTarget(target);
    m_done = false;
}

void ActionInstant::step(float)
{
    m_done = true;
    update(1.0);
}

} // namespace engine
