#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "platform/display/DisplayObject.h"

namespace platform {

// A container with an ordered list of children; later children draw on top.
// Adding a child that already has a parent moves it. The container dispatches "added" (bubbling)
// on a child it takes and "removed" on one it lets go, and "addedToStage"/"removedFromStage"
// to the whole subtree when it is connected to or cut from the stage.
class Sprite : public DisplayObject {
public:
    Sprite();
    ~Sprite() override;

    static std::shared_ptr<Sprite> create() { return std::make_shared<Sprite>(); }

    // Returns the child. Indexes out of range are clamped to the ends.
    std::shared_ptr<DisplayObject> addChild(std::shared_ptr<DisplayObject> child);
    std::shared_ptr<DisplayObject> addChildAt(std::shared_ptr<DisplayObject> child, int index);
    // Returns the child, or nullptr when it is not a child of this container.
    std::shared_ptr<DisplayObject> removeChild(const DisplayObject* child, bool dispose = false);
    std::shared_ptr<DisplayObject> removeChildAt(int index, bool dispose = false);
    // Removes the children from `begin` up to and including `end` (-1: the last one).
    void removeChildren(int begin = 0, int end = -1, bool dispose = false);

    int numChildren() const { return static_cast<int>(children_.size()); }
    // nullptr when out of range.
    std::shared_ptr<DisplayObject> getChildAt(int index) const;
    std::shared_ptr<DisplayObject> getChildByName(std::string_view name) const;
    // -1 when `child` is not a child of this container.
    int getChildIndex(const DisplayObject* child) const;
    void setChildIndex(const DisplayObject* child, int index);
    // Moves the child to the top of the drawing order.
    void bringToTop(const DisplayObject* child);
    void swapChildren(const DisplayObject* a, const DisplayObject* b);
    // Reorders the children in one pass: those listed in `first` (that are children of this
    // container) come first in that order, a repeated one taking its first place; the rest follow
    // in the order they had. The same as moving each listed child, from the last to the first,
    // to index 0. Null and strangers in the list are passed over.
    void arrangeChildren(const std::vector<const DisplayObject*>& first);
    // True when `child` is this container or lies anywhere below it.
    bool contains(const DisplayObject* child) const { return isAncestorOf(child); }
    const std::vector<std::shared_ptr<DisplayObject>>& children() const { return children_; }

    // A clip rectangle in this container's own space: children draw and take touches only
    // inside it. Applied as an axis-aligned rectangle in output pixels (so a rotated ancestor
    // clips to the rectangle's bounds).
    const std::optional<Rect>& clipRect() const { return clipRect_; }
    void setClipRect(std::optional<Rect> r) { clipRect_ = r; }

    Rect getBounds(const DisplayObject* targetSpace) const override;
    DisplayObject* hitTest(const Point& localPoint) override;
    void render(Renderer& renderer, const RenderState& state) override;
    void dispose() override;
    void broadcastEvent(Event& event) override;

protected:
    void collectListeners(std::string_view type, std::vector<std::weak_ptr<EventDispatcher>>& out) override;

private:
    void takeChild(const std::shared_ptr<DisplayObject>& child, int index);

    std::vector<std::shared_ptr<DisplayObject>> children_;
    std::optional<Rect> clipRect_;
};

}  // namespace platform
