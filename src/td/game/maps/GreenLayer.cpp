#include "td/game/maps/GreenLayer.h"

#include <algorithm>

#include "platform/display/Image.h"
#include "td/Resources.h"
#include "td/game/Priority.h"
#include "td/game/maps/BuildingLayer.h"
#include "td/utils/Singletons.h"

namespace td::game::maps {

std::shared_ptr<GreenLayer> GreenLayer::instance_;

std::shared_ptr<GreenLayer> GreenLayer::getInstance() {
    if (!instance_) {
        instance_ = std::make_shared<GreenLayer>();
        instance_->setTouchable(false);
        utils::Singletons::enrol(&GreenLayer::resetInstance);
    }
    return instance_;
}

void GreenLayer::resetInstance() {
    instance_.reset();
}

std::uint32_t GreenLayer::getZPriority() const {
    return Priority::NO_PRIORITY;
}

// The battle runs without the tween clock: the overlay appears and goes at once.
void GreenLayer::show() {
    shown_ = true;
    if (stale_) layOut();
    setAlpha(0.999f);
    BuildingLayer::addToMap(self<GreenLayer>());
}

void GreenLayer::hide() {
    if (!shown_) return;
    shown_ = false;
    setAlpha(0);
    BuildingLayer::removeFromMap(*this);
}

void GreenLayer::init(std::uint32_t type, const std::vector<Coordinate>& centers,
                      const std::vector<std::uint32_t>& cells) {
    type_ = type;
    if (cells.size() == numbers_.size() && std::all_of(cells.begin(), cells.end(), [this](std::uint32_t n) {
            return std::find(numbers_.begin(), numbers_.end(), n) != numbers_.end();
        }))
        return;
    numbers_ = cells;
    centers_ = centers;
    stale_ = true;
    if (shown_) layOut();
}

void GreenLayer::layOut() {
    stale_ = false;
    removeChildren();
    for (std::uint32_t n : numbers_) {
        if (n >= centers_.size()) continue;
        auto image = Resources::getImage(Resources::COMMON_UI, Resources::greenCell);
        image->setPosition(static_cast<float>(centers_[n].getX() - 34),
                           static_cast<float>(centers_[n].getY() - 17));
        image->setTouchable(false);
        addChild(image);
    }
}

void GreenLayer::destroy() {
    shown_ = false;
    BuildingLayer::removeFromMap(*this);
    removeChildren();
    numbers_.clear();
    centers_.clear();
    stale_ = false;
    if (instance_.get() == this) instance_.reset();
}

}  // namespace td::game::maps
