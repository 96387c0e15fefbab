#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "td/game/ui/GameWindow.h"

namespace platform {
class LayoutGroup;
class NineSliceImage;
class Sprite;
class TextField;
}  // namespace platform

namespace td::menu2::wiki {
class WikiParam;
}
namespace td::menu2::upgrades {
class ControlButton;
}

namespace td::menu2::settings {

// Two saved states of the player's progress side by side, each with its levels, stars and
// rubies, and a button under each to keep that one: this device's progress against the
// server's, or two states of the server against each other. The window only reports the
// choice; whoever fills it decides what the choice does. It closes only through its buttons.
class SyncDialog : public game::ui::GameWindow {
public:
    static constexpr float WIDTH = 450;
    static constexpr float COLUMN_WIDTH = 158, COLUMN_HEIGHT = 304, COLUMN_GAP = 27, PADDING = 15;
    // The values shown until the window is filled.
    static constexpr const char* PLACEHOLDER_LEVELS = "4.2";
    static constexpr std::uint32_t PLACEHOLDER_STARS = 120;
    static constexpr const char* PLACEHOLDER_RUBIES = "999999";

    // Carries out the choice: (manual, the left column, this device's, was chosen).
    using ResolveCallback = std::function<void(bool manual, bool device)>;

    SyncDialog();
    ~SyncDialog() override;

    // Fills both columns (A on the left, B on the right) and keeps the callback; the last
    // call wins. With `manual` the captions are this device's and the server's; otherwise
    // both are the server's, numbered 1 and 2.
    void init(bool manual, const std::string& levelA, std::uint32_t starsA, const std::string& rubiesA,
              const std::string& levelB, std::uint32_t starsB, const std::string& rubiesB,
              ResolveCallback resolveCallback);
    // The left button: the callback with (manual, true), then the window closes.
    void selectDevice();
    // The right button: the callback with (manual, false), then the window closes.
    void selectServer();
    // Shows the tip of one widget (0 to 2 left levels, stars, rubies; 3 to 5 the right ones)
    // and hides the others; any other index hides them all.
    void showHint(std::uint32_t index);
    void destroy() override;

    bool isManual() const { return manual_; }
    const std::shared_ptr<platform::TextField>& getDeviceText() const { return deviceText_; }
    const std::shared_ptr<platform::TextField>& getServerText() const { return serverText_; }
    // The six stat widgets: left levels, stars, rubies, then the right ones.
    const std::array<std::shared_ptr<wiki::WikiParam>, 6>& getParams() const { return params_; }
    const std::shared_ptr<upgrades::ControlButton>& getDeviceButton() const { return deviceButton_; }
    const std::shared_ptr<upgrades::ControlButton>& getServerButton() const { return serverButton_; }

protected:
    void onLangChanged() override;
    // A tap on the backdrop leaves the window open.
    void onBackTriggered() override {}

private:
    struct Column {
        std::shared_ptr<platform::Sprite> sprite;
        std::shared_ptr<platform::TextField> caption;
        std::shared_ptr<upgrades::ControlButton> button;
        std::shared_ptr<platform::NineSliceImage> back;
    };
    // Places the widgets and the button of both columns, and makes the columns and their band
    // as tall as their content needs (at least COLUMN_HEIGHT), so the text below never covers
    // a button.
    void placeColumns();
    Column makeColumn(std::size_t first, std::function<void()> choose);
    void setValues(std::size_t first, const std::string& level, std::uint32_t stars,
                   const std::string& rubies);
    void setCaptions();
    void choose(bool device);

    std::shared_ptr<platform::TextField> deviceText_, serverText_;
    std::array<std::shared_ptr<wiki::WikiParam>, 6> params_;
    std::shared_ptr<upgrades::ControlButton> deviceButton_, serverButton_;
    std::array<Column, 2> columns_;
    std::shared_ptr<platform::LayoutGroup> band_;
    ResolveCallback resolveCallback_;
    bool manual_ = false;
    bool filled_ = false;  // captions in the form init set (numbered server captions unless manual)
};

}  // namespace td::menu2::settings
