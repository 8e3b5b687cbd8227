#pragma once

#include "engine/core/AffineTransform.h"
#include "engine/core/Color.h"
#include "engine/core/Ref.h"

#include <cstring>
#include <functional>
#include <string>
#include <vector>

namespace engine {

class Action;
class Renderer;

// Identifies a one-shot timer of a node: the member operation it calls. Scheduling the same key on
// the same node while it is pending does nothing.
struct TimerKey {
    char bytes[2 * sizeof(void*)] = {};
    bool operator==(const TimerKey& o) const { return std::memcmp(bytes, o.bytes, sizeof bytes) == 0; }
};

// The base of everything in a scene. Positions are in the parent's space; the node's own space has
// its origin at the bottom-left corner of its content rectangle. Rotation is in degrees, clockwise.
class Node : public Ref {
public:
    static constexpr int kInvalidTag = -1;

    static Node* create();
    ~Node() override;

    virtual bool init() { return true; }

    // --- geometry
    void setPosition(Vec2 p);
    void setPosition(float x, float y) { setPosition(Vec2(x, y)); }
    Vec2 getPosition() const { return m_position; }
    float getPositionX() const { return m_position.x; }
    float getPositionY() const { return m_position.y; }
    // Anchor in fractions of the content size; (0.5, 0.5) for sprites.
    void setAnchorPoint(Vec2 anchor);
    Vec2 getAnchorPoint() const { return m_anchor; }
    void setContentSize(Size size);
    Size getContentSize() const { return m_contentSize; }
    void setScale(float s) { setScaleX(s); setScaleY(s); }
    void setScaleX(float s);
    void setScaleY(float s);
    float getScaleX() const { return m_scaleX; }
    float getScaleY() const { return m_scaleY; }
    // The common scale; meaningful when x and y agree.
    float getScale() const { return m_scaleX; }
    void setRotation(float degrees);
    float getRotation() const { return m_rotation; }
    // When set (layers, scenes) the position places the bottom-left corner while scaling and rotation
    // still happen about the anchor.
    void setIgnoreAnchorPointForPosition(bool ignore);
    bool isIgnoreAnchorPointForPosition() const { return m_ignoreAnchor; }

    // Own space -> parent space.
    AffineTransform nodeToParentTransform() const;
    AffineTransform nodeToWorldTransform() const;
    AffineTransform worldToNodeTransform() const { return nodeToWorldTransform().inverted(); }
    Vec2 convertToNodeSpace(Vec2 worldPoint) const;
    Vec2 convertToWorldSpace(Vec2 nodePoint) const;
    // The axis-aligned box of the transformed content rectangle, in the parent's space (rotation
    // included). Hidden nodes keep their box.
    Rect boundingBox() const;

    // --- appearance
    void setVisible(bool visible);
    bool isVisible() const { return m_visible; }
    void setOpacity(uint8_t opacity);
    uint8_t getOpacity() const { return m_opacity; }
    void setColor(Color3B color);
    Color3B getColor() const { return m_color; }

    // --- tree
    void addChild(Node* child);
    void addChild(Node* child, int z);
    void addChild(Node* child, int z, int tag);
    // Removes and, with cleanup, stops the child's actions and timers (whole subtree).
    void removeChild(Node* child, bool cleanup = true);
    void removeFromParentAndCleanup(bool cleanup = true);
    void removeAllChildrenWithCleanup(bool cleanup = true);
    Node* getChildByTag(int tag) const;
    // In drawing order: z, then the order they were added or last given a z.
    const std::vector<Node*>& getChildren() const { const_cast<Node*>(this)->sortChildren(); return m_children; }
    Node* getParent() const { return m_parent; }
    // Changes z; the node then draws after its siblings of the same z that were added or re-ordered earlier.
    void setZOrder(int z);
    int getZOrder() const { return m_z; }
    void setTag(int tag) { m_tag = tag; }
    int getTag() const { return m_tag; }
    bool isRunning() const { return m_running; }

    // --- actions and timers (they run only while the node is in the running scene and not paused)
    Action* runAction(Action* action);
    void stopAllActions();
    void stopAction(Action* action);
    void stopActionByTag(int tag);
    Action* getActionByTag(int tag) const;
    unsigned numberOfRunningActions() const;
    // Pauses or resumes this node's actions and timers (not its children's).
    void pauseSchedulerAndActions();
    void resumeSchedulerAndActions();

    // One-shot timer calling a member operation of this node after `delay` seconds of running time.
    template <class T>
    void scheduleOnce(void (T::*operation)(), float delay)
    {
        T* self = static_cast<T*>(this);
        scheduleOnceKeyed(keyOf(operation), delay, [self, operation] { (self->*operation)(); });
    }
    template <class T>
    void unschedule(void (T::*operation)()) { unscheduleKeyed(keyOf(operation)); }
    template <class T>
    bool isScheduled(void (T::*operation)()) const { return isScheduledKeyed(keyOf(operation)); }
    void scheduleOnceKeyed(const TimerKey& key, float delay, std::function<void()> callback);
    void unscheduleKeyed(const TimerKey& key);
    bool isScheduledKeyed(const TimerKey& key) const;
    void unscheduleAllTimers();
    // Calls update(dt) every frame while running, until unscheduleUpdate.
    void scheduleUpdate();
    void unscheduleUpdate();
    virtual void update(float dt) { (void)dt; }

    // Stops actions and timers of the whole subtree.
    virtual void cleanup();

    // --- life in the running scene
    virtual void onEnter();
    virtual void onExit();

    // --- drawing
    // Draws this node and its children (children with z < 0 first, then itself, then the rest).
    virtual void visit(Renderer& renderer, const AffineTransform& parentToWorld);
    // Draws this node's own content; `nodeToWorld` maps its own space to design space.
    virtual void draw(Renderer& renderer, const AffineTransform& nodeToWorld) { (void)renderer; (void)nodeToWorld; }

    // A readable name for traces: the dynamic class name.
    std::string className() const;

protected:
    Node();
    void sortChildren();
    template <class F>
    static TimerKey keyOf(F operation)
    {
        static_assert(sizeof(F) <= sizeof(TimerKey::bytes));
        TimerKey key;
        std::memcpy(key.bytes, &operation, sizeof(F));
        return key;
    }

    Vec2 m_position;
    Vec2 m_anchor;
    Size m_contentSize;
    float m_scaleX = 1.f;
    float m_scaleY = 1.f;
    float m_rotation = 0.f;
    bool m_ignoreAnchor = false;
    bool m_visible = true;
    uint8_t m_opacity = 255;
    Color3B m_color;
    int m_z = 0;
    unsigned m_arrival = 0;
    int m_tag = kInvalidTag;
    bool m_running = false;
    bool m_childrenDirty = false;
    Node* m_parent = nullptr;
    std::vector<Node*> m_children;
};

// The factory convention: runs `object`'s init() and hands it to the autorelease pool, or releases it
// and gives nothing if init() fails. For a class's own static create(): `return initAndAutorelease(new T())`.
template <class T>
T* initAndAutorelease(T* object)
{
    if (!object->init()) {
        object->release();
        return nullptr;
    }
    object->autorelease();
    return object;
}

} // namespace engine
