/*
 * Builds larger actions out of smaller ones, which they retain until their destructors run.
 * Sequence, Spawn and Repeat turn the fraction given to update into time for their children, so
 * they can be nested in one another. RepeatForever steps its inner action directly, and as it
 * isn't a FiniteTimeAction it can't be a child of the others. Children are started, updated and
 * stopped by their parent, not by the action manager. A child's update may run a call-back that
 * stops the whole composite, which clears m_target, so the loops test it before they go on.
 */
#include "engine/actions/CompositeActions.h"

#include "engine/scene/Node.h"

#include <algorithm>
#include <cmath>

namespace engine {

// --- Sequence

Sequence* Sequence::create(std::initializer_list<FiniteTimeAction*> actions)
{
    return create(std::vector<FiniteTimeAction*>(actions));
}

Sequence* Sequence::create(const std::vector<FiniteTimeAction*>& actions)
{
    auto* a = new Sequence();
    double total = 0.0;
    for (FiniteTimeAction* child : actions) {
        if (!child) continue;
        child->retain();
        a->m_actions.push_back(child);
        total += child->getDuration();
        // Children of 1, 0 and 2 s get the ends 1, 1 and 3, so an instant child begins and ends at
        // the same moment.
        a->m_ends.push_back(total);
    }
    a->initWithDuration(float(total));
    a->autorelease();
    return a;
}

Sequence::~Sequence()
{
    for (auto* child : m_actions) child->release();
}

void Sequence::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    m_current = 0;
    m_currentStarted = false;
}

void Sequence::stop()
{
    // Only a child that is under way is stopped (a sound cue not yet reached never plays).
    if (m_current < m_actions.size() && m_currentStarted) m_actions[m_current]->stop();
    m_currentStarted = false;
    ActionInterval::stop();
}

// Finishes each child whose end has been reached, then gives the first unfinished one its own
// fraction. With ends of 1 and 3 s, an update at 2 s finishes the first child and passes (2 - 1) /
// 2 = 0.5 to the second.
void Sequence::update(double t)
{
    Node* target = m_target;
    double now = t * m_duration;
    while (m_current < m_actions.size()) {
        // A call-back earlier in this loop may have stopped the whole sequence.
        if (!m_target) return;
        FiniteTimeAction* child = m_actions[m_current];
        double begin = m_current == 0 ? 0.0 : m_ends[m_current - 1];
        double end = m_ends[m_current];
        if (!m_currentStarted) {
            if (now + kTimeEpsilon < begin && t < 1.0) return;
            child->startWithTarget(target);
            m_currentStarted = true;
        }
        bool last = m_current + 1 == m_actions.size();
        // The last child also ends on t = 1, because m_duration is a float and may come out
        // slightly below the double sum in m_ends.
        if (now + kTimeEpsilon >= end || (last && t >= 1.0)) {
            child->update(1.0);
            // If a call-back stopped the sequence, Sequence::stop has already stopped this child,
            // since m_currentStarted was still true.
            if (!m_target) return;
            child->stop();
            m_currentStarted = false;
            ++m_current;
            continue;
        }
        double d = end - begin;
        child->update(d > 0.0 ? (now - begin) / d : 1.0);
        return;
    }
}

Sequence* Sequence::clone() const
{
    std::vector<FiniteTimeAction*> copies;
    for (auto* child : m_actions) copies.push_back(child->clone());
    return Sequence::create(copies);
}

Sequence* Sequence::reverse() const
{
    std::vector<FiniteTimeAction*> copies;
    for (auto it = m_actions.rbegin(); it != m_actions.rend(); ++it) copies.push_back((*it)->reverse());
    // Both the order and the children are reversed.
    return Sequence::create(copies);
}

// --- Spawn

Spawn* Spawn::create(std::initializer_list<FiniteTimeAction*> actions)
{
    auto* a = new Spawn();
    float longest = 0.f;
    for (FiniteTimeAction* child : actions) {
        if (!child) continue;
        child->retain();
        a->m_actions.push_back(child);
        longest = std::max(longest, child->getDuration());
    }
    a->initWithDuration(longest);
    a->autorelease();
    return a;
}

Spawn::~Spawn()
{
    for (auto* child : m_actions) child->release();
}

void Spawn::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    // update and stop index m_finished, which gets its size here, so both need a start first.
    m_finished.assign(m_actions.size(), false);
    for (auto* child : m_actions) child->startWithTarget(target);
}

void Spawn::stop()
{
    // Children that reached their end were already stopped in update.
    for (size_t i = 0; i < m_actions.size(); ++i)
        if (!m_finished[i]) m_actions[i]->stop();
    ActionInterval::stop();
}

void Spawn::update(double t)
{
    // With children of 1 and 4 s, t = 0.5 means 2 s: the first child is finished and the second
    // gets 2 / 4 = 0.5. A zero-length child takes the finishing branch, so the division below
    // never sees a zero duration.
    double now = t * m_duration;
    for (size_t i = 0; i < m_actions.size(); ++i) {
        if (m_finished[i] || !m_target) continue;
        double d = m_actions[i]->getDuration();
        if (now + kTimeEpsilon >= d || t >= 1.0) {
            m_actions[i]->update(1.0);
            m_actions[i]->stop();
            m_finished[i] = true;
        } else {
            m_actions[i]->update(now / d);
        }
    }
}

Spawn* Spawn::clone() const
{
    // The copies are added by hand because create accepts just an initializer list.
    auto* a = new Spawn();
    for (auto* child : m_actions) {
        auto* copy = child->clone();
        copy->retain();
        a->m_actions.push_back(copy);
    }
    a->initWithDuration(m_duration);
    a->autorelease();
    return a;
}

Spawn* Spawn::reverse() const { return clone(); }

// --- Repeat

Repeat* Repeat::create(FiniteTimeAction* action, uint32_t times)
{
    auto* a = new Repeat();
    a->m_inner = action;
    if (action) action->retain();
    a->m_times = times;
    // Multiplied in double, so that rounding to float happens once, at the end.
    a->initWithDuration(action ? float(double(action->getDuration()) * times) : 0.f);
    a->autorelease();
    return a;
}

Repeat::~Repeat()
{
    if (m_inner) m_inner->release();
}

void Repeat::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    m_completed = 0;
    m_innerElapsed = 0.0;
    // With zero passes the inner action is not started, and stop leaves it alone because
    // m_completed < m_times is false.
    if (m_inner && m_times > 0) m_inner->startWithTarget(target);
}

void Repeat::stop()
{
    if (m_inner && m_completed < m_times) m_inner->stop();
    ActionInterval::stop();
}

// Time is kept per pass in double, so even four billion passes stay exact.
void Repeat::step(float dt)
{
    m_firstTick = false;
    m_elapsed += dt;
    if (m_inner) advanceTo(m_innerElapsed + dt);
}

// Takes the time since the current pass began and completes as many passes as fit into it. With a
// 0.5 s inner action and at least three passes left, advanceTo(1.2) completes two and gives the
// third 0.2 / 0.5 = 0.4. Callers check m_inner for null first.
void Repeat::advanceTo(double innerTime)
{
    double d = m_inner->getDuration();
    m_innerElapsed = innerTime;
    while (m_completed < m_times && m_target) {
        if (d > 0.0 && m_innerElapsed + kTimeEpsilon < d) {
            m_inner->update(m_innerElapsed / d);
            return;
        }
        m_inner->update(1.0);
        // The stop that cleared the target has also stopped the inner action, as this pass wasn't
        // counted yet.
        if (!m_target) return;
        m_inner->stop();
        ++m_completed;
        // A zero-length inner action runs all its passes at once.
        m_innerElapsed = d > 0.0 ? std::max(0.0, m_innerElapsed - d) : 0.0;
        if (m_completed < m_times) m_inner->startWithTarget(m_target);
    }
}

void Repeat::update(double t)
{
    // Driven by a parent (sequence or spawn): t covers all passes.
    if (!m_inner) return;
    double d = m_inner->getDuration();
    double total = t * d * m_times;
    // The inner action is moved on by the difference between the two times. For three passes of 2
    // s, t = 0.5 means 3 s; after one pass and 0.5 s, 2.5 s are behind, so the current pass goes
    // from 0.5 to 1 s. When nothing is left to add at t = 1, as with a zero-length inner action,
    // the current pass is completed outright.
    double already = double(m_completed) * d + m_innerElapsed;
    if (total > already) advanceTo(m_innerElapsed + (total - already));
    else if (t >= 1.0) advanceTo(d);
}

// Counts passes instead of comparing times, because the float duration of many passes may be
// rounded. Without an inner action it is done after one step.
bool Repeat::isDone() const { return !m_firstTick && (m_completed >= m_times || !m_inner); }

Repeat* Repeat::clone() const { return Repeat::create(m_inner ? m_inner->clone() : nullptr, m_times); }
Repeat* Repeat::reverse() const { return Repeat::create(m_inner ? m_inner->reverse() : nullptr, m_times); }

// --- RepeatForever

RepeatForever* RepeatForever::create(ActionInterval* action)
{
    auto* a = new RepeatForever();
    a->m_inner = action;
    if (action) action->retain();
    a->autorelease();
    return a;
}

RepeatForever::~RepeatForever()
{
    if (m_inner) m_inner->release();
}

void RepeatForever::startWithTarget(Node* target)
{
    Action::startWithTarget(target);
    if (m_inner) m_inner->startWithTarget(target);
}

void RepeatForever::stop()
{
    if (m_inner) m_inner->stop();
    Action::stop();
}

void RepeatForever::step(float dt)
{
    if (!m_inner) return;
    m_inner->step(dt);
    // Several passes may end within one step when the inner action is shorter than a frame.
    int guard = 0;
    // Each new pass starts with the time the last one didn't need, so the rhythm doesn't drift. A
    // 0.6 s step with a 0.25 s inner action ends one pass with 0.35 s over, a second with 0.1 s
    // over, and takes the third to 0.1 s. The guard allows at most 1000 restarts in one step.
    while (m_target && m_inner->isDone() && guard++ < 1000) {
        double carry = m_inner->leftover();
        m_inner->stop();
        m_inner->startWithTarget(m_target);
        // A zero-length action is done after every step, so it is restarted once per frame instead
        // of looping here.
        if (m_inner->getDuration() <= 0.f) break;
        m_inner->step(float(carry));
        if (carry <= 0.0) break;
    }
}

RepeatForever* RepeatForever::clone() const
{
    return RepeatForever::create(m_inner ? static_cast<ActionInterval*>(m_inner->clone()) : nullptr);
}

} // namespace engine
