#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "td/game/ui/GameWindow.h"

namespace platform {
class TextField;
}

namespace td::parser {
class BoostTemplate;
class LevelTemplate;
}  // namespace td::parser

namespace td::menu2 {

namespace shop {
class ShopDialog;
}
class BoostButton;

// The level window between the campaign map and a battle: the level's title, the three
// boosts for the next battle, and start, survival and quit. Over a finished battle (the
// battle variant) its buttons restart or leave that battle instead. Made on first use and
// kept for the run; it holds its parent only while it lies on it.
class MapInfo : public game::ui::GameWindow {
public:
    static constexpr float WIDTH = 476;
    static constexpr std::string_view SURVIVAL_UNLOCKED = "survivalUnlocked";

    static std::shared_ptr<MapInfo> getInstance();
    static bool hasInstance() { return instance_ != nullptr; }
    static void resetInstance();
    // Takes the window off whatever it lies on, with its fades stopped and its pause given back.
    static void detachInstance();

    MapInfo();
    ~MapInfo() override;

    void init(std::uint32_t locId, std::shared_ptr<parser::LevelTemplate> level, bool game = false);
    void start();
    void startSurvival();
    void quit();
    void refreshButtons();
    // Opens the boost window for `boost` over this window.
    void showDialog(const std::shared_ptr<parser::BoostTemplate>& boost);
    // The survival rule for the current slot; writes the slot's key once it holds.
    static bool isSurvivalUnlocked();
    void detach();
    void destroy() override;

    std::uint32_t getLocId() const { return locId_; }
    const std::shared_ptr<parser::LevelTemplate>& getLevel() const { return level_; }
    bool isGame() const { return game_; }
    const std::vector<std::shared_ptr<BoostButton>>& getBoosts() const { return boosts_; }
    const std::shared_ptr<shop::ShopDialog>& getMessage() const { return dialog_; }
    std::string titleText() const;
    // Start, survival and quit, in that order.
    const std::vector<std::shared_ptr<game::ui::settings::ControlButton>>& getButtons() const {
        return buttons_;
    }

protected:
    void onLangChanged() override;
    void onBackTriggered() override { quit(); }

private:
    void build();
    void readTexts();
    // Dispatches the start of the level in mode `mode`.
    void startLevel(std::uint32_t mode);

    std::uint32_t locId_ = 0;
    std::shared_ptr<parser::LevelTemplate> level_;
    bool game_ = false;
    std::vector<std::shared_ptr<BoostButton>> boosts_;
    std::shared_ptr<platform::TextField> boostText_;
    std::shared_ptr<shop::ShopDialog> dialog_;

    static std::shared_ptr<MapInfo> instance_;
};

}  // namespace td::menu2
