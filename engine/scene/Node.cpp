/*
 * Forms the scene tree: a node retains its children, places them through its transform, and passes
 * enter, exit, clean-up and drawing down to them. Its actions and timers live in the Director's
 * ActionManager and Scheduler; onEnter resumes them, onExit pauses them and cleanup removes them,
 * so work started on a node that is not running waits for onEnter. Enter, exit and clean-up walk a
 * retained copy of the child list, because the code they run may change the list.
 */
#include "engine/scene/Node.h"

#include "engine/actions/Action.h"
#include "engine/actions/ActionManager.h"
#include "engine/core/Scheduler.h"
#include "engine/core/Trig.h"
#include "engine/scene/Director.h"

#include <algorithm>
#include <cmath>
#include <cxxabi.h>
#include <cstdlib>
#include <memory>
#include <typeinfo>

namespace engine {

namespace {
unsigned g_nextArrival = 0;
constexpr float kDegToRad = 3.14159265358979323846f / 180.f;
} // namespace

Node* Node::create()
{
    return initAndAutorelease(new Node());
}

Node::Node() = default;

Node::~Node()
{
    // A child held elsewhere outlives this node, so its parent pointer is cleared before the
    // reference is given up.
    for (Node* child : m_children) {
        child->m_parent = nullptr;
        child->release();
    }
    auto* director = Director::getInstance();
    director->getActionManager().forgetTarget(this);
    director->getScheduler().forgetTarget(this);
}

void Node::setPosition(Vec2 p) { m_position = p; }
void Node::setAnchorPoint(Vec2 a) { m_anchor = a; }
void Node::setContentSize(Size s) { m_contentSize = s; }
void Node::setScaleX(float s) { m_scaleX = s; }
void Node::setScaleY(float s) { m_scaleY = s; }
void Node::setRotation(float d) { m_rotation = d; }
void Node::setIgnoreAnchorPointForPosition(bool ignore) { m_ignoreAnchor = ignore; }
void Node::setVisible(bool v) { m_visible = v; }
void Node::setOpacity(uint8_t o) { m_opacity = o; }
void Node::setColor(Color3B c) { m_color = c; }

AffineTransform Node::nodeToParentTransform() const
{
    Vec2 anchorPoints(m_anchor.x * m_contentSize.width, m_anchor.y * m_contentSize.height);
    float x = m_position.x;
    float y = m_position.y;
    // Position then means the bottom-left corner of the unscaled node. For a 1024x768 node at (0,
    // 0) with anchor 0.5 and scale 0.5, x becomes 512 and the shift below takes off 0.5 * 512, so
    // tx = 256 and the node shrinks about its centre.
    if (m_ignoreAnchor) {
        x += anchorPoints.x;
        y += anchorPoints.y;
    }
    // Clockwise rotation in degrees, as y points up.
    float radians = -m_rotation * kDegToRad;
    float cosR = 1.f, sinR = 0.f;
    if (m_rotation != 0.f) {
        cosR = cosOf(radians);
        sinR = sinOf(radians);
    }
    // Scales first, then rotates. At rotation 90 and scale 1, cosR is 0 and sinR is -1, so (1, 0)
    // goes to (0, -1), a clockwise turn.
    AffineTransform t{cosR * m_scaleX, sinR * m_scaleX, -sinR * m_scaleY, cosR * m_scaleY, x, y};
    // Move the anchor to the origin first.
    t.tx -= t.a * anchorPoints.x + t.c * anchorPoints.y;
    t.ty -= t.b * anchorPoints.x + t.d * anchorPoints.y;
    return t;
}

AffineTransform Node::nodeToWorldTransform() const
{
    AffineTransform t = nodeToParentTransform();
    for (const Node* p = m_parent; p; p = p->m_parent) t = p->nodeToParentTransform().concat(t);
    return t;
}

Vec2 Node::convertToNodeSpace(Vec2 worldPoint) const { return worldToNodeTransform().apply(worldPoint); }

Vec2 Node::convertToWorldSpace(Vec2 nodePoint) const { return nodeToWorldTransform().apply(nodePoint); }

Rect Node::boundingBox() const
{
    // The result is in the parent's space, so points must be converted to the parent before
    // testing, as Menu::itemForTouch does.
    return nodeToParentTransform().apply(Rect(0.f, 0.f, m_contentSize.width, m_contentSize.height));
}

void Node::addChild(Node* child) { addChild(child, child ? child->m_z : 0, child ? child->m_tag : kInvalidTag); }

void Node::addChild(Node* child, int z) { addChild(child, z, child ? child->m_tag : kInvalidTag); }

void Node::addChild(Node* child, int z, int tag)
{
    // A child that already has a parent is left where it is; it must be removed there first.
    if (!child || child->m_parent) return;
    child->retain();
    child->m_parent = this;
    child->m_z = z;
    child->m_tag = tag;
    child->m_arrival = ++g_nextArrival;
    m_children.push_back(child);
    m_childrenDirty = true;
    if (m_running) child->onEnter();
}

// With cleanup false the child keeps its actions and timers, paused by onExit, and they go on when
// it enters again.
void Node::removeChild(Node* child, bool cleanup)
{
    if (std::find(m_children.begin(), m_children.end(), child) == m_children.end()) return;
    RefPtr<Node> keep(child);
    if (child->m_running) child->onExit();
    if (cleanup) child->cleanup();
    // What onExit or the clean-up ran may have removed it already.
    auto it = std::find(m_children.begin(), m_children.end(), child);
    if (it == m_children.end()) return;
    child->m_parent = nullptr;
    m_children.erase(it);
    child->release();
}

void Node::removeFromParentAndCleanup(bool cleanup)
{
    if (m_parent) m_parent->removeChild(this, cleanup);
}

void Node::removeAllChildrenWithCleanup(bool cleanup)
{
    while (!m_children.empty()) removeChild(m_children.back(), cleanup);
}

Node* Node::getChildByTag(int tag) const
{
    for (Node* child : m_children)
        if (child->m_tag == tag) return child;
    return nullptr;
}

// Counts as a new arrival even when z is unchanged, so the node moves above its siblings of equal
// z. The order itself changes at the next visit.
void Node::setZOrder(int z)
{
    m_z = z;
    m_arrival = ++g_nextArrival;
    if (m_parent) m_parent->m_childrenDirty = true;
}

void Node::sortChildren()
{
    if (!m_childrenDirty) return;
    std::stable_sort(m_children.begin(), m_children.end(), [](const Node* a, const Node* b) {
        return a->m_z != b->m_z ? a->m_z < b->m_z : a->m_arrival < b->m_arrival;
    });
    m_childrenDirty = false;
}

Action* Node::runAction(Action* action)
{
    if (!action) return nullptr;
    Director::getInstance()->getActionManager().addAction(action, this, !m_running);
    return action;
}

void Node::stopAllActions() { Director::getInstance()->getActionManager().removeAllActionsFromTarget(this); }
void Node::stopAction(Action* action) { Director::getInstance()->getActionManager().removeAction(action); }
void Node::stopActionByTag(int tag) { Director::getInstance()->getActionManager().removeActionByTag(tag, this); }
Action* Node::getActionByTag(int tag) const { return Director::getInstance()->getActionManager().getActionByTag(tag, this); }

unsigned Node::numberOfRunningActions() const
{
    return Director::getInstance()->getActionManager().numberOfRunningActionsInTarget(this);
}

void Node::pauseSchedulerAndActions()
{
    Director::getInstance()->getActionManager().pauseTarget(this);
    Director::getInstance()->getScheduler().pauseTarget(this);
}

void Node::resumeSchedulerAndActions()
{
    Director::getInstance()->getActionManager().resumeTarget(this);
    Director::getInstance()->getScheduler().resumeTarget(this);
}

void Node::scheduleOnceKeyed(const TimerKey& key, float delay, std::function<void()> callback)
{
    auto& scheduler = Director::getInstance()->getScheduler();
    scheduler.scheduleOnce(this, key, delay, std::move(callback));
    if (!m_running) scheduler.pauseTarget(this);
}

void Node::unscheduleKeyed(const TimerKey& key) { Director::getInstance()->getScheduler().unschedule(this, key); }

bool Node::isScheduledKeyed(const TimerKey& key) const
{
    return Director::getInstance()->getScheduler().isScheduled(this, key);
}

void Node::unscheduleAllTimers() { Director::getInstance()->getScheduler().unscheduleAllForTarget(this); }

void Node::scheduleUpdate()
{
    auto& scheduler = Director::getInstance()->getScheduler();
    scheduler.scheduleUpdate(this);
    if (!m_running) scheduler.pauseTarget(this);
}

void Node::unscheduleUpdate() { Director::getInstance()->getScheduler().unscheduleUpdate(this); }

void Node::cleanup()
{
    stopAllActions();
    unscheduleAllTimers();
    // Children may be removed by what the clean-up stops; walk a retained copy.
    std::vector<RefPtr<Node>> children(m_children.begin(), m_children.end());
    for (auto& child : children) child->cleanup();
}

void Node::onEnter()
{
    // Set first, so that a child added during the walk enters through addChild. The walk then
    // skips children removed or already entered meanwhile.
    m_running = true;
    resumeSchedulerAndActions();
    std::vector<RefPtr<Node>> children(m_children.begin(), m_children.end());
    for (auto& child : children)
        if (child->m_parent == this && !child->m_running) child->onEnter();
}

void Node::onExit()
{
    pauseSchedulerAndActions();
    // Cleared before the children exit, so a child added to this node or an action run on it from
    // their onExit does not start.
    m_running = false;
    std::vector<RefPtr<Node>> children(m_children.begin(), m_children.end());
    for (auto& child : children)
        if (child->m_running) child->onExit();
}

// A hidden node hides its whole subtree. Children with z below 0 are drawn behind the node's own
// picture and the rest over it: z -1, 0 and 2 give -1, the node, 0, 2. Both loops rely on
// sortChildren having run.
void Node::visit(Renderer& renderer, const AffineTransform& parentToWorld)
{
    if (!m_visible) return;
    AffineTransform toWorld = parentToWorld.concat(nodeToParentTransform());
    sortChildren();
    size_t i = 0;
    for (; i < m_children.size() && m_children[i]->m_z < 0; ++i) m_children[i]->visit(renderer, toWorld);
    draw(renderer, toWorld);
    for (; i < m_children.size(); ++i) m_children[i]->visit(renderer, toWorld);
}

// Gives the class of the actual object without its namespaces, so engine::Layer gives Layer.
// Director passes this name to the texture cache, so renaming a layer class changes which
// scene-list entry it matches.
std::string Node::className() const
{
    const char* mangled = typeid(*this).name();
    int status = 0;
    // __cxa_demangle returns memory from malloc, hence std::free.
    std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(mangled, nullptr, nullptr, &status), std::free);
    std::string name = status == 0 && demangled ? demangled.get() : mangled;
    auto colon = name.rfind("::");
    return colon == std::string::npos ? name : name.substr(colon + 2);
}

} // namespace engine
