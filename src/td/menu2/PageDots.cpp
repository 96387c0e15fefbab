/*
 * Sets up a page indicator with the menu's two dot pictures and hands it to the caller, keeping no
 * reference.
 */
#include "td/menu2/PageDots.h"

#include "platform/display/Image.h"
#include "platform/ui/PageIndicator.h"
#include "td/Resources.h"

namespace td::menu2 {

std::shared_ptr<platform::PageIndicator> PageDots::create() {
    auto dots = platform::PageIndicator::create();
    // Factories rather than finished images, since each dot in the row needs its own picture.
    dots->setNormalSymbolFactory(
        [] { return Resources::getImage(Resources::COMMON_UI, "pageIndicatorNormal"); });
    dots->setSelectedSymbolFactory(
        [] { return Resources::getImage(Resources::COMMON_UI, "pageIndicatorSelected"); });
    dots->setGap(4.f);
    dots->setDirection(platform::PageIndicator::Direction::Horizontal);
    return dots;
}

}  // namespace td::menu2
