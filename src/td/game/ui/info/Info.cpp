/*
 * Connects towers and enemy icons to the battle's information windows and places the tower ring on
 * a shared layer. connect installs the callbacks; a tower click then reaches handleTowerClick,
 * which moves the single panel to that tower. The layer and panel are separate singletons, so
 * closing must detach the panel from the layer and make it forget its tower.
 */
#include "td/game/ui/info/Info.h"

#include <cmath>

#include "platform/display/TouchEvent.h"
#include "td/game/towers/Tower.h"
#include "td/game/ui/info/InfoDialog.h"
#include "td/game/ui/info/TowerInfoPanel.h"
#include "td/game/ui/wave/MobButton.h"
#include "td/utils/Singletons.h"

namespace td::game::ui::info {

std::shared_ptr<Info> Info::instance_;

std::shared_ptr<Info> Info::getInstance() {
    if (!instance_) {
        instance_ = std::make_shared<Info>();
        utils::Singletons::enrol(&Info::resetInstance);
    }
    return instance_;
}

void Info::resetInstance() {
    // The hooks go first, so that towers cannot call back into the layer while it is being taken
    // down.
    towers::Tower::resetScreen();
    wave::MobButton::setInfoOpener(nullptr);
    // The local copy keeps the layer alive while destroy clears instance_.
    if (auto layer = instance_) layer->destroy();
    instance_.reset();
    TowerInfoPanel::resetInstance();
    TowerInfoPanel::links() = TowerInfoPanel::Links{};
}

void Info::connect(const std::shared_ptr<platform::Sprite>& battleRoot,
                   std::function<void(const std::string& key)> showHint) {
    auto& links = TowerInfoPanel::links();
    links.battleRoot = battleRoot;
    links.showHint = std::move(showHint);
    towers::Tower::Screen hooks;
    hooks.refreshPanel = [](towers::Tower& tower) {
        if (auto self = tower.self<towers::Tower>()) TowerInfoPanel::getInstance()->init(self);
    };
    hooks.closePanel = [] {
        // Closing uses peekInstance so that it does not create a layer just to hide it.
        if (auto layer = Info::peekInstance()) layer->hide();
    };
    hooks.openInfo = [](towers::Tower& tower) {
        if (auto self = tower.self<towers::Tower>()) Info::getInstance()->handleTowerClick(self);
    };
    hooks.hideInfo = [] {
        if (auto layer = Info::peekInstance()) layer->hide();
    };
    towers::Tower::setScreen(std::move(hooks));
    // The next-wave strip's enemy icons open the same window about the enemy.
    std::weak_ptr<platform::Sprite> root = battleRoot;
    wave::MobButton::setInfoOpener([root](std::uint32_t id) {
        auto battle = root.lock();
        if (!battle) return;
        auto dialog = InfoDialog::getInstance();
        battle->addChild(dialog);
        dialog->initMob(id);
    });
}

Info::Info() {
    addEventListener(platform::TouchEvent::TOUCH, this, [this](platform::Event&) {
        if (auto* owner = parent()) owner->bringToTop(this);
    });
}

Info::~Info() = default;

void Info::handleTowerClick(const std::shared_ptr<towers::Tower>& tower) {
    if (!tower) return;
    auto panel = TowerInfoPanel::getInstance();
    removeChildren();
    // Rounding puts the ring on whole units, 100.6 becoming 101. adjust follows because it
    // corrects the edges for the new position.
    panel->setPosition(static_cast<float>(std::round(tower->getX())),
                       static_cast<float>(std::round(tower->getY())));
    panel->adjust();
    addChild(panel);
}

void Info::show() {
    removeChildren();
}

void Info::hide() {
    removeChildren();
    if (auto panel = TowerInfoPanel::peekInstance()) panel->forget();
}

bool Info::isShown() const {
    auto panel = TowerInfoPanel::peekInstance();
    // The panel can exist while detached, so its parent decides whether it is shown.
    return panel && panel->parent() == this;
}

void Info::destroy() {
    removeEventListener(platform::TouchEvent::TOUCH, this);
    removeChildren();
    if (instance_.get() == this) instance_.reset();
}

}  // namespace td::game::ui::info
