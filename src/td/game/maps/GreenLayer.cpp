/*
 * Draws one greenCell picture over each listed cell, all in a single triangle mesh. init takes the
 * cell list and the grid's centres and marks the mesh stale; layOut turns them into corners,
 * texture points and indices, at once while the overlay is shown, otherwise at the next show.
 * render hands these arrays to the renderer, and getBounds measures the same corners. show and
 * hide put the overlay on the map and take it off through BuildingLayer.
 */
#include "td/game/maps/GreenLayer.h"

#include <algorithm>

#include "platform/display/Renderer.h"
#include "td/Resources.h"
#include "td/game/Priority.h"
#include "td/game/maps/BuildingLayer.h"
#include "td/utils/Singletons.h"

namespace td::game::maps {

std::shared_ptr<GreenLayer> GreenLayer::instance_;

std::shared_ptr<GreenLayer> GreenLayer::getInstance() {
    if (!instance_) {
        instance_ = std::make_shared<GreenLayer>();
        instance_->setTouchable(false);
        utils::Singletons::enrol(&GreenLayer::resetInstance);
    }
    return instance_;
}

void GreenLayer::resetInstance() {
    instance_.reset();
}

std::uint32_t GreenLayer::getZPriority() const {
    return Priority::NO_PRIORITY;
}

// The battle runs without the tween clock: the overlay appears and goes at once.
void GreenLayer::show() {
    shown_ = true;
    if (stale_) layOut();
    setAlpha(0.999f);
    BuildingLayer::addToMap(self<GreenLayer>());
}

void GreenLayer::hide() {
    if (!shown_) return;
    shown_ = false;
    setAlpha(0);
    BuildingLayer::removeFromMap(*this);
}

void GreenLayer::init(std::uint32_t type, const std::vector<Coordinate>& centers,
                      const std::vector<std::uint32_t>& cells) {
    type_ = type;
    // Lists of equal size are compared through a flag table indexed by cell number: for 3, 9, 5 it
    // grows to ten entries, and a new list 9, 5, 3 finds each flag set and returns.
    if (cells.size() == numbers_.size()) {
        // The same cells in any order leave the mesh as it is.
        std::vector<char> known;
        for (std::uint32_t n : numbers_) {
            if (n >= known.size()) known.resize(static_cast<std::size_t>(n) + 1, 0);
            known[n] = 1;
        }
        if (std::all_of(cells.begin(), cells.end(),
                        [&known](std::uint32_t n) { return n < known.size() && known[n]; }))
            return;
    }
    numbers_ = cells;
    centers_ = centers;
    stale_ = true;
    if (shown_) layOut();
}

void GreenLayer::layOut() {
    stale_ = false;
    positions_.clear();
    texCoords_.clear();
    indices_.clear();
    texture_ = Resources::getTexture(Resources::COMMON_UI, Resources::greenCell);
    // The picture's stored content and where it lies in the picture's own box.
    platform::Rect c = texture_ ? texture_->contentRect() : platform::Rect{0, 0, 68, 34};
    for (std::uint32_t n : numbers_) {
        // A number past the centres gets no quad, so quadCount may be below the list's size.
        if (n >= centers_.size()) continue;
        const float x = static_cast<float>(centers_[n].getX() - 34) + c.x;
        const float y = static_cast<float>(centers_[n].getY() - 17) + c.y;
        // Corners go in as top left, top right, bottom left, bottom right. The second quad starts
        // at corner 4, so its triangles are 4, 5, 6 and 5, 7, 6.
        const int first = static_cast<int>(positions_.size());
        positions_.insert(positions_.end(),
                          {{x, y}, {x + c.width, y}, {x, y + c.height}, {x + c.width, y + c.height}});
        texCoords_.insert(texCoords_.end(), {{0, 0}, {c.width, 0}, {0, c.height}, {c.width, c.height}});
        for (int i : {0, 1, 2, 1, 3, 2}) indices_.push_back(first + i);
    }
}

platform::Rect GreenLayer::getBounds(const platform::DisplayObject* targetSpace) const {
    // The scan below starts from the first corner, so an empty mesh has to take the sprite's own
    // bounds.
    if (positions_.empty()) return platform::Sprite::getBounds(targetSpace);
    float l = positions_[0].x, t = positions_[0].y, r = l, b = t;
    for (const auto& p : positions_) {
        l = std::min(l, p.x);
        t = std::min(t, p.y);
        r = std::max(r, p.x);
        b = std::max(b, p.y);
    }
    return getTransformationMatrix(targetSpace).transformBounds({l, t, r - l, b - t});
}

void GreenLayer::render(platform::Renderer& renderer, const platform::RenderState& state) {
    if (!texture_ || indices_.empty()) return;
    const std::uint32_t white = 0xFFFFFF;
    renderer.addTriangles(texture_.get(), positions_.data(), texCoords_.data(),
                          static_cast<int>(positions_.size()), indices_.data(),
                          static_cast<int>(indices_.size()), &white, 1, 1.0f, state, true);
}

void GreenLayer::destroy() {
    shown_ = false;
    BuildingLayer::removeFromMap(*this);
    numbers_.clear();
    centers_.clear();
    positions_.clear();
    texCoords_.clear();
    indices_.clear();
    texture_.reset();
    stale_ = false;
    // Comes last: the singleton may hold the final reference, and dropping it ends this object.
    if (instance_.get() == this) instance_.reset();
}

}  // namespace td::game::maps
