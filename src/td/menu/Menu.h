#pragma once

#include <memory>

#include "platform/display/Sprite.h"
#include "td/IPausable.h"

namespace td::menu2 {
class Menu2;
}

namespace td::menu {

// The menu root: its background and the inner menu with the pages. The screen root makes a
// new one for every visit of the menu and destroys it when a level starts.
class Menu : public platform::Sprite, public IPausable {
public:
    Menu();
    ~Menu() override;

    // Shows the background and the inner menu again after a battle.
    virtual void notifyEnd();
    // Releases the menu's assets, pages and texts.
    virtual void destroy();
    // One page back in the inner menu, or, with no page to go back to, leaves the game.
    virtual void back();
    virtual std::shared_ptr<menu2::Menu2> getMenu2() const { return menu2_; }

    void pause() override {}
    void unpause() override;

protected:
    virtual void onAddedToStage();

private:
    std::shared_ptr<platform::DisplayObject> background_;
    std::shared_ptr<menu2::Menu2> menu2_;
    bool added_ = false;
};

}  // namespace td::menu
