#pragma once

#include <memory>
#include <vector>

#include "platform/display/Sprite.h"
#include "td/IPausable.h"

namespace td::menu2 {
class Menu2;
}

namespace td::menu {

class Background;
class LicenseDialog;
class ProfileButton;

// The menu root: the backdrop, the shell with its pages, and the user agreement until it is
// accepted. The screen root makes a new one for every visit of the menu and destroys it when
// a level starts; the destruction also takes the windows that live for the whole run off it.
class Menu : public platform::Sprite, public IPausable {
public:
    Menu();
    ~Menu() override;

    // Selects a profile slot and shows the shell for it.
    void selectProfile(std::uint32_t id);
    // Puts the backdrop and the freshly initialised shell up.
    virtual void notifyEnd();
    // Releases the menu's assets, pages, windows and texts.
    virtual void destroy();
    // One page back in the shell, or, with no page to go back to, leaves the game.
    virtual void back();
    virtual std::shared_ptr<menu2::Menu2> getMenu2() const { return menu2_; }
    void resize();
    void hideProfiles();
    // What the third profile tile does: selects slot 2 and shows the shell for it.
    void unlock();
    const std::shared_ptr<LicenseDialog>& getLicense() const { return license_; }
    const std::vector<std::shared_ptr<ProfileButton>>& getProfiles() const { return profiles_; }

    void pause() override {}
    void unpause() override;

protected:
    virtual void onAddedToStage();

private:
    std::shared_ptr<Background> background_;
    std::shared_ptr<menu2::Menu2> menu2_;
    std::vector<std::shared_ptr<ProfileButton>> profiles_;
    std::shared_ptr<LicenseDialog> license_;
    bool added_ = false;
};

}  // namespace td::menu
