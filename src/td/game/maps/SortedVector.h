#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/display/Sprite.h"

namespace td::game {
class IZPriority;
class ISettable;
}  // namespace td::game

namespace td::game::maps {

// The battlefield's object layer, drawn in depth order: higher z priority in front, then the
// object lower on the screen, then the one further right. Objects equal in all three keep
// the order they were added in, so which of them takes a tap never depends on the sort.
class SortedVector : public platform::Sprite {
public:
    void add(const std::shared_ptr<platform::DisplayObject>& object);
    // Takes out the object's first occurrence; nothing when it is not listed.
    void remove(const platform::DisplayObject& object);
    void sort();
    const std::vector<std::shared_ptr<platform::DisplayObject>>& getVector() const { return objects_; }
    void destroy();

private:
    // What an object is sorted by, looked up once when it is added (an object's kind never
    // changes; the lookups are costly next to the sort itself).
    struct Sorting {
        const IZPriority* z = nullptr;
        const ISettable* place = nullptr;
    };
    struct Key {
        std::uint32_t z;
        double y;
        double x;
        std::size_t index;  // in objects_ before the sort
    };
    // Whether the children begin with the list from its end, as the last sort left them.
    bool arranged() const;

    std::vector<std::shared_ptr<platform::DisplayObject>> objects_;
    std::vector<Sorting> sorting_;  // one for each of objects_
    // Kept between sorts: the battle sorts several times a second.
    std::vector<Key> keys_;
    std::vector<std::shared_ptr<platform::DisplayObject>> sortedObjects_;
    std::vector<Sorting> sortedSorting_;
    std::vector<const platform::DisplayObject*> back_;
};

}  // namespace td::game::maps
