#pragma once

#include <functional>
#include <optional>
#include <vector>

#include "platform/display/Sprite.h"

namespace platform {

class Touch;
class TouchEvent;

// The base of the control kit: a container with a size of its own (set, or measured from
// its content), an enabled flag and a layout pass. Setting width or height sets that size
// instead of scaling. The pass runs at once through validate(), and by itself before the
// control is drawn whenever something changed (its settings, the set of its children).
class Control : public Sprite {
public:
    Control();
    ~Control() override;

    // Explicit size; an unset side is measured from the content.
    void setWidth(float width) override;
    void setHeight(float height) override;
    void setSize(float width, float height);
    void clearExplicitSize();
    std::optional<float> explicitWidth() const { return explicitWidth_; }
    std::optional<float> explicitHeight() const { return explicitHeight_; }
    // The size found by the last layout pass, before this control's own scale.
    float actualWidth() const { return actualWidth_; }
    float actualHeight() const { return actualHeight_; }

    bool isEnabled() const { return enabled_; }
    virtual void setEnabled(bool enabled);

    // Marks the control for a layout pass before it is next drawn.
    void invalidate() { invalid_ = true; }
    bool isInvalid() const;
    // Lays the control out now (nested controls first).
    void validate();

    // The control's box, (0, 0, actual width, actual height), in the target space.
    Rect getBounds(const DisplayObject* targetSpace) const override;
    void render(Renderer& renderer, const RenderState& state) override;

protected:
    // Places the content and calls setActualSize; runs inside validate().
    virtual void layoutContent() = 0;
    // Records the measured size; a change makes an enclosing control lay out again.
    void setActualSize(float width, float height);
    // Extra state a subclass checks for staleness (for example its layout's settings).
    virtual bool contentChanged() const { return false; }
    // Runs handler for every touch event that reaches this control.
    void listenForTouches(std::function<void(TouchEvent&)> handler);
    // The touch with the given id in the event, or nullptr.
    static const Touch* findTouch(const TouchEvent& event, int id);

private:
    std::optional<float> explicitWidth_;
    std::optional<float> explicitHeight_;
    float actualWidth_ = 0.f;
    float actualHeight_ = 0.f;
    bool enabled_ = true;
    bool invalid_ = true;
    bool validating_ = false;
    std::vector<const DisplayObject*> laidOutChildren_;
};

}  // namespace platform
