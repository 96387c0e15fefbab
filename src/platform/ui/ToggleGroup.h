#pragma once

#include <memory>
#include <vector>

#include "platform/display/EventDispatcher.h"

namespace platform {

class ToggleButton;

// One selected toggle out of several. Selecting an item deselects the others and sends
// "change" on the group. With a required selection (the default) the first item added is
// selected and the selected item cannot be deselected by a tap.
class ToggleGroup : public EventDispatcher {
public:
    ToggleGroup();
    ~ToggleGroup() override;

    static std::shared_ptr<ToggleGroup> create() { return std::make_shared<ToggleGroup>(); }

    // The group must be held by a std::shared_ptr (create) before items are added.
    void addItem(const std::shared_ptr<ToggleButton>& item);
    void removeItem(const ToggleButton* item);
    void removeAllItems();
    int numItems() const { return static_cast<int>(items_.size()); }
    std::shared_ptr<ToggleButton> itemAt(int index) const;
    int indexOf(const ToggleButton* item) const;

    // -1 when nothing is selected.
    int selectedIndex() const { return selected_; }
    std::shared_ptr<ToggleButton> selectedItem() const { return itemAt(selected_); }
    // -1 clears the selection unless one is required; out of range does nothing.
    void setSelectedIndex(int index);

    bool isSelectionRequired() const { return required_; }
    void setSelectionRequired(bool required);

private:
    friend class ToggleButton;
    void itemChanged(ToggleButton* item);

    std::vector<std::shared_ptr<ToggleButton>> items_;
    int selected_ = -1;
    bool required_ = true;
    bool updating_ = false;
};

}  // namespace platform
