/*
 * Gives a button a selected state with its own skins, announces changes as an event and then tells
 * its toggle group.
 */
#include "platform/ui/ToggleButton.h"

#include "platform/ui/ToggleGroup.h"

namespace platform {

ToggleButton::ToggleButton() = default;
ToggleButton::~ToggleButton() = default;

// Changes the flag and the skin but sends no event and does not tell the group.
void ToggleButton::setSelectedSilently(bool selected) {
    if (selected_ == selected) return;
    selected_ = selected;
    refreshSkin();
}

void ToggleButton::setSelected(bool selected) {
    if (selected_ == selected) return;
    auto group = group_.lock();
    if (!selected && group && group->isSelectionRequired() && group->selectedItem().get() == this)
        return;  // the group's one selection stays until another button takes it
    // A change listener may release the last outside reference, and the group is still handed this
    // pointer afterwards.
    auto keep = weak_from_this().lock();
    setSelectedSilently(selected);
    dispatchEventWith(Event::CHANGE);
    if (group) group->itemChanged(this);
}

void ToggleButton::setSelectedUpSkin(std::shared_ptr<DisplayObject> skin) {
    selectedSkins_[0] = std::move(skin);
    refreshSkin();
}
void ToggleButton::setSelectedDownSkin(std::shared_ptr<DisplayObject> skin) {
    selectedSkins_[1] = std::move(skin);
    refreshSkin();
}
void ToggleButton::setSelectedHoverSkin(std::shared_ptr<DisplayObject> skin) {
    selectedSkins_[2] = std::move(skin);
    refreshSkin();
}
void ToggleButton::setSelectedDisabledSkin(std::shared_ptr<DisplayObject> skin) {
    selectedSkins_[3] = std::move(skin);
    refreshSkin();
}

std::shared_ptr<DisplayObject> ToggleButton::skinForState(State state) const {
    if (selected_) {
        // Falls back from the state's selected skin to the selected up skin, then to the
        // unselected skins.
        if (const auto& own = selectedSkins_[static_cast<int>(state)]) return own;
        if (selectedSkins_[0]) return selectedSkins_[0];
    }
    return Button::skinForState(state);
}

void ToggleButton::trigger() {
    auto keep = weak_from_this().lock();
    Button::trigger();
    // Flips after the base trigger, which therefore still runs with the old selection.
    if (toggle_) setSelected(!selected_);
}

}  // namespace platform
