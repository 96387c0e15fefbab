#pragma once

#include "platform/ui/Button.h"

namespace platform {

class ToggleGroup;

// A button with a selected state. A tap first sends "triggered", then flips the state
// (unless the button is the selected one of a group that needs a selection) and sends
// "change". Selected skins fall back to the selected up skin, then to the plain skins.
class ToggleButton : public Button {
public:
    ToggleButton();
    ~ToggleButton() override;

    static std::shared_ptr<ToggleButton> create() { return std::make_shared<ToggleButton>(); }

    bool isSelected() const { return selected_; }
    // Sends "change" when the state changes (and tells the button's group).
    void setSelected(bool selected);
    // Sets the state without any notice; the look follows at once.
    void setSelectedSilently(bool selected);

    // Whether a tap flips the state (default true).
    bool isToggle() const { return toggle_; }
    void setToggle(bool toggle) { toggle_ = toggle; }

    void setSelectedUpSkin(std::shared_ptr<DisplayObject> skin);
    void setSelectedDownSkin(std::shared_ptr<DisplayObject> skin);
    void setSelectedHoverSkin(std::shared_ptr<DisplayObject> skin);
    void setSelectedDisabledSkin(std::shared_ptr<DisplayObject> skin);

    // The group the button belongs to, if any.
    std::shared_ptr<ToggleGroup> group() const { return group_.lock(); }

protected:
    std::shared_ptr<DisplayObject> skinForState(State state) const override;
    void trigger() override;

private:
    friend class ToggleGroup;

    bool selected_ = false;
    bool toggle_ = true;
    std::shared_ptr<DisplayObject> selectedSkins_[4];
    std::weak_ptr<ToggleGroup> group_;
};

}  // namespace platform
