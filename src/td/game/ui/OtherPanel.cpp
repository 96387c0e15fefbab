/*
 * Runs the battle's control buttons and the pause menu they open. Clicks go to startGame(),
 * changeSpeed() and showMenu(); the speed itself is kept outside the panel and is read and
 * switched through the Controls functions, which may be empty. A NEW_WAVE event from
 * TowerDispatcher brings the game back to normal speed. The menu is attached to the panel's
 * parent, not to the panel, so destroy() has to remove it separately.
 */
#include "td/game/ui/OtherPanel.h"

#include "Main.h"
#include "td/common/ui/Button.h"
#include "td/common/ui/ToggleButton.h"
#include "td/game/BattleCommands.h"
#include "td/game/TowerDispatcher.h"
#include "td/game/maps/Map.h"
#include "td/game/ui/HudSkin.h"
#include "td/game/ui/settings/Settings.h"
#include "td/game/wave/WaveManager.h"
#include "td/parser/ConfigParser.h"

namespace td::game::ui {

namespace {
std::shared_ptr<common::ui::Button> makeButton(std::string_view skin, std::function<void()> callback) {
    auto button = common::ui::Button::create();
    button->setUpSkin(HudSkin::create(skin, false));
    button->setDownSkin(HudSkin::create(skin, true));
    button->setClickFunction(std::move(callback));
    return button;
}
}  // namespace

OtherPanel::Controls OtherPanel::mainControls() {
    Controls c;
    c.isSpeededUp = [] {
        // With no Main instance the game counts as running at normal speed.
        auto main = Main::getInstance();
        return main && main->isSpeededUp();
    };
    c.speedUp = [] { BattleCommands::speed(true); };
    c.slowDown = [] { BattleCommands::speed(false); };
    c.showDebugInfo = [] { maps::Map::getInstance()->showDebugInfo(); };
    return c;
}

OtherPanel::OtherPanel()
    : OtherPanel(wave::WaveManager::getInstance(), mainControls(),
                 parser::ConfigParser::getInstance().isDebug()) {}

OtherPanel::OtherPanel(wave::WaveManager& waves, Controls controls, bool debug)
    : waves_(waves), controls_(std::move(controls)) {
    playButton_ = makeButton("playButton", [this] { startGame(); });
    speedUpButton_ = common::ui::ToggleButton::create();
    speedUpButton_->setUpSkin(HudSkin::create("speedUpButton", false));
    speedUpButton_->setDownSkin(HudSkin::create("speedUpButton", true));
    speedUpButton_->setSelectedUpSkin(HudSkin::create("speedUpRedButton", false));
    speedUpButton_->setSelectedDownSkin(HudSkin::create("speedUpRedButton", true));
    speedUpButton_->setSound("speedUp");
    // The click functions keep a bare pointer to the panel, so the buttons must not be clicked
    // once it is gone; destroy() destroys them first.
    speedUpButton_->setClickFunction([this] { changeSpeed(); });
    pauseButton_ = makeButton("pauseButton", [this] { showMenu(); });
    addChild(playButton_);
    addChild(speedUpButton_);
    addChild(pauseButton_);
    if (debug) {
        debugButton_ = makeButton("speedUpButton", [this] {
            if (controls_.showDebugInfo) controls_.showDebugInfo();
        });
        addChild(debugButton_);
    }
    // Runs after the optional debug button is added, because positions follow the order of the
    // children.
    layOut();
    listening_ = true;
    TowerDispatcher::getInstance()->addEventListener(wave::WaveManager::NEW_WAVE, this,
                                                     [this](platform::Event&) { handleNewWave(); });
}

OtherPanel::~OtherPanel() {
    // The listener is registered under this pointer and calls into the panel, so it must not
    // outlive it. The flag skips the removal if destroy() has done it already.
    if (listening_) TowerDispatcher::getInstance()->removeEventListener(wave::WaveManager::NEW_WAVE, this);
}

void OtherPanel::layOut() {
    float y = 0;
    for (const auto& child : children()) {
        child->setPosition(0, y);
        // One step is 52 + 10 = 62, so the buttons stand at 0, 62, 124 and, with the debug one,
        // 186.
        y += HudSkin::FRAME + GAP;
    }
}

void OtherPanel::init() {
    if (playButton_) playButton_->setVisible(true);
    if (speedUpButton_) {
        // The real speed is put back first if it is still double; then the toggle's look and sound
        // are set to match.
        if (controls_.isSpeededUp && controls_.isSpeededUp() && controls_.slowDown) controls_.slowDown();
        speedUpButton_->setSelectedSilently(false);
        speedUpButton_->setSound("speedUp");
    }
}

void OtherPanel::startGame() {
    // The play button's visibility doubles as the state: once the start is called the button is
    // hidden, and further calls do nothing until init() shows it again.
    if (!playButton_ || !playButton_->visible()) return;
    BattleCommands::start(waves_);
    playButton_->setVisible(false);
}

void OtherPanel::changeSpeed() {
    if (!speedUpButton_) return;
    // The direction comes from the game's real speed, not from the toggle's look. The sound
    // changes with it: "speedDown" while the game is fast, "speedUp" while it is normal.
    if (controls_.isSpeededUp && controls_.isSpeededUp()) {
        speedUpButton_->setSound("speedUp");
        if (controls_.slowDown) controls_.slowDown();
    } else {
        speedUpButton_->setSound("speedDown");
        if (controls_.speedUp) controls_.speedUp();
    }
}

void OtherPanel::handleNewWave() {
    if (controls_.isSpeededUp && controls_.isSpeededUp()) {
        changeSpeed();
        // changeSpeed() does not touch the toggle's selected state, so it is cleared here, where
        // no click was involved.
        if (speedUpButton_) speedUpButton_->setSelectedSilently(false);
    }
}

void OtherPanel::showMenu() {
    // The menu is made on first use and kept for later openings until destroy().
    if (!settings_) settings_ = std::make_shared<settings::Settings>();
    if (settings_->isShown()) return;
    settings_->init();
    if (auto* owner = parent()) owner->addChild(settings_);
}

bool OtherPanel::isMenuShown() const {
    return settings_ && settings_->isShown();
}

void OtherPanel::hideMenu() {
    if (!isMenuShown()) return;
    // Still fading in: the window takes no touches yet, and the key leaves it alone too.
    if (!settings_->touchable()) return;
    if (auto* owner = settings_->parent()) {
        const int index = owner->getChildIndex(settings_.get());
        // Later children lie on top, so just those after the menu are checked: with the menu at
        // index 3 of 5 children, that is index 4. Children that are not windows fail the cast and
        // do not count.
        for (int i = index + 1; i < owner->numChildren(); ++i) {
            auto window = std::dynamic_pointer_cast<GameWindow>(owner->getChildAt(i));
            if (window && window->isShown()) return;  // another window is on top
        }
    }
    settings_->resume();
}

void OtherPanel::destroy() {
    if (listening_) TowerDispatcher::getInstance()->removeEventListener(wave::WaveManager::NEW_WAVE, this);
    listening_ = false;
    // Pointers are checked here and cleared below, so a second call finds no menu or buttons left
    // to destroy.
    if (settings_) {
        settings_->removeFromParent();
        settings_->destroy();
    }
    settings_.reset();
    for (const auto& button : {playButton_, pauseButton_, debugButton_})
        if (button) button->destroy();
    if (speedUpButton_) speedUpButton_->destroy();
    removeChildren();
    playButton_.reset();
    pauseButton_.reset();
    speedUpButton_.reset();
    debugButton_.reset();
}

}  // namespace td::game::ui
