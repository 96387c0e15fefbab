/*
 * Gives the three visual hooks empty bodies, so calling them leaves target and flag unused.
 */
#include "td/utils/ImageUtils.h"

namespace td::utils {

void ImageUtils::fade(const std::shared_ptr<platform::DisplayObject>&, bool) {}
void ImageUtils::freeze(const std::shared_ptr<platform::DisplayObject>&, bool) {}
void ImageUtils::halt(const std::shared_ptr<platform::DisplayObject>&, bool) {}

}  // namespace td::utils
