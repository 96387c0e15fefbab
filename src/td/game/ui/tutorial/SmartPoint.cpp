#include "td/game/ui/tutorial/SmartPoint.h"

#include <utility>

namespace td::game::ui::tutorial {

SmartPoint::SmartPoint(int x, int y, std::shared_ptr<platform::DisplayObject> obj)
    : point_(static_cast<float>(x), static_cast<float>(y)), obj_(obj), hasObj_(obj != nullptr) {}

platform::Point SmartPoint::getPoint(const platform::DisplayObject* space) {
    if (!hasObj_) return point_;
    auto obj = obj_.lock();
    // The battlefield has gone: the point stays where it was last seen.
    if (!obj) return res_;
    res_ = obj->localToGlobal(point_);
    if (space) res_ = space->globalToLocal(res_);
    return res_;
}

void SmartPoint::destroy() {
    obj_.reset();
    hasObj_ = false;
    point_ = res_ = platform::Point();
}

}  // namespace td::game::ui::tutorial
