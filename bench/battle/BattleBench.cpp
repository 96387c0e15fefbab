// The battle's hot paths under a heavy load: one battlefield poll of 60 shooters with 300
// targets in their ranges, and one frame of 200 shots in flight. The goal: the two together
// under 2 % of a 16.7 ms frame (334 microseconds), in a Release build.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

#include "platform/device/Random.h"
#include "td/game/Attack.h"
#include "td/game/BattleHost.h"
#include "td/game/IBreakable.h"
#include "td/game/Pool.h"
#include "td/game/PoolableObject.h"
#include "td/game/towers/ShootingObject.h"
#include "td/game/towers/Shot.h"
#include "td/parser/ShootingTemplate.h"
#include "td/utils/EnterFrameManager.h"

namespace {

using namespace td::game;

// A target with endless hit points.
class Target : public PoolableObject, public IBreakable {
public:
    double hp = 1e12, reserved = 0, priority = 1;
    bool mech = false;
    double getHp() const override { return hp; }
    double getMaxHp() const override { return 1e12; }
    double getRepair() const override { return 0; }
    bool isAlive() const override { return hp > 0.1; }
    // Counts the damage announced by setNextHit() as already taken, so a target can be as good as
    // dead while its shots are still on the way.
    bool willBeDead() const override { return hp - reserved <= 0.1; }
    bool isBreakable() const override { return isBusy(); }
    void setNextHit(double damage) override { reserved += damage; }
    double getPriority() const override { return priority; }
    bool isPreferable(const Attack* attack) const override {
        // A null or chaos attack prefers every target; a mechanic attack prefers the mech ones and
        // the other attacks the rest. Of the 300 targets of the poll, 200 have mech set (i % 3 !=
        // 0).
        return !attack || attack->isChaos() || (attack->isMechanic() ? mech : !mech);
    }
    double getArmor(const Attack*) const override { return 0.9; }
    void hit(towers::Shot& shot) override {
        // The damage moves from reserved to hp, so hp - reserved is the same before and after the
        // hit and willBeDead() does not change its answer when a shot lands. The armor is not
        // applied here.
        reserved -= shot.getDamage();
        hp -= shot.getDamage();
    }
    // The position must fit into 32 bits. The 1e9 that BM_ShotsInFlight uses still does, the limit
    // being 2147483647.
    std::int32_t getTargetX() const override { return static_cast<std::int32_t>(getX()); }
    std::int32_t getTargetY() const override { return static_cast<std::int32_t>(getY()); }
    double getExtraR() const override { return 5; }
};

class Gun : public towers::ShootingObject {
public:
    // The template is in place before init() runs, and the position before the animation starts.
    void use(std::shared_ptr<td::parser::ShootingTemplate> t, double x, double y) {
        setTemplate(std::move(t));
        init();
        setPosition(x, y);
        startAnimation();
    }
    // Called before canShoot() in every round of the poll, so that each round starts from the same
    // counter, whatever the last shoot() left in it.
    void ready() { shotCounter_ = 0; }
    std::shared_ptr<towers::Shot> createShot(double damage,
                                             const std::shared_ptr<IBreakable>& target) override {
        return Pool::getInstance().getShot(99, getX(), getY(), damage, target);
    }
};

// Declared first in both benchmarks, so it is destroyed last: guns, targets and shots held there
// are let go before the pool and the host are taken down.
struct World {
    std::shared_ptr<td::utils::EnterFrameManager> efm =
        std::make_shared<td::utils::EnterFrameManager>(nullptr, 60);
    World() {
        BattleHost host;
        host.efm = efm;
        BattleHost::set(host);
        // A fixed seed, so that random draws repeat from run to run and the timings can be
        // compared.
        platform::Random::seedAll(1);
    }
    ~World() {
        // The body of the destructor runs before the members go, so efm still lives while the pool
        // is destroyed.
        Pool::getInstance().destroy();
        BattleHost::resetInstance();
    }
};

std::shared_ptr<td::parser::ShootingTemplate> gunTemplate() {
    auto t = std::make_shared<td::parser::ShootingTemplate>(std::make_shared<Attack>("mechanic"), 4, 3, 6);
    t->setCrit(0.1, 2);
    t->setHeadshot(0.05, 0.2);
    t->setPoison(0.2, 2, 1000);
    t->setMultiShot(1);
    return t;
}

Targets targetsAround(double x, double y, int count) {
    Targets targets;
    for (int i = 0; i < count; ++i) {
        auto target = PoolableObject::create<Target>();
        target->init();
        // Rows of 20, 4 apart, the rows 3 apart. With 300 targets the offsets run from -40 to 36
        // in x and from -20 to 22 in y.
        target->setPosition(x + (i % 20) * 4 - 40, y + (i / 20) * 3 - 20);
        // Spreads the priorities over 1 to 101 in mixed order: 1, 38, 75, 11 and so on. No value
        // comes twice within 101 targets in a row, since 37 and 101 share no factor.
        target->priority = 1 + (i * 37) % 101;
        target->mech = i % 3 != 0;
        targets.push_back(target);
    }
    return targets;
}

void BM_BattlefieldPoll(benchmark::State& state) {
    World world;
    auto t = gunTemplate();
    std::vector<std::shared_ptr<Gun>> guns;
    for (int i = 0; i < 60; ++i) {
        auto gun = PoolableObject::create<Gun>();
        // Six rows of ten guns, x from 354 to 408 and y from 628 to 648, which lies inside the
        // block of targets (344 to 420, 620 to 662). All the guns share one template.
        gun->use(t, 384 + (i % 10) * 6 - 30, 640 + (i / 10) * 4 - 12);
        guns.push_back(gun);
    }
    Targets targets = targetsAround(384, 640, 300);
    Shots shots;
    for (auto _ : state) {
        for (auto& gun : guns) {
            gun->ready();
            if (!gun->canShoot()) continue;
            for (auto& shot : gun->shoot(targets)) shots.push_back(std::move(shot));
        }
        // Keeps the compiler from dropping the shots as an unused result.
        benchmark::DoNotOptimize(shots.data());
        // Releasing the shots is not part of the poll's cost, so the clock stands still for it.
        // Each round then starts with an empty list.
        state.PauseTiming();
        for (auto& shot : shots) shot->release();
        shots.clear();
        state.ResumeTiming();
    }
    state.counters["shots"] = 60;
    state.counters["goal_us_max_with_shots_in_flight"] = 334;
}
BENCHMARK(BM_BattlefieldPoll)->Unit(benchmark::kMicrosecond);

void BM_ShotsInFlight(benchmark::State& state) {
    World world;
    // Targets far away: the shots fly for the whole run.
    Targets targets = targetsAround(1e9, 1e9, 200);
    Shots shots;
    // One shot per target, starting at x = i, y = 0, with a damage of 1.
    for (int i = 0; i < 200; ++i) shots.push_back(Pool::getInstance().getShot(99, i, 0, 1, targets[i]));
    // The loop moves nothing itself: one iteration is one frame of the manager that World put into
    // the BattleHost.
    for (auto _ : state) world.efm->onFrame();
    state.counters["shots"] = static_cast<double>(shots.size());
    state.counters["goal_us_max_with_the_poll"] = 334;
}
BENCHMARK(BM_ShotsInFlight)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
