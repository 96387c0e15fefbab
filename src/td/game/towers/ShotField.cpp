/*
 * Keeps the one battlefield that landing shots look up; get returns null while none is installed,
 * and set also enrols the reset with the other process-wide objects.
 */
#include "td/game/towers/ShotField.h"

#include "td/utils/Singletons.h"

namespace td::game::towers {
namespace {
std::shared_ptr<ShotField>& field() {
    static std::shared_ptr<ShotField> instance;
    return instance;
}
}  // namespace

std::shared_ptr<ShotField> ShotField::get() {
    return field();
}

void ShotField::set(std::shared_ptr<ShotField> f) {
    field() = std::move(f);
    utils::Singletons::enrol(&ShotField::resetInstance);
}

void ShotField::resetInstance() {
    field().reset();
}

}  // namespace td::game::towers
