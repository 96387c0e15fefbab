/*
 * Plays a sound that has several variants without repeating the last one, by choosing a block of
 * copies in sounds_ and leaving the choice within it to playIn().
 */
#include "td/sound/MultiSoundItem.h"

#include <algorithm>
#include <cmath>

#include "platform/device/Random.h"

namespace td::sound {

MultiSoundItem::MultiSoundItem(std::shared_ptr<const MultiSoundRecord> record) : record_(std::move(record)) {
    const auto& info = *record_->getInfo();
    loop_ = info.isLoop();
    variants_ = record_->getSounds().size();
    perVariant_ = info.getMaxCount();
    // Copies lie in blocks: with 3 variants of 2 copies, variant 1 has indexes 2 and 3.
    for (const auto& sound : record_->getSounds())
        for (std::size_t i = 0; i < perVariant_; ++i)
            sounds_.push_back(std::make_shared<SoundRepr>(sound, info.isLoop(), 0));
}

std::size_t MultiSoundItem::draw() const {
    const double r = platform::Random::cosmetic().next();
    // Rounds to the nearest index: with 3 variants, 0.2 gives 0, 0.5 gives 1 and 0.8 gives 2.
    return static_cast<std::size_t>(std::floor(r * double(variants_ - 1) + 0.5));
}

std::shared_ptr<SoundRepr> MultiSoundItem::play() {
    if (variants_ == 0) return nullptr;
    std::size_t index = draw();
    if (index == lastIndex_) index = draw();
    // After a second repeat it steps down, or up from 0; a single variant just repeats.
    if (index == lastIndex_) index = index > 0 ? index - 1 : 0;
    if (index == lastIndex_) index = std::min(index + 1, variants_ - 1);
    auto copy = playIn(index * perVariant_, perVariant_);
    if (copy) lastIndex_ = index;
    return copy;
}

}  // namespace td::sound
