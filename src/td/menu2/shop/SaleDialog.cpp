/*
 * Shows the running sale's two offers with a countdown, in one shared window built on first use.
 * init() loads the offers from SaleManager and keeps the callback; while the window is on stage a
 * clock calls refresh(), which only reads the manager's time. Choosing an offer passes its good to
 * Shop and hides the window, and finalize() runs the callback. destroy() unhooks the clock before
 * the parts are released.
 */
#include "td/menu2/shop/SaleDialog.h"

#include "Main.h"
#include "platform/display/Image.h"
#include "platform/text/TextField.h"
#include "platform/ui/AnchorLayout.h"
#include "platform/ui/LayoutData.h"
#include "td/Resources.h"
#include "td/game/ui/settings/ControlButton.h"
#include "td/menu2/shop/SaleGoodButton.h"
#include "td/menu2/shop/SaleManager.h"
#include "td/menu2/shop/Shop.h"
#include "td/utils/EnterFrameManager.h"
#include "td/utils/Singletons.h"
#include "td/utils/TextUtils.h"

namespace td::menu2::shop {

using utils::TextUtils;

namespace {

// The group has a fixed size and the anchors hold the item's centre at an offset of 0 from the
// group's own, so items of differing widths line up on one axis.
std::shared_ptr<platform::LayoutGroup> centred(float w, float h,
                                               const std::shared_ptr<platform::DisplayObject>& item) {
    auto group = platform::LayoutGroup::create(std::make_shared<platform::AnchorLayout>());
    group->setWidth(w);
    group->setHeight(h);
    platform::AnchorLayoutData a;
    a.horizontalCenter = 0.f;
    a.verticalCenter = 0.f;
    platform::LayoutData::setAnchors(item, a);
    group->addChild(item);
    return group;
}

}  // namespace

std::shared_ptr<SaleDialog> SaleDialog::instance_;

std::shared_ptr<SaleDialog> SaleDialog::getInstance() {
    if (!instance_) {
        instance_ = std::make_shared<SaleDialog>();
        utils::Singletons::enrol(&SaleDialog::resetInstance);
    }
    return instance_;
}

void SaleDialog::resetInstance() {
    if (instance_) instance_->destroy();
    instance_.reset();
}

SaleDialog::SaleDialog() : GameWindow(TextUtils::ALL) {
    createMainGroup();
    mainGroup_->addChild(createTitle(WIDTH));
    remaining_ =
        TextUtils::createTextField(textType_, 0, 0, 0xCCCCCC, "", 20, WIDTH - 100, "center", "jura", 28);
    remaining_->setAutoScale(true);
    mainGroup_->addChild(centred(WIDTH, 28, remaining_));
    auto plate = platform::Sprite::create();
    auto back = Resources::getImage(Resources::COMMON_UI, Resources::titleBack);
    back->setWidth(WIDTH - 240);
    back->setHeight(70);
    plate->addChild(back);
    countdown_ = TextUtils::createTextField(textType_, 0, 0, 0xFFFFFF, "", 48, WIDTH - 240, "center", "jura",
                                            70, true);
    plate->addChild(countdown_);
    mainGroup_->addChild(centred(WIDTH, 70, plate));
    plate->setPosition(0, 0);
    first_ = std::make_shared<SaleGoodButton>();
    first_->setClickFunction([this] { buy(true); });
    mainGroup_->addChild(centred(WIDTH, 150, first_));
    or_ = TextUtils::createTextField(textType_, 0, 0, 0xCCCCCC, "", 20, WIDTH - 100, "center", "jura", 28);
    or_->setAutoScale(true);
    mainGroup_->addChild(centred(WIDTH, 28, or_));
    second_ = std::make_shared<SaleGoodButton>();
    second_->setClickFunction([this] { buy(false); });
    mainGroup_->addChild(centred(WIDTH, 150, second_));
    mainGroup_->addChild(createButtons(1, {"SALE_CLOSE"}, {[this] { close(); }}, WIDTH));
    // Needs both offers and the button to exist, as it sets texts on all of them.
    setTexts();
    // The clock runs only while the window is on stage. The address of clockKey_ serves as the key
    // of both listeners, by which destroy() removes them.
    addEventListener(platform::Event::ADDED_TO_STAGE, &clockKey_,
                     [this](platform::Event&) { attachClock(); });
    addEventListener(platform::Event::REMOVED_FROM_STAGE, &clockKey_,
                     [this](platform::Event&) { detachClock(); });
}

SaleDialog::~SaleDialog() {
    detachClock();
}

void SaleDialog::attachClock() {
    if (auto main = Main::getInstance())
        if (auto efm = main->getEfm()) efm->addFunction(1, this, &SaleDialog::refresh, true);
}

// Also called from the destructor, since the clock would otherwise keep a pointer to a window that
// is gone. Either lookup may come back null, and then there is nothing to remove from.
void SaleDialog::detachClock() {
    if (auto main = Main::getInstance())
        if (auto efm = main->getEfm()) efm->removeFunction(1, this, &SaleDialog::refresh, true);
}

void SaleDialog::setTexts() {
    setTitle(Resources::getText("SALE_CHOOSE_AN_OFFER"));
    const std::string font = TextUtils::adaptFont("jura");
    remaining_->setText(Resources::getText("SALE_TIME_REMAINING"));
    remaining_->setFont(font);
    or_->setText(Resources::getText("SALE_OR"));
    or_->setFont(font);
    first_->changeLang();
    second_->changeLang();
    buttons_[0]->setText(Resources::getText("SALE_CLOSE"));
    adjustWindow();
}

void SaleDialog::init(std::function<void()> onDialogHidden) {
    // Without a sale the new callback is not kept either, so a caller can't count on it being run.
    if (!SaleManager::getInstance().hasActiveSale()) return;
    onDialogHidden_ = std::move(onDialogHidden);
    first_->init(true);
    second_->init(false);
    // Shows the time at once instead of waiting for the first tick.
    refresh();
}

void SaleDialog::refresh() {
    countdown_->setText(SaleManager::getInstance().getTimeText());
}

void SaleDialog::buy(bool first) {
    Shop::getInstance()->buyFromSale(SaleManager::getInstance().getGood(first));
    hide();
}

void SaleDialog::initForScreen() {
    first_->initForScreen(true);
    second_->initForScreen(false);
    countdown_->setText("11:59:57");
}

void SaleDialog::finalize() {
    GameWindow::finalize();
    // Moved out before the call, so it runs once and may itself call init() with a new callback.
    // The member is cleared by hand because a moved-from std::function may still hold something.
    if (auto done = std::move(onDialogHidden_)) {
        onDialogHidden_ = nullptr;
        done();
    }
}

void SaleDialog::onLangChanged() {
    GameWindow::onLangChanged();
    setTexts();
}

void SaleDialog::destroy() {
    detachClock();
    // The listeners go before the base class tears the window down, so that no stage event can
    // hook the clock up again.
    removeEventListener(platform::Event::ADDED_TO_STAGE, &clockKey_);
    removeEventListener(platform::Event::REMOVED_FROM_STAGE, &clockKey_);
    if (first_) first_->destroy();
    if (second_) second_->destroy();
    onDialogHidden_ = nullptr;
    GameWindow::destroy();
    first_.reset();
    second_.reset();
}

}  // namespace td::menu2::shop
