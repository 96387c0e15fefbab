/*
 * Adds up the stars won over the configured levels and shows them against the possible total. The
 * update method changes only the text; the position is set by updatePosition, which RubyPanel
 * calls with its icon's x, so a count of a different width needs the ruby panel's layout
 * afterwards.
 */
#include "td/menu2/StarPanel.h"

#include <string>

#include "platform/display/Image.h"
#include "platform/text/TextField.h"
#include "td/Resources.h"
#include "td/parser/ConfigParser.h"
#include "td/parser/LevelTemplate.h"
#include "td/parser/LocationTemplate.h"
#include "td/profile/ProfileHandler.h"
#include "td/utils/TextUtils.h"

namespace td::menu2 {

using utils::TextUtils;

StarPanel::StarPanel() {
    icon_ = Resources::getImage(Resources::COMMON_UI, "starBig");
    icon_->setWidth(45);
    icon_->setHeight(43);
    text_ = TextUtils::createTextField(TextUtils::MENU, 0, 10, 0xFFFFFF, "105/105", 21, 0, "left", "jura", 0,
                                       true);
    text_->setAutoScale(true);
    addChild(icon_);
    addChild(text_);
    setTouchable(false);
}

StarPanel::~StarPanel() = default;

void StarPanel::update() {
    std::uint32_t collected = 0, total = 0;
    auto& profile = profile::ProfileHandler::getInstance();
    for (const auto& loc : parser::ConfigParser::getInstance().getLocations())
        for (const auto& level : loc->getLevels()) {
            collected += profile.getLevelStars(loc->getId(), level->getId());
            // A level counts for three possible stars, so 35 levels give a total of 105.
            total += 3;
        }
    if (text_) text_->setText(std::to_string(collected) + "/" + std::to_string(total));
}

// With an offset of 592 and text 80 wide, the text starts at 494 and an icon 45 wide goes to 446.
void StarPanel::updatePosition(float offset) {
    if (!text_ || !icon_) return;
    const float textWidth = text_->width();
    text_->setX(offset - 18.f - textWidth);
    icon_->setX(text_->x() - 3.f - icon_->width());
}

void StarPanel::destroy() {
    removeChildren();
}

}  // namespace td::menu2
