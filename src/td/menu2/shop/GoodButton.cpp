/*
 * Builds a shop row once, in the constructor, and later refits it when the language changes. The
 * position picks the picture and the title, while the good supplies the ruby count and decides on
 * a badge. The constructor and changeLang() share fitBadge(), which sizes the badge to its text
 * and may push the title down. destroy() lets go of the fields, so changeLang() must not follow
 * it.
 */
#include "td/menu2/shop/GoodButton.h"

#include <cmath>

#include "platform/display/Image.h"
#include "platform/display/NineSliceImage.h"
#include "platform/display/Quad.h"
#include "platform/display/Sprite.h"
#include "platform/text/TextField.h"
#include "td/Resources.h"
#include "td/parser/GoodTemplate.h"
#include "td/utils/TextUtils.h"

namespace td::menu2::shop {

using utils::TextUtils;

namespace {

// Best price is tested first, so a good with both marks shows only that badge. A good with neither
// gets an empty key, for which the constructor builds no badge.
std::string badgeKey(const parser::GoodTemplate& good) {
    if (good.isBestPrice()) return "GOOD_BEST_PRICE";
    if (good.isPeopleChoice()) return "GOOD_PEOPLE_CHOICE";
    return {};
}

}  // namespace

GoodButton::GoodButton(std::shared_ptr<parser::GoodTemplate> good, std::uint32_t position)
    : good_(std::move(good)), position_(position) {
    // The row: the good's picture at the left of a dark plate; pressed, the frame around it.
    const std::string picture = "shop/" + std::to_string(position_);
    auto art = Resources::getImage(Resources::COMMON_UI2, picture);
    width_ = WIDTH;
    height_ = art->height();
    // Each call builds new objects, so the normal and the pressed skin don't share a picture; art
    // above serves only for measuring. The lambda reads width_ and height_, which have to be set
    // before it is called.
    auto skin = [&](bool pressed) {
        auto look = platform::Sprite::create();
        look->addChild(platform::Quad::create(width_, height_, 0x1B2638));
        look->addChild(Resources::getImage(Resources::COMMON_UI2, picture));
        if (pressed) {
            auto frame = platform::NineSliceImage::create(
                Resources::getTexture(Resources::COMMON_UI, "shop/shopBorder"), platform::Rect(18, 18, 5, 5));
            frame->setWidth(width_);
            frame->setHeight(height_);
            look->addChild(frame);
        }
        return look;
    };
    setUpSkin(skin(false));
    setDownSkin(skin(true));
    setSize(width_, height_);

    const float artWidth = art->width();
    auto ruby = Resources::getImage(Resources::COMMON_UI, Resources::rubyBig);
    ruby->setScale(0.9f);
    ruby->setPosition(artWidth + 12.f, std::round((height_ - ruby->height()) / 2.f));
    addChild(ruby);
    // Everything right of the picture is chained from its width: with a picture 100 wide and a
    // ruby 40 wide, the ruby stands at 112, the count at 160 and the title at 255, which leaves
    // the title 430 - 255 - 14 = 161.
    const float countLeft = ruby->x() + ruby->width() + 8.f;
    count_ = TextUtils::createTextField(TextUtils::ALL, static_cast<int>(countLeft), 0, 0xFFFFFF,
                                        std::to_string(good_->getCount()), 38, 95, "left", "jura",
                                        static_cast<int>(height_), true);
    count_->setWordWrap(false);
    count_->setAutoScale(true);
    addChild(count_);
    const float titleLeft = countLeft + 95.f;
    title_ = TextUtils::createTextField(TextUtils::ALL, static_cast<int>(titleLeft), 0, 0xCCCCCC,
                                        getTitle(position_), 22, width_ - titleLeft - 14.f, "right", "jura",
                                        static_cast<int>(height_));
    title_->setWordWrap(false);
    title_->setAutoScale(true);
    addChild(title_);

    const std::string key = badgeKey(*good_);
    if (!key.empty()) {
        badgeBack_ = Resources::getImage(Resources::COMMON_UI, "shop/offer");
        addChild(badgeBack_);
        badge_ = TextUtils::createTextField(TextUtils::ALL, 0, 0, 0xFFFFFF, Resources::getText(key), 16, 400,
                                            "left", "jura", static_cast<int>(badgeBack_->height()));
        badge_->setWordWrap(false);
        addChild(badge_);
        fitBadge();
    }
}

GoodButton::~GoodButton() = default;

std::string GoodButton::getTitle(std::uint32_t v) {
    std::string title = Resources::getText("GOOD_TITLE_" + std::to_string(v));
    if (title.empty()) title = "Good Title " + std::to_string(v);
    return title;
}

// A text 80 wide gives a plate of 15 + 80 + 5 = 100 at x = 430 - 100 = 330, with the text starting
// at 340.
void GoodButton::fitBadge() {
    if (!badge_) return;
    badge_->setFont(TextUtils::adaptFont("jura"));
    // Room is given back before measuring, so a longer text in a new language isn't measured in
    // the narrow field left by the last fit.
    badge_->setWidth(400.f);
    const float textWidth = std::ceil(badge_->textBounds().width);
    badge_->setWidth(textWidth + 4.f);
    badgeBack_->setWidth(15.f + textWidth + 5.f);
    badgeBack_->setPosition(width_ - badgeBack_->width(), 0);
    badge_->setPosition(badgeBack_->x() + 10.f, 0);
    // A script with tall lines would reach up under the badge: the title moves down to clear it.
    title_->setY(0.f);
    const float top = title_->textBounds().y;
    // With the top of the text at 20 and a badge 26 high, the title moves down by 6.
    if (top < badgeBack_->height()) title_->setY(std::ceil(badgeBack_->height() - top));
}

void GoodButton::changeLang() {
    title_->setText(getTitle(position_));
    // The title gets its text and font before fitBadge() runs, because that measures the title as
    // well.
    title_->setFont(TextUtils::adaptFont("jura"));
    title_->setY(0.f);
    if (badge_) {
        badge_->setText(Resources::getText(badgeKey(*good_)));
        fitBadge();
    }
}

void GoodButton::destroy() {
    Button::destroy();
    removeChildren();
    title_.reset();
    count_.reset();
    badge_.reset();
    badgeBack_.reset();
}

}  // namespace td::menu2::shop
