/*
 * Loads the tower's pictures and makes up to three small crystals seem to circle the big one by
 * moving them through the child order as their frames advance. The frame lists live in one static
 * store for the class: initAnimations fills it once and points lists_ at it, and setUp and
 * animateSmallCrystal read through that pointer. Each crystal has its own counter for the next
 * frame and a record of the frame on screen, which decides its depth.
 */
#include "td/game/towers/magic/Magic.h"

#include <string>

#include "platform/display/Image.h"
#include "td/game/towers/Pictures.h"
#include "td/game/towers/TowerUtils.h"

namespace td::game::towers::magic {
namespace {

BaseMagic::Lists& magicLists() {
    static BaseMagic::Lists lists;
    return lists;
}

const maps::Coordinate SMALL_PLACES[Magic::SMALL] = {{-35, -34}, {-34, -32}, {-33, -43}};

}  // namespace

Magic::Magic() : BaseMagic(TowerUtils::MAGIC_ID) {}

void Magic::initAnimations() {
    auto& lists = magicLists();
    // The lists grow by push_back, so a second pass without this flag would append duplicates.
    if (!lists.filled) {
        for (int k : {0, 1, 2})
            lists.base.push_back(Pictures::list("towers", "magic/base" + std::to_string(k)));
        lists.big.push_back(Pictures::list("towers", "magic/big0"));
        lists.fire = Pictures::list("towers", "magic/fire0");
        for (int k : {0, 1, 2})
            lists.small.push_back(Pictures::list("towers", "magic/small" + std::to_string(k)));
        lists.filled = true;
    }
    lists_ = &lists;
}

void Magic::setUp() {
    BaseMagic::setUp();
    for (std::size_t i = 0; i < SMALL; ++i) {
        // A missing or empty list still yields an image, one without a picture, so small_ holds no
        // null after set-up.
        const auto* frames = lists_ && i < lists_->small.size() ? &lists_->small[i] : nullptr;
        small_[i] = platform::Image::create(frames && !frames->empty() ? frames->front() : nullptr);
        small_[i]->setTouchable(false);
        place(*small_[i], SMALL_PLACES[i]);
        smallCounters_[i] = 0;
        smallShown_[i] = 0;
    }
}

// Levels above 0 move just the base; the big crystal and the fire keep the places given by level
// 0, so that level has to be laid out first.
void Magic::setOffsets(std::uint32_t level) {
    if (!baseLayer_) return;
    switch (level) {
        case 0:
            bigIndex_ = 0;
            place(*baseLayer_, {XO, YO});
            place(*bigLayer_, {-32, -62});
            place(*fireLayer_, {-41, -64});
            break;
        case 1:
            place(*baseLayer_, {-54, -12});
            break;
        default:
            place(*baseLayer_, {-53, -9});
            break;
    }
}

void Magic::prepareObjects(std::uint32_t level, std::uint32_t state) {
    BaseMagic::prepareObjects(level, state);
    // The images are created together and dropped together, so testing the first one covers them
    // all.
    if (!small_[0]) return;
    // Level 0 adds one crystal and level 1 adds two; the SMALL bound stops a higher level from
    // reading past the array.
    for (std::size_t i = 0; i <= level && i < SMALL; ++i) objects_.push_back(small_[i]);
}

void Magic::prepareAuraOffsets(std::uint32_t) {
    auraBarOffset_ = maps::Coordinate(-2, -76);
}

// Both bounds are exclusive. Crystal 0 with {6, 19} is behind for pictures 7 to 18; crystal 2 with
// {25, 9} wraps, so it is behind from 26 on and again from 0 to 8.
bool Magic::isBehind(std::size_t crystal, std::size_t f) {
    const Window& w = WINDOWS[crystal];
    if (w.start < w.end) return w.start < f && f < w.end;
    return w.start > w.end && (f > w.start || f < w.end);
}

void Magic::animateSmallCrystal(std::size_t crystal) {
    auto& image = small_[crystal];
    if (!image || !lists_ || crystal >= lists_->small.size()) return;
    const auto& frames = lists_->small[crystal];
    // Only a crystal that is a child of this tower can be reordered. Index 1 puts it just above
    // the lowest child, the last index on top of everything.
    if (image->parent() == this) {
        // The depth follows the picture shown before the step.
        int index = isBehind(crystal, smallShown_[crystal]) ? 1 : numChildren() - 1;
        setChildIndex(image.get(), index);
    }
    if (frames.empty()) return;
    // The wrap happens on the next step, so between steps the counter may equal the frame count.
    if (smallCounters_[crystal] >= frames.size()) smallCounters_[crystal] = 0;
    show(*image, frames, smallCounters_[crystal]);
    smallShown_[crystal] = smallCounters_[crystal];
    ++smallCounters_[crystal];
}

void Magic::animate() {
    BaseMagic::animate();
    // Counts 2, 1, 0 without taking the unsigned index below zero. Crystals sent to the same depth
    // settle in this order, the lowest number taking the index last.
    for (std::size_t i = SMALL; i-- > 0;) {
        if (i <= level_) animateSmallCrystal(i);
    }
}

void Magic::destroy() {
    BaseMagic::destroy();
    magicLists().clear();
    for (auto& image : small_) image.reset();
}

}  // namespace td::game::towers::magic
