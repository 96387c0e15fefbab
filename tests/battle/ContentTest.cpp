#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <regex>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "ShippedFixture.h"
#include "platform/log/Log.h"
#include "td/game/Pool.h"
#include "td/game/ResourceManager.h"
#include "td/game/maps/FactoryLayer.h"
#include "td/game/maps/Map.h"
#include "td/game/maps/MobLayer.h"
#include "td/game/maps/Path.h"
#include "td/game/maps/TowerLayer.h"
#include "td/game/spells/MineField.h"
#include "td/game/spells/RayHandler.h"
#include "td/game/spells/RockHandler.h"
#include "td/game/spells/SpellUtils.h"
#include "td/game/towers/Aura.h"
#include "td/game/towers/BreakableObject.h"
#include "td/game/towers/Tower.h"
#include "td/game/towers/TowerUtils.h"
#include "td/parser/ConfigParser.h"
#include "td/parser/LevelTemplate.h"
#include "td/parser/LocationTemplate.h"
#include "td/parser/MapTemplate.h"
#include "td/parser/ModeTemplate.h"
#include "td/parser/RealTowerTemplate.h"
#include "td/parser/WaveTemplate.h"

namespace td::game::testing {
namespace {

using spells::SpellUtils;

// Every campaign mode of the shipped config played headless for its first two waves, with each
// tower the mode allows placed once near the road and each spell it offers cast once. The test
// lends the wallet what a tower or spell lacks just before it is bought, so that every kind of the
// mode fights within two waves; the battle itself stays the game's. Nothing may be reported, and
// one seed gives one battle.
class ContentBase : public ShippedFixture {
protected:
    // What a run of one mode did.
    struct Run {
        std::vector<std::string> failures;
        std::uint64_t checksum = 0;
        std::size_t placed = 0;
        std::size_t cast = 0;
    };

    static void lend(std::uint32_t index, std::int64_t price) {
        auto& wallet = ResourceManager::getInstance();
        auto have = static_cast<std::int64_t>(wallet.getResource(index));
        if (have < price) wallet.increase(price - have, index == ResourceManager::SILVER);
    }

    // The free cells of a placement layer, nearest the road first (ties by the layer's order).
    static std::vector<std::uint32_t> nearRoad(const std::vector<std::uint32_t>& cells,
                                               const std::vector<std::uint32_t>& road) {
        const auto& centers = maps::Map::getInstance()->getCenters();
        auto distance = [&](std::uint32_t cell) {
            double best = std::numeric_limits<double>::infinity();
            for (std::uint32_t r : road) {
                double dx = centers[cell].getX() - centers[r].getX();
                double dy = 2 * (centers[cell].getY() - centers[r].getY());
                best = std::min(best, dx * dx + dy * dy);
            }
            return best;
        };
        std::vector<std::pair<double, std::uint32_t>> ranked;
        for (std::uint32_t cell : cells) {
            if (cell > 0 && cell < centers.size()) ranked.emplace_back(distance(cell), cell);
        }
        std::stable_sort(ranked.begin(), ranked.end(),
                         [](const auto& a, const auto& b) { return a.first < b.first; });
        std::vector<std::uint32_t> out;
        for (const auto& entry : ranked) out.push_back(entry.second);
        return out;
    }

    // Buys one tower of the id on the first cell near the road that takes it.
    static std::string place(HeadlessBattle& battle, std::uint32_t locId, std::uint32_t id,
                             const std::vector<std::uint32_t>& road) {
        auto map = maps::Map::getInstance();
        bool mine = id == towers::TowerUtils::FACTORY_ID;
        {
            auto probe = Pool::getInstance().getTower(id, locId, battle.getLevel());
            if (!probe) return "no tower of id " + std::to_string(id);
            const auto& t = probe->getTowerTemplate();
            std::int64_t price = t && t->getCost() && !t->getCost()->empty() ? t->getCost()->front() : 0;
            lend(t && t->isInGold() ? ResourceManager::GOLD : ResourceManager::SILVER, price);
            probe->release();
        }
        const auto& layer = mine ? static_cast<const maps::BuildingLayer&>(*map->getFactories())
                                 : static_cast<const maps::BuildingLayer&>(*map->getTowers());
        std::string last = "no free cell";
        for (std::uint32_t cell : nearRoad(layer.getEmptyCells(), road)) {
            last = battle.build(id, cell);
            if (last.empty()) return {};
            if (last.find("not free") == std::string::npos) return last;
        }
        return "tower " + std::to_string(id) + ": " + last;
    }

    // Casts a spell on the first road cell that takes it, a ray on the middle of the road.
    static std::string cast(HeadlessBattle& battle, std::uint32_t spellId,
                            const std::vector<std::uint32_t>& road) {
        const spells::Spell& spell = spellId == SpellUtils::RAY_ID
                                         ? static_cast<spells::Spell&>(spells::RayHandler::getInstance())
                                     : spellId == SpellUtils::MINE_ID
                                         ? static_cast<spells::Spell&>(spells::MineField::getInstance())
                                         : static_cast<spells::Spell&>(spells::RockHandler::getInstance());
        if (spell.getFreeCount() == 0) lend(ResourceManager::GOLD, spell.getCost());
        if (spellId == SpellUtils::RAY_ID) return battle.cast(spellId, road[road.size() / 2]);
        std::string last = "no road";
        for (std::uint32_t cell : road) {
            last = battle.cast(spellId, cell);
            if (last.empty()) return {};
        }
        return "spell " + std::to_string(spellId) + ": " + last;
    }

    // The atlases here have their layouts and no pixels, so every picture cut from them is
    // reported missing: such a report counts only when the layout lacks the name too.
    bool isPixelLess(const platform::log::Entry& entry) const {
        static const std::regex missing("the atlas \"([^\"]+)\" has no \"([^\"]+)\"");
        std::smatch match;
        if (entry.channel != "resources" || !std::regex_match(entry.message, match, missing)) return false;
        return names.count(match[1].str() + "/" + match[2].str()) > 0;
    }

    Run play(std::uint32_t locId, std::uint32_t levelId, std::uint64_t seed) {
        Run run;
        platform::log::Capture capture;
        HeadlessBattle battle;
        if (auto error = battle.setUp(at(locId, levelId, seed)); !error.empty()) {
            run.failures.push_back(error);
            return run;
        }
        mobs::MobUtils::initTexturePack(*battle.getLevel());
        auto mode = battle.getLevel()->getMode();
        auto map = maps::Map::getInstance();
        const auto& mineCells = map->getMapTemplate()->getMineCells();
        std::vector<std::uint32_t> road = mineCells ? *mineCells : std::vector<std::uint32_t>{};
        if (road.empty()) run.failures.push_back("the map has no road cells");
        for (std::uint32_t id : mode->getTowers()) {
            if (auto error = place(battle, locId, id, road); !error.empty()) {
                run.failures.push_back(error);
            } else {
                ++run.placed;
            }
        }
        std::vector<std::uint32_t> spells =
            mode->getSpells() ? *mode->getSpells() : std::vector<std::uint32_t>{};
        bool ray = std::find(spells.begin(), spells.end(), SpellUtils::RAY_ID) != spells.end();
        for (std::uint32_t id : spells) {
            if (id == SpellUtils::RAY_ID || road.empty()) continue;
            if (auto error = cast(battle, id, road); !error.empty()) {
                run.failures.push_back(error);
            } else {
                ++run.cast;
            }
        }
        if (auto error = battle.startWaves(); !error.empty()) run.failures.push_back(error);
        // The first two waves: the time before the second and before the third.
        std::uint64_t ms = 0;
        const auto& waves = mode->getWaves();
        for (std::size_t i = 0; waves && i < 2 && i < waves->size(); ++i) ms += (*waves)[i]->getTime();
        const std::uint64_t frames = ms * 60 / 1000;
        for (std::uint64_t f = 0; f < frames && !battle.isWon() && !battle.isLost(); ++f) {
            // The ray once the first mobs are on the road.
            if (ray && f == 600 && !road.empty()) {
                if (auto error = cast(battle, SpellUtils::RAY_ID, road); !error.empty()) {
                    run.failures.push_back(error);
                } else {
                    ++run.cast;
                }
            }
            battle.step();
        }
        if (battle.isLost()) run.failures.push_back("lost within two waves");
        for (const auto& entry : capture.entries()) {
            if (entry.level == platform::log::Level::Info || isPixelLess(entry)) continue;
            run.failures.push_back("reported on " + entry.channel + ": " + entry.message);
        }
        run.checksum = battle.checksum();
        return run;
    }
};

class Content : public ContentBase,
                public ::testing::WithParamInterface<std::tuple<std::uint32_t, std::uint32_t>> {};

TEST_P(Content, TheCampaignModeFightsItsFirstTwoWavesWithEveryTowerAndSpellAndOneSeedGivesOneBattle) {
    const auto [locId, levelId] = GetParam();
    std::shared_ptr<parser::LevelTemplate> level;
    for (const auto& l : parser::ConfigParser::getInstance().getLocations()) {
        if (l->getId() != locId) continue;
        for (const auto& v : l->getLevels()) {
            if (v->getId() == levelId) level = v;
        }
    }
    ASSERT_TRUE(level) << "location " << locId << ", level " << levelId;
    ASSERT_FALSE(level->getModes().empty());
    const auto& mode = level->getModes().front();
    Run first = play(locId, levelId, 11);
    for (const auto& failure : first.failures) ADD_FAILURE() << failure;
    EXPECT_EQ(first.placed, mode->getTowers().size());
    EXPECT_EQ(first.cast, mode->getSpells() ? mode->getSpells()->size() : 0u);
    Run second = play(locId, levelId, 11);
    EXPECT_EQ(first.checksum, second.checksum) << "one seed, one battle";
}

// The shipped config's eight locations of five campaign levels: one case a mode, so that they
// run side by side.
INSTANTIATE_TEST_SUITE_P(Modes, Content,
                         ::testing::Combine(::testing::Range<std::uint32_t>(0, 8),
                                            ::testing::Range<std::uint32_t>(0, 5)));

// Every map object of a level that gives the mobs an aura has it reach the road: its ellipse
// holds the centre of some cell of the level's routes, in both modes of the level.
class AuraReach : public ShippedFixture {};

TEST_F(AuraReach, EveryMapObjectWithAnAuraCoversSomeRouteCellOfItsLevel) {
    std::size_t checked = 0;
    for (const auto& location : parser::ConfigParser::getInstance().getLocations()) {
        for (const auto& level : location->getLevels()) {
            for (bool survival : {false, true}) {
                SCOPED_TRACE(::testing::Message() << "level " << location->getId() << "-" << level->getId()
                                                  << (survival ? " survival" : ""));
                auto options = at(location->getId(), level->getId(), 1);
                options.survival = survival;
                play(options);
                if (HasFatalFailure()) return;
                auto map = maps::Map::getInstance();
                Targets boxes = map->getTowers()->getBoxes();
                const auto& more = map->getFactories()->getBoxes();
                boxes.insert(boxes.end(), more.begin(), more.end());
                for (const auto& target : boxes) {
                    auto box = std::dynamic_pointer_cast<towers::BreakableObject>(target);
                    if (!box || !box->getAura()) continue;
                    ++checked;
                    const auto& aura = *box->getAura();
                    bool covers = false;
                    for (const auto& path : map->getMobs()->getPaths()) {
                        for (std::uint32_t cell : path->getPath()) {
                            const auto& c = map->getCenters()[cell];
                            covers = covers || towers::ShootingObject::inEllipse(c.getX() - aura.getX(),
                                                                                 c.getY() - aura.getY(),
                                                                                 aura.getRx(), aura.getRy());
                        }
                    }
                    EXPECT_TRUE(covers) << "the aura of object " << box->getId() << " at (" << box->getX()
                                        << ", " << box->getY() << ") reaches no route cell";
                }
            }
        }
    }
    EXPECT_GT(checked, 0u) << "no map object with an aura";
}

class ContentCount : public ContentBase {};

TEST_F(ContentCount, TheShippedConfigHasFortyCampaignModes) {
    std::size_t modes = 0;
    for (const auto& location : parser::ConfigParser::getInstance().getLocations()) {
        for (const auto& level : location->getLevels()) modes += level->getModes().empty() ? 0 : 1;
    }
    EXPECT_EQ(modes, 40u);
}

}  // namespace
}  // namespace td::game::testing
