/*
 * Draws a tower from a base, a big crystal and a fire flash, each stepped by its own counter in
 * animate. createShot only arms the flash; animateShot attaches it as a child and takes it off
 * again, so it is never in objects_ here. The pictures come from a Lists object bound by
 * initAnimations, which setUp must call before it creates the layers. prepareObjects resets the
 * picture counters and lists the base and big layers for a level.
 */
#include "td/game/towers/magic/BaseMagic.h"

#include "platform/display/Image.h"
#include "td/game/Pool.h"
#include "td/game/towers/Shot.h"

namespace td::game::towers::magic {

void BaseMagic::Lists::clear() {
    base.clear();
    big.clear();
    fire.clear();
    small.clear();
    filled = false;
}

void BaseMagic::setUp() {
    Tower::setUp();
    animated_ = true;
    fps_ = 10;
    initAnimations();
    // An empty list, or one whose first clip is empty, gives a null texture, so the layers exist
    // even without pictures.
    auto first = [](const std::vector<BattleClip::Frames>& lists) {
        return lists.empty() || lists.front().empty() ? nullptr : lists.front().front();
    };
    baseLayer_ = platform::Image::create(lists_ ? first(lists_->base) : nullptr);
    bigLayer_ = platform::Image::create(lists_ ? first(lists_->big) : nullptr);
    fireLayer_ = platform::Image::create(lists_ && !lists_->fire.empty() ? lists_->fire.front() : nullptr);
    fireLayer_->setTouchable(false);
}

void BaseMagic::show(platform::Image& image, const BattleClip::Frames& frames, std::size_t index) {
    if (index < frames.size() && image.texture() != frames[index]) image.setTexture(frames[index]);
}

void BaseMagic::place(platform::Image& image, maps::Coordinate at) {
    image.setPosition(static_cast<float>(at.getX()), static_cast<float>(at.getY()));
}

// The layer's parent is the only record of the flash being on, so no separate flag can disagree
// with it.
bool BaseMagic::isFireShown() const {
    return fireLayer_ && fireLayer_->parent() == this;
}

void BaseMagic::init() {
    Tower::init();
    // A flash still on from an earlier use goes.
    if (isFireShown()) removeChild(fireLayer_.get());
}

void BaseMagic::idle() {
    prepareObjects(level_, state_);
    Tower::idle();
}

void BaseMagic::prepareObjects(std::uint32_t level, std::uint32_t) {
    // Layers listed for an earlier level (the small crystals of a higher one) come off first.
    clearObjects();
    bigCounter_ = baseFrameCounter_ = fireCounter_ = 0;
    level_ = level;
    // This comes before the pictures are chosen because an override may change bigIndex_, which
    // selects the big crystal's set below.
    setOffsets(level);
    if (!lists_ || !baseLayer_) return;
    show(*fireLayer_, lists_->fire, 0);
    if (bigIndex_ < lists_->big.size()) show(*bigLayer_, lists_->big[bigIndex_], 0);
    if (level < lists_->base.size()) show(*baseLayer_, lists_->base[level], 0);
    fireLayer_->readjustSize();
    bigLayer_->readjustSize();
    baseLayer_->readjustSize();
    objects_.push_back(baseLayer_);
    objects_.push_back(bigLayer_);
}

void BaseMagic::setIndices() {
    // The base is drawn first and the big crystal over it, everything else above.
    if (bigLayer_ && bigLayer_->parent() == this) setChildIndex(bigLayer_.get(), 0);
    // Putting the base at 0 pushes the big crystal up to 1; in the opposite order the crystal
    // would end up beneath the base.
    if (baseLayer_ && baseLayer_->parent() == this) setChildIndex(baseLayer_.get(), 0);
}

std::shared_ptr<Shot> BaseMagic::createShot(double damage, const std::shared_ptr<IBreakable>& target) {
    // A shot during a flash restarts its count, so the flash stays on for three more steps.
    fireCounter_ = 0;
    fireState_ = true;
    return Pool::getInstance().getShot(static_cast<int>(id_), getX() - 5, getY() - 30, damage, target,
                                       level_);
}

void BaseMagic::animateShot() {
    // Counts 0, 1 and 2 show the flash, and the following call removes it.
    if (fireCounter_ == FIRE_STEPS) {
        if (isFireShown()) removeChild(fireLayer_.get());
        fireState_ = false;
        fireCounter_ = 0;
    }
    if (!fireState_) return;
    if (!isFireShown()) addChild(fireLayer_);
    if (lists_) show(*fireLayer_, lists_->fire, fireCounter_);
    ++fireCounter_;
}

void BaseMagic::animateBase() {
    if (baseCounter_ == BASE_CYCLE) baseCounter_ = baseFrameCounter_ = 0;
    const BattleClip::Frames* frames =
        lists_ && level_ < lists_->base.size() ? &lists_->base[level_] : nullptr;
    std::size_t n = frames ? frames->size() : 0;
    // The extra step allowed by <= brings back the first picture. With 8 pictures and both
    // counters starting at 0, steps 0 to 7 play them, step 8 shows picture 0 again, and the base
    // then rests until step 26 starts a new cycle.
    if (baseCounter_ <= n && n > 0) {
        if (baseFrameCounter_ >= n) baseFrameCounter_ = 0;
        show(*baseLayer_, *frames, baseFrameCounter_);
        ++baseFrameCounter_;
    }
    ++baseCounter_;
}

void BaseMagic::animateBig() {
    if (!lists_ || bigIndex_ >= lists_->big.size()) return;
    const auto& frames = lists_->big[bigIndex_];
    if (frames.empty()) return;
    // The wrap is checked before drawing, so a counter left over from a longer set also starts
    // again at 0.
    if (bigCounter_ >= frames.size()) bigCounter_ = 0;
    show(*bigLayer_, frames, bigCounter_);
    ++bigCounter_;
}

void BaseMagic::animate() {
    // The layers exist only between setUp and destroy, and the steps below use them unchecked.
    if (!baseLayer_) return;
    animateShot();
    animateBase();
    animateBig();
}

void BaseMagic::destroy() {
    Tower::destroy();
    // The lists are shared, so this empties them for every tower bound to them, and filled turns
    // false.
    if (lists_) lists_->clear();
    lists_ = nullptr;
    baseLayer_.reset();
    bigLayer_.reset();
    fireLayer_.reset();
}

}  // namespace td::game::towers::magic
