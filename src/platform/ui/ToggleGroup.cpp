/*
 * Keeps the toggles of a group exclusive and tracks which one is selected by its index. To select
 * a button, the group calls the button's setSelected, which reports back to itemChanged; there the
 * index moves, the others are deselected and "change" goes out. The list shares ownership of the
 * buttons, while each button refers back to its group only weakly.
 */
#include "platform/ui/ToggleGroup.h"

#include <algorithm>

#include "platform/ui/ToggleButton.h"

namespace platform {

ToggleGroup::ToggleGroup() = default;

ToggleGroup::~ToggleGroup() {
    for (auto& item : items_) item->group_.reset();
}

void ToggleGroup::addItem(const std::shared_ptr<ToggleButton>& item) {
    if (!item || indexOf(item.get()) >= 0) return;
    if (auto old = item->group()) old->removeItem(item.get());
    // The back link and the list entry must both be in place before setSelected below, or
    // itemChanged would not find the button.
    item->group_ = std::static_pointer_cast<ToggleGroup>(shared_from_this());
    items_.push_back(item);
    if (item->isSelected()) {
        if (selected_ >= 0) {
            item->setSelectedSilently(false);  // the group keeps the selection it had
        } else {
            selected_ = numItems() - 1;
            dispatchEventWith(Event::CHANGE);
        }
    } else if (required_ && selected_ < 0) {
        item->setSelected(true);
    }
}

void ToggleGroup::removeItem(const ToggleButton* item) {
    const int index = indexOf(item);
    if (index < 0) return;
    // Holds the button through the erase, which may drop its last other reference.
    auto removed = items_[index];
    removed->group_.reset();
    items_.erase(items_.begin() + index);
    if (index == selected_) {
        selected_ = -1;
        if (required_ && !items_.empty())
            items_.front()->setSelected(true);
        else
            dispatchEventWith(Event::CHANGE);
    } else if (index < selected_) {
        // The items behind the gap move down by one: with index 2 selected, removing item 0 makes
        // it 1. The same button stays selected, so no event is sent.
        --selected_;
    }
}

void ToggleGroup::removeAllItems() {
    for (auto& item : items_) item->group_.reset();
    items_.clear();
    if (selected_ >= 0) {
        selected_ = -1;
        dispatchEventWith(Event::CHANGE);
    }
}

std::shared_ptr<ToggleButton> ToggleGroup::itemAt(int index) const {
    return index >= 0 && index < numItems() ? items_[index] : nullptr;
}

int ToggleGroup::indexOf(const ToggleButton* item) const {
    for (int i = 0; i < numItems(); ++i)
        if (items_[i].get() == item) return i;
    return -1;
}

void ToggleGroup::setSelectedIndex(int index) {
    if (index == selected_ || index < -1 || index >= numItems()) return;
    if (index == -1) {
        if (required_ && !items_.empty()) return;
        auto old = selectedItem();
        // Cleared before the button is deselected, so that itemChanged sees no match and "change"
        // is sent once, not twice.
        selected_ = -1;
        if (old) old->setSelected(false);
        dispatchEventWith(Event::CHANGE);
        return;
    }
    items_[index]->setSelected(true);
}

void ToggleGroup::setSelectionRequired(bool required) {
    required_ = required;
    if (required_ && selected_ < 0 && !items_.empty()) items_.front()->setSelected(true);
}

void ToggleGroup::itemChanged(ToggleButton* item) {
    if (updating_) return;
    const int index = indexOf(item);
    if (index < 0) return;
    // A listener may drop the last outside reference to the group while this method still runs.
    auto keep = shared_from_this();
    if (item->isSelected()) {
        // The new selection is the group's before the old one lets go, so that the old
        // one may leave even when a selection is required.
        selected_ = index;
        updating_ = true;
        // A copy, since listeners of the deselected buttons may add or remove items during the
        // loop.
        const auto others = items_;
        for (auto& other : others)
            if (other.get() != item && other->isSelected()) other->setSelected(false);
        updating_ = false;
        // Looked up again because those listeners may have shifted the item, or removed it, which
        // gives -1.
        selected_ = indexOf(item);
        dispatchEventWith(Event::CHANGE);
    } else if (index == selected_) {
        selected_ = -1;
        dispatchEventWith(Event::CHANGE);
    }
}

}  // namespace platform
