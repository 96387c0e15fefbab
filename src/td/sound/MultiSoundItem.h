#pragma once

#include <memory>

#include "td/sound/MultiSoundRecord.h"
#include "td/sound/SoundItem.h"

namespace td::sound {

// The copies of every variant, variant after variant. A play picks a variant at random (the
// ends half as likely as the inner ones) and never the one played last.
class MultiSoundItem : public SoundItem {
public:
    explicit MultiSoundItem(std::shared_ptr<const MultiSoundRecord> record);

    std::shared_ptr<SoundRepr> play() override;
    std::size_t getLastIndex() const { return lastIndex_; }
    std::size_t variantCount() const { return variants_; }

private:
    std::size_t draw() const;

    std::shared_ptr<const MultiSoundRecord> record_;
    std::size_t variants_ = 0;
    std::size_t perVariant_ = 1;
    std::size_t lastIndex_ = 0;
};

}  // namespace td::sound
