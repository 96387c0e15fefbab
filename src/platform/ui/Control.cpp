/*
 * Keeps size and layout up to date lazily: setters only mark the control invalid, and render runs
 * validate before drawing. validate calls the subclass's layoutContent, which reports its result
 * through setActualSize; a changed size marks an enclosing control invalid in turn. The list of
 * children kept from the last pass lets isInvalid notice added, removed or reordered children
 * without being told.
 */
#include "platform/ui/Control.h"

#include <algorithm>

#include "platform/display/TouchEvent.h"

namespace platform {

Control::Control() = default;
Control::~Control() = default;

void Control::setWidth(float width) {
    // A negative size is stored as 0, which still counts as set; clearExplicitSize brings
    // measuring back.
    explicitWidth_ = std::max(0.f, width);
    invalidate();
}

void Control::setHeight(float height) {
    explicitHeight_ = std::max(0.f, height);
    invalidate();
}

void Control::setSize(float width, float height) {
    setWidth(width);
    setHeight(height);
}

void Control::clearExplicitSize() {
    explicitWidth_.reset();
    explicitHeight_.reset();
    invalidate();
}

void Control::setEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    invalidate();
}

bool Control::isInvalid() const {
    if (invalid_ || contentChanged()) return true;
    const auto& kids = children();
    if (kids.size() != laidOutChildren_.size()) return true;
    for (std::size_t i = 0; i < kids.size(); ++i)
        if (kids[i].get() != laidOutChildren_[i]) return true;
    return false;
}

void Control::validate() {
    if (validating_) return;  // a layout step that asks its own container for a pass
    validating_ = true;
    layoutContent();
    // Nested controls measured during this pass already told us their sizes.
    invalid_ = false;
    // Taken after layoutContent, which may itself replace children; a list taken earlier would
    // leave the control invalid after such a pass.
    laidOutChildren_.clear();
    for (const auto& child : children()) laidOutChildren_.push_back(child.get());
    validating_ = false;
}

void Control::setActualSize(float width, float height) {
    // Without this exit, an unchanged size would still mark the enclosing control for another
    // pass.
    if (width == actualWidth_ && height == actualHeight_) return;
    actualWidth_ = width;
    actualHeight_ = height;
    if (auto* owner = dynamic_cast<Control*>(parent())) owner->invalidate();
}

Rect Control::getBounds(const DisplayObject* targetSpace) const {
    const Rect box(0.f, 0.f, actualWidth_, actualHeight_);
    if (targetSpace == this) return box;
    return getTransformationMatrix(targetSpace).transformBounds(box);
}

void Control::listenForTouches(std::function<void(TouchEvent&)> handler) {
    addEventListener(TouchEvent::TOUCH, this, [handler = std::move(handler)](Event& e) {
        if (auto* touch = dynamic_cast<TouchEvent*>(&e)) handler(*touch);
    });
}

const Touch* Control::findTouch(const TouchEvent& event, int id) {
    for (const Touch& t : event.touches())
        if (t.id() == id) return &t;
    return nullptr;
}

void Control::render(Renderer& renderer, const RenderState& state) {
    if (isInvalid()) validate();
    Sprite::render(renderer, state);
}

}  // namespace platform
