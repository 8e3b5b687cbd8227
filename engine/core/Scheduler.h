#pragma once

#include "engine/scene/Node.h"

#include <functional>
#include <unordered_map>
#include <vector>

namespace engine {

// One-shot timers and per-frame updates, per node. A timer fires on the frame in which its delay
// has elapsed (to a microsecond); time of a paused node does not count.
class Scheduler {
public:
    void scheduleOnce(Node* target, const TimerKey& key, float delay, std::function<void()> callback);
    void unschedule(Node* target, const TimerKey& key);
    bool isScheduled(const Node* target, const TimerKey& key) const;
    void unscheduleAllForTarget(Node* target);
    void scheduleUpdate(Node* target);
    void unscheduleUpdate(Node* target);
    void pauseTarget(Node* target);
    void resumeTarget(Node* target);
    bool isTargetPaused(const Node* target) const;
    // Drops everything about a node that is being destroyed.
    void forgetTarget(Node* target);

    // The frame's update phase begins (actions run before the timers): timers scheduled from now on
    // start counting on the next frame, like actions started from call-backs.
    void beginFrame() { m_frameOpen = true; }
    // Per-frame updates first, then timers, in the order they were scheduled. Ends the frame's phase.
    void update(float dt);
    size_t timerCount() const;

private:
    struct Timer {
        Node* target;
        TimerKey key;
        double delay;
        double elapsed;
        std::function<void()> callback;
        bool cancelled;
        bool fresh; // scheduled during this update: starts counting next frame
    };
    void compact();
    std::vector<Timer> m_timers;
    std::vector<Node*> m_updates;
    std::vector<const Node*> m_paused;
    bool m_updating = false;
    bool m_frameOpen = false;
};

} // namespace engine
