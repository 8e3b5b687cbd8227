#pragma once

#include "engine/actions/Action.h"

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <vector>

namespace engine {

// Runs actions one after another; time left over by one carries into the next.
class Sequence : public ActionInterval {
public:
    static Sequence* create(std::initializer_list<FiniteTimeAction*> actions);
    static Sequence* create(const std::vector<FiniteTimeAction*>& actions);
    ~Sequence() override;
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(double t) override;
    Sequence* clone() const override;
    Sequence* reverse() const override;

protected:
    std::vector<FiniteTimeAction*> m_actions; // retained
    std::vector<double> m_ends;               // cumulative end times
    size_t m_current = 0;
    bool m_currentStarted = false;
};

// Runs actions together; lasts as long as the longest.
class Spawn : public ActionInterval {
public:
    static Spawn* create(std::initializer_list<FiniteTimeAction*> actions);
    ~Spawn() override;
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(double t) override;
    Spawn* clone() const override;
    Spawn* reverse() const override;

protected:
    std::vector<FiniteTimeAction*> m_actions;
    std::vector<bool> m_finished;
};

// Runs an action `times` times (up to 4294967295).
class Repeat : public ActionInterval {
public:
    static Repeat* create(FiniteTimeAction* action, uint32_t times);
    ~Repeat() override;
    void startWithTarget(Node* target) override;
    void stop() override;
    void step(float dt) override;
    void update(double t) override;
    bool isDone() const override;
    Repeat* clone() const override;
    Repeat* reverse() const override;

protected:
    void advanceTo(double innerTime);
    FiniteTimeAction* m_inner = nullptr;
    uint32_t m_times = 1;
    uint64_t m_completed = 0;
    double m_innerElapsed = 0.0;
};

// Runs an action again and again; never done.
class RepeatForever : public Action {
public:
    static RepeatForever* create(ActionInterval* action);
    ~RepeatForever() override;
    void startWithTarget(Node* target) override;
    void stop() override;
    void step(float dt) override;
    bool isDone() const override { return false; }
    RepeatForever* clone() const override;

protected:
    ActionInterval* m_inner = nullptr;
};

} // namespace engine
