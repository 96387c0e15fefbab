/*
 * Builds the button for one offer with empty skins, which setPicture() fills and can swap, since
 * the first and the second offer have different pictures. init() takes the good, the raised amount
 * and the bonus from SaleManager and passes them to fill(), which sets the texts and fits the
 * badge into the top right corner. The good's number is kept, so changeLang() can look the title
 * up again without asking the manager.
 */
#include "td/menu2/shop/SaleGoodButton.h"

#include <cmath>

#include "platform/display/Image.h"
#include "platform/display/NineSliceImage.h"
#include "platform/display/Sprite.h"
#include "platform/text/TextField.h"
#include "td/Resources.h"
#include "td/menu2/shop/SaleManager.h"
#include "td/utils/TextUtils.h"

namespace td::menu2::shop {

using utils::TextUtils;

namespace {
constexpr float kWidth = 430;
constexpr float kHeight = 150;
}  // namespace

SaleGoodButton::SaleGoodButton() {
    up_ = platform::Sprite::create();
    down_ = platform::Sprite::create();
    setUpSkin(up_);
    setDownSkin(down_);
    setSize(kWidth, kHeight);
    auto ruby = Resources::getImage(Resources::COMMON_UI, Resources::rubyBig);
    ruby->setPosition(200.f, 84.f);
    addChild(ruby);
    title_ = TextUtils::createTextField(TextUtils::ALL, 200, 34, 0xFFFFFF, "", 26, kWidth - 214, "left",
                                        "jura", 40);
    title_->setWordWrap(false);
    title_->setAutoScale(true);
    addChild(title_);
    amount_ = TextUtils::createTextField(TextUtils::ALL, static_cast<int>(208 + ruby->width()), 74, 0xFFFFFF,
                                         "", 44, kWidth - 216 - ruby->width(), "left", "jura", 70, true);
    amount_->setWordWrap(false);
    amount_->setAutoScale(true);
    addChild(amount_);
    badgeBack_ = Resources::getImage(Resources::COMMON_UI, "shop/offer2");
    addChild(badgeBack_);
    badge_ = TextUtils::createTextField(TextUtils::ALL, 0, 0, 0xFFFFFF, "-20%", 20, 200, "left", "jura",
                                        static_cast<int>(badgeBack_->height()), true);
    badge_->setWordWrap(false);
    addChild(badge_);
    setPicture(true);
    fill(0, 0, 20);
    // The fill() above has written "0"; the amount stays blank until an offer is loaded.
    amount_->setText("");
}

SaleGoodButton::~SaleGoodButton() = default;

// Title keys count rows from 0 while goods count from 1: good 3 reads "GOOD_TITLE_2". Good 0 is
// treated as 1 and good 7 as 6, giving rows 0 and 5.
std::string SaleGoodButton::getTitle(std::uint32_t k) {
    if (k == 0) k = 1;
    if (k == 7) k = 6;
    const std::string row = std::to_string(k - 1);
    std::string title = Resources::getText("GOOD_TITLE_" + row);
    if (title.empty()) title = "Good Title " + row;
    return title;
}

std::string SaleGoodButton::amountText(std::uint32_t n) {
    if (n <= 10000) return std::to_string(n);
    // 35690 becomes "35 690"; the rest is padded to three digits, so that 12005 gives "12 005" and
    // not "12 5".
    return std::to_string(n / 1000) + " " + TextUtils::leadingZero(n % 1000, 3);
}

void SaleGoodButton::setPicture(bool first) {
    const std::string picture = first ? "shop/sale" : "shop/sale2";
    // Emptied first, as otherwise a second call would pile the new picture on the old one.
    up_->removeChildren();
    down_->removeChildren();
    up_->addChild(Resources::getImage(Resources::COMMON_UI2, picture));
    auto pressed = Resources::getImage(Resources::COMMON_UI2, picture);
    down_->addChild(pressed);
    auto frame = platform::NineSliceImage::create(
        Resources::getTexture(Resources::COMMON_UI, "shop/shopBorderBig"), platform::Rect(18, 18, 5, 5));
    frame->setWidth(pressed->width());
    frame->setHeight(pressed->height());
    down_->addChild(frame);
}

void SaleGoodButton::fill(std::uint32_t good, std::uint32_t amount, std::uint32_t percent) {
    good_ = good;
    title_->setText(getTitle(good));
    title_->setFont(TextUtils::adaptFont("jura"));
    amount_->setText(amountText(amount));
    badge_->setText("-" + std::to_string(percent) + "%");
    // A text 50 wide gives a plate of 15 + 50 + 10 = 75 at x = 430 - 75 = 355, and the text starts
    // at 365.
    const float w = std::ceil(badge_->textBounds().width);
    badgeBack_->setWidth(15.f + w + 10.f);
    badgeBack_->setPosition(kWidth - badgeBack_->width(), 0);
    badge_->setPosition(badgeBack_->x() + 10.f, 0);
}

void SaleGoodButton::init(bool first) {
    first_ = first;
    auto& sales = SaleManager::getInstance();
    setPicture(first);
    fill(sales.getGood(first), sales.getGoodWithBonus(first),
         static_cast<std::uint32_t>(std::floor(sales.getBonus() * 100 + 1e-9)));
}

void SaleGoodButton::initForScreen(bool first) {
    first_ = first;
    setPicture(first);
    fill(first ? 0 : 6, first ? 110 : 35690, 20);
}

void SaleGoodButton::changeLang() {
    title_->setText(getTitle(good_));
    title_->setFont(TextUtils::adaptFont("jura"));
}

void SaleGoodButton::destroy() {
    Button::destroy();
    removeChildren();
    title_.reset();
    amount_.reset();
    badge_.reset();
    badgeBack_.reset();
}

}  // namespace td::menu2::shop
