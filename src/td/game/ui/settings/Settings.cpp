/*
 * Builds the pause menu and carries out its buttons' effect on the battle. Restart and quit look
 * the battle up through battle() before hiding the window, and ask whether the waves have started
 * before they restart or leave it. Texts are set apart from the building, so a language change can
 * set them again and refit the window.
 */
#include "td/game/ui/settings/Settings.h"

#include "td/Resources.h"
#include "td/game/ui/BattleLinks.h"
#include "td/game/ui/DialogParts.h"
#include "td/game/ui/Single.h"
#include "td/game/ui/settings/ControlButton.h"
#include "td/menu2/EnergyHandler.h"
#include "td/menu2/settings/MusicButton.h"
#include "td/menu2/settings/SoundButton.h"
#include "td/utils/TextUtils.h"

namespace td::game::ui::settings {

using utils::TextUtils;

Settings::Settings() : GameWindow(TextUtils::GAME) {
    createMainGroup();
    mainGroup_->addChild(createTitle(WIDTH));
    sound_ = std::make_shared<menu2::settings::SoundButton>();
    music_ = std::make_shared<menu2::settings::MusicButton>();
    auto toggles = parts::row(15);
    toggles->addChild(sound_);
    toggles->addChild(music_);
    auto piece = parts::piece(WIDTH);
    parts::centred(toggles);
    piece->addChild(toggles);
    mainGroup_->addChild(piece);
    // The order of the captions, the callbacks and the keys in setTexts() must agree, as they are
    // matched by position.
    mainGroup_->addChild(
        createButtons(3, {"SETTINGS_RESUME", "SETTINGS_RESTART", "SETTINGS_QUIT"},
                      {[this] { resume(); }, [this] { pressRestart(); }, [this] { pressQuit(); }}, WIDTH));
    setTexts();
    adjustWindow();
}

Settings::~Settings() = default;

void Settings::init() {
    if (sound_) sound_->check();
    if (music_) music_->check();
}

void Settings::resume() {
    if (isShown()) hide();
}

std::shared_ptr<Single> Settings::battle() {
    // A battle that was set but has since gone falls back to the parent.
    if (auto game = battle_.lock()) return game;
    return parent() ? parent()->self<Single>() : nullptr;
}

void Settings::pressRestart() {
    // Holds the window while hide() and the battle's restart run.
    auto keep = self<Settings>();
    auto game = battle();
    if (!game) return;
    auto& energy = menu2::EnergyHandler::getInstance();
    if (!game->areWavesStarted()) {
        hide();
        game->restart();
    } else if (energy.getEnergy() > 1) {
        hide();
        // With 2 units one is taken and 1 remains; with 1 this branch is not reached.
        energy.takeOne();
        game->restart();
    } else if (auto& open = BattleLinks::get().energyWindow) {
        // The pause menu stays open beneath the energy window; nothing restarts.
        open(*game);
    }
}

void Settings::pressQuit() {
    auto keep = self<Settings>();
    auto game = battle();
    // The window closes even when no battle is found.
    hide();
    if (!game) return;
    if (game->areWavesStarted()) menu2::EnergyHandler::getInstance().takeOne();
    game->quit();
}

void Settings::setTexts() {
    setTitle(Resources::getText("SETTINGS_TITLE"));
    const char* keys[] = {"SETTINGS_RESUME", "SETTINGS_RESTART", "SETTINGS_QUIT"};
    for (std::size_t i = 0; i < buttons_.size() && i < 3; ++i)
        buttons_[i]->setText(Resources::getText(keys[i]));
}

void Settings::onLangChanged() {
    GameWindow::onLangChanged();
    if (!mainGroup_) return;
    // The texts go in before the window is adjusted, as in the constructor.
    setTexts();
    adjustWindow();
}

void Settings::destroy() {
    GameWindow::destroy();
    if (sound_) sound_->destroy();
    if (music_) music_->destroy();
    sound_.reset();
    music_.reset();
}

}  // namespace td::game::ui::settings
