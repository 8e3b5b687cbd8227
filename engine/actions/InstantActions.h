#pragma once

#include "engine/actions/Action.h"

#include <functional>

namespace engine {

class Show : public ActionInstant {
public:
    static Show* create();
    void update(double t) override;
    Show* clone() const override;
    ActionInstant* reverse() const override;
};

class Hide : public ActionInstant {
public:
    static Hide* create();
    void update(double t) override;
    Hide* clone() const override;
    ActionInstant* reverse() const override;
};

// Calls a function once when reached.
class CallFunc : public ActionInstant {
public:
    static CallFunc* create(std::function<void()> function);
    // Calls a member operation of `self` (which must outlive the action, as a node running it does).
    template <class T>
    static CallFunc* create(T* self, void (T::*operation)())
    {
        return create([self, operation] { (self->*operation)(); });
    }
    void update(double t) override;
    CallFunc* clone() const override;
    CallFunc* reverse() const override { return clone(); }

protected:
    std::function<void()> m_function;
};

} // namespace engine
