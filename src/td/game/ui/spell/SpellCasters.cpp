#include "td/game/ui/spell/SpellCasters.h"

#include "td/game/BattleCommands.h"
#include "td/game/maps/Map.h"
#include "td/game/maps/RoadLayer.h"
#include "td/game/spells/DeathRay.h"
#include "td/game/spells/MineField.h"
#include "td/game/spells/RayHandler.h"
#include "td/game/spells/Rock.h"
#include "td/game/spells/RockHandler.h"
#include "td/game/spells/SpellUtils.h"

namespace td::game::ui::spell {

namespace {

using spells::SpellUtils;

// The spell object behind a caster, asked afresh every time: the battle's spells are reset
// with the battle.
template <class Handler>
class SpellCasterOf : public SpellCaster {
public:
    void initSpell(std::uint32_t locId, const std::shared_ptr<parser::LevelTemplate>& level,
                   std::uint32_t freeCount) override {
        locId_ = locId;
        level_ = level;
        Handler::getInstance().initSpell(locId, level, freeCount);
    }
    std::uint32_t getFreeCount() const override { return Handler::getInstance().getFreeCount(); }
    bool canUse() const override { return Handler::getInstance().canUse(); }
    std::uint32_t getCost() const override { return Handler::getInstance().getCost(); }

protected:
    // The battle's commands: the cast is asked and done through them.
    BattleCommands commands() const { return BattleCommands(locId_, level_); }

private:
    std::uint32_t locId_ = 0;
    std::shared_ptr<parser::LevelTemplate> level_;
};

std::shared_ptr<maps::RoadLayer> road() {
    return maps::Map::hasInstance() ? maps::Map::getInstance()->getRoad() : nullptr;
}

// A rock or a mine field: held on the road layer from the press, set where the finger lets go.
// The layer charges the use when the drop lands.
template <class Handler, std::uint32_t Kind>
class RoadCaster : public SpellCasterOf<Handler> {
public:
    static constexpr std::uint32_t ID =
        Kind == maps::RoadLayer::ROCK ? SpellUtils::ROCK_ID : SpellUtils::MINE_ID;

    bool begin() override {
        auto layer = road();
        if (!layer || this->commands().checkCast(ID)) return false;
        maps::BuildingLayer::Object object;
        if constexpr (Kind == maps::RoadLayer::ROCK) object = spells::RockHandler::getInstance().getRock();
        layer->prepareSet(object, Kind, false);
        holding_ = true;
        return true;
    }
    void move(const platform::Point& screen) override {
        if (auto layer = road(); layer && holding_) layer->move(screen, Kind);
    }
    void drop() override {
        if (!holding_) return;
        holding_ = false;
        if (road()) this->commands().dropOnRoad(ID);
    }
    void cancel() override {
        if (!holding_) return;
        holding_ = false;
        if (auto layer = road()) layer->cancel();
    }
    void stop() override { cancel(); }

private:
    bool holding_ = false;
};

// The death ray: taken (and charged) at the press, it works wherever it is let go.
class RayCaster : public SpellCasterOf<spells::RayHandler> {
public:
    bool begin() override {
        if (!maps::Map::hasInstance()) return false;
        std::shared_ptr<spells::DeathRay> ray;
        if (commands().takeRay(&ray)) return false;
        ray_ = ray;
        return ray != nullptr;
    }
    void move(const platform::Point& screen) override {
        auto ray = ray_.lock();
        if (!ray || !maps::Map::hasInstance()) return;
        const platform::Point p = maps::Map::getInstance()->globalToLocal(screen);
        ray->setPosition(p.x, p.y);
    }
    void drop() override { ray_.reset(); }
    // The ray was paid for at the press: a cancelled drag leaves it burning where it is.
    void cancel() override { ray_.reset(); }
    void stop() override {
        ray_.reset();
        if (spells::RayHandler::hasInstance()) spells::RayHandler::getInstance().stop();
    }

private:
    std::weak_ptr<spells::DeathRay> ray_;
};

}  // namespace

std::shared_ptr<SpellCaster> makeCaster(std::uint32_t id) {
    switch (id) {
        case SpellUtils::ROCK_ID:
            return std::make_shared<RoadCaster<spells::RockHandler, maps::RoadLayer::ROCK>>();
        case SpellUtils::MINE_ID:
            return std::make_shared<RoadCaster<spells::MineField, maps::RoadLayer::MINE>>();
        case SpellUtils::RAY_ID:
            return std::make_shared<RayCaster>();
        default:
            return nullptr;
    }
}

}  // namespace td::game::ui::spell
