#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "platform/services/EmailComposer.h"
#include "platform/services/PushService.h"
#include "td/game/ui/GameWindow.h"

namespace platform {
class Image;
class Sprite;
class TextField;
}  // namespace platform

namespace td::common::ui {
class Button;
class CheckBox;
}  // namespace td::common::ui

namespace td::menu2::shop {
class ShopDialog;
}

namespace td::menu2::settings {

class ButtonWithLabel;
class Credits;
class EraseDialog;
class LangDialog;
class MusicButton;
class RateDialog;
class SoundButton;

// The menu's settings window: sound, music, language, double-tap zoom, the rating prompt, the
// game services, the error report, erasing, the social page, credits, quitting, the two legal
// pages, the version and whether push notifications reach this device. Built once per menu
// with the windows its controls open.
class Settings : public game::ui::GameWindow {
public:
    static constexpr float WIDTH = 450;

    Settings();
    ~Settings() override;

    // Right before each showing: the zoom box from the store, the notification indicator.
    void init();
    void rate(bool manual);
    void reportError();
    void showCredits();
    void hide() override;
    void destroy() override;

    const std::shared_ptr<Credits>& getCredits() const { return credits_; }
    const std::shared_ptr<EraseDialog>& getEraseDialog() const { return eraseDialog_; }
    const std::shared_ptr<LangDialog>& getLang() const { return langDialog_; }
    const std::shared_ptr<RateDialog>& getRateDialog() const { return rateDialog_; }
    const std::shared_ptr<shop::ShopDialog>& getErrorDialog() const { return errorDialog_; }
    const std::shared_ptr<common::ui::CheckBox>& getZoomCheckBox() const { return zoomCheckBox_; }
    const std::shared_ptr<SoundButton>& getSoundButton() const { return soundButton_; }
    const std::shared_ptr<MusicButton>& getMusicButton() const { return musicButton_; }
    bool isNotificationOn() const { return notificationOn_; }
    bool holdsPushListener() const { return pushListener_.has_value(); }
    // A touch that ended on the plate behind the zoom row.
    void touchZoomPlate();
    // The picture buttons by caption key (tests and the screenshot tool).
    std::shared_ptr<ButtonWithLabel> getButton(const std::string& label) const;

protected:
    void show() override;
    void onLangChanged() override;
    void onBackTriggered() override { hide(); }

private:
    void zoomChanged();
    void gameServices(bool leaderboards);
    void openPage(const std::string& url);
    void setNotification(bool on);
    void listenPush(platform::PushService::Listener listener);
    void unsubscribePush();
    void showError(const char* text);
    void setTexts();

    std::shared_ptr<SoundButton> soundButton_;
    std::shared_ptr<MusicButton> musicButton_;
    std::shared_ptr<common::ui::Button> langButton_;
    std::shared_ptr<common::ui::CheckBox> zoomCheckBox_;
    std::shared_ptr<platform::TextField> zoomText_;
    std::shared_ptr<platform::Sprite> zoomBack_;
    std::vector<std::shared_ptr<ButtonWithLabel>> pictureButtons_;
    std::shared_ptr<platform::TextField> privacyText_, agreementText_, versionText_, notificationText_;
    std::shared_ptr<platform::LayoutGroup> privacyGroup_, agreementGroup_;
    std::shared_ptr<platform::Sprite> notificationImageGroup_;
    bool notificationOn_ = false;

    std::shared_ptr<Credits> credits_;
    std::shared_ptr<EraseDialog> eraseDialog_;
    std::shared_ptr<shop::ShopDialog> errorDialog_;
    std::shared_ptr<RateDialog> rateDialog_;
    std::shared_ptr<LangDialog> langDialog_;

    std::optional<platform::PushService::ListenerId> pushListener_;
    std::optional<platform::EmailComposer::ListenerId> mailListener_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace td::menu2::settings
