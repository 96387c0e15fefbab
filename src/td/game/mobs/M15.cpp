#include "td/game/mobs/M15.h"

#include <string>

#include "platform/display/Image.h"
#include "platform/display/Texture.h"
#include "td/game/mobs/MobUtils.h"

namespace td::game::mobs {

namespace {

// The overlay's place and facing per direction (up-left, up-right, down-left, down-right),
// relative to the picture offset; a mirrored overlay is drawn leftward from its x, so its
// width w is added.
struct Place {
    float dx;
    bool addWidth;
    float dy;
    bool mirrored;
};

constexpr Place kSmoke[] = {
    {2, false, -5, false}, {9, true, 0, true}, {6, false, -14, false}, {-6, true, -18, true}};
constexpr Place kExplosion[] = {
    {0, false, 3, false}, {9, true, 2, true}, {1, false, 0, false}, {4, true, 0, true}};

}  // namespace

M15::M15(const MobGeometry& geometry) : Mob(MobUtils::M15_ID, geometry) {}

void M15::setUp() {
    Mob::setUp();
    if (smokeTextures_.empty()) return;
    smoke_ = platform::Image::create(smokeTextures_.front());
    const auto& offset = getGeometry().offset;
    smoke_->setPosition(static_cast<float>(offset.getX()), static_cast<float>(offset.getY()) + SMOKE_DY);
    addChild(smoke_);
}

void M15::initData() {
    Mob::initData();
    expBackTextures_ = MobUtils::getMovementVector(getId(), std::string(MobUtils::EXP_BACK));
    expFrontTextures_ = MobUtils::getMovementVector(getId(), std::string(MobUtils::EXP_FRONT));
    smokeTextures_ = MobUtils::getMovementVector(getId(), std::string(MobUtils::SMOKE));
}

void M15::init() {
    Mob::init();
    top_ = Top::SMOKE;
    topFrameCounter_ = 0;
}

const M15::Frames& M15::topTextures() const {
    switch (top_) {
        case Top::EXP_BACK:
            return expBackTextures_;
        case Top::EXP_FRONT:
            return expFrontTextures_;
        default:
            return smokeTextures_;
    }
}

void M15::selectAction(std::uint32_t frame) {
    Mob::selectAction(frame);
    std::uint32_t state = getState();
    std::uint32_t direction = getDirection();
    // Second fire and rising keep the overlay as it is: after a fall with a life left the
    // explosion goes on while the mob gets up.
    if (direction > 3 || !(state == WALK || state == FIRE || state == DIE)) return;
    const Place* place = nullptr;
    if (state == DIE) {
        top_ = direction < 2 ? Top::EXP_BACK : Top::EXP_FRONT;
        topFrameCounter_ = 0;
        place = &kExplosion[direction];
    } else {
        top_ = Top::SMOKE;
        place = &kSmoke[direction];
    }
    if (!smoke_) return;
    const auto& offset = getGeometry().offset;
    // The width of the pictures about to be shown: the explosion may be wider than the smoke.
    const Frames& frames = topTextures();
    float w = 0;
    if (place->addWidth) w = !frames.empty() && frames.front() ? frames.front()->width() : smoke_->width();
    smoke_->setPosition(static_cast<float>(offset.getX()) + w + place->dx,
                        static_cast<float>(offset.getY()) + place->dy);
    smoke_->setScaleX(place->mirrored ? -1.0f : 1.0f);
    if (isOverlayShown()) setChildIndex(smoke_.get(), numChildren() - 1);
}

void M15::internalRender() {
    Mob::internalRender();
    refresh();
}

void M15::refresh() {
    const Frames& frames = topTextures();
    if (!smoke_ || frames.empty()) return;
    if (topFrameCounter_ >= frames.size()) {
        // The explosion stays on its last frame on the body; smoke loops.
        if (getState() == DIE) return;
        topFrameCounter_ = 0;
    }
    const auto& frame = frames[topFrameCounter_];
    if (smoke_->texture() != frame) {
        smoke_->setTexture(frame);
        smoke_->readjustSize();
    }
    ++topFrameCounter_;
}

bool M15::isOverlayShown() const {
    return smoke_ && smoke_->parent() == this;
}

void M15::destroy() {
    Mob::destroy();
    smokeTextures_.clear();
    expBackTextures_.clear();
    expFrontTextures_.clear();
    smoke_.reset();
}

}  // namespace td::game::mobs
