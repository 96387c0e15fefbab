#pragma once

#include <memory>
#include <string>

#include "td/game/ui/GameWindow.h"

namespace platform {
class TextField;
}

namespace td::menu {

// Asks the player to accept the user agreement and the privacy policy, with links to both.
// It does not pause: the back key keeps working under it. Accepting is stored device-wide.
class LicenseDialog : public game::ui::GameWindow {
public:
    static constexpr float WIDTH = 480;
    static constexpr std::string_view ACCEPT_LICENSE = "acceptLicense";

    LicenseDialog();
    ~LicenseDialog() override;

    // Builds the window (call once after construction).
    void build();
    static bool isAccepted();
    // Opens a page through the platform's web-link service; only https addresses are opened.
    static bool openLink(const std::string& url);
    void accept();
    void destroy() override;
    bool isDestroyed() const { return destroyed_; }

    const std::shared_ptr<platform::TextField>& getPrivacyLink() const { return privacy_; }
    const std::shared_ptr<platform::TextField>& getAgreementLink() const { return agreement_; }

protected:
    void onLangChanged() override;
    void finalize() override;

private:
    std::shared_ptr<platform::TextField> makeLink(const std::string& key, const std::string* url);
    void readTexts();

    std::shared_ptr<platform::TextField> privacy_, agreement_;
    std::shared_ptr<platform::LayoutGroup> links_;
    bool accepted_ = false;
    bool destroyed_ = false;
};

}  // namespace td::menu
