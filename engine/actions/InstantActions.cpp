/*
 * Actions that take effect in a single update: two set the target's visibility and are each
 * other's reverse, and one calls a stored function.
 */
#include "engine/actions/InstantActions.h"

#include "engine/scene/Node.h"

namespace engine {

Show* Show::create()
{
    auto* a = new Show();
    a->autorelease();
    return a;
}

void Show::update(double)
{
    if (m_target) m_target->setVisible(true);
}

Show* Show::clone() const { return Show::create(); }
ActionInstant* Show::reverse() const { return Hide::create(); }

Hide* Hide::create()
{
    auto* a = new Hide();
    a->autorelease();
    return a;
}

void Hide::update(double)
{
    if (m_target) m_target->setVisible(false);
}

Hide* Hide::clone() const { return Hide::create(); }
ActionInstant* Hide::reverse() const { return Show::create(); }

CallFunc* CallFunc::create(std::function<void()> function)
{
    auto* a = new CallFunc();
    a->m_function = std::move(function);
    a->autorelease();
    return a;
}

void CallFunc::update(double)
{
    // The function may stop this action or the composite that runs it, so parents test their
    // target after update.
    if (m_function) m_function();
}

// The copy shares whatever the function captured by pointer.
CallFunc* CallFunc::clone() const { return CallFunc::create(m_function); }

} // namespace engine
