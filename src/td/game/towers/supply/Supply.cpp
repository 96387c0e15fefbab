/*
 * Runs a tower that shows a looping cube for the chosen bonus and keeps its aura on the same
 * state. prepareObjects is where both meet: it selects the cube's loop, restarts it, and passes
 * the state to the aura, which announces the change. The loops are static and shared by the class,
 * while the state and the frame counter belong to each tower.
 */
#include "td/game/towers/supply/Supply.h"

#include <string>

#include "platform/display/Image.h"
#include "td/game/towers/Pictures.h"
#include "td/game/towers/TowerUtils.h"
#include "td/game/towers/supply/SupplyAura.h"
#include "td/game/towers/supply/SupplyAuraHandler.h"
#include "td/parser/ShootingTemplate.h"

namespace td::game::towers::supply {
namespace {

// The cube's loop of each state, for the class: filled by the first supply tower of a battle.
std::array<BattleClip::Frames, 3>& animations() {
    static std::array<BattleClip::Frames, 3> frames;
    return frames;
}
bool& filled() {
    static bool value = false;
    return value;
}

// Where the cube stands in each state.
const maps::Coordinate PLACES[] = {{-55, -162}, {-53, -78}, {-43, -146}};

}  // namespace

Supply::Supply() : Tower(TowerUtils::SUPPLY_ID) {}

void Supply::setUp() {
    Tower::setUp();
    if (!filled()) {
        for (std::size_t i = 0; i < animations().size(); ++i)
            animations()[i] = Pictures::list("pack1", "supply/cube" + std::to_string(i));
        filled() = true;
    }
    // The cube starts without a picture; prepareObjects gives it one together with its size and
    // place.
    baseLayer_ = platform::Image::create(nullptr);
    baseLayer_->setTouchable(false);
    animated_ = true;
    fps_ = 10;
    switchable_ = true;
    auraBarOffset_ = maps::Coordinate(-2, -66);
}

std::shared_ptr<AuraHandler> Supply::createAuraHandler() {
    return std::make_shared<SupplyAuraHandler>();
}

// Without an aura record in the template there is no aura, and the other methods allow for that.
std::shared_ptr<Aura> Supply::createAura() {
    if (!template_ || !template_->getAura()) return nullptr;
    auto aura = std::make_shared<SupplyAura>(template_->getAura());
    aura_ = aura;
    // A new aura is in the UNKNOWN state, so this first change really builds the damage grant. The
    // aura must already be held by a shared pointer, because changeState sends a pointer to itself
    // in its event.
    aura->changeState(SupplyAura::DAMAGE);
    return aura;
}

void Supply::calculateRadius() {
    Tower::calculateRadius();
    // A new radius means binding the aura again, which also puts its state back to UNKNOWN; the
    // next changeState then rebuilds the grant even for the same bonus.
    if (aura_) aura_->init(*this, rx_, ry_);
}

void Supply::idle() {
    // Idling goes back to state 0, the damage bonus.
    prepareObjects(level_, 0);
    Tower::idle();
}

void Supply::prepareObjects(std::uint32_t level, std::uint32_t state) {
    objects_.clear();
    // A state past the last loop shows loop 0, which keeps the index valid for animations() and
    // PLACES.
    animState_ = state < animations().size() ? state : 0;
    counter_ = 0;
    const auto& frames = animations()[animState_];
    if (baseLayer_) {
        baseLayer_->setTexture(frames.empty() ? nullptr : frames.front());
        // Loops may differ in picture size, so the image takes the size of its new texture.
        baseLayer_->readjustSize();
    }
    // The cube is added and the aura switched at level 0 alone.
    if (level != 0) return;
    if (baseLayer_) {
        const auto& at = PLACES[animState_];
        baseLayer_->setPosition(static_cast<float>(at.getX()), static_cast<float>(at.getY()));
        objects_.push_back(baseLayer_);
    }
    if (auto aura = std::dynamic_pointer_cast<SupplyAura>(aura_)) aura->changeState(state);
}

void Supply::setIndices() {
    if (auraHandler_) auraHandler_->refreshPosition();
}

void Supply::animate() {
    const auto& frames = animations()[animState_];
    if (frames.empty() || !baseLayer_) return;
    // The wrap comes before the read, so a counter left at the loop's length starts again at 0.
    if (counter_ >= frames.size()) counter_ = 0;
    if (baseLayer_->texture() != frames[counter_]) baseLayer_->setTexture(frames[counter_]);
    ++counter_;
}

std::optional<std::vector<std::uint32_t>> Supply::getStates() const {
    // The order is the one offered, not the numeric one: the values are 0, 2, 1.
    return std::vector<std::uint32_t>{SupplyAura::DAMAGE, SupplyAura::RATE, SupplyAura::RANGE};
}

void Supply::destroy() {
    Tower::destroy();
    for (auto& frames : animations()) frames.clear();
    // Lowered together with the cleared loops, so that the next setUp loads them again.
    filled() = false;
    baseLayer_.reset();
}

}  // namespace td::game::towers::supply
