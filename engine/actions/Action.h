#pragma once

#include "engine/core/Ref.h"

namespace engine {

class Node;

// Something that happens to a node over time. The action manager calls startWithTarget, then step
// every frame until isDone, then stop. update(t) receives t from 0 to 1.
class Action : public Ref {
public:
    static constexpr int kInvalidTag = -1;

    virtual void startWithTarget(Node* target) { m_target = target; }
    virtual void stop() { m_target = nullptr; }
    virtual void step(float dt) = 0;
    virtual void update(double t) { (void)t; }
    virtual bool isDone() const = 0;
    virtual Action* clone() const = 0;

    Node* getTarget() const { return m_target; }
    void setTag(int tag) { m_tag = tag; }
    int getTag() const { return m_tag; }

protected:
    Node* m_target = nullptr;
    int m_tag = kInvalidTag;
};

// An action with a duration in seconds.
class FiniteTimeAction : public Action {
public:
    float getDuration() const { return m_duration; }
    void setDuration(float d) { m_duration = d; }
    virtual FiniteTimeAction* reverse() const = 0;
    FiniteTimeAction* clone() const override = 0;

protected:
    float m_duration = 0.f;
};

// Runs for its duration; t = elapsed / duration. Time is kept in double so that frame steps add up
// exactly: a 0.3 s action at 60 steps a second ends on the 18th step.
class ActionInterval : public FiniteTimeAction {
public:
    bool initWithDuration(float duration);
    void startWithTarget(Node* target) override;
    void step(float dt) override;
    bool isDone() const override;
    double getElapsed() const { return m_elapsed; }
    // Seconds of the last step that were not needed (the carry-over into what follows).
    double leftover() const;

protected:
    double m_elapsed = 0.0;
    bool m_firstTick = true;
};

// Happens at once: update(1) on the first step.
class ActionInstant : public FiniteTimeAction {
public:
    void startWithTarget(Node* target) override;
    void step(float dt) override;
    bool isDone() const override { return m_done; }

protected:
    bool m_done = false;
};

inline constexpr double kTimeEpsilon = 1e-6;

} // namespace engine
