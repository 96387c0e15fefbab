#include "td/menu2/shop/Shop.h"

#include "td/utils/Singletons.h"

namespace td::menu2::shop {

std::shared_ptr<Shop> Shop::instance_;

std::shared_ptr<Shop> Shop::getInstance() {
    if (!instance_) {
        instance_ = std::make_shared<Shop>();
        utils::Singletons::enrol(&Shop::resetInstance);
    }
    return instance_;
}

}  // namespace td::menu2::shop
