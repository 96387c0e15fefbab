#include "td/menu2/Menu2.h"

#include "td/menu2/campaign/Campaign.h"

namespace td::menu2 {

Menu2::Menu2() : campaign_(std::make_shared<campaign::Campaign>()) {
    addChild(campaign_);
}

Menu2::~Menu2() = default;

void Menu2::refreshMap() {
    if (campaign_) campaign_->prepare();
}

void Menu2::back() {
    if (auto* pausable = dynamic_cast<IPausable*>(parent())) pausable->unpause();
}

void Menu2::destroy() {
    removeChildren();
    campaign_.reset();
}

}  // namespace td::menu2
