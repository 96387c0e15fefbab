#include "td/game/towers/TowerKinds.h"

#include "td/game/PoolableObject.h"
#include "td/game/towers/TowerFactory.h"
#include "td/game/towers/TowerUtils.h"
#include "td/game/towers/base/DomeShot.h"
#include "td/game/towers/base/DomeSplash.h"
#include "td/game/towers/factory/Factory.h"
#include "td/game/towers/gun/Gun.h"
#include "td/game/towers/gun/Gun2.h"
#include "td/game/towers/gun/Gun2Splash.h"
#include "td/game/towers/gun/Gun3.h"
#include "td/game/towers/gun/GunMultiSplash.h"
#include "td/game/towers/gun/GunShot.h"
#include "td/game/towers/gun/GunSplash.h"
#include "td/game/towers/gun/RocketShot.h"
#include "td/game/towers/gun/RocketSplash.h"

namespace td::game::towers {

void TowerKinds::registerAll() {
    using T = TowerUtils;
    TowerFactory::registerTower(T::GUN_ID, [](std::uint32_t) { return PoolableObject::create<gun::Gun>(); });
    TowerFactory::registerTower(T::GUN2_ID,
                                [](std::uint32_t) { return PoolableObject::create<gun::Gun2>(); });
    TowerFactory::registerTower(T::GUN3_ID,
                                [](std::uint32_t) { return PoolableObject::create<gun::Gun3>(); });
    TowerFactory::registerTower(T::FACTORY_ID,
                                [](std::uint32_t) { return PoolableObject::create<factory::Factory>(); });

    for (std::uint32_t id : {T::GUN_ID, T::GUN2_ID, T::ICE_GUN_ID}) {
        TowerFactory::registerShot(static_cast<int>(id), [](int shotId, std::uint32_t) {
            return PoolableObject::create<gun::GunShot>(shotId);
        });
    }
    TowerFactory::registerShot(static_cast<int>(T::GUN3_ID),
                               [](int, std::uint32_t) { return PoolableObject::create<gun::RocketShot>(); });
    TowerFactory::registerShot(static_cast<int>(T::DOME_ID),
                               [](int, std::uint32_t) { return PoolableObject::create<base::DomeShot>(); });

    TowerFactory::registerSplash(static_cast<int>(T::GUN_ID), [](int, std::uint32_t) {
        return PoolableObject::create<gun::GunMultiSplash>();
    });
    TowerFactory::registerSplash(static_cast<int>(T::GUN2_ID), [](int, std::uint32_t) {
        return PoolableObject::create<gun::Gun2Splash>();
    });
    TowerFactory::registerSplash(static_cast<int>(T::ICE_GUN_ID),
                                 [](int, std::uint32_t) { return PoolableObject::create<gun::GunSplash>(); });
    for (std::uint32_t id : {T::GUN3_ID, T::DRONE_ID, T::MECH_DRONE_ID, T::MAGIC_DRONE_ID}) {
        TowerFactory::registerSplash(static_cast<int>(id), [](int, std::uint32_t) {
            return PoolableObject::create<gun::RocketSplash>();
        });
    }
    TowerFactory::registerSplash(static_cast<int>(T::DOME_ID), [](int, std::uint32_t) {
        return PoolableObject::create<base::DomeSplash>();
    });
}

}  // namespace td::game::towers
