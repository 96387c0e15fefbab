#include "td/menu2/EnergyDialog.h"

#include "platform/anim/TweenClock.h"
#include "platform/ui/Button.h"
#include "td/Resources.h"
#include "td/game/ui/settings/ControlButton.h"
#include "td/menu2/EnergyHandler.h"
#include "td/utils/Singletons.h"
#include "td/utils/TextUtils.h"

namespace td::menu2 {

std::shared_ptr<EnergyDialog> EnergyDialog::instance_;

std::shared_ptr<EnergyDialog> EnergyDialog::getInstance() {
    if (!instance_) {
        instance_ = std::make_shared<EnergyDialog>();
        utils::Singletons::enrol(&EnergyDialog::resetInstance);
        instance_->build();
    }
    return instance_;
}

void EnergyDialog::resetInstance() {
    if (instance_) instance_->destroy();
    instance_.reset();
}

void EnergyDialog::detachInstance() {
    if (instance_) instance_->detach();
}

EnergyDialog::EnergyDialog() : GameWindow(utils::TextUtils::ALL) {}

EnergyDialog::~EnergyDialog() = default;

void EnergyDialog::build() {
    createMainGroup();
    mainGroup_->addChild(createTitle(WIDTH, Resources::getText("ENERGY_TITLE")));
    mainGroup_->addChild(createDescription(WIDTH));
    std::weak_ptr<EnergyDialog> weak = self<EnergyDialog>();
    mainGroup_->addChild(createButtons(1, {"ENERGY_WAIT_BT"}, {[weak] {
                                           if (auto d = weak.lock()) d->hide();
                                       }},
                                       WIDTH));
    refresh();
}

void EnergyDialog::refresh() {
    setDescr(Resources::getText("ENERGY_WAIT_TEXT") + " " + EnergyHandler::getInstance().getTimeText());
    adjustWindow();
}

void EnergyDialog::detach() {
    auto& clock = platform::TweenClock::instance();
    clock.removeTweens(weak_from_this());
    if (getBackGroup()) clock.removeTweens(getBackGroup());
    if (parent() || isShown()) finalize();
}

void EnergyDialog::onLangChanged() {
    GameWindow::onLangChanged();
    setTitle(Resources::getText("ENERGY_TITLE"));
    if (!buttons_.empty()) buttons_[0]->setText(Resources::getText("ENERGY_WAIT_BT"));
    refresh();
}

}  // namespace td::menu2
