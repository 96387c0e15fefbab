/*
 * Lays a ring of buttons around one tower and keeps their look in step with the player's money.
 * init() takes the tower and adds the buttons its state calls for; adjust() then shifts two of
 * them using the ring's own position, so the ring must be placed first. The tower is held weakly
 * together with its use count, and getTower() hands it out only while that count still matches.
 * The buttons are created once and pointed at one tower after another until destroy() drops them.
 */
#include "td/game/ui/info/TowerInfoPanel.h"

#include <cmath>

#include "td/game/GameEvent.h"
#include "td/game/TowerDispatcher.h"
#include "td/game/towers/Tower.h"
#include "td/game/ui/info/BranchButton.h"
#include "td/game/ui/info/InfoButton.h"
#include "td/game/ui/info/InfoDialog.h"
#include "td/game/ui/info/PanelButton.h"
#include "td/game/ui/info/SellButton.h"
#include "td/game/ui/info/SwitchButton.h"
#include "td/game/ui/info/UpdateButton.h"
#include "td/parser/RealTowerTemplate.h"
#include "td/utils/Singletons.h"

namespace td::game::ui::info {

namespace {
void forgetLinks() {
    TowerInfoPanel::links() = TowerInfoPanel::Links{};
}
}  // namespace

std::shared_ptr<TowerInfoPanel> TowerInfoPanel::instance_;

TowerInfoPanel::Links& TowerInfoPanel::links() {
    static Links hooks;
    utils::Singletons::enrol(&forgetLinks);
    return hooks;
}

std::shared_ptr<TowerInfoPanel> TowerInfoPanel::getInstance() {
    if (!instance_) {
        instance_ = std::make_shared<TowerInfoPanel>();
        utils::Singletons::enrol(&TowerInfoPanel::resetInstance);
    }
    return instance_;
}

void TowerInfoPanel::resetInstance() {
    // The local copy keeps the panel alive while destroy() clears instance_ itself.
    if (auto panel = instance_) panel->destroy();
    instance_.reset();
}

TowerInfoPanel::TowerInfoPanel() {
    for (auto& b : branchButtons_) b = std::make_shared<BranchButton>();
    upgradeButton_ = std::make_shared<UpdateButton>();
    for (auto& b : switchButtons_) b = std::make_shared<SwitchButton>();
    sellButton_ = std::make_shared<SellButton>();
    infoButton_ = std::make_shared<InfoButton>();
    auto bus = TowerDispatcher::getInstance();
    // The callbacks capture a raw this, so both the destructor and destroy() take them off again,
    // using the panel's address as key.
    for (auto type : {GameEvent::UPDATE_GOLD, GameEvent::UPDATE_SILVER})
        bus->addEventListener(type, this, [this](platform::Event&) { onMoney(); });
    bus_ = bus;
}

TowerInfoPanel::~TowerInfoPanel() {
    if (auto bus = bus_.lock()) {
        bus->removeEventListener(GameEvent::UPDATE_GOLD, this);
        bus->removeEventListener(GameEvent::UPDATE_SILVER, this);
    }
}

std::shared_ptr<towers::Tower> TowerInfoPanel::getTower() const {
    auto tower = tower_.lock();
    // A live pointer is not enough, because a Tower object can be taken again: a ring set up at
    // use count 3 refuses the same object once it counts 4.
    if (!tower || !tower->isBusy() || tower->getUseCount() != use_ || tower->isSelling()) return nullptr;
    return tower;
}

void TowerInfoPanel::forget() {
    tower_.reset();
    use_ = 0;
}

void TowerInfoPanel::init(const std::shared_ptr<towers::Tower>& tower) {
    // destroy() drops all the buttons together, so a missing info button means there is nothing
    // left to lay out.
    if (!infoButton_) return;
    tower_ = tower;
    use_ = tower ? tower->getUseCount() : 0;
    // layout() only adds buttons, so those of the previous tower have to go first.
    removeChildren();
    if (tower && tower->isSelected()) layout(*tower);
}

void TowerInfoPanel::layout(towers::Tower& tower) {
    auto self = tower.self<towers::Tower>();
    const auto& tpl = tower.getTowerTemplate();
    auto above = [this](const std::shared_ptr<platform::DisplayObject>& button, float x) {
        button->setPosition(x, -ABOVE);
        addChild(button);
    };
    // The loop below reads one id per branch button, hence the demand for at least two; otherwise
    // the tower gets the upgrade button.
    if (tower.isBranchLevel() && tpl && tpl->getBranch() && tpl->getBranch()->size() >= 2) {
        const auto& ids = *tpl->getBranch();
        for (std::size_t i = 0; i < branchButtons_.size(); ++i) branchButtons_[i]->updateTower(self, ids[i]);
        above(branchButtons_[0], -GAP - panel::SIZE);
        above(branchButtons_[1], GAP);
    } else {
        // Updated even at the top level, where it is not added, so that it doesn't keep the
        // previous tower.
        upgradeButton_->updateTower(self);
        if (!tower.isMaxLevel()) above(upgradeButton_, -panel::SIZE / 2);
    }
    if (tower.isSwitchable()) {
        if (auto states = tower.getStates()) {
            std::size_t n = 0;
            for (std::uint32_t state : *states) {
                if (state == tower.getState() || n >= switchButtons_.size()) continue;
                switchButtons_[n++]->updateTower(self, state);
            }
            // The current state is skipped, so three states fill both buttons; with fewer than two
            // others neither is shown.
            if (n == switchButtons_.size()) {
                above(switchButtons_[0], -GAP - panel::SIZE);
                above(switchButtons_[1], GAP);
            }
        }
    }
    if (tower.getRefund() > 0) {
        sellButton_->updateTower(self);
        sellButton_->setPosition(-panel::SIZE / 2, BELOW);
        addChild(sellButton_);
    }
    infoButton_->updateTower(self);
    infoButton_->setPosition(-SIDE - panel::SIZE, -panel::SIZE / 2 - 2);
    addChild(infoButton_);
}

void TowerInfoPanel::adjust() {
    if (!infoButton_) return;
    // Too close to the left edge, the info button moves to the tower's right; the next layout()
    // puts it back on the left.
    if (x() + infoButton_->x() < 0) infoButton_->setX(SIDE);
    if (sellButton_->parent() == this) {
        // The button's bottom is that of its refund plate.
        const auto box = sellButton_->getBounds(sellButton_.get());
        const float h = box.y + box.height;
        // With the ring at y 1200 and h 80, the bottom would be 1200 + 55 + 80 = 1335, past 1280;
        // the button moves to -15, which puts its bottom at 1265.
        if (y() + sellButton_->y() + h > MAP_BOTTOM)
            sellButton_->setY(std::round(MAP_BOTTOM - BOTTOM_MARGIN - h - y()));
    }
}

void TowerInfoPanel::onMoney() {
    // Only a tower that is still the one the ring was set up for is asked.
    auto tower = getTower();
    if (!tower) return;
    if (tower->isBranchLevel()) {
        for (auto& b : branchButtons_) b->setEnabled(tower->canBranch(b->getBranchId()));
    } else {
        upgradeButton_->setEnabled(tower->canUpdate());
    }
}

void TowerInfoPanel::showBanner(const std::string& key) {
    if (auto& show = links().showHint) show(key);
}

void TowerInfoPanel::openInfo(const std::shared_ptr<towers::Tower>& tower) {
    auto root = links().battleRoot.lock();
    if (!root || !tower) return;
    auto dialog = InfoDialog::getInstance();
    root->addChild(dialog);
    dialog->initTower(tower, tower->getLevel());
}

void TowerInfoPanel::destroy() {
    // Clearing instance_ at the end may release the last other owner, so this reference holds the
    // panel until the method returns.
    auto keep = self<TowerInfoPanel>();
    if (auto bus = bus_.lock()) {
        bus->removeEventListener(GameEvent::UPDATE_GOLD, this);
        bus->removeEventListener(GameEvent::UPDATE_SILVER, this);
    }
    bus_.reset();
    removeChildren();
    for (auto& b : branchButtons_)
        if (b) b->destroy();
    if (upgradeButton_) upgradeButton_->destroy();
    for (auto& b : switchButtons_)
        if (b) b->destroy();
    if (sellButton_) sellButton_->destroy();
    if (infoButton_) infoButton_->destroy();
    branchButtons_ = {};
    upgradeButton_.reset();
    switchButtons_ = {};
    sellButton_.reset();
    infoButton_.reset();
    forget();
    // A panel constructed apart from getInstance() leaves the shared one in place.
    if (instance_.get() == this) instance_.reset();
}

}  // namespace td::game::ui::info
