/*
 * Fills the factory's tables with one small maker per id, so that a number from level data or a
 * shooting tower leads to the right class. One id can stand in the tower, shot and impact-clip
 * tables at once without a clash, because each table is separate. The makers capture nothing and
 * create their object only when the factory calls them. Running the registration again just
 * overwrites the same entries.
 */
#include "td/game/towers/TowerKinds.h"

#include "td/game/PoolableObject.h"
#include "td/game/towers/TowerFactory.h"
#include "td/game/towers/TowerUtils.h"
#include "td/game/towers/base/DomeShot.h"
#include "td/game/towers/base/DomeSplash.h"
#include "td/game/towers/box/BoxKinds.h"
#include "td/game/towers/drone/DroneShot.h"
#include "td/game/towers/drone/DroneTower.h"
#include "td/game/towers/factory/Factory.h"
#include "td/game/towers/freeze/Freeze.h"
#include "td/game/towers/freeze/FreezeShot.h"
#include "td/game/towers/freeze/FreezeSplash.h"
#include "td/game/towers/gun/Gun.h"
#include "td/game/towers/gun/Gun2.h"
#include "td/game/towers/gun/Gun2Splash.h"
#include "td/game/towers/gun/Gun3.h"
#include "td/game/towers/gun/GunMultiSplash.h"
#include "td/game/towers/gun/GunShot.h"
#include "td/game/towers/gun/GunSplash.h"
#include "td/game/towers/gun/RocketShot.h"
#include "td/game/towers/gun/RocketSplash.h"
#include "td/game/towers/magic/Magic.h"
#include "td/game/towers/magic/Magic2.h"
#include "td/game/towers/magic/Magic3.h"
#include "td/game/towers/magic/MagicShot.h"
#include "td/game/towers/magic/MagicSplash.h"
#include "td/game/towers/supply/Supply.h"

namespace td::game::towers {
namespace {

// The energy towers, the freezing tower and the drone towers with their shots and impacts.
void registerMagicFreezeAndDrones() {
    using T = TowerUtils;
    // Each of these three ids has a class of its own, so the makers drop the id they are given.
    TowerFactory::registerTower(T::MAGIC_ID,
                                [](std::uint32_t) { return PoolableObject::create<magic::Magic>(); });
    TowerFactory::registerTower(T::MAGIC2_ID,
                                [](std::uint32_t) { return PoolableObject::create<magic::Magic2>(); });
    TowerFactory::registerTower(T::MAGIC3_ID,
                                [](std::uint32_t) { return PoolableObject::create<magic::Magic3>(); });
    // Shot and clip tables are keyed by int, while the ids are unsigned, hence the casts; the ids
    // are all below 100, so no value changes.
    TowerFactory::registerShot(static_cast<int>(T::MAGIC_ID),
                               [](int, std::uint32_t) { return PoolableObject::create<magic::MagicShot>(); });
    TowerFactory::registerShot(static_cast<int>(T::MAGIC2_ID), [](int, std::uint32_t) {
        return PoolableObject::create<magic::Magic2Shot>();
    });
    TowerFactory::registerShot(static_cast<int>(T::MAGIC3_ID), [](int, std::uint32_t) {
        return PoolableObject::create<magic::Magic3Shot>();
    });
    TowerFactory::registerSplash(static_cast<int>(T::MAGIC_ID), [](int, std::uint32_t) {
        return PoolableObject::create<magic::MagicSplash>();
    });
    TowerFactory::registerSplash(static_cast<int>(T::MAGIC2_ID), [](int, std::uint32_t) {
        return PoolableObject::create<magic::Magic2Splash>();
    });
    TowerFactory::registerSplash(static_cast<int>(T::MAGIC3_ID), [](int, std::uint32_t) {
        return PoolableObject::create<magic::Magic3Splash>();
    });

    // The freezing tower fills all three tables under id 2: a lookup for a tower, a shot or a clip
    // with that number each finds its own class.
    TowerFactory::registerTower(T::FREEZE_ID,
                                [](std::uint32_t) { return PoolableObject::create<freeze::Freeze>(); });
    TowerFactory::registerShot(static_cast<int>(T::FREEZE_ID), [](int, std::uint32_t) {
        return PoolableObject::create<freeze::FreezeShot>();
    });
    TowerFactory::registerSplash(static_cast<int>(T::FREEZE_ID), [](int, std::uint32_t) {
        return PoolableObject::create<freeze::FreezeSplash>();
    });

    TowerFactory::registerTower(T::DRONE_ID,
                                [](std::uint32_t) { return PoolableObject::create<drone::DroneTower>(); });
    TowerFactory::registerTower(T::MECH_DRONE_ID,
                                [](std::uint32_t) { return PoolableObject::create<drone::DroneTower2>(); });
    TowerFactory::registerTower(T::MAGIC_DRONE_ID,
                                [](std::uint32_t) { return PoolableObject::create<drone::DroneTower3>(); });
    // The three drone towers share one shot class. The maker passes on the id the factory was
    // asked for, so a request for 11 creates a DroneShot with 11. Taking the id as a parameter
    // instead of capturing the loop variable lets one lambda serve all three.
    for (std::uint32_t id : {T::DRONE_ID, T::MECH_DRONE_ID, T::MAGIC_DRONE_ID}) {
        TowerFactory::registerShot(static_cast<int>(id), [](int shotId, std::uint32_t) {
            return PoolableObject::create<drone::DroneShot>(shotId);
        });
    }
}

}  // namespace

// Must run before the first createTower, getBox, getShot or getSplash call that needs a kind, and
// again after TowerFactory::resetInstance, which drops everything registered here.
void TowerKinds::registerAll() {
    using T = TowerUtils;
    TowerFactory::registerTower(T::GUN_ID, [](std::uint32_t) { return PoolableObject::create<gun::Gun>(); });
    TowerFactory::registerTower(T::GUN2_ID,
                                [](std::uint32_t) { return PoolableObject::create<gun::Gun2>(); });
    TowerFactory::registerTower(T::GUN3_ID,
                                [](std::uint32_t) { return PoolableObject::create<gun::Gun3>(); });
    // Supply gets a tower maker but no shot or clip maker: getShot(3) would give the plain shot
    // with id -1, and getSplash(3) null.
    TowerFactory::registerTower(T::SUPPLY_ID,
                                [](std::uint32_t) { return PoolableObject::create<supply::Supply>(); });
    // Map objects go into the box table alone. createTower with one of these ids, such as 41,
    // returns null, so a caller has to know which of the two lookups an id belongs to;
    // TowerUtils::isBox tells them apart.
    TowerFactory::registerBox(T::SHIP_ID, [](std::uint32_t) { return PoolableObject::create<box::Ship>(); });
    TowerFactory::registerBox(T::SHIP2_ID,
                              [](std::uint32_t) { return PoolableObject::create<box::Ship2>(); });
    TowerFactory::registerBox(T::LEFT_HAND_ID,
                              [](std::uint32_t) { return PoolableObject::create<box::LeftHand>(); });
    TowerFactory::registerBox(T::RIGHT_HAND_ID,
                              [](std::uint32_t) { return PoolableObject::create<box::RightHand>(); });
    TowerFactory::registerBox(T::MOB_FACTORY_ID,
                              [](std::uint32_t) { return PoolableObject::create<box::MobFactory>(); });
    // One Pillar class serves ids 49 to 52. The id must be handed to it here, as it is the only
    // thing that differs between the four makers' results.
    for (std::uint32_t id : {T::PILLAR_DAMAGE_ID, T::PILLAR_ARMOR_ID, T::PILLAR_SPEED_ID, T::PILLAR_HP_ID})
        TowerFactory::registerBox(
            id, [](std::uint32_t kind) { return PoolableObject::create<box::Pillar>(kind); });
    TowerFactory::registerBox(T::ANIMAL_ID,
                              [](std::uint32_t) { return PoolableObject::create<box::Animal>(); });
    // Like Supply, this tower has no shot or clip maker of its own under id 96.
    TowerFactory::registerTower(T::FACTORY_ID,
                                [](std::uint32_t) { return PoolableObject::create<factory::Factory>(); });

    // The two guns and the base's crystals share GunShot and are told apart by the id passed in.
    // ICE_GUN_ID has a shot and a clip here but no tower maker, since Base creates the crystals
    // directly; createTower(9) therefore returns null.
    for (std::uint32_t id : {T::GUN_ID, T::GUN2_ID, T::ICE_GUN_ID}) {
        TowerFactory::registerShot(static_cast<int>(id), [](int shotId, std::uint32_t) {
            return PoolableObject::create<gun::GunShot>(shotId);
        });
    }
    TowerFactory::registerShot(static_cast<int>(T::GUN3_ID),
                               [](int, std::uint32_t) { return PoolableObject::create<gun::RocketShot>(); });
    // The same holds for the domes: Base creates them, and only their shot and clip come from the
    // factory.
    TowerFactory::registerShot(static_cast<int>(T::DOME_ID),
                               [](int, std::uint32_t) { return PoolableObject::create<base::DomeShot>(); });

    // The three ids that share GunShot each get a different clip class, so a change to one impact
    // leaves the other two alone.
    TowerFactory::registerSplash(static_cast<int>(T::GUN_ID), [](int, std::uint32_t) {
        return PoolableObject::create<gun::GunMultiSplash>();
    });
    TowerFactory::registerSplash(static_cast<int>(T::GUN2_ID), [](int, std::uint32_t) {
        return PoolableObject::create<gun::Gun2Splash>();
    });
    TowerFactory::registerSplash(static_cast<int>(T::ICE_GUN_ID),
                                 [](int, std::uint32_t) { return PoolableObject::create<gun::GunSplash>(); });
    // The rocket tower and the three drone towers share one impact clip. Unlike the drone shots,
    // it is created without the id, so the maker gives the same kind of clip for 5, 10, 11 and 12.
    for (std::uint32_t id : {T::GUN3_ID, T::DRONE_ID, T::MECH_DRONE_ID, T::MAGIC_DRONE_ID}) {
        TowerFactory::registerSplash(static_cast<int>(id), [](int, std::uint32_t) {
            return PoolableObject::create<gun::RocketSplash>();
        });
    }
    TowerFactory::registerSplash(static_cast<int>(T::DOME_ID), [](int, std::uint32_t) {
        return PoolableObject::create<base::DomeSplash>();
    });
    // The order of this call does not matter: within each table, the ids registered by the helper
    // are different from those above.
    registerMagicFreezeAndDrones();
}

}  // namespace td::game::towers
