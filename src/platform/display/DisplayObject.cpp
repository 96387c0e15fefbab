/*
 * Gives display objects their place in a tree: each has a position, scale, rotation and pivot that
 * make one matrix towards its parent, and matrices are chained upwards to convert between any two
 * objects' spaces. Sizes, bounds and touch tests build on those conversions. For drawing,
 * childState() folds an object's matrix, alpha, blend mode and filter into what it inherits.
 * Events can be broadcast down a subtree or bubble up through the parent links.
 */
#include "platform/display/DisplayObject.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/display/Renderer.h"
#include "platform/display/Sprite.h"
#include "platform/display/Stage.h"

namespace platform {

DisplayObject::DisplayObject() = default;
DisplayObject::~DisplayObject() = default;

void DisplayObject::setRotation(float radians) {
    constexpr float pi = std::numbers::pi_v<float>;
    if (!std::isfinite(radians)) radians = 0;
    // fmod keeps the sign and leaves less than a full turn, so one correction is enough to reach
    // -pi to pi. 3/2 pi becomes -1/2 pi.
    radians = std::fmod(radians, 2 * pi);
    if (radians < -pi) radians += 2 * pi;
    if (radians > pi) radians -= 2 * pi;
    rotation_ = radians;
}

void DisplayObject::setAlpha(float v) {
    if (!(v > 0)) v = 0;  // also catches NaN
    alpha_ = std::min(v, 1.0f);
}

// Measures in the object's own space, so position, scale and rotation play no part. Bounds of 100
// x 50 at the origin give the pivot (50, 25). x and y stay as they are, so the picture shifts to
// put its middle there.
void DisplayObject::alignPivot() {
    Rect b = getBounds(this);
    pivotX_ = b.x + b.width / 2;
    pivotY_ = b.y + b.height / 2;
}

const std::string& DisplayObject::name() const {
    static const std::string none;
    return name_ ? *name_ : none;
}

void DisplayObject::setName(std::string n) {
    // Unnamed objects hold no string; giving one an empty name allocates nothing.
    if (name_) {
        *name_ = std::move(n);
    } else if (!n.empty()) {
        name_ = std::make_unique<std::string>(std::move(n));
    }
}

Matrix DisplayObject::transformationMatrix() const {
    Matrix m;
    if (rotation_ == 0) {
        m = {scaleX_, 0, 0, scaleY_, 0, 0};
    } else {
        float cs = std::cos(rotation_), sn = std::sin(rotation_);
        m = {cs * scaleX_, sn * scaleX_, -sn * scaleY_, cs * scaleY_, 0, 0};
    }
    // Chosen so that the pivot lands on (x, y). With x = 100, pivotX = 10 and scale 2 without
    // rotation, tx is 80, and the local x of 10 maps to 10 * 2 + 80 = 100.
    m.tx = x_ - pivotX_ * m.a - pivotY_ * m.c;
    m.ty = y_ - pivotX_ * m.b - pivotY_ * m.d;
    return m;
}

namespace {
Matrix toRoot(const DisplayObject* o) {
    Matrix m;
    // Stops before the root, whose own transformation is left out. Global coordinates are
    // therefore the root's local ones.
    for (const DisplayObject* p = o; p && p->parent(); p = p->parent()) m = m.then(p->transformationMatrix());
    return m;
}
}  // namespace

Matrix DisplayObject::getTransformationMatrix(const DisplayObject* targetSpace) const {
    if (targetSpace == this) return {};
    // A null target means the root's space, so an object without a parent must not match its null
    // parent_ here.
    if (targetSpace == parent_ && parent_) return transformationMatrix();
    Matrix mine = toRoot(this);
    if (!targetSpace) return mine;
    if (targetSpace->parent_ == this) return targetSpace->transformationMatrix().inverted();
    // Through the common root: both objects' spaces meet in their roots' space.
    return mine.then(toRoot(targetSpace).inverted());
}

Point DisplayObject::localToGlobal(const Point& local) const {
    return getTransformationMatrix(nullptr).transform(local);
}

Point DisplayObject::globalToLocal(const Point& global) const {
    return getTransformationMatrix(nullptr).inverted().transform(global);
}

// A plain object has no extent, so this is a point at its origin; subclasses with content override
// it.
Rect DisplayObject::getBounds(const DisplayObject* targetSpace) const {
    Matrix m = getTransformationMatrix(targetSpace);
    return {m.tx, m.ty, 0, 0};
}

float DisplayObject::width() const {
    return getBounds(parent_).width;
}
float DisplayObject::height() const {
    return getBounds(parent_).height;
}

void DisplayObject::setWidth(float w) {
    float actual;
    bool degenerate = !(std::abs(scaleX_) > 1e-8f);
    // A scale near zero, or not a number, cannot be divided out of the width, so it is reset to 1
    // before measuring.
    if (degenerate) {
        scaleX_ = 1;
        actual = width();
    } else {
        actual = std::abs(width() / scaleX_);
    }
    // For an unrotated object in a parent, scale 2 and width 200 give an actual width of 100, so
    // asking for 50 sets the scale to 0.5. Without content there is nothing to divide by and the
    // scale stays.
    if (actual > 0) scaleX_ = w / actual;
}

void DisplayObject::setHeight(float h) {
    float actual;
    bool degenerate = !(std::abs(scaleY_) > 1e-8f);
    if (degenerate) {
        scaleY_ = 1;
        actual = height();
    } else {
        actual = std::abs(height() / scaleY_);
    }
    if (actual > 0) scaleY_ = h / actual;
}

DisplayObject* DisplayObject::hitTest(const Point& localPoint) {
    if (!visible_ || !touchable_) return nullptr;
    return getBounds(this).contains(localPoint) ? this : nullptr;
}

DisplayObject* DisplayObject::root() {
    DisplayObject* o = this;
    while (o->parent_) o = o->parent_;
    return o;
}

const DisplayObject* DisplayObject::root() const {
    const DisplayObject* o = this;
    while (o->parent_) o = o->parent_;
    return o;
}

Stage* DisplayObject::stage() const {
    // Null when the topmost object is not a Stage, which is how an object outside the stage is
    // told apart.
    return dynamic_cast<Stage*>(const_cast<DisplayObject*>(root()));
}

void DisplayObject::removeFromParent(bool dispose) {
    if (parent_) {
        parent_->removeChild(this, dispose);
    } else if (dispose) {
        this->dispose();
    }
}

bool DisplayObject::isAncestorOf(const DisplayObject* other) const {
    // The object counts as its own ancestor; broadcastEvent() needs this to reach the object it
    // was called on.
    for (const DisplayObject* o = other; o; o = o->parent_)
        if (o == this) return true;
    return false;
}

void DisplayObject::dispose() {
    removeEventListeners();
    filter_.reset();
}

void DisplayObject::collectListeners(std::string_view type,
                                     std::vector<std::weak_ptr<EventDispatcher>>& out) {
    if (hasEventListener(type)) out.push_back(weak_from_this());
}

void DisplayObject::broadcastEvent(Event& event) {
    // Listeners are gathered before the first is called, so they may change the tree without
    // upsetting the walk. Weak references let objects destroyed meanwhile be skipped, and the lock
    // keeps a target alive while it is being told.
    std::vector<std::weak_ptr<EventDispatcher>> targets;
    collectListeners(event.type(), targets);
    for (auto& w : targets) {
        auto t = w.lock();
        if (!t) continue;
        auto* o = static_cast<DisplayObject*>(t.get());
        // An object that an earlier listener took out of this subtree is not told any more.
        if (isAncestorOf(o)) o->dispatchHere(event);
    }
}

void DisplayObject::render(Renderer&, const RenderState&) {}

RenderState DisplayObject::childState(const RenderState& parentState) const {
    RenderState s;
    // The object's own transformation comes first, then the inherited one. Alpha multiplies down
    // the tree, 0.5 inside 0.5 giving 0.25, whereas an own blend mode or filter replaces the
    // inherited one. The filter pointer is not owned by the state.
    s.matrix = transformationMatrix().then(parentState.matrix);
    s.alpha = parentState.alpha * alpha_;
    s.blendMode = blendMode_ == BlendMode::Auto ? parentState.blendMode : blendMode_;
    s.filter = filter_ ? filter_.get() : parentState.filter;
    return s;
}

EventDispatcher* DisplayObject::bubbleParent() const {
    return parent_;
}

}  // namespace platform
