/*
 * Runs per-frame updates and one-shot timers from two vectors that callbacks may change during the
 * walk. For that reason removal only marks a timer cancelled or nulls an update slot, and compact
 * erases these once no walk is running. Additions go to the end, beyond the count each loop took
 * at its start.
 */
#include "engine/core/Scheduler.h"

#include "engine/actions/Action.h"

#include <algorithm>

namespace engine {

void Scheduler::scheduleOnce(Node* target, const TimerKey& key, float delay, std::function<void()> callback)
{
    // A pending timer with the same key wins: its delay and callback stay as they were.
    if (isScheduled(target, key)) return;
    // The last value sets fresh, so a timer added while the frame is open gets none of this
    // frame's dt. Even with delay 0 it waits for the next update.
    m_timers.push_back(Timer{target, key, delay, 0.0, std::move(callback), false, m_updating || m_frameOpen});
}

void Scheduler::unschedule(Node* target, const TimerKey& key)
{
    for (Timer& t : m_timers)
        if (t.target == target && !t.cancelled && t.key == key) t.cancelled = true;
    if (!m_updating) compact();
}

bool Scheduler::isScheduled(const Node* target, const TimerKey& key) const
{
    return std::any_of(m_timers.begin(), m_timers.end(),
                       [&](const Timer& t) { return t.target == target && !t.cancelled && t.key == key; });
}

void Scheduler::unscheduleAllForTarget(Node* target)
{
    for (Timer& t : m_timers)
        if (t.target == target) t.cancelled = true;
    // Slots are nulled rather than erased so the indices in update stay valid.
    std::replace(m_updates.begin(), m_updates.end(), target, static_cast<Node*>(nullptr));
    if (!m_updating) compact();
}

void Scheduler::scheduleUpdate(Node* target)
{
    if (std::find(m_updates.begin(), m_updates.end(), target) == m_updates.end()) m_updates.push_back(target);
}

void Scheduler::unscheduleUpdate(Node* target)
{
    std::replace(m_updates.begin(), m_updates.end(), target, static_cast<Node*>(nullptr));
    if (!m_updating) compact();
}

void Scheduler::pauseTarget(Node* target)
{
    if (!isTargetPaused(target)) m_paused.push_back(target);
}

void Scheduler::resumeTarget(Node* target) { std::erase(m_paused, target); }

bool Scheduler::isTargetPaused(const Node* target) const
{
    return std::find(m_paused.begin(), m_paused.end(), target) != m_paused.end();
}

void Scheduler::forgetTarget(Node* target)
{
    unscheduleAllForTarget(target);
    std::erase(m_paused, static_cast<const Node*>(target));
}

void Scheduler::update(float dt)
{
    m_updating = true;
    // Per-frame updates; a node may unschedule itself or others while this runs.
    for (size_t i = 0, n = m_updates.size(); i < n; ++i) {
        Node* target = m_updates[i];
        if (!target || isTargetPaused(target)) continue;
        // The extra reference keeps the node alive until its own update returns, even if it is
        // removed from its parent there.
        RefPtr<Node> keep(target);
        target->update(dt);
    }
    for (size_t i = 0, n = m_timers.size(); i < n; ++i) {
        Timer& timer = m_timers[i];
        if (timer.cancelled || timer.fresh || isTargetPaused(timer.target)) continue;
        timer.elapsed += dt;
        if (timer.elapsed + kTimeEpsilon < timer.delay) continue;
        // No longer pending once it fires, so the call-back may schedule it again.
        timer.cancelled = true;
        // The callback may schedule timers and reallocate m_timers, so it is moved to a local and
        // the timer reference is not used after the call.
        std::function<void()> callback = std::move(timer.callback);
        RefPtr<Node> keep(timer.target);
        callback();
    }
    // From the next frame on, timers added during this one count time.
    for (Timer& t : m_timers) t.fresh = false;
    m_updating = false;
    m_frameOpen = false;
    compact();
}

void Scheduler::compact()
{
    std::erase_if(m_timers, [](const Timer& t) { return t.cancelled; });
    std::erase(m_updates, static_cast<Node*>(nullptr));
}

size_t Scheduler::timerCount() const
{
    return std::count_if(m_timers.begin(), m_timers.end(), [](const Timer& t) { return !t.cancelled; });
}

} // namespace engine
