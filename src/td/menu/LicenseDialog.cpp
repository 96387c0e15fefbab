/*
 * Builds a window with a text, two links and one button, and stores the player's consent in the
 * global profile. build has to follow construction, because it creates the parts that readTexts
 * then fills; a language change runs readTexts again. The button leads to accept, which saves the
 * flag and hides the window, while finalize takes care of destroying it.
 */
#include "td/menu/LicenseDialog.h"

#include "Constants.h"
#include "platform/display/TouchEvent.h"
#include "platform/log/Log.h"
#include "platform/services/Services.h"
#include "platform/text/TextField.h"
#include "platform/ui/AnchorLayout.h"
#include "platform/ui/Button.h"
#include "platform/ui/LayoutData.h"
#include "platform/ui/VerticalLayout.h"
#include "td/GlobalProfile.h"
#include "td/Resources.h"
#include "td/game/ui/settings/ControlButton.h"
#include "td/utils/TextUtils.h"

namespace td::menu {

using utils::TextUtils;

LicenseDialog::LicenseDialog() : GameWindow(TextUtils::MENU) {
    pausable_ = false;
}

LicenseDialog::~LicenseDialog() = default;

// With nothing stored the answer is false, so a new profile is asked.
bool LicenseDialog::isAccepted() {
    return GlobalProfile::getInstance().getBoolean(ACCEPT_LICENSE, false);
}

bool LicenseDialog::openLink(const std::string& url) {
    if (url.rfind("https://", 0) != 0) {
        platform::log::warn("menu", "the link \"" + url + "\" is not an https address; it is not opened");
        return false;
    }
    auto links = platform::Services::webLinks();
    // A missing service and a failed opening end alike, with a warning and false.
    if (!links || !links->open(url)) {
        platform::log::warn("menu", "cannot open the link " + url);
        return false;
    }
    return true;
}

// The address is passed by pointer and read when the link is tapped, so the string must outlive
// the field; build passes static constants.
std::shared_ptr<platform::TextField> LicenseDialog::makeLink(const std::string& key, const std::string* url) {
    auto field =
        TextUtils::createTextField(textType_, 0, 0, 0x79C9F3, Resources::getText(key), 18, 0, "center");
    field->setUnderline(true);
    field->setTouchable(true);
    // The listener belongs to the field, so it holds a raw pointer; a shared one would make the
    // field keep itself alive.
    field->addEventListener(platform::TouchEvent::TOUCH, this, [url, raw = field.get()](platform::Event& e) {
        auto& touch = static_cast<platform::TouchEvent&>(e);
        if (touch.getTouch(raw, platform::TouchPhase::Ended)) openLink(*url);
    });
    platform::LayoutData::setAnchors(field, getHCLayoutData());
    return field;
}

void LicenseDialog::build() {
    createMainGroup();
    mainGroup_->addChild(createTitle(WIDTH, Resources::getText("LICENSE_TITLE")));
    mainGroup_->addChild(createDescription(WIDTH));
    links_ = platform::LayoutGroup::create(std::make_shared<platform::VerticalLayout>(13.f));
    auto holder = platform::LayoutGroup::create(std::make_shared<platform::AnchorLayout>());
    holder->setWidth(WIDTH);
    privacy_ = makeLink("MENU_SETTINGS_PRIVACY", &Constants::PRIVACY_POLICY);
    agreement_ = makeLink("MENU_SETTINGS_USER_AGREEMENT", &Constants::USER_AGREEMENT);
    // Each link sits in a row of the full width, which gives its anchors the whole window width to
    // work against.
    for (const auto& link : {privacy_, agreement_}) {
        auto row = platform::LayoutGroup::create(std::make_shared<platform::AnchorLayout>());
        row->setWidth(WIDTH);
        row->addChild(link);
        links_->addChild(row);
    }
    platform::LayoutData::setAnchors(links_, getHCLayoutData());
    holder->addChild(links_);
    mainGroup_->addChild(holder);
    // The button's function lives inside this window, so a weak reference avoids a cycle that
    // would never be freed.
    std::weak_ptr<LicenseDialog> weak = self<LicenseDialog>();
    mainGroup_->addChild(createButtons(1, {"LICENSE_BUTTON"}, {[weak] {
                                           if (auto d = weak.lock()) d->accept();
                                       }},
                                       WIDTH));
    readTexts();
}

void LicenseDialog::readTexts() {
    setTitle(Resources::getText("LICENSE_TITLE"));
    setDescr(Resources::getText("LICENSE_TEXT"));
    if (privacy_) privacy_->setText(Resources::getText("MENU_SETTINGS_PRIVACY"));
    if (agreement_) agreement_->setText(Resources::getText("MENU_SETTINGS_USER_AGREEMENT"));
    // The font is chosen again with the text, since another language may need another face.
    for (const auto& link : {privacy_, agreement_})
        if (link) link->setFont(TextUtils::adaptFont("jura"));
    if (!buttons_.empty()) buttons_[0]->setText(Resources::getText("LICENSE_BUTTON"));
    // The layout is brought up to date before the window is fitted, so that the new text sizes
    // count.
    if (mainGroup_) deepValidate(*mainGroup_);
    adjustWindow();
}

// Further presses while the window is hiding do nothing.
void LicenseDialog::accept() {
    if (accepted_) return;
    accepted_ = true;
    GlobalProfile::getInstance().setObject(ACCEPT_LICENSE, true);
    hide();
}

void LicenseDialog::finalize() {
    GameWindow::finalize();
    // Once accepted the window is never shown again: nothing of it stays behind.
    if (accepted_) destroy();
}

void LicenseDialog::onLangChanged() {
    GameWindow::onLangChanged();
    readTexts();
}

// Can be reached from both finalize and the menu's own destruction; the flag is set before
// anything else, so the second call returns at once.
void LicenseDialog::destroy() {
    if (destroyed_) return;
    destroyed_ = true;
    // Taken down while up, the dimmed backdrop goes too.
    if (getBackGroup()) getBackGroup()->removeFromParent();
    // Listeners are registered under this window and must be removed while the links are still
    // held.
    for (const auto& link : {privacy_, agreement_})
        if (link) link->removeEventListener(platform::TouchEvent::TOUCH, this);
    privacy_.reset();
    agreement_.reset();
    links_.reset();
    GameWindow::destroy();
}

}  // namespace td::menu
