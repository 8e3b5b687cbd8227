#pragma once

#include "engine/actions/Action.h"
#include "engine/core/Vec2.h"

namespace engine {

// Moves by a fixed offset from wherever the node is when the action starts.
class MoveBy : public ActionInterval {
public:
    static MoveBy* create(float duration, Vec2 delta);
    void startWithTarget(Node* target) override;
    void update(double t) override;
    MoveBy* clone() const override;
    MoveBy* reverse() const override;

protected:
    Vec2 m_delta;
    Vec2 m_start;
    // The offset in double precision: a node parked millions of units away still lands exactly.
    double m_deltaX = 0.0;
    double m_deltaY = 0.0;
};

// Ends exactly on `position`, wherever the node starts.
class MoveTo : public MoveBy {
public:
    static MoveTo* create(float duration, Vec2 position);
    void startWithTarget(Node* target) override;
    MoveTo* clone() const override;

protected:
    Vec2 m_end;
};

// Hops along a parabola `jumps` times while moving by `delta`; height in design units (negative
// heights hop downwards).
class JumpBy : public ActionInterval {
public:
    static JumpBy* create(float duration, Vec2 delta, float height, unsigned jumps);
    void startWithTarget(Node* target) override;
    void update(double t) override;
    JumpBy* clone() const override;
    JumpBy* reverse() const override;

protected:
    Vec2 m_delta;
    Vec2 m_start;
    double m_deltaX = 0.0;
    double m_deltaY = 0.0;
    float m_height = 0.f;
    unsigned m_jumps = 1;
};

class JumpTo : public JumpBy {
public:
    static JumpTo* create(float duration, Vec2 position, float height, unsigned jumps);
    void startWithTarget(Node* target) override;
    JumpTo* clone() const override;

protected:
    Vec2 m_end;
};

class ScaleTo : public ActionInterval {
public:
    static ScaleTo* create(float duration, float scale) { return create(duration, scale, scale); }
    static ScaleTo* create(float duration, float scaleX, float scaleY);
    void startWithTarget(Node* target) override;
    void update(double t) override;
    ScaleTo* clone() const override;
    ScaleTo* reverse() const override;

protected:
    float m_endX = 1.f, m_endY = 1.f, m_startX = 1.f, m_startY = 1.f;
};

// Turns to an angle the shorter way round (degrees, clockwise).
class RotateTo : public ActionInterval {
public:
    static RotateTo* create(float duration, float degrees);
    void startWithTarget(Node* target) override;
    void update(double t) override;
    RotateTo* clone() const override;
    RotateTo* reverse() const override;

protected:
    float m_end = 0.f, m_start = 0.f, m_diff = 0.f;
};

class RotateBy : public ActionInterval {
public:
    static RotateBy* create(float duration, float degrees);
    void startWithTarget(Node* target) override;
    void update(double t) override;
    RotateBy* clone() const override;
    RotateBy* reverse() const override;

protected:
    float m_angle = 0.f, m_start = 0.f;
};

class DelayTime : public ActionInterval {
public:
    static DelayTime* create(float duration);
    DelayTime* clone() const override;
    DelayTime* reverse() const override;
};

// Changes a ProgressTimer's percentage (0..100).
class ProgressFromTo : public ActionInterval {
public:
    static ProgressFromTo* create(float duration, float fromPercent, float toPercent);
    void update(double t) override;
    ProgressFromTo* clone() const override;
    ProgressFromTo* reverse() const override;

protected:
    float m_from = 0.f, m_to = 100.f;
};

class ProgressTo : public ActionInterval {
public:
    static ProgressTo* create(float duration, float percent);
    void startWithTarget(Node* target) override;
    void update(double t) override;
    ProgressTo* clone() const override;
    ProgressTo* reverse() const override;

protected:
    float m_to = 100.f, m_from = 0.f;
};

// Runs `inner` with back-out easing: it overshoots its end by a little and settles (overshoot 1.70158).
class EaseBackOut : public ActionInterval {
public:
    static EaseBackOut* create(ActionInterval* inner);
    ~EaseBackOut() override;
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(double t) override;
    EaseBackOut* clone() const override;
    EaseBackOut* reverse() const override;

protected:
    ActionInterval* m_inner = nullptr;
};

} // namespace engine
