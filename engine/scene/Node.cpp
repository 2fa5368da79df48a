/*
 * Keeps a tree in which parents own their children through RefPtr and children point back with a
 * raw pointer. Adding a child stamps it with an arrival number and marks the list dirty; the sort
 * waits until visit, which composes transforms and opacity on the way down. Enter, exit and
 * cleanup walk copies of the child list, since callbacks may change it. Actions are stored in the
 * node and timers in the Director's scheduler; the destructor withdraws the node from both
 * services.
 */
#include "engine/scene/Node.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/action/Action.h"
#include "engine/core/Log.h"
#include "engine/runtime/Director.h"

namespace engine {
namespace {
// Counts from 1 across all nodes, so the default _arrival of 0 means a node was not inserted yet.
uint64_t nextArrival() {
    static uint64_t counter = 0;
    return ++counter;
}
}  // namespace

RefPtr<Node> Node::create() { return makeRef<Node>(); }

Node::Node() = default;

// Children can outlive this node through other references, so their raw back pointers are cleared
// here. Actions are marked stopped but don't get the stop() call that stopAllActions makes.
Node::~Node() {
    auto& d = Director::shared();
    d.scheduler().unscheduleAll(this);
    d.actionManager().removeTarget(this);
    for (auto& a : _actions) a->markStopped();
    for (auto& c : _children) c->setParent(nullptr);
}

// --- tree -------------------------------------------------------------------------------

void Node::addChild(Node* child) { addChild(child, child ? child->_zOrder : 0); }

void Node::addChild(Node* child, int zOrder) { addChild(child, zOrder, child ? child->_tag : -1); }

// Null, self and already parented children are refused before their tag, z or place is touched, so
// moving a node means removing it first.
void Node::addChild(Node* child, int zOrder, int tag) {
    if (!child || child == this) return;
    if (child->_parent) {
        log("addChild: child already has a parent");
        return;
    }
    child->_tag = tag;
    insertChild(child, zOrder);
    // Under a parent that isn't running, the child waits until the parent's onEnter reaches it.
    if (_running) {
        child->onEnter();
        child->onEnterTransitionDidFinish();
    }
}

void Node::insertChild(Node* child, int zOrder) {
    child->_zOrder = zOrder;
    // A fresh number places a re-added node after its siblings of equal z.
    child->_arrival = nextArrival();
    child->setParent(this);
    _children.emplace_back(child);
    _childrenDirty = true;
}

void Node::sortChildren() {
    if (!_childrenDirty) return;
    // Children with (z, arrival) of (0, 5), (-1, 9), (0, 3) end up as (-1, 9), (0, 3), (0, 5).
    std::stable_sort(_children.begin(), _children.end(), [](const RefPtr<Node>& a, const RefPtr<Node>& b) {
        if (a->_zOrder != b->_zOrder) return a->_zOrder < b->_zOrder;
        return a->_arrival < b->_arrival;
    });
    _childrenDirty = false;
}

void Node::detachChild(size_t index, bool doCleanup) {
    // Holds the child alive once its list entry is gone. onExit and cleanup run while the parent
    // pointer is still set, so overrides can reach the parent.
    RefPtr<Node> child = _children[index];
    if (child->_running) child->onExit();
    if (doCleanup) child->cleanup();
    child->setParent(nullptr);
    // The child may have been moved by its own onExit; find it again.
    auto it = std::find(_children.begin(), _children.end(), child);
    if (it != _children.end()) _children.erase(it);
}

void Node::removeFromParent(bool doCleanup) {
    if (_parent) _parent->removeChild(this, doCleanup);
}

void Node::removeChild(Node* child, bool doCleanup) {
    for (size_t i = 0; i < _children.size(); ++i) {
        if (_children[i].get() == child) {
            detachChild(i, doCleanup);
            return;
        }
    }
}

bool Node::removeChildByTag(int tag, bool doCleanup) {
    Node* child = getChildByTag(tag);
    if (!child) return false;
    removeChild(child, doCleanup);
    return true;
}

void Node::removeAllChildren(bool doCleanup) {
    // removeChild searches by pointer again, so a child that an earlier onExit already took out is
    // skipped. Children added during the loop stay.
    auto snapshot = _children;
    for (auto& c : snapshot) removeChild(c.get(), doCleanup);
}

Node* Node::getChildByTag(int tag) const {
    // First match in arrival order, independent of sorting by z.
    Node* best = nullptr;
    // Untagged nodes carry -1, so asking for -1 finds the earliest untagged child.
    for (const auto& c : _children)
        if (c->_tag == tag && (!best || c->_arrival < best->_arrival)) best = c.get();
    return best;
}

void Node::reorderChild(Node* child, int zOrder) {
    if (!child || child->_parent != this) return;
    // The list itself moves at the next sortChildren; until then children() shows the old order.
    child->_zOrder = zOrder;
    _childrenDirty = true;
}

// --- transforms -------------------------------------------------------------------------

Affine Node::nodeToParentTransform() const {
    // Translate to position, rotate (clockwise), scale, then move the anchor to the origin.
    double rad = -static_cast<double>(_rotation) * std::numbers::pi / 180.0;
    // The negated angle makes positive degrees clockwise with y up: at 90, c is 0 and s is -1, so
    // the x axis maps to (0, -1), straight down.
    auto c = static_cast<float>(std::cos(rad));
    auto s = static_cast<float>(std::sin(rad));
    float ax = _anchor.x * _contentSize.width;
    float ay = _anchor.y * _contentSize.height;
    Affine t;
    t.a = c * _scaleX;
    t.b = s * _scaleX;
    t.c = -s * _scaleY;
    t.d = c * _scaleY;
    float px = _position.x, py = _position.y;
    // With content 100x50, anchor (0.5, 0.5) and position (0, 0), the pivot becomes (50, 25). At
    // scale 1 the corner lands on (0, 0); at scale 2 it moves to (-50, -25) because the pivot
    // stays put.
    if (_ignoreAnchorForPosition) {
        px += ax;
        py += ay;
    }
    // Subtracts the scaled and rotated anchor offset, so that the anchor point itself lands on
    // (px, py).
    t.tx = px - (t.a * ax + t.c * ay);
    t.ty = py - (t.b * ax + t.d * ay);
    return t;
}

Affine Node::nodeToWorldTransform() const {
    Affine t = nodeToParentTransform();
    // The parent goes on the left because the child's transform has to apply first.
    for (const Node* p = _parent; p; p = p->_parent) t = p->nodeToParentTransform() * t;
    return t;
}

Vec2 Node::convertToNodeSpace(Vec2 worldPoint) const {
    // Needs an invertible chain: a scale of 0 on this node or an ancestor has no mathematical
    // inverse.
    return nodeToWorldTransform().inverse().apply(worldPoint);
}

Vec2 Node::convertToWorldSpace(Vec2 nodePoint) const { return nodeToWorldTransform().apply(nodePoint); }

Rect Node::boundingBox() const {
    Affine t = nodeToParentTransform();
    // All four corners are needed once the node is rotated: 100x50 turned by 90 degrees about its
    // origin spans x 0..50 and y -100..0. Children don't widen the result.
    Vec2 p[4] = {t.apply({0, 0}), t.apply({_contentSize.width, 0}), t.apply({0, _contentSize.height}),
                 t.apply({_contentSize.width, _contentSize.height})};
    float minX = p[0].x, maxX = p[0].x, minY = p[0].y, maxY = p[0].y;
    for (auto& q : p) {
        minX = std::min(minX, q.x);
        maxX = std::max(maxX, q.x);
        minY = std::min(minY, q.y);
        maxY = std::max(maxY, q.y);
    }
    return {minX, minY, maxX - minX, maxY - minY};
}

// --- lifecycle --------------------------------------------------------------------------

void Node::onEnter() {
    // Set before the children enter, so a child added from one of their onEnter calls is entered
    // by addChild at once. The checks in the loop skip children that have moved away or already
    // run.
    _running = true;
    auto snapshot = _children;
    for (auto& c : snapshot)
        if (c->_parent == this && !c->_running) c->onEnter();
}

void Node::onEnterTransitionDidFinish() {
    auto snapshot = _children;
    for (auto& c : snapshot)
        if (c->_parent == this) c->onEnterTransitionDidFinish();
}

void Node::onExit() {
    auto snapshot = _children;
    for (auto& c : snapshot)
        if (c->_parent == this && c->_running) c->onExit();
    // Cleared last, so this node still counts as running while its children exit.
    _running = false;
}

void Node::cleanup() {
    stopAllActions();
    unscheduleAllSelectors();
    auto snapshot = _children;
    for (auto& c : snapshot) c->cleanup();
}

// --- actions ----------------------------------------------------------------------------

Action* Node::runAction(RefPtr<Action> action) {
    if (!action) return nullptr;
    // The action is started before it is listed. _actions then shares ownership, so the returned
    // raw pointer doesn't keep the action alive by itself.
    action->startWithTarget(this);
    _actions.push_back(action);
    Director::shared().actionManager().addTarget(this);
    return action.get();
}

void Node::stopAllActions() {
    // Taking the list out first means an action started from inside a stop() call lands in the
    // emptied list and survives.
    auto snapshot = std::move(_actions);
    _actions.clear();
    for (auto& a : snapshot) {
        a->markStopped();
        a->stop();
    }
}

void Node::stopAction(Action* action) {
    auto it = std::find(_actions.begin(), _actions.end(), action);
    if (it == _actions.end()) return;
    // Erasing may drop the last other reference, and the action is still used below.
    RefPtr<Action> keep = *it;
    _actions.erase(it);
    keep->markStopped();
    keep->stop();
}

void Node::stopActionByTag(int tag) {
    if (Action* a = getActionByTag(tag)) stopAction(a);
}

Action* Node::getActionByTag(int tag) const {
    for (const auto& a : _actions)
        if (a->tag() == tag) return a.get();
    return nullptr;
}

void Node::stepActions(double dt) {
    // An action may remove this node from its parent, which could otherwise destroy it in
    // mid-loop. Actions added during the loop wait for the next call.
    RefPtr<Node> keepAlive(this);
    auto snapshot = _actions;
    for (auto& a : snapshot) {
        if (a->isStopped()) continue;
        double step = dt;
        // The first step has length 0, so a long frame in which the action was started doesn't
        // skip its beginning: with dt 0.5 it sees 0, then the next full dt.
        if (a->firstTick()) {
            a->clearFirstTick();
            step = 0;
        }
        a->step(step);
        // isStopped is asked again because step may have stopped the action itself; without that,
        // stop() would run twice.
        if (!a->isStopped() && a->isDone()) {
            auto it = std::find(_actions.begin(), _actions.end(), a);
            if (it != _actions.end()) _actions.erase(it);
            a->markStopped();
            a->stop();
        }
    }
}

// --- scheduling -------------------------------------------------------------------------

void Node::scheduleUpdate() {
    _updateScheduled = true;
    Director::shared().scheduler().scheduleUpdate(this);
}

void Node::unscheduleUpdate() {
    _updateScheduled = false;
    Director::shared().scheduler().unscheduleUpdate(this);
}

void Node::update(float) {}

void Node::schedule(const std::string& key, std::function<void(float)> fn, float interval, int repeat,
                    float delay) {
    Director::shared().scheduler().schedule(this, key, std::move(fn), interval, repeat, delay);
}

void Node::scheduleOnce(const std::string& key, std::function<void(float)> fn, float delay) {
    // A repeat count of 0 leaves just the first call.
    Director::shared().scheduler().schedule(this, key, std::move(fn), 0, 0, delay);
}

void Node::unschedule(const std::string& key) { Director::shared().scheduler().unschedule(this, key); }

void Node::unscheduleAllSelectors() {
    // Drops the per-frame update along with the keyed timers.
    _updateScheduled = false;
    Director::shared().scheduler().unscheduleAll(this);
}

bool Node::isScheduled(const std::string& key) const {
    return Director::shared().scheduler().isScheduled(this, key);
}

// --- drawing ----------------------------------------------------------------------------

void Node::visit(Renderer& renderer, const Affine& parentTransform, float parentOpacity) {
    // Hides the whole subtree, and leaves a pending sort for the next visible pass.
    if (!_visible) return;
    sortChildren();
    Affine world = parentTransform * nodeToParentTransform();
    // With parentOpacity 1 and _opacity 51, own is 0.2. Children get 0.2 when cascading, otherwise
    // 1: this node's own fade is left out, but an ancestor's still passes through.
    float own = parentOpacity * (_opacity / 255.0f);
    float childOpacity = _cascadeOpacity ? own : parentOpacity;
    RefPtr<Node> keepAlive(this);
    auto snapshot = _children;
    size_t i = 0;
    // Relies on the sort above: with z of -1, 0 and 2, the loop stops at index 1, this node draws,
    // and the other two follow on top.
    for (; i < snapshot.size() && snapshot[i]->_zOrder < 0; ++i)
        snapshot[i]->visit(renderer, world, childOpacity);
    draw(renderer, world, own);
    for (; i < snapshot.size(); ++i) snapshot[i]->visit(renderer, world, childOpacity);
}

void Node::draw(Renderer&, const Affine&, float) {}

}  // namespace engine
