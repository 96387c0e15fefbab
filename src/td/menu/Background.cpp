/*
 * Holds the start-up picture as the only child of a shared backdrop that takes no touches.
 */
#include "td/menu/Background.h"

#include "IntroImage.h"
#include "StartupBase.h"
#include "td/utils/Singletons.h"

namespace td::menu {

std::shared_ptr<Background> Background::instance_;

std::shared_ptr<Background> Background::getInstance() {
    if (!instance_) {
        instance_ = std::make_shared<Background>();
        utils::Singletons::enrol(&Background::resetInstance);
    }
    return instance_;
}

Background::Background() : picture_(std::make_shared<IntroImage>(StartupBase::menuTitleVisible)) {
    addChild(picture_);
    setTouchable(false);
}

Background::~Background() = default;

void Background::destroy() {
    removeChildren();
    if (picture_) picture_->dispose();
    picture_.reset();
    // Only the shared instance clears the pointer. This may drop the last reference, so the caller
    // must hold its own, as Menu does.
    if (instance_.get() == this) instance_.reset();
}

}  // namespace td::menu
