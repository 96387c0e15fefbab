#include "td/game/maps/SortedVector.h"

#include <algorithm>
#include <cstdint>

#include "td/game/ISettable.h"
#include "td/game/IZPriority.h"

namespace td::game::maps {

namespace {

struct Key {
    std::uint32_t z;
    double y;
    double x;
};

Key keyOf(const platform::DisplayObject& object) {
    Key key{0, object.y(), object.x()};
    if (const auto* z = dynamic_cast<const IZPriority*>(&object)) key.z = z->getZPriority();
    if (const auto* s = dynamic_cast<const ISettable*>(&object)) {
        key.x = s->getX();
        key.y = s->getY();
    }
    return key;
}

}  // namespace

void SortedVector::add(const std::shared_ptr<platform::DisplayObject>& object) {
    if (!object) return;
    objects_.push_back(object);
    addChild(object);
}

void SortedVector::remove(const platform::DisplayObject& object) {
    auto it =
        std::find_if(objects_.begin(), objects_.end(), [&](const auto& o) { return o.get() == &object; });
    if (it == objects_.end()) return;
    objects_.erase(it);
    if (object.parent() == this) removeChild(&object);
}

void SortedVector::sort() {
    std::vector<std::pair<Key, std::shared_ptr<platform::DisplayObject>>> keyed;
    keyed.reserve(objects_.size());
    for (const auto& object : objects_) keyed.emplace_back(keyOf(*object), object);
    std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) {
        if (a.first.z != b.first.z) return a.first.z > b.first.z;
        if (a.first.y != b.first.y) return a.first.y > b.first.y;
        return a.first.x > b.first.x;
    });
    for (std::size_t i = 0; i < keyed.size(); ++i) objects_[i] = keyed[i].second;
    // The front object first, each moved to the bottom: the last one moved is drawn first.
    // Among equal keys the one added first stays in front.
    for (const auto& object : objects_) {
        if (object->parent() == this) setChildIndex(object.get(), 0);
    }
}

void SortedVector::destroy() {
    removeChildren();
    objects_.clear();
}

}  // namespace td::game::maps
