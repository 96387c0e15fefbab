#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "td/game/ui/TabButton.h"

namespace platform {
class DisplayObject;
class Image;
class NineSliceImage;
}  // namespace platform

namespace td::menu2::wiki {

// A tile of the encyclopedia and of the upgrades screen: the thing's picture when it is open,
// a lock while it is not, under a frame that is lit while the tile is the selected one. A tap
// plays "click" and, only on an open tile, calls the page's select function with the id.
// Built in two phases: construct, then setUp(), which takes the picture from the kind's hook.
class WikiButton : public game::ui::TabButton {
public:
    static constexpr float TILE_WIDTH = 74.f;
    static constexpr float TILE_HEIGHT = 116.f;

    WikiButton(std::uint32_t id, std::function<void(std::uint32_t)> wikiFunc);
    ~WikiButton() override;

    void setUp();
    // Computes the open state by the kind's rule and redraws.
    virtual void init() {}
    void setActive(bool active);
    bool isActive() const { return active_; }
    bool isOpened() const { return opened_; }
    std::uint32_t getId() const { return id_; }
    // Calls the select function when the tile is open, without a sound.
    void click() override;
    void destroy() override;

protected:
    virtual std::shared_ptr<platform::Image> getImage() = 0;
    void draw(std::uint32_t action) override;
    void setOpened(bool opened);
    void redraw();

    std::uint32_t id_;
    bool opened_ = false;
    std::function<void(std::uint32_t)> wikiFunc_;

private:
    std::shared_ptr<platform::DisplayObject> lock_;
    std::shared_ptr<platform::Image> image_;
    std::shared_ptr<platform::NineSliceImage> frame_;
    bool active_ = false;
};

}  // namespace td::menu2::wiki
