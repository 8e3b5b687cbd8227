/*
 * Keeps retained actions in slots grouped by target node and steps them once per update. A step
 * may run code that adds, removes or pauses actions, so update walks by index, and a removal
 * during it just nulls the slot. compact erases the empty slots and entries once the walk is over,
 * or at once when no update is running. Paused targets sit in a list of their own, so pausing
 * leaves the slots untouched.
 */
#include "engine/actions/ActionManager.h"

#include "engine/actions/Action.h"
#include "engine/scene/Node.h"

#include <algorithm>

namespace engine {

ActionManager::~ActionManager()
{
    for (Entry& e : m_entries)
        for (Slot& s : e.slots) release(s);
}

ActionManager::Entry* ActionManager::find(const Node* target)
{
    for (Entry& e : m_entries)
        if (e.target == target) return &e;
    return nullptr;
}

const ActionManager::Entry* ActionManager::find(const Node* target) const
{
    for (const Entry& e : m_entries)
        if (e.target == target) return &e;
    return nullptr;
}

void ActionManager::addAction(Action* action, Node* target, bool paused)
{
    if (!action || !target) return;
    Entry* entry = find(target);
    if (!entry) {
        m_entries.push_back(Entry{target, {}});
        entry = &m_entries.back();
    }
    action->retain();
    // During an update the new slot is marked fresh: the action is started now but gets its first
    // step in the next frame.
    entry->slots.push_back(Slot{action, m_updating});
    // This pauses the target's other actions too. Passing false doesn't resume a target that is
    // already paused.
    if (paused) pauseTarget(target);
    action->startWithTarget(target);
}

void ActionManager::release(Slot& slot)
{
    if (Action* a = slot.action) {
        slot.action = nullptr;
        a->release();
    }
}

void ActionManager::removeAction(Action* action)
{
    for (Entry& e : m_entries)
        for (Slot& s : e.slots)
            if (s.action == action) {
                // The slot's reference may be the last one, so this keeps the action alive through
                // stop.
                RefPtr<Action> keep(action);
                release(s);
                action->stop();
                // Erasing while update runs would shift the slots its indexes refer to.
                if (!m_updating) compact();
                return;
            }
}

void ActionManager::removeAllActionsFromTarget(Node* target)
{
    Entry* entry = find(target);
    if (!entry) return;
    // Stopping a sound cue or similar may run code; collect first, then stop.
    std::vector<RefPtr<Action>> stopped;
    for (Slot& s : entry->slots)
        if (s.action) {
            stopped.emplace_back(s.action);
            release(s);
        }
    for (auto& a : stopped) a->stop();
    if (!m_updating) compact();
}

void ActionManager::removeActionByTag(int tag, Node* target)
{
    if (Action* a = getActionByTag(tag, target)) removeAction(a);
}

Action* ActionManager::getActionByTag(int tag, const Node* target) const
{
    if (const Entry* entry = find(target))
        for (const Slot& s : entry->slots)
            if (s.action && s.action->getTag() == tag) return s.action;
    return nullptr;
}

unsigned ActionManager::numberOfRunningActionsInTarget(const Node* target) const
{
    const Entry* entry = find(target);
    if (!entry) return 0;
    return static_cast<unsigned>(std::count_if(entry->slots.begin(), entry->slots.end(), [](const Slot& s) { return s.action; }));
}

// Pauses don't nest: a target is listed at most once, so one resume undoes several pauses.
void ActionManager::pauseTarget(Node* target)
{
    if (!isTargetPaused(target)) m_paused.push_back(target);
}

void ActionManager::resumeTarget(Node* target) { std::erase(m_paused, static_cast<const Node*>(target)); }

bool ActionManager::isTargetPaused(const Node* target) const
{
    return std::find(m_paused.begin(), m_paused.end(), target) != m_paused.end();
}

void ActionManager::forgetTarget(Node* target)
{
    removeAllActionsFromTarget(target);
    resumeTarget(target);
    // Outside an update the entry is already erased. During one it is still there, and the null
    // target makes update skip it and compact drop it.
    if (Entry* entry = find(target)) entry->target = nullptr;
}

void ActionManager::update(float dt)
{
    m_updating = true;
    for (size_t i = 0; i < m_entries.size(); ++i) {
        Node* target = m_entries[i].target;
        if (!target || isTargetPaused(target)) continue;
        // Holds the node in case one of its own actions drops the last other reference to it.
        RefPtr<Node> keepTarget(target);
        for (size_t j = 0; j < m_entries[i].slots.size(); ++j) {
            // This is a copy, since step may add actions and so reallocate the slots or the
            // entries. The slot is looked up again afterwards for the same reason.
            Slot slot = m_entries[i].slots[j];
            if (!slot.action || slot.fresh) continue;
            // An earlier action in this loop may have paused the node, and the rest then wait as
            // well.
            if (isTargetPaused(target)) break;
            RefPtr<Action> keep(slot.action);
            slot.action->step(dt);
            // The step may have removed it (a call-back that stops its own node's actions).
            Slot& now = m_entries[i].slots[j];
            if (now.action == slot.action && slot.action->isDone()) {
                release(now);
                slot.action->stop();
            }
        }
    }
    for (Entry& e : m_entries)
        for (Slot& s : e.slots) s.fresh = false;
    m_updating = false;
    compact();
}

void ActionManager::compact()
{
    for (Entry& e : m_entries) std::erase_if(e.slots, [](const Slot& s) { return !s.action; });
    std::erase_if(m_entries, [](const Entry& e) { return e.slots.empty() || !e.target; });
}

} // namespace engine
