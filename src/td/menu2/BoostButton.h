#pragma once

#include <cstdint>
#include <memory>

#include "td/common/ui/Button.h"

namespace td::parser {
class BoostTemplate;
}

namespace td::menu2 {

// A boost tile of the level window: the boost's picture in a frame with its price plate, or,
// once the boost is held, a tick in place of the price.
class BoostButton : public common::ui::Button {
public:
    explicit BoostButton(std::uint32_t position);
    ~BoostButton() override;

    // Sets the callback and shows the held look when the profile holds the boost.
    void init(common::ui::ClickFunction func);
    const std::shared_ptr<parser::BoostTemplate>& getTemplate() const { return template_; }
    bool showsOwned() const { return owned_; }
    void destroy() override;

private:
    std::shared_ptr<platform::Sprite> makeSkin(bool owned, bool pressed) const;

    std::shared_ptr<parser::BoostTemplate> template_;
    std::shared_ptr<platform::Sprite> normal_, pressed_, ownedNormal_, ownedPressed_;
    bool owned_ = false;
};

}  // namespace td::menu2
