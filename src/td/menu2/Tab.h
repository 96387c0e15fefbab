#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "td/common/ui/Button.h"

namespace platform {
class NineSliceImage;
class TextField;
}  // namespace platform

namespace td::menu2 {

// One tab of a tabbed page's strip: a normal and a selected skin with a caption each.
class Tab : public common::ui::Button {
public:
    Tab(std::string label, std::uint32_t index, std::uint32_t num = 3);
    ~Tab() override;

    // (768 - 2 * (side offset + 42) - 24) / num, cut to a whole number.
    static int getTabWidth(std::uint32_t num);
    int getTabWidth() const { return getTabWidth(num_); }
    void setState(bool selected);
    bool isSelected() const { return selected_; }
    void changeLang();
    void destroy() override;
    const std::shared_ptr<platform::TextField>& getCaption(bool selected) const {
        return selected ? onText_ : offText_;
    }

private:
    std::string label_;
    std::uint32_t num_;
    bool selected_ = false;
    std::shared_ptr<platform::NineSliceImage> offSkin_, onSkin_;
    std::shared_ptr<platform::TextField> offText_, onText_;
};

}  // namespace td::menu2
