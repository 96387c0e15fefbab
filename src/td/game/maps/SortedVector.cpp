/*
 * Keeps a list of display objects from front to back and arranges the sprite's children the
 * opposite way, so the front object is drawn last. add() and remove() change the list, its
 * parallel sorting data and the children together; neither reorders what is left, so a new object
 * takes its proper depth at the next sort().
 */
#include "td/game/maps/SortedVector.h"

#include <algorithm>
#include <cstdint>

#include "td/game/ISettable.h"
#include "td/game/IZPriority.h"

namespace td::game::maps {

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
    // Both lists are matched by index, so the sorting entry goes first, while the iterator still
    // gives the position.
    sorting_.erase(sorting_.begin() + (it - objects_.begin()));
    objects_.erase(it);
    if (object.parent() == this) removeChild(&object);
}

void SortedVector::sort() {
    keys_.clear();
    keys_.reserve(objects_.size());
    for (std::size_t i = 0; i < objects_.size(); ++i) {
        const Sorting& s = sorting_[i];
        Key key{0, objects_[i]->y(), objects_[i]->x(), i};
        if (s.z) key.z = s.z->getZPriority();
        // A settable object is compared by its own getX() and getY(), which replace the display
        // position.
        if (s.place) {
            key.x = s.place->getX();
            key.y = s.place->getY();
        }
        keys_.push_back(key);
    }
    std::stable_sort(keys_.begin(), keys_.end(), [](const Key& a, const Key& b) {
        if (a.z != b.z) return a.z > b.z;
        if (a.y != b.y) return a.y > b.y;
        return a.x > b.x;
    });
    // With the order unchanged the lists stay as they are, but the children may still need
    // arranging: after adding A then B they stand A, B, while the list A, B needs B, A.
    bool moved = false;
    for (std::size_t i = 0; i < keys_.size() && !moved; ++i) moved = keys_[i].index != i;
    if (moved) {
        sortedObjects_.clear();
        sortedSorting_.clear();
        sortedObjects_.reserve(keys_.size());
        sortedSorting_.reserve(keys_.size());
        for (const Key& key : keys_) {
            sortedObjects_.push_back(std::move(objects_[key.index]));
            sortedSorting_.push_back(sorting_[key.index]);
        }
        objects_.swap(sortedObjects_);
        sorting_.swap(sortedSorting_);
        // After the swap this holds just the emptied pointers.
        sortedObjects_.clear();
    }
    if (arranged()) return;
    // Drawn from the back: the list from its end, then any other children as they were. Among
    // equal keys the one added first stays in front. One pass, however many objects there are.
    back_.clear();
    back_.reserve(objects_.size());
    for (auto it = objects_.rbegin(); it != objects_.rend(); ++it) back_.push_back(it->get());
    arrangeChildren(back_);
}

bool SortedVector::arranged() const {
    const auto& drawn = children();
    if (drawn.size() < objects_.size()) return false;
    for (std::size_t i = 0; i < objects_.size(); ++i) {
        if (drawn[i].get() != objects_[objects_.size() - 1 - i].get()) return false;
    }
    return true;
}

void SortedVector::destroy() {
    removeChildren();
    objects_.clear();
    sorting_.clear();
}

}  // namespace td::game::maps
