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

}  // namespace

void SortedVector::add(const std::shared_ptr<platform::DisplayObject>& object) {
    if (!object) return;
    objects_.push_back(object);
    sorting_.push_back(
        {dynamic_cast<const IZPriority*>(object.get()), dynamic_cast<const ISettable*>(object.get())});
    addChild(object);
}

void SortedVector::remove(const platform::DisplayObject& object) {
    auto it =
        std::find_if(objects_.begin(), objects_.end(), [&](const auto& o) { return o.get() == &object; });
    if (it == objects_.end()) return;
    sorting_.erase(sorting_.begin() + (it - objects_.begin()));
    objects_.erase(it);
    if (object.parent() == this) removeChild(&object);
}

void SortedVector::sort() {
    std::vector<std::pair<Key, std::size_t>> keyed;
    keyed.reserve(objects_.size());
    for (std::size_t i = 0; i < objects_.size(); ++i) {
        const Sorting& s = sorting_[i];
        Key key{0, objects_[i]->y(), objects_[i]->x()};
        if (s.z) key.z = s.z->getZPriority();
        if (s.place) {
            key.x = s.place->getX();
            key.y = s.place->getY();
        }
        keyed.emplace_back(key, i);
    }
    std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) {
        if (a.first.z != b.first.z) return a.first.z > b.first.z;
        if (a.first.y != b.first.y) return a.first.y > b.first.y;
        return a.first.x > b.first.x;
    });
    std::vector<std::shared_ptr<platform::DisplayObject>> sorted;
    std::vector<Sorting> sortedSorting;
    sorted.reserve(keyed.size());
    sortedSorting.reserve(keyed.size());
    for (const auto& [key, i] : keyed) {
        sorted.push_back(std::move(objects_[i]));
        sortedSorting.push_back(sorting_[i]);
    }
    objects_ = std::move(sorted);
    sorting_ = std::move(sortedSorting);
    // Drawn from the back: the list from its end, then any other children as they were. Among
    // equal keys the one added first stays in front. One pass, however many objects there are.
    std::vector<std::shared_ptr<platform::DisplayObject>> back(objects_.rbegin(), objects_.rend());
    arrangeChildren(back);
}

void SortedVector::destroy() {
    removeChildren();
    objects_.clear();
    sorting_.clear();
}

}  // namespace td::game::maps
