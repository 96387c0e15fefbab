#pragma once

#include <memory>
#include <string>

#include "platform/display/BlendMode.h"
#include "platform/display/EventDispatcher.h"
#include "platform/display/Matrix.h"
#include "platform/display/Point.h"
#include "platform/display/Rect.h"
#include "platform/display/RenderState.h"

namespace platform {

class Sprite;
class Stage;
class Renderer;
class GreyFilter;

// The base of every node in the scene graph. Nodes live in std::shared_ptr; a parent owns its
// children, and the back reference to the parent is a plain pointer that the parent clears
// when it lets a child go.
//
// Transform order: move by -pivot, scale, rotate (radians, clockwise on screen), move to (x, y).
class DisplayObject : public EventDispatcher {
public:
    DisplayObject();
    ~DisplayObject() override;

    // --- transform -------------------------------------------------------------------------
    float x() const { return x_; }
    float y() const { return y_; }
    void setX(float v) { x_ = v; }
    void setY(float v) { y_ = v; }
    void setPosition(float px, float py) {
        x_ = px;
        y_ = py;
    }
    float scaleX() const { return scaleX_; }
    float scaleY() const { return scaleY_; }
    void setScaleX(float v) { scaleX_ = v; }
    void setScaleY(float v) { scaleY_ = v; }
    void setScale(float v) { scaleX_ = scaleY_ = v; }
    float rotation() const { return rotation_; }
    void setRotation(float radians);  // kept within [-pi, pi]
    float pivotX() const { return pivotX_; }
    float pivotY() const { return pivotY_; }
    void setPivotX(float v) { pivotX_ = v; }
    void setPivotY(float v) { pivotY_ = v; }
    void setPivot(float px, float py) {
        pivotX_ = px;
        pivotY_ = py;
    }
    // Puts the pivot at the centre of the object's own bounds.
    void alignPivot();

    // Local space to the parent's space.
    Matrix transformationMatrix() const;
    // This object's space to `targetSpace`'s; nullptr means the root of the tree (the stage).
    Matrix getTransformationMatrix(const DisplayObject* targetSpace) const;

    Point localToGlobal(const Point& local) const;
    Point globalToLocal(const Point& global) const;

    // --- looks -----------------------------------------------------------------------------
    float alpha() const { return alpha_; }
    void setAlpha(float v);  // clamped to [0, 1]
    bool visible() const { return visible_; }
    void setVisible(bool v) { visible_ = v; }
    bool touchable() const { return touchable_; }
    void setTouchable(bool v) { touchable_ = v; }
    BlendMode blendMode() const { return blendMode_; }
    void setBlendMode(BlendMode m) { blendMode_ = m; }
    // A filter applied to this object and everything below it; nullptr removes it.
    const std::shared_ptr<GreyFilter>& filter() const { return filter_; }
    void setFilter(std::shared_ptr<GreyFilter> f) { filter_ = std::move(f); }
    const std::string& name() const;
    void setName(std::string n);

    // --- size and bounds -------------------------------------------------------------------
    // The bounds in `targetSpace` (nullptr: the stage / root space).
    virtual Rect getBounds(const DisplayObject* targetSpace) const;
    // Width and height in the parent's space. Setting them changes the scale.
    float width() const;
    float height() const;
    virtual void setWidth(float w);
    virtual void setHeight(float h);

    // --- hit testing -----------------------------------------------------------------------
    // The object hit at a point given in this object's space, or nullptr. Invisible and
    // untouchable objects are never hit. Override for custom touch areas.
    virtual DisplayObject* hitTest(const Point& localPoint);

    // --- tree ------------------------------------------------------------------------------
    Sprite* parent() const { return parent_; }
    // The topmost ancestor (this object when it has no parent).
    DisplayObject* root();
    const DisplayObject* root() const;
    // The stage this object is on, or nullptr.
    Stage* stage() const;
    bool isOnStage() const { return stage() != nullptr; }
    void removeFromParent(bool dispose = false);
    // True when `other` is this object or lies below it.
    bool isAncestorOf(const DisplayObject* other) const;

    // Drops listeners, filter and (for containers) children; the object should not be used
    // for drawing afterwards.
    virtual void dispose();

    // Sends the event to this object and each object below it, top-down, without bubbling.
    // The receivers are gathered first; one that a listener takes out of the subtree meanwhile
    // is skipped, one added meanwhile waits for the next broadcast.
    virtual void broadcastEvent(Event& event);

    // This object as a shared_ptr of the given type (nullptr when it is not held by one).
    template <class T = DisplayObject>
    std::shared_ptr<T> self() {
        return std::dynamic_pointer_cast<T>(weak_from_this().lock());
    }

    // --- drawing ---------------------------------------------------------------------------
    // Draws the object; `state` already holds this object's transform, alpha and blend mode.
    virtual void render(Renderer& renderer, const RenderState& state);
    // Combines the parent's state with this object's transform, alpha, blend mode and filter.
    RenderState childState(const RenderState& parentState) const;
    // Visible, not fully transparent and not scaled to nothing.
    bool hasVisibleArea() const { return visible_ && alpha_ > 0 && scaleX_ != 0 && scaleY_ != 0; }

protected:
    EventDispatcher* bubbleParent() const override;
    // Gathers, in tree order, this object and its descendants listening for `type`.
    virtual void collectListeners(std::string_view type, std::vector<std::weak_ptr<EventDispatcher>>& out);

private:
    friend class Sprite;

    // What the drawing walk reads first, on the line of the object's start where it can.
    float alpha_ = 1;
    bool visible_ = true;
    bool touchable_ = true;
    bool container_ = false;  // a Sprite: the drawing walk reads its children ahead
    BlendMode blendMode_ = BlendMode::Auto;
    float x_ = 0, y_ = 0, scaleX_ = 1, scaleY_ = 1, rotation_ = 0, pivotX_ = 0, pivotY_ = 0;
    std::shared_ptr<GreyFilter> filter_;
    Sprite* parent_ = nullptr;
    // Made when a name is given: few objects have one, and the walks over the scene that read
    // the fields above every frame find them on fewer lines without it.
    std::unique_ptr<std::string> name_;
};

}  // namespace platform
