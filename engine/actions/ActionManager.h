#pragma once

#include <vector>

namespace engine {

class Action;
class Node;

// Runs every node's actions once a frame. Actions of a paused target keep their place.
class ActionManager {
public:
    ActionManager() = default;
    ActionManager(const ActionManager&) = delete;
    ActionManager& operator=(const ActionManager&) = delete;
    // Releases the actions still held (of nodes that never ran, or outlived a reset).
    ~ActionManager();
    void addAction(Action* action, Node* target, bool paused);
    void removeAction(Action* action);
    void removeAllActionsFromTarget(Node* target);
    void removeActionByTag(int tag, Node* target);
    Action* getActionByTag(int tag, const Node* target) const;
    unsigned numberOfRunningActionsInTarget(const Node* target) const;
    void pauseTarget(Node* target);
    void resumeTarget(Node* target);
    bool isTargetPaused(const Node* target) const;
    // Drops everything about a node that is being destroyed.
    void forgetTarget(Node* target);

    void update(float dt);

private:
    struct Slot {
        Action* action; // retained; null once removed
        bool fresh;     // added during this update: first step next frame
    };
    struct Entry {
        Node* target;
        std::vector<Slot> slots;
    };
    Entry* find(const Node* target);
    const Entry* find(const Node* target) const;
    void release(Slot& slot);
    void compact();
    std::vector<Entry> m_entries;
    std::vector<const Node*> m_paused;
    bool m_updating = false;
};

} // namespace engine
