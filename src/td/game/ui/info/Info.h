#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/display/Sprite.h"

namespace td::game::towers {
class Tower;
}

namespace td::game::ui::info {

// The layer above the battlefield, inside the camera, that carries the tower ring, so that the
// ring pans and zooms with the map. A touch on it brings it to the top of its parent.
class Info : public platform::Sprite {
public:
    static std::shared_ptr<Info> getInstance();
    static std::shared_ptr<Info> peekInstance() { return instance_; }
    // Clears the layer, drops both singletons and takes the towers' hooks away.
    static void resetInstance();

    // Wires the battle to the ring: a tapped, placed, upgraded or switched tower sets the
    // ring up, a sold or branched one closes it, a tap on the empty battlefield hides it; the
    // ring's hints go to `showHint` and its info window onto `battleRoot`, where the enemy
    // icons of the next-wave strip open theirs too.
    static void connect(const std::shared_ptr<platform::Sprite>& battleRoot,
                        std::function<void(const std::string& key)> showHint);

    Info();
    ~Info() override;

    // Opens the ring at the tower, whole units, its edges corrected.
    void handleTowerClick(const std::shared_ptr<towers::Tower>& tower);
    // Both take the shown ring away; hiding also forgets its tower.
    void show();
    void hide();
    bool isShown() const;
    void destroy();

private:
    static std::shared_ptr<Info> instance_;
};

}  // namespace td::game::ui::info
