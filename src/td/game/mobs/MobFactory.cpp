/*
 * Keeps one fixed row of geometry per mob kind and turns a config id into a mob ready to walk.
 * getMob asks the pool for an object under the kind's own key, giving it createMob as the maker,
 * and then runs init and specialInit on what came back. createMob finds the row by id and picks
 * the class to build. An id without a row has no geometry and no mob, so callers must check for
 * null.
 */
#include "td/game/mobs/MobFactory.h"

#include <array>

#include "td/game/Pool.h"
#include "td/game/mobs/M07.h"
#include "td/game/mobs/M15.h"

namespace td::game::mobs {

namespace {

// One table row. The id is stored because the ids have a gap between 15 and 21, so a row's
// position cannot stand for it. Kinds 10 and 14 share the same geometry, as do 27 and 30.
struct KindRow {
    std::uint32_t id;
    MobGeometry geometry;
};

// tx, ty, extraR, picture offset, bar width, bar at, aura back size, aura back at, aura bar at,
// lies down at death, two fire sequences.
const std::array<KindRow, 25> kKinds = {{
    {1, {-17, -5, 12, {-84, -44}, 25, {-30, -27}, 0.4, {-16, -7}, {-17, -47}, true, false}},
    {2, {-20, -5, 12, {-56, -45}, 30, {-36, -29}, 0.44, {-19, -11}, {-21, -49}, true, false}},
    {3, {-11, -21, 20, {-112, -140}, 25, {-23, -43}, 0.5, {-9, -12}, {-11, -63}, false, false}},
    {4, {-12, -7, 24, {-112, -88}, 34, {-31, -36}, 0.67, {-17, -18}, {-13, -56}, false, false}},
    {5, {-16, -21, 32, {-101, -96}, 60, {-48, -64}, 1, {-18, -37}, {-18, -85}, false, false}},
    {6, {-40, -14, 24, {-112, -88}, 35, {-60, -74}, 0.59, {-40, -18}, {-43, -96}, false, false}},
    {7, {-20, -39, 35, {-162, -125}, 90, {-66, -122}, 1.2, {-20, -41}, {-22, -144}, false, false}},
    {8, {-15, -13, 22, {-97, -85}, 48, {-42, -74}, 0.69, {-15, -15}, {-18, -96}, false, false}},
    {9, {-12, 1, 15, {-40, -20}, 25, {-23, -20}, 0.39, {-10, -9}, {-11, -40}, false, false}},
    {10, {-20, -15, 25, {-111, -82}, 46, {-40, -66}, 0.84, {-20, -26}, {-20, -88}, false, false}},
    {11, {-6, -18, 23, {-89, -87}, 40, {-27, -53}, 0.73, {-7, -31}, {-8, -75}, false, false}},
    {12, {-16, -21, 30, {-132, -80}, 70, {-51, -77}, 1, {-16, -31}, {-15, -100}, false, false}},
    {13, {-18, 0, 16, {-94, -80}, 50, {-44, -32}, 0.6, {-16, -10}, {-20, -53}, false, false}},
    {14, {-20, -15, 25, {-111, -82}, 46, {-40, -66}, 0.84, {-20, -26}, {-20, -88}, false, false}},
    {15, {-19, 5, 35, {-124, -168}, 92, {-60, -117}, 1.2, {-20, -41}, {-22, -144}, false, true}},
    {21, {-20, -7, 14, {-81, -86}, 35, {-36, -40}, 0.47, {-19, -12}, {-19, -61}, false, false}},
    {22, {-16, -11, 18, {-84, -97}, 35, {-32, -47}, 0.53, {-15, -14}, {-15, -68}, false, false}},
    {23, {-18, 2, 20, {-104, -79}, 40, {-38, -39}, 0.62, {-19, -12}, {-18, -59}, false, false}},
    {24, {-11, 5, 27, {-79, -53}, 40, {-30, -33}, 1, {-7, -26}, {-10, -53}, false, false}},
    {25, {-23, -7, 28, {-79, -51}, 40, {-38, -39}, 0.73, {-19, -25}, {-19, -61}, true, false}},
    {26, {-13, -4, 23, {-81, -64}, 40, {-32, -39}, 0.66, {-12, -16}, {-14, -61}, false, false}},
    {27, {-10, -3, 14, {-45, -31}, 20, {-20, -26}, 0.36, {-11, -6}, {-12, -49}, false, false}},
    {28, {-12, -44, 45, {-157, -164}, 90, {-60, -126}, 1, {-8, -31}, {-16, -151}, false, false}},
    {29, {-18, -16, 25, {-60, -70}, 42, {-40, -69}, 0.62, {-17, -14}, {-21, -91}, false, false}},
    {30, {-10, -3, 14, {-45, -31}, 20, {-20, -26}, 0.36, {-11, -6}, {-12, -49}, false, false}},
}};

}  // namespace

// Scans the table by id. The pointer leads into a constant with static storage, so it stays valid
// for the whole run and must not be deleted.
const MobGeometry* MobFactory::geometry(std::uint32_t id) {
    for (const auto& row : kKinds) {
        if (row.id == id) return &row.geometry;
    }
    return nullptr;
}

std::shared_ptr<Mob> MobFactory::createMob(std::uint32_t id) {
    const MobGeometry* g = geometry(id);
    if (!g) return nullptr;
    // These two kinds have classes of their own, whose constructors take the geometry without an
    // id. The rest share Mob and differ by id and geometry.
    if (id == MobUtils::M07_ID) return PoolableObject::create<M07>(*g);
    if (id == MobUtils::M15_ID) return PoolableObject::create<M15>(*g);
    return PoolableObject::create<Mob>(id, *g);
}

std::shared_ptr<Mob> MobFactory::getMob(std::uint32_t id, std::shared_ptr<const maps::Path> path,
                                        double hpMod, double silverMod, double distance, std::uint32_t step,
                                        bool children, std::optional<maps::Coordinate> childPos) {
    auto object = Pool::getInstance().take(std::string(Pool::MOB_PREFIX) + std::to_string(id),
                                           [id] { return createMob(id); });
    auto mob = std::dynamic_pointer_cast<Mob>(object);
    // Also catches the null that createMob gives for an unknown kind, since casting a null pointer
    // gives null again.
    if (!mob) return nullptr;
    // A pooled object may have lived before, so both calls run for each life, with init ahead of
    // the route, factors and starting point that specialInit sets.
    mob->init();
    mob->specialInit(std::move(path), hpMod, silverMod, distance, step, children, childPos);
    return mob;
}

}  // namespace td::game::mobs
