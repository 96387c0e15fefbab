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

void Shop::showShop(const std::shared_ptr<platform::Sprite>& parent, std::uint32_t need, bool pausable) {
    auto shop = getInstance();
    shop->last_ = {parent, need, pausable};
    ++shop->requests_;
}

}  // namespace td::menu2::shop
