/*
 * Assembles the battle's widgets and passes the battle root's calls on to them. create() must come
 * first, as most methods use the widgets unchecked; init() then prepares each run and has to
 * precede place(), which reads the spell flag it sets. Beyond its own widgets the HUD drives
 * shared singletons: the hint banners, the tower context layer and the info window. Gate health
 * reaches the bar through a callback that create() installs and destroy() or the destructor
 * removes.
 */
#include "td/game/ui/GameHud.h"

#include <algorithm>

#include "ScreenMetrics.h"
#include "td/game/maps/Map.h"
#include "td/game/towers/Tower.h"
#include "td/game/towers/base/Gate.h"
#include "td/game/ui/AchievHint.h"
#include "td/game/ui/GateHpBar.h"
#include "td/game/ui/Hint.h"
#include "td/game/ui/OtherPanel.h"
#include "td/game/ui/ResCounter.h"
#include "td/game/ui/Single.h"
#include "td/game/ui/TopRightPanel.h"
#include "td/game/ui/ZoomLayer.h"
#include "td/game/ui/info/Info.h"
#include "td/game/ui/info/InfoDialog.h"
#include "td/game/ui/info/TowerInfoPanel.h"
#include "td/game/ui/spell/SpellCasters.h"
#include "td/game/ui/spell/SpellPanel.h"
#include "td/game/ui/tower/TowerPanel.h"
#include "td/game/ui/wave/WaveInfo.h"
#include "td/game/wave/WaveManager.h"
#include "td/parser/ConfigParser.h"
#include "td/parser/LevelTemplate.h"
#include "td/parser/ModeTemplate.h"

namespace td::game::ui {

namespace {

// The cast is unchecked: waveInfo_ is declared as a Sprite, but init() is the one place that fills
// it, with a WaveInfo.
std::shared_ptr<wave::WaveInfo> strip(const std::shared_ptr<platform::Sprite>& s) {
    return std::static_pointer_cast<wave::WaveInfo>(s);
}

bool editor() {
    return parser::ConfigParser::getInstance().isEditor();
}

}  // namespace

void GameHud::install() {
    BattleHud::setMaker([] { return std::make_unique<GameHud>(); });
}

GameHud::GameHud() = default;

GameHud::~GameHud() {
    towers::base::Gate::resetHpBar();
}

void GameHud::create(Single& game, const std::shared_ptr<platform::DisplayObject>& field) {
    auto root = game.self<platform::Sprite>();
    root_ = root;
    zoom_ = std::make_shared<ZoomLayer>(platform::Point(768, 1280));
    zoom_->setName("zoom");
    zoom_->addChild(field);
    // The tower context layer moves with the battlefield, directly above it.
    zoom_->addChild(info::Info::getInstance());
    game.addChildAt(zoom_, 0);
    resCounter_ = std::make_shared<ResCounter>();
    topRightPanel_ = std::make_shared<TopRightPanel>();
    towerPanel_ = std::make_shared<tower::TowerPanel>();
    otherPanel_ = std::make_shared<OtherPanel>();
    spellPanel_ = std::make_shared<spell::SpellPanel>(&spell::makeCaster);
    // In the editor the widgets are made but not added to the battle, so the other methods can
    // still call them without a check.
    if (!editor()) {
        for (const std::shared_ptr<platform::DisplayObject>& w :
             std::initializer_list<std::shared_ptr<platform::DisplayObject>>{
                 resCounter_, topRightPanel_, towerPanel_, otherPanel_, spellPanel_})
            game.addChild(w);
    }
    // The callback is stored with Gate, so it holds the panel weakly and does nothing once the
    // panel is gone. Health below zero is shown as zero: -5 of 100 becomes 0 of 100.
    std::weak_ptr<TopRightPanel> panel = topRightPanel_;
    towers::base::Gate::setHpBar([panel](double hp, double maxHp) {
        if (auto p = panel.lock()) p->getHpBar()->update(std::max(hp, 0.0), maxHp);
    });
    Hint::getInstance()->attach(root, spellPanel_);
    AchievHint::getInstance()->attach(root);
    info::Info::connect(root, [](const std::string& key) { Hint::getInstance()->setText(key); });
}

void GameHud::init(Single& game, std::uint32_t locId, const std::shared_ptr<parser::LevelTemplate>& level,
                   float cameraY) {
    auto mode = level ? level->getMode() : nullptr;
    spells_ = mode && mode->getSpells().has_value();
    // The camera carries the start position: the battlefield stands at its origin inside it,
    // or the camera's limits would be off by the start and show the black beyond the map.
    if (const auto& field = game.getField()) field->setPosition(0, 0);
    if (maps::Map::hasInstance()) zoom_->init(maps::Map::getInstance()->getMapImage(), cameraY);
    resCounter_->init();
    // Stays 0 for a survival level and for a mode without a wave list.
    std::uint32_t waves = 0;
    if (level && !level->isSurvival() && mode && mode->getWaves())
        waves = static_cast<std::uint32_t>(mode->getWaves()->size());
    topRightPanel_->init(waves);
    // Each run begins with a full bar, given as 1 of 1.
    topRightPanel_->getHpBar()->update(1, 1);
    towerPanel_->init(locId, level);
    spellPanel_->init(locId, level);
    otherPanel_->init();
    // The strip knows the level's enemies only once the battlefield is set up: made at the
    // first run, beneath the gate bar.
    if (!waveInfo_) {
        waveInfo_ = std::make_shared<wave::WaveInfo>();
        if (!editor()) game.addChildAt(waveInfo_, game.getChildIndex(resCounter_.get()) + 1);
    }
    strip(waveInfo_)->init();
    info::Info::getInstance()->setTouchable(true);
}

void GameHud::place(Single& /*game*/) {
    const auto& m = ScreenMetrics::current();
    const float x = static_cast<float>(m.xOffset);
    const float d = static_cast<float>(m.deltaH);
    const float c = static_cast<float>(m.cutout);
    // With no side offset the columns keep their size; otherwise they grow to 1.2 and some base
    // positions change. For the spell column an offset of 0 gives x 708, and an offset of 40 gives
    // 698 - 40 = 658.
    const float s = m.xOffset == 0 ? 1.0f : 1.2f;
    // Room for the spell column: with an offset of 0 it moves the hint banner's x from 760 to 700.
    const float k = spells_ ? 60.0f : 0.0f;
    resCounter_->setPosition(x, d + c);
    if (waveInfo_) waveInfo_->setY(974 - d - c);
    topRightPanel_->setY(d + c + 16);
    towerPanel_->setPosition(x + 8, 60 + d + c);
    towerPanel_->setScale(s);
    const bool debug = parser::ConfigParser::getInstance().isDebug();
    // The debug position moves down as d grows, the normal one up: with s 1, d 20 and c 0 the y is
    // 660 in debug and 812 otherwise.
    otherPanel_->setPosition(x + 8, debug ? 640 + d - c : (s == 1 ? 832 : 792) - d - c);
    otherPanel_->setScale(s);
    spellPanel_->setPosition((s == 1 ? 708 : 698) - x, 60 + d + c);
    spellPanel_->setScale(s);
    Hint::getInstance()->setPosition(760 - x - k, 80 + d + c);
    AchievHint::getInstance()->setPosition(623 - x - k, 85 + d + c);
    zoom_->resize();
}

void GameHud::refreshWave(std::uint32_t wave) {
    topRightPanel_->refresh(wave);
}

void GameHud::stop(bool all) {
    towerPanel_->stop();
    spellPanel_->stop();
    if (!all) return;
    // Nothing of the run that ends is kept: the context panel forgets its tower, the info
    // window and the banners of the old run go.
    if (auto layer = info::Info::peekInstance()) layer->hide();
    info::InfoDialog::resetInstance();
    Hint::getInstance()->hide(true);
    AchievHint::getInstance()->hide(true);
    zoom_->stop();
    resCounter_->stop();
    topRightPanel_->stop();
}

void GameHud::setTouchable(bool on) {
    if (!on) {
        // Drags under way are called off before the touches are turned off, so that none is left
        // hanging beneath the window.
        towerPanel_->cancelDrags();
        spellPanel_->cancelDrags();
    }
    towerPanel_->setTouchable(on);
    spellPanel_->setTouchable(on);
    otherPanel_->setTouchable(on);
    // The battle beneath a window is not dimmed: the context layer only stops taking touches.
    if (auto layer = info::Info::peekInstance()) layer->setTouchable(on);
}

void GameHud::changeLang() {
    topRightPanel_->changeLang();
    if (waveInfo_) strip(waveInfo_)->changeLang();
    Hint::getInstance()->changeLang();
    AchievHint::getInstance()->changeLang();
}

// This and the next three methods use otherPanel_ unchecked, so they may be called only while
// hasMenu() is true, that is after create() and before destroy().
void GameHud::showMenu() {
    otherPanel_->showMenu();
}

void GameHud::hideMenu() {
    otherPanel_->hideMenu();
}

bool GameHud::isMenuShown() const {
    return otherPanel_->isMenuShown();
}

std::shared_ptr<settings::Settings> GameHud::getMenu() const {
    return otherPanel_->getSettings();
}

// The null checks let this run before create() or a second time. The widgets are destroyed first,
// then the shared singletons are reset, and only then are the pointers dropped.
void GameHud::destroy() {
    towers::base::Gate::resetHpBar();
    if (zoom_) zoom_->destroy();
    if (otherPanel_) otherPanel_->destroy();
    if (resCounter_) resCounter_->destroy();
    if (spellPanel_) spellPanel_->destroy();
    if (topRightPanel_) topRightPanel_->destroy();
    if (towerPanel_) towerPanel_->destroy();
    if (waveInfo_) strip(waveInfo_)->destroy();
    info::TowerInfoPanel::resetInstance();
    info::Info::resetInstance();
    info::InfoDialog::resetInstance();
    towers::Tower::resetScreen();
    Hint::resetInstance();
    AchievHint::resetInstance();
    zoom_.reset();
    otherPanel_.reset();
    resCounter_.reset();
    spellPanel_.reset();
    topRightPanel_.reset();
    towerPanel_.reset();
    waveInfo_.reset();
}

}  // namespace td::game::ui
