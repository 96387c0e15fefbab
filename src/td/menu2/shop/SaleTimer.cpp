/*
 * Draws a countdown badge that sizes itself to its title and stays pinned by its right edge.
 * Entering the stage refreshes it and hooks refresh to the game clock, and leaving the stage
 * unhooks it. Each refresh copies the time text from SaleManager, which owns the countdown. A tap
 * puts the SaleDialog on the badge's parent, and the dialog's callback adds the badge to Menu2
 * again.
 */
#include "td/menu2/shop/SaleTimer.h"

#include <algorithm>
#include <cmath>

#include "Analytics.h"
#include "Constants.h"
#include "Main.h"
#include "platform/display/Image.h"
#include "platform/display/NineSliceImage.h"
#include "platform/text/TextField.h"
#include "td/Resources.h"
#include "td/menu/Menu.h"
#include "td/menu2/Menu2.h"
#include "td/menu2/shop/SaleDialog.h"
#include "td/menu2/shop/SaleManager.h"
#include "td/utils/EnterFrameManager.h"
#include "td/utils/TextUtils.h"

namespace td::menu2::shop {

using utils::TextUtils;

SaleTimer::SaleTimer(float right) : right_(right) {
    // Stretched only right of its clock, so that the clock keeps its place and size.
    back_ = platform::NineSliceImage::create(Resources::getTexture(Resources::COMMON_UI, "shop/timer"),
                                             platform::Rect(ICON_RIGHT + 10, 30, 1, 1));
    back_->setHeight(HEIGHT);
    setUpSkin(back_);
    title_ =
        TextUtils::createTextField(TextUtils::MENU, 0, 8, 0xFFFFFF, "", 30, MIN_WIDTH, "right", "jura", 42);
    title_->setWordWrap(false);
    title_->setAutoScale(true);
    addChild(title_);
    time_ = TextUtils::createTextField(TextUtils::MENU, 0, 50, 0xFFFFFF, "", 26, MIN_WIDTH, "right", "jura",
                                       34, true);
    time_->setWordWrap(false);
    addChild(time_);
    setClickFunction([this] { showDialog(); });
    // The address of clockKey_ names both stage listeners, so destroy can remove exactly these
    // two.
    addEventListener(platform::Event::ADDED_TO_STAGE, &clockKey_, [this](platform::Event&) {
        refresh();
        attachClock();
    });
    addEventListener(platform::Event::REMOVED_FROM_STAGE, &clockKey_,
                     [this](platform::Event&) { detachClock(); });
    changeLang();
}

SaleTimer::~SaleTimer() {
    detachClock();
}

void SaleTimer::attachClock() {
    if (auto main = Main::getInstance())
        if (auto efm = main->getEfm()) efm->addFunction(1, this, &SaleTimer::refresh, true);
}

// The arguments must match those of attachClock, or the clock would keep calling refresh on a
// badge that is gone. The destructor calls this too, for a badge dropped without destroy.
void SaleTimer::detachClock() {
    if (auto main = Main::getInstance())
        if (auto efm = main->getEfm()) efm->removeFunction(1, this, &SaleTimer::refresh, true);
}

void SaleTimer::fit() {
    // The wide field lets the text be measured free of the width set by the last fit.
    title_->setWidth(1000);
    const float textWidth = std::ceil(title_->textBounds().width);
    // The title starts right of the clock, whatever its length and script.
    width_ = std::max(MIN_WIDTH, textWidth + ICON_RIGHT + 18.f);
    back_->setWidth(width_);
    setSize(width_, HEIGHT);
    const bool thai = Constants::LANG == "th";
    title_->setY(thai ? 0.f : 8.f);
    title_->setHeight(thai ? 60.f : 42.f);
    title_->setX(ICON_RIGHT + 4.f);
    title_->setWidth(width_ - ICON_RIGHT - 18.f);
    time_->setX(14.f);
    time_->setWidth(width_ - 28.f);
    setX(right_ - width_);
}

void SaleTimer::refresh() {
    auto& sales = SaleManager::getInstance();
    time_->setText(sales.getTimeText());
    if (!sales.hasActiveSale()) setVisible(false);
}

void SaleTimer::showDialog() {
    auto dialog = SaleDialog::getInstance();
    dialog->init([this] { onDialogHidden(); });
    if (auto* owner = parent()) owner->addChild(dialog);
    Analytics::getInstance().trackPresentOffer(
        static_cast<std::uint32_t>(SaleManager::getInstance().getSaleId()));
}

void SaleTimer::onDialogHidden() {
    auto main = Main::getInstance();
    auto menu = main ? main->getMenu() : nullptr;
    auto shell = menu ? menu->getMenu2() : nullptr;
    if (shell) shell->addChild(self<SaleTimer>());
}

// Text and font must be set before fit, which measures them. The constructor ends with this call,
// so the title gets its first text here.
void SaleTimer::changeLang() {
    title_->setText(Resources::getText("SALE_TIMER_TEXT"));
    title_->setFont(TextUtils::adaptFont("jura"));
    fit();
}

void SaleTimer::destroy() {
    detachClock();
    removeEventListener(platform::Event::ADDED_TO_STAGE, &clockKey_);
    removeEventListener(platform::Event::REMOVED_FROM_STAGE, &clockKey_);
    Button::destroy();
}

}  // namespace td::menu2::shop
