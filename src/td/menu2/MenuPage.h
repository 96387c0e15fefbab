#pragma once

#include <string>

#include "platform/display/Sprite.h"

namespace td::menu2 {

// A page of the menu shell, or a sub-page of a tabbed page. `init` rebuilds the page from the
// profile and the game data; `show` is called only by a tabbed page when this sub-page
// becomes the visible one.
class MenuPage : public platform::Sprite {
public:
    virtual void init() {}
    virtual void show() {}
    virtual void changeLang() {}
    virtual std::string getTitleLabel() const { return titleLabel_; }
    // Removes the children; subclasses release their own parts first.
    virtual void destroy() { removeChildren(); }

protected:
    std::string titleLabel_;  // the caption key a tab shows for this page
};

}  // namespace td::menu2
