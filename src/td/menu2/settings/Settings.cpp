/*
 * Builds the settings window and connects its controls to the profile, the platform services and
 * further dialogs. The constructor creates every control and dialog once, and setTexts fills in
 * the wording then and after each language change. init refreshes the zoom box and the
 * notification state and may start a push registration whose result arrives later through
 * listeners. At most one push listener and one mail listener are held at a time, each remembered
 * by an id. hide ends the push listening, while destroy removes both listeners and takes down the
 * controls and dialogs.
 */
#include "td/menu2/settings/Settings.h"

#include <cmath>

#include "Constants.h"
#include "Main.h"
#include "platform/app/Application.h"
#include "platform/display/Image.h"
#include "platform/display/Sprite.h"
#include "platform/log/Log.h"
#include "platform/services/Services.h"
#include "platform/services/WebLinks.h"
#include "platform/text/TextField.h"
#include "platform/ui/AnchorLayout.h"
#include "platform/ui/HorizontalLayout.h"
#include "platform/ui/LayoutData.h"
#include "td/GlobalProfile.h"
#include "td/Resources.h"
#include "td/common/ui/Button.h"
#include "td/common/ui/CheckBox.h"
#include "td/game/ui/settings/ControlButton.h"
#include "td/menu2/achievs/GameServicesHandler.h"
#include "td/menu2/settings/ButtonWithLabel.h"
#include "td/menu2/settings/Credits.h"
#include "td/menu2/settings/EraseDialog.h"
#include "td/menu2/settings/ErrorReport.h"
#include "td/menu2/settings/LangDialog.h"
#include "td/menu2/settings/MusicButton.h"
#include "td/menu2/settings/RateDialog.h"
#include "td/menu2/settings/SoundButton.h"
#include "td/menu2/shop/ShopDialog.h"
#include "td/utils/TextUtils.h"

namespace td::menu2::settings {

using utils::TextUtils;

namespace {

// Lays the items side by side in an inner group and anchors that group in the middle of an outer
// one as wide as the window. The outer width lets rows of different lengths stay centred.
std::shared_ptr<platform::LayoutGroup> row(
    float gap, const std::vector<std::shared_ptr<platform::DisplayObject>>& items) {
    auto line = platform::LayoutGroup::create(std::make_shared<platform::HorizontalLayout>(gap));
    for (const auto& item : items) line->addChild(item);
    auto group = platform::LayoutGroup::create(std::make_shared<platform::AnchorLayout>());
    group->setWidth(Settings::WIDTH);
    platform::LayoutData::setAnchors(line, game::ui::GameWindow::getHCLayoutData());
    group->addChild(line);
    return group;
}

// A picture button's place in its row: as high as the picture and its caption.
std::shared_ptr<platform::DisplayObject> cell(const std::shared_ptr<ButtonWithLabel>& button) {
    auto box = platform::LayoutGroup::create(std::make_shared<platform::AnchorLayout>());
    box->setWidth(button->pictureWidth());
    box->setHeight(button->reportedHeight());
    box->addChild(button);
    return box;
}

}  // namespace

Settings::Settings() : GameWindow(TextUtils::MENU) {
    createMainGroup();
    // The cast is unchecked and relies on createMainGroup giving the group a LinearLayout; another
    // layout type there would make this undefined behaviour.
    static_cast<platform::LinearLayout&>(*mainGroup_->layout()).setGap(Constants::LANG == "th" ? 13.f : 15.f);
    mainGroup_->addChild(createTitle(WIDTH));

    soundButton_ = std::make_shared<SoundButton>();
    musicButton_ = std::make_shared<MusicButton>();
    langButton_ = common::ui::Button::create();
    langButton_->setUpSkin(Resources::getImage(Resources::COMMON_UI, "lang"));
    langButton_->setDownSkin(Resources::getImage(Resources::COMMON_UI, "langOn"));
    // langDialog_ does not exist yet at this point. The lambda captures this and reads the member
    // at the tap, when the constructor has long filled it; the picture buttons below rely on the
    // same.
    langButton_->setClickFunction([this] {
        if (auto main = Main::getInstance()) main->addChild(langDialog_);
    });
    mainGroup_->addChild(row(15, {soundButton_, musicButton_, langButton_}));

    // The zoom option on its plate; a touch ending on the plate flips the box silently.
    zoomCheckBox_ = common::ui::CheckBox::create();
    auto boxSkin = [](const char* name) {
        auto image = Resources::getImage(Resources::COMMON_UI, name);
        image->setScale(0.75f);
        return image;
    };
    auto unchecked = boxSkin("checkbox/noCheck");
    // Measured after boxSkin has scaled the picture to 0.75, so the box, its plate and the text
    // position all follow the size on screen.
    const float boxW = unchecked->width(), boxH = unchecked->height();
    zoomCheckBox_->setUpSkin(unchecked);
    zoomCheckBox_->setDownSkin(boxSkin("checkbox/noCheckDown"));
    zoomCheckBox_->setSelectedUpSkin(boxSkin("checkbox/check"));
    zoomCheckBox_->setSelectedDownSkin(boxSkin("checkbox/checkDown"));
    zoomCheckBox_->setSize(boxW, boxH);
    // The window itself serves as the listener's key, and destroy uses it again for the removal.
    zoomCheckBox_->addEventListener(platform::Event::CHANGE, this,
                                    [this](platform::Event&) { zoomChanged(); });
    auto plate = common::ui::Button::create();
    plate->setSound("");
    auto plateImage = Resources::getImage(Resources::COMMON_UI, Resources::titleBack);
    plateImage->setWidth(350);
    plateImage->setHeight(boxH);
    plate->setUpSkin(plateImage);
    plate->setClickFunction([this] { touchZoomPlate(); });
    zoomText_ = TextUtils::createTextField(textType_, 0, 0, 0xCCCCCC, "", 20, 204, "left", "jura", 48);
    zoomText_->setAutoScale(true);
    auto zoomRow = platform::Sprite::create();
    zoomRow->addChild(plate);
    zoomCheckBox_->setPosition(20, 0);
    zoomRow->addChild(zoomCheckBox_);
    // The box starts at 20, so 30 + boxW leaves 10 between it and the text. Vertically the text
    // field, 48 high, is centred on the box and rounded to a whole position: a box of 61 gives
    // 6.5, hence 7.
    zoomText_->setPosition(30 + boxW, std::round((boxH - 48) / 2));
    zoomRow->addChild(zoomText_);
    zoomBack_ = zoomRow;
    auto zoomGroup = platform::LayoutGroup::create(std::make_shared<platform::AnchorLayout>());
    zoomGroup->setWidth(WIDTH);
    zoomGroup->setHeight(boxH);
    zoomRow->setX(50);
    zoomGroup->addChild(zoomRow);
    mainGroup_->addChild(zoomGroup);

    // Describes one picture button. The label is both the key of the caption and the name by which
    // getButton finds the button.
    struct Picture {
        const char* image;
        const char* label;
        bool wide;
        std::function<void()> tap;
    };
    const std::vector<std::vector<Picture>> rows = {
        {{"rate", "MENU_SETTINGS_RATE", true, [this] { rate(true); }},
         {"GPS", "MENU_SETTINGS_GPS", false, [this] { gameServices(false); }},
         {"leaderboards", "MENU_SETTINGS_LEADERBOARDS", true, [this] { gameServices(true); }}},
        {{"report", "MENU_SETTINGS_REPORT_AN_ERROR", false, [this] { reportError(); }},
         {"clear", "MENU_SETTINGS_CLEAR_PROGRESS", false,
          [this] {
              if (auto main = Main::getInstance()) main->addChild(eraseDialog_);
          }}},
        {{"FB", "MENU_SETTINGS_LIKE_US", false, [this] { openPage(Constants::SOCIAL_PAGE); }},
         {"credits", "MENU_SETTINGS_CREDITS", false, [this] { showCredits(); }},
         {"quit", "MENU_SETTINGS_QUIT", false,
          [] {
              if (auto* app = platform::Application::current()) app->quit(0);
          }}},
    };
    for (std::size_t r = 0; r < rows.size(); ++r) {
        std::vector<std::shared_ptr<platform::DisplayObject>> cells;
        for (const auto& p : rows[r]) {
            // The button is kept in pictureButtons_ as well as in its cell, because setTexts,
            // getButton and destroy go through that flat list without regard to rows.
            auto button = std::make_shared<ButtonWithLabel>(textType_, p.image, p.label, p.wide);
            button->setClickFunction(p.tap);
            pictureButtons_.push_back(button);
            cells.push_back(cell(button));
        }
        mainGroup_->addChild(row(r == 1 ? 16.f : 15.f, cells));
    }

    // The two links, each in a group sized to its text.
    auto link = [this](std::shared_ptr<platform::TextField>& field,
                       std::shared_ptr<platform::LayoutGroup>& group, const std::string* url) {
        // Tall enough for the tallest script's line (Thai) at this size.
        field = TextUtils::createTextField(textType_, 0, 0, 0x79C9F3, "", 18, 400, "left", "jura", 31);
        field->setWordWrap(false);
        field->setUnderline(true);
        auto button = common::ui::Button::create();
        button->setSound("");
        button->addChild(field);
        // Captures the pointer, not the text, so the address is read at the tap. The string must
        // outlive the button, as the Constants members passed below do.
        button->setClickFunction([this, url] { openPage(*url); });
        group = platform::LayoutGroup::create(std::make_shared<platform::AnchorLayout>());
        group->setHeight(31);
        group->addChild(button);
        auto line = platform::LayoutGroup::create(std::make_shared<platform::AnchorLayout>());
        line->setWidth(WIDTH);
        platform::LayoutData::setAnchors(group, getHCLayoutData());
        line->addChild(group);
        mainGroup_->addChild(line);
    };
    // Fills privacyText_ and privacyGroup_ through the reference parameters; setTexts later needs
    // both to fit the group to the text.
    link(privacyText_, privacyGroup_, &Constants::PRIVACY_POLICY);
    link(agreementText_, agreementGroup_, &Constants::USER_AGREEMENT);

    mainGroup_->addChild(createButtons(1, {"MENU_SETTINGS_CLOSE"}, {[this] { hide(); }}, WIDTH));

    auto footer = platform::Sprite::create();
    versionText_ = TextUtils::createTextField(textType_, 0, 8, 0xCCCCCC, "", 15, 350, "right", "jura", 26);
    // Puts the field's right edge 30 short of the window's edge, mirroring the notification text,
    // which starts at 30 on the left.
    versionText_->setX(WIDTH - 350 - 30);
    footer->addChild(versionText_);
    notificationText_ =
        TextUtils::createTextField(textType_, 30, 8, 0xCCCCCC, "", 15, 300, "left", "jura", 26);
    notificationText_->setWordWrap(false);
    footer->addChild(notificationText_);
    notificationImageGroup_ = platform::Sprite::create();
    footer->addChild(notificationImageGroup_);
    auto footerGroup = platform::LayoutGroup::create(std::make_shared<platform::AnchorLayout>());
    footerGroup->setWidth(WIDTH);
    footerGroup->setHeight(38);
    footerGroup->addChild(footer);
    mainGroup_->addChild(footerGroup);
    // Needs notificationImageGroup_, so it has to follow the footer's construction.
    setNotification(false);

    // The dialogs are built once here and added to the screen anew for each showing, so they must
    // be kept until destroy.
    credits_ = std::make_shared<Credits>();
    eraseDialog_ = std::make_shared<EraseDialog>();
    errorDialog_ = std::make_shared<shop::ShopDialog>(TextUtils::MENU);
    errorDialog_->build();
    rateDialog_ = std::make_shared<RateDialog>();
    langDialog_ = std::make_shared<LangDialog>();
    // Must come after everything above, since it touches the zoom text, the picture buttons, both
    // links, the footer and buttons_.
    setTexts();
}

Settings::~Settings() {
    // Covers a window released without hide or destroy; otherwise the push service would keep a
    // listener that points to it.
    unsubscribePush();
}

void Settings::setTexts() {
    const std::string font = TextUtils::adaptFont("jura");
    setTitle(Resources::getText("MENU_SETTINGS"));
    zoomText_->setText(Resources::getText("MENU_SETTINGS_ZOOM"));
    zoomText_->setFont(font);
    for (const auto& b : pictureButtons_) {
        b->changeLang();
        // Its place in the row grows or shrinks with the caption's lines in this language.
        if (auto* box = b->parent()) box->setHeight(b->reportedHeight());
    }
    for (auto* pair : {&privacyText_, &agreementText_}) {
        auto& field = *pair;
        field->setText(Resources::getText(field == privacyText_ ? "MENU_SETTINGS_PRIVACY"
                                                                : "MENU_SETTINGS_USER_AGREEMENT"));
        field->setFont(font);
        // The field goes back to its full 400 before measuring, as the width fitted to the
        // previous language could otherwise affect the result. A text 150.3 wide then gives
        // ceil(150.3) + 4 = 155 for the field and its group.
        field->setWidth(400);
        const float w = std::ceil(field->textBounds().width) + 4.f;
        field->setWidth(w);
        (field == privacyText_ ? privacyGroup_ : agreementGroup_)->setWidth(w);
    }
    versionText_->setText(Resources::getText("MENU_SETTINGS_VERSION") + " " +
                          std::string(Constants::VERSION));
    versionText_->setFont(font);
    notificationText_->setText(Resources::getText("MENU_SETTINGS_NOTIFICATIONS") + ":");
    notificationText_->setFont(font);
    notificationText_->setWidth(300);
    // Places the icon 6 behind the translated text: with x at 30 and a text 120.4 wide it lands at
    // 30 + 121 + 6 = 157.
    notificationImageGroup_->setPosition(
        notificationText_->x() + std::ceil(notificationText_->textBounds().width) + 6.f, 0);
    buttons_[0]->setText(Resources::getText("MENU_SETTINGS_CLOSE"));
    adjustWindow();
}

// Compares the text key, not the translated caption, so the search works in every language.
// Returns null for an unknown key and after destroy has emptied the list.
std::shared_ptr<ButtonWithLabel> Settings::getButton(const std::string& label) const {
    for (const auto& b : pictureButtons_)
        if (b->getTextLabel() == label) return b;
    return nullptr;
}

void Settings::init() {
    // The profile stores whether double-tap zoom is disabled, the box shows whether it is enabled,
    // hence the negation here and in zoomChanged.
    zoomCheckBox_->setInitState(
        !GlobalProfile::getInstance().getBoolean(GlobalProfile::DISABLE_DOUBLE_TAP_ZOOM));
    // Starts from a known state: a listener left by an earlier showing is dropped and the icon is
    // off until this call proves otherwise. With no push support it stays off.
    unsubscribePush();
    setNotification(false);
    auto push = platform::Services::push();
    if (!push || !push->isSupported()) return;
    const auto status = push->authorisation();
    std::weak_ptr<bool> alive = alive_;
    if (status == platform::Authorisation::Authorised) {
        // A token already at hand proves the registration, so no listener is needed.
        if (!push->registrationToken().empty()) {
            setNotification(true);
            return;
        }
        platform::PushService::Listener l;
        l.registered = [this, alive](const std::string&) {
            if (!alive.lock()) return;
            auto service = platform::Services::push();
            // Permission is asked for again because it may have been withdrawn while the
            // registration was under way.
            if (service && service->authorisation() == platform::Authorisation::Authorised)
                setNotification(true);
            // Success and failure both end the listening, so one registration is answered once.
            unsubscribePush();
        };
        l.registrationFailed = [this, alive](const std::string&) {
            if (alive.lock()) unsubscribePush();
        };
        // Listening starts before the request, so that an answer given at once is not missed.
        listenPush(l);
        push->registerDevice();
    } else if (status == platform::Authorisation::NotDetermined) {
        platform::PushService::Listener l;
        // First of two stages: it waits for the player's permission, then swaps itself for a
        // second listener that waits for the registration.
        l.authorisationChanged = [this, alive] {
            if (!alive.lock()) return;
            auto service = platform::Services::push();
            // Without permission the icon stays off and this listener stays in place, so a later
            // change can still be noticed until the window is hidden.
            if (!service || service->authorisation() != platform::Authorisation::Authorised) return;
            platform::PushService::Listener next;
            // Shared by registered and registrationChanged, as either of them is taken as proof
            // that the device is registered.
            auto done = [this, alive] {
                if (!alive.lock()) return;
                setNotification(true);
                unsubscribePush();
            };
            next.registered = [done](const std::string&) { done(); };
            next.registrationChanged = done;
            next.registrationFailed = [this, alive](const std::string&) {
                if (alive.lock()) unsubscribePush();
            };
            // pushListener_ has room for one id; adding the next listener first would overwrite
            // the old id and leave that listener without a way to remove it.
            unsubscribePush();
            listenPush(next);
            service->registerDevice();
        };
        listenPush(l);
        push->requestAuthorisation();
    }
}

// Overwrites the stored id without removing the earlier listener, so callers must have called
// unsubscribePush before. Without a push service nothing is stored.
void Settings::listenPush(platform::PushService::Listener listener) {
    if (auto push = platform::Services::push()) pushListener_ = push->addListener(std::move(listener));
}

// May be called repeatedly: with no stored id it returns at once. init, hide, destroy, the
// destructor and the listeners themselves all rely on this.
void Settings::unsubscribePush() {
    if (!pushListener_) return;
    if (auto push = platform::Services::push()) push->removeListener(*pushListener_);
    pushListener_.reset();
}

void Settings::setNotification(bool on) {
    notificationOn_ = on;
    // The old icon goes first, so the group holds one picture however often the state is set.
    notificationImageGroup_->removeChildren();
    auto image = Resources::getImage(Resources::COMMON_UI, on ? "notificationOn" : "notificationOff");
    image->setScale(0.5f);
    notificationImageGroup_->addChild(image);
}

void Settings::show() {
    // The mute flags live in the global profile and can change while this window is closed, so
    // both buttons read them again at each showing.
    soundButton_->check();
    musicButton_->check();
    GameWindow::show();
}

void Settings::zoomChanged() {
    // The box says whether double-tap zoom is on; the key stores the opposite.
    GlobalProfile::getInstance().setObject(GlobalProfile::DISABLE_DOUBLE_TAP_ZOOM,
                                           !zoomCheckBox_->isSelected());
}

// Only flips the box; writing the choice to the profile is left to zoomChanged.
void Settings::touchZoomPlate() {
    zoomCheckBox_->setSelected(!zoomCheckBox_->isSelected());
}

void Settings::gameServices(bool leaderboards) {
    auto& services = achievs::GameServicesHandler::getInstance();
    if (!services.isSupported()) return;
    // A player who is not signed in only gets the sign-in from this tap. Neither the leaderboards
    // nor the achievements open by themselves afterwards; that takes another tap.
    if (!services.isAuthenticated()) {
        services.signIn(true);
        return;
    }
    services.sync();
    if (leaderboards)
        services.showLeaderboards();
    else
        services.showAchievments();
}

void Settings::openPage(const std::string& url) {
    // An empty address is ignored. A missing link service is passed over quietly as well, and a
    // page that fails to open only leaves a warning in the log.
    if (url.empty()) return;
    if (auto links = platform::Services::webLinks())
        if (!links->open(url)) platform::log::warn("settings", "the page " + url + " could not be opened");
}

void Settings::rate(bool manual) {
    // The dialog object is reused, so init has to clear the previous stars and set the mode before
    // it is shown.
    rateDialog_->init(manual);
    if (auto main = Main::getInstance()) main->addChild(rateDialog_);
}

void Settings::showError(const char* text) {
    errorDialog_->initLabel("REPORT_ERROR", text, "SHOP_DIALOG_CLOSE");
    if (auto main = Main::getInstance()) main->addChild(errorDialog_);
}

// Also reached from the report offer that follows a low rating. Without a usable mail service the
// player gets an error dialog and no report is put together.
void Settings::reportError() {
    auto mail = platform::Services::email();
    if (!mail || !mail->isAvailable() || !mail->canSendMail()) {
        showError("REPORT_NO_EMAIL");
        return;
    }
    const std::string hex = ErrorReport::encode(ErrorReport::diagnosticText());
    // The id guards against a second registration when several reports are sent. After a failure
    // the listener removes itself, and the next report adds a new one; otherwise it stays until
    // destroy.
    if (!mailListener_) {
        std::weak_ptr<bool> alive = alive_;
        mailListener_ = mail->addFailureListener([this, alive](const std::string&) {
            if (!alive.lock()) return;
            if (auto service = platform::Services::email())
                if (mailListener_) service->removeFailureListener(*mailListener_);
            mailListener_.reset();
            showError("REPORT_EMAIL_FAIL");
        });
    }
    // Comes after the listener is in place, so a failure reported straight away still reaches it.
    // Should encoding have failed, hex is empty and the body ends in "[]".
    mail->compose(Constants::SUPPORT, ErrorReport::subject(), ErrorReport::body(hex));
}

void Settings::showCredits() {
    if (auto main = Main::getInstance()) main->addChild(credits_);
}

void Settings::hide() {
    GameWindow::hide();
    // A push answer arriving after this no longer changes the icon; the next init works out the
    // state afresh.
    unsubscribePush();
}

void Settings::onLangChanged() {
    GameWindow::onLangChanged();
    setTexts();
}

void Settings::destroy() {
    *alive_ = false;
    GameWindow::destroy();
    unsubscribePush();
    if (mailListener_)
        if (auto mail = platform::Services::email()) mail->removeFailureListener(*mailListener_);
    mailListener_.reset();
    if (zoomCheckBox_) {
        // The listener was added with this as its key and calls into the window, so it is removed
        // before the box is destroyed.
        zoomCheckBox_->removeEventListener(platform::Event::CHANGE, this);
        zoomCheckBox_->destroy();
    }
    for (const auto& b : pictureButtons_) b->destroy();
    pictureButtons_.clear();
    if (soundButton_) soundButton_->destroy();
    if (musicButton_) musicButton_->destroy();
    if (langButton_) langButton_->destroy();
    // The dialogs are held by this window and may be off screen, where no parent would reach them,
    // so each is destroyed here by hand. The references are dropped only after that.
    if (credits_) credits_->destroy();
    if (eraseDialog_) eraseDialog_->destroy();
    if (errorDialog_) errorDialog_->destroy();
    if (rateDialog_) rateDialog_->destroy();
    if (langDialog_) langDialog_->destroy();
    credits_.reset();
    eraseDialog_.reset();
    errorDialog_.reset();
    rateDialog_.reset();
    langDialog_.reset();
    soundButton_.reset();
    musicButton_.reset();
    langButton_.reset();
    zoomCheckBox_.reset();
}

}  // namespace td::menu2::settings
