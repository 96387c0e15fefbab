#pragma once

#include <functional>
#include <memory>
#include <string_view>

#include "platform/display/Event.h"
#include "platform/ui/Control.h"

namespace platform {

class Touch;
class TouchEvent;

// A push button drawn by skins, one per state: up, down (pressed), hover (a mouse pointer
// over it) and disabled; a missing skin falls back to the up skin. The current skin is the
// button's first child; anything the owner adds lies above it. A touch that began on the
// button and ends on it sends "triggered" and calls the triggered callback, unless an
// enclosing scroll view was scrolling meanwhile. Only one touch at a time is followed.
// A disabled button is untouchable and shows its disabled skin. Touches anywhere on the
// button or its children belong to the button itself.
class Button : public Control {
public:
    enum class State { Up, Down, Hover, Disabled };

    Button();
    ~Button() override;

    static std::shared_ptr<Button> create() { return std::make_shared<Button>(); }

    void setUpSkin(std::shared_ptr<DisplayObject> skin);
    void setDownSkin(std::shared_ptr<DisplayObject> skin);
    void setHoverSkin(std::shared_ptr<DisplayObject> skin);
    void setDisabledSkin(std::shared_ptr<DisplayObject> skin);
    const std::shared_ptr<DisplayObject>& upSkin() const { return skins_[0]; }
    const std::shared_ptr<DisplayObject>& downSkin() const { return skins_[1]; }
    const std::shared_ptr<DisplayObject>& hoverSkin() const { return skins_[2]; }
    const std::shared_ptr<DisplayObject>& disabledSkin() const { return skins_[3]; }
    // The skin shown now (nullptr without skins).
    const std::shared_ptr<DisplayObject>& currentSkin() const { return current_; }

    State state() const { return state_; }
    void setEnabled(bool enabled) override;

    // Called after "triggered" has been dispatched.
    void setOnTriggered(std::function<void()> onTriggered) { onTriggered_ = std::move(onTriggered); }

    DisplayObject* hitTest(const Point& localPoint) override;

protected:
    // Sizes and places the current skin: stretched over the button when a size is set,
    // at (0, 0) in its own size otherwise. Override to place skins differently.
    virtual void scaleSkin();
    // The skin for a state; toggles choose among their selected skins.
    virtual std::shared_ptr<DisplayObject> skinForState(State state) const;
    // A completed tap: dispatches "triggered", then calls the callback.
    virtual void trigger();
    // Shows the skin for the current state at once.
    void refreshSkin();

    void layoutContent() override;

private:
    void setState(State state);
    void onTouch(TouchEvent& event);
    bool isOver(const Touch& touch);
    bool insideScrollingView() const;

    std::shared_ptr<DisplayObject> skins_[4];
    std::shared_ptr<DisplayObject> current_;
    State state_ = State::Up;
    int touchId_ = -1;
    std::function<void()> onTriggered_;
};

}  // namespace platform
