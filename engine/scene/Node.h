#pragma once
/// The node tree. Every visible thing is a node: position (design points, in the parent's
/// space), anchor (0..1 of the content size), scale, rotation (degrees, positive turns
/// clockwise), opacity 0-255, colour tint, visibility, z-order and tag.
///
/// Children draw in (z, arrival) order; children with negative z draw before their parent.
/// Traversals work on snapshots, so a node may remove itself or others from inside a touch
/// handler, an action's callback or a timer.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Geometry.h"
#include "engine/core/Ref.h"

namespace engine {

class Action;
class Renderer;

class Node : public Ref {
public:
    static RefPtr<Node> create();
    Node();
    ~Node() override;
    Node(const Node&) = delete;
    Node& operator=(const Node&) = delete;

    // --- tree ---------------------------------------------------------------------------
    void addChild(Node* child);
    void addChild(Node* child, int zOrder);
    void addChild(Node* child, int zOrder, int tag);
    /// Removes the node from its parent. `cleanup` also stops its (and its subtree's) actions
    /// and timers.
    void removeFromParent(bool cleanup = true);
    void removeChild(Node* child, bool cleanup = true);
    /// Removes the first child with this tag; returns whether one was found.
    bool removeChildByTag(int tag, bool cleanup = true);
    void removeAllChildren(bool cleanup = true);
    /// The first child with this tag, or null.
    Node* getChildByTag(int tag) const;
    /// Changes a child's z; arrival order is kept among equal z.
    void reorderChild(Node* child, int zOrder);
    const std::vector<RefPtr<Node>>& children() const { return _children; }
    size_t childrenCount() const { return _children.size(); }
    Node* parent() const { return _parent; }

    // --- properties ---------------------------------------------------------------------
    Vec2 position() const { return _position; }
    void setPosition(Vec2 p) { _position = p; }
    void setPosition(float x, float y) { _position = {x, y}; }
    Vec2 anchorPoint() const { return _anchor; }
    void setAnchorPoint(Vec2 a) { _anchor = a; }
    Size contentSize() const { return _contentSize; }
    virtual void setContentSize(Size s) { _contentSize = s; }
    float scaleX() const { return _scaleX; }
    float scaleY() const { return _scaleY; }
    /// The uniform scale (scale x; meaningful when x and y are equal).
    float scale() const { return _scaleX; }
    void setScale(float s) { _scaleX = _scaleY = s; }
    void setScaleX(float s) { _scaleX = s; }
    void setScaleY(float s) { _scaleY = s; }
    /// Degrees, positive turns clockwise.
    float rotation() const { return _rotation; }
    void setRotation(float degrees) { _rotation = degrees; }
    uint8_t opacity() const { return _opacity; }
    virtual void setOpacity(uint8_t o) { _opacity = o; }
    Color3B color() const { return _color; }
    virtual void setColor(Color3B c) { _color = c; }
    /// When on, this node's opacity multiplies into its children's (dialogs that fade whole).
    bool cascadeOpacity() const { return _cascadeOpacity; }
    void setCascadeOpacity(bool on) { _cascadeOpacity = on; }
    bool isVisible() const { return _visible; }
    void setVisible(bool v) { _visible = v; }
    int zOrder() const { return _zOrder; }
    int tag() const { return _tag; }
    void setTag(int t) { _tag = t; }
    bool flipX() const { return _flipX; }
    bool flipY() const { return _flipY; }
    void setFlipX(bool f) { _flipX = f; }
    void setFlipY(bool f) { _flipY = f; }
    /// When on, the position places the content's bottom-left corner while scale and rotation
    /// still pivot on the anchor (layers and scenes).
    bool ignoresAnchorForPosition() const { return _ignoreAnchorForPosition; }
    void setIgnoreAnchorForPosition(bool on) { _ignoreAnchorForPosition = on; }
    /// A free slot for the owner's bookkeeping.
    intptr_t userData() const { return _userData; }
    void setUserData(intptr_t d) { _userData = d; }

    // --- transforms ---------------------------------------------------------------------
    /// Maps this node's own space (origin at the bottom-left of its content) into the parent.
    Affine nodeToParentTransform() const;
    Affine nodeToWorldTransform() const;
    Vec2 convertToNodeSpace(Vec2 worldPoint) const;
    Vec2 convertToWorldSpace(Vec2 nodePoint) const;
    /// The content rectangle in the parent's space (axis-aligned bounds).
    Rect boundingBox() const;

    // --- lifecycle ----------------------------------------------------------------------
    /// Called when the node joins a running scene (parents before children).
    virtual void onEnter();
    /// Called after a scene transition into this node's scene has finished.
    virtual void onEnterTransitionDidFinish();
    /// Called when the node leaves a running scene (children before parents).
    virtual void onExit();
    bool isRunning() const { return _running; }
    /// Stops actions and timers of this node and its subtree.
    void cleanup();

    // --- actions ------------------------------------------------------------------------
    /// Starts an action on this node and returns it. Actions advance while the node runs.
    Action* runAction(RefPtr<Action> action);
    void stopAllActions();
    void stopAction(Action* action);
    void stopActionByTag(int tag);
    Action* getActionByTag(int tag) const;
    size_t numberOfRunningActions() const { return _actions.size(); }
    /// Advances this node's actions by dt seconds (called by the action manager).
    void stepActions(double dt);

    // --- scheduling ---------------------------------------------------------------------
    /// Calls `update(dt)` every frame while the node runs.
    void scheduleUpdate();
    void unscheduleUpdate();
    virtual void update(float dt);
    /// Calls `fn(dt)` every `interval` seconds (0: every frame), `repeat` more times after the
    /// first (-1: forever), the first call after `delay`. Same key replaces.
    void schedule(const std::string& key, std::function<void(float)> fn, float interval = 0, int repeat = -1,
                  float delay = 0);
    /// Calls `fn(dt)` once after `delay` seconds (0: the next frame).
    void scheduleOnce(const std::string& key, std::function<void(float)> fn, float delay);
    void unschedule(const std::string& key);
    void unscheduleAllSelectors();
    bool isScheduled(const std::string& key) const;

    // --- drawing ------------------------------------------------------------------------
    /// Draws this node and its subtree. `parentOpacity` is the cascaded opacity (0..1).
    void visit(Renderer& renderer, const Affine& parentTransform, float parentOpacity);
    /// Draws this node alone (its subtree is drawn by visit). `transform` maps its own space
    /// to design points.
    virtual void draw(Renderer& renderer, const Affine& transform, float opacity);

protected:
    void insertChild(Node* child, int zOrder);

private:
    void sortChildren();
    void setParent(Node* p) { _parent = p; }
    void detachChild(size_t index, bool cleanup);

    std::vector<RefPtr<Node>> _children;
    Node* _parent = nullptr;
    Vec2 _position;
    Vec2 _anchor;
    Size _contentSize;
    float _scaleX = 1, _scaleY = 1;
    float _rotation = 0;
    uint8_t _opacity = 255;
    Color3B _color;
    bool _cascadeOpacity = false;
    bool _visible = true;
    bool _running = false;
    bool _flipX = false, _flipY = false;
    bool _childrenDirty = false;
    bool _ignoreAnchorForPosition = false;
    int _zOrder = 0;
    int _tag = -1;
    uint64_t _arrival = 0;
    intptr_t _userData = 0;
    std::vector<RefPtr<Action>> _actions;
    bool _updateScheduled = false;
    bool _listedForActions = false;  // the action manager holds this node in its list
    friend class ActionManager;
};

/// The tag a node has when none was given.
inline constexpr int kInvalidTag = -1;

}  // namespace engine
