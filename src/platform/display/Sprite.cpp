#include "platform/display/Sprite.h"

#include <algorithm>
#include <cstdint>
#include <utility>

#include "platform/display/Renderer.h"
#include "platform/display/Stage.h"

namespace platform {

namespace {
// How many children ahead the drawing walk asks for (see Sprite::render).
constexpr std::size_t AHEAD = 8;

// The lines of a node the drawing walk reads: its type, looks and transform, and a container's
// list of children and clip, which end a Sprite (an Image's picture and size end it sooner). Only
// those: a line asked for beyond them is read for nothing, and a crowd's walk waits on what the
// memory can deliver.
void prefetchObject(const DisplayObject* object) {
    const auto* at = reinterpret_cast<const char*>(object);
    __builtin_prefetch(at);
    __builtin_prefetch(at + 64);
    __builtin_prefetch(at + 128);
    __builtin_prefetch(at + sizeof(Sprite) - 1);
}
}  // namespace

Sprite::Sprite() {
    container_ = true;
}

Sprite::~Sprite() {
    for (auto& c : children_)
        if (c->parent_ == this) c->parent_ = nullptr;
}

void Sprite::takeChild(const std::shared_ptr<DisplayObject>& child, int index) {
    child->parent_ = this;
    index = std::clamp(index, 0, numChildren());
    children_.insert(children_.begin() + index, child);
}

std::shared_ptr<DisplayObject> Sprite::addChild(std::shared_ptr<DisplayObject> child) {
    return addChildAt(std::move(child), numChildren());
}

std::shared_ptr<DisplayObject> Sprite::addChildAt(std::shared_ptr<DisplayObject> child, int index) {
    if (!child || child.get() == this || child->isAncestorOf(this)) return child;
    if (child->parent_ == this) {
        int current = getChildIndex(child.get());
        // Inserting after removing shifts the later positions down by one.
        children_.erase(children_.begin() + current);
        index = std::clamp(index, 0, numChildren());
        children_.insert(children_.begin() + index, child);
        return child;
    }
    if (child->parent_) child->parent_->removeChild(child.get());
    if (child->parent_) return child;  // a listener of "removed" put it somewhere else
    takeChild(child, index);
    Event added(Event::ADDED, true);
    child->dispatchEvent(added);
    if (child->parent_ == this && stage()) {
        Event toStage(Event::ADDED_TO_STAGE);
        child->broadcastEvent(toStage);
    }
    return child;
}

std::shared_ptr<DisplayObject> Sprite::removeChild(const DisplayObject* child, bool dispose) {
    int i = getChildIndex(child);
    if (i < 0) return nullptr;
    return removeChildAt(i, dispose);
}

std::shared_ptr<DisplayObject> Sprite::removeChildAt(int index, bool dispose) {
    if (index < 0 || index >= numChildren()) return nullptr;
    std::shared_ptr<DisplayObject> child = children_[index];
    Event removed(Event::REMOVED, true);
    child->dispatchEvent(removed);
    if (stage()) {
        Event fromStage(Event::REMOVED_FROM_STAGE);
        child->broadcastEvent(fromStage);
    }
    // Listeners may have reordered the children or taken the child away already.
    auto it = std::find(children_.begin(), children_.end(), child);
    if (it != children_.end()) {
        children_.erase(it);
        child->parent_ = nullptr;
    }
    if (dispose) child->dispose();
    return child;
}

void Sprite::removeChildren(int begin, int end, bool dispose) {
    if (end < 0 || end >= numChildren()) end = numChildren() - 1;
    begin = std::max(begin, 0);
    for (int i = begin; i <= end && begin < numChildren(); ++i) removeChildAt(begin, dispose);
}

std::shared_ptr<DisplayObject> Sprite::getChildAt(int index) const {
    if (index < 0 || index >= numChildren()) return nullptr;
    return children_[index];
}

std::shared_ptr<DisplayObject> Sprite::getChildByName(std::string_view name) const {
    for (auto& c : children_)
        if (c->name() == name) return c;
    return nullptr;
}

int Sprite::getChildIndex(const DisplayObject* child) const {
    for (int i = 0; i < numChildren(); ++i)
        if (children_[i].get() == child) return i;
    return -1;
}

void Sprite::setChildIndex(const DisplayObject* child, int index) {
    int current = getChildIndex(child);
    if (current < 0) return;
    auto keep = children_[current];
    children_.erase(children_.begin() + current);
    index = std::clamp(index, 0, numChildren());
    children_.insert(children_.begin() + index, keep);
}

void Sprite::bringToTop(const DisplayObject* child) {
    setChildIndex(child, numChildren());
}

void Sprite::swapChildren(const DisplayObject* a, const DisplayObject* b) {
    int ia = getChildIndex(a), ib = getChildIndex(b);
    if (ia < 0 || ib < 0) return;
    std::swap(children_[ia], children_[ib]);
}

void Sprite::arrangeChildren(const std::vector<const DisplayObject*>& first) {
    // The children by address, searched by halves. They are moved, never copied, into their
    // new places: copying would touch every child's reference count.
    std::vector<std::pair<std::uintptr_t, std::size_t>> byAddress;
    byAddress.reserve(children_.size());
    for (std::size_t i = 0; i < children_.size(); ++i)
        byAddress.emplace_back(reinterpret_cast<std::uintptr_t>(children_[i].get()), i);
    std::sort(byAddress.begin(), byAddress.end());
    std::vector<char> taken(children_.size(), 0);
    std::vector<std::shared_ptr<DisplayObject>> order;
    order.reserve(children_.size());
    for (const DisplayObject* child : first) {
        const auto address = reinterpret_cast<std::uintptr_t>(child);
        auto at =
            std::lower_bound(byAddress.begin(), byAddress.end(), std::make_pair(address, std::size_t{0}));
        if (at == byAddress.end() || at->first != address || taken[at->second]) continue;
        taken[at->second] = 1;
        order.push_back(std::move(children_[at->second]));
    }
    for (std::size_t i = 0; i < children_.size(); ++i) {
        if (!taken[i]) order.push_back(std::move(children_[i]));
    }
    children_ = std::move(order);
}

Rect Sprite::getBounds(const DisplayObject* targetSpace) const {
    bool any = false;
    Rect result;
    for (auto& c : children_) {
        Rect r = c->getBounds(targetSpace);
        result = any ? result.united(r) : r;
        any = true;
    }
    if (!any) {
        Matrix m = getTransformationMatrix(targetSpace);
        return {m.tx, m.ty, 0, 0};
    }
    return result;
}

DisplayObject* Sprite::hitTest(const Point& localPoint) {
    if (!visible() || !touchable()) return nullptr;
    if (clipRect_ && !clipRect_->contains(localPoint)) return nullptr;
    for (int i = numChildren() - 1; i >= 0; --i) {
        DisplayObject* c = children_[i].get();
        Point p = c->transformationMatrix().inverted().transform(localPoint);
        if (DisplayObject* hit = c->hitTest(p)) return hit;
    }
    return nullptr;
}

void Sprite::render(Renderer& renderer, const RenderState& state) {
    bool clipped = false;
    if (clipRect_) {
        renderer.pushClip(state.matrix.transformBounds(*clipRect_));
        clipped = true;
    }
    // A crowd's children and theirs lie all over the heap, and the walk would spend most of its
    // time waiting for each to be read in. So it asks ahead, in three steps that each find what
    // the one before asked for already read: the child some places ahead, then the list of
    // children of the one nearer, then the first children of the one nearer still.
    // The list is read afresh each time: a child drawn may change its parent's children.
    for (std::size_t i = 0; i < children_.size(); ++i) {
        const std::size_t count = children_.size();
        if (i + 3 * AHEAD < count) prefetchObject(children_[i + 3 * AHEAD].get());
        if (i + 2 * AHEAD < count) {
            const DisplayObject* next = children_[i + 2 * AHEAD].get();
            if (next->container_) __builtin_prefetch(static_cast<const Sprite*>(next)->children_.data());
        }
        if (i + AHEAD < count) {
            const DisplayObject* next = children_[i + AHEAD].get();
            if (next->container_) {
                const auto& kids = static_cast<const Sprite*>(next)->children_;
                const std::size_t n = std::min<std::size_t>(kids.size(), AHEAD);
                for (std::size_t k = 0; k < n; ++k) prefetchObject(kids[k].get());
            }
        }
        DisplayObject& c = *children_[i];
        if (!c.hasVisibleArea()) continue;
        c.render(renderer, c.childState(state));
    }
    if (clipped) renderer.popClip();
}

void Sprite::dispose() {
    auto kids = children_;
    for (auto& c : kids) c->dispose();
    DisplayObject::dispose();
}

void Sprite::broadcastEvent(Event& event) {
    DisplayObject::broadcastEvent(event);
}

void Sprite::collectListeners(std::string_view type, std::vector<std::weak_ptr<EventDispatcher>>& out) {
    DisplayObject::collectListeners(type, out);
    for (auto& c : children_) c->collectListeners(type, out);
}

}  // namespace platform
