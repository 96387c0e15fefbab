#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <optional>

#include "Constants.h"
#include "FakeArt.h"
#include "platform/app/ManualFrameSource.h"
#include "platform/display/Stage.h"
#include "td/game/towers/AuraHandler.h"
#include "td/game/towers/Tower.h"
#include "td/parser/ConfigParser.h"
#include "td/profile/ProfileHandler.h"
#include "td/utils/TextUtils.h"

namespace battle_info {

// The shipped config with a fresh profile, the user-interface pictures at their sizes and a
// stage stepped frame by frame, in a test world of its own.
class InfoWorld : public ::testing::Test {
protected:
    InfoWorld() {
        Constants::LANG = "en";
        td::profile::ProfileHandler::connectConfig();
        td::parser::ConfigParser::getInstance();
        fakeUiAtlases(world);
        stage = platform::Stage::create(768, 1024);
        source = std::make_unique<platform::ManualFrameSource>(stage, 60);
    }
    ~InfoWorld() override {
        source.reset();
        stage.reset();
    }

    void frames(int n = 1) { source->step(n); }

    qvtest::TestWorld world;
    platform::ServiceFakes fakes = world.fakes;
    std::shared_ptr<platform::Stage> stage;
    std::unique_ptr<platform::ManualFrameSource> source;
};

// The combined aura acting on a tower, set by the test.
class FixedAura : public td::game::towers::AuraHandler {
public:
    void init(td::game::towers::ShootingObject&) override {}
    void start() override {}
    void stop() override {}
    void destroy() override {}
    double getRate() const override { return rate; }
    double getRange() const override { return range; }
    double getDamage() const override { return damage; }
    double rate = 1, range = 1, damage = 1;
};

// A tower of any kind standing under a fixed aura.
class TowerUnderAura : public td::game::towers::Tower {
public:
    explicit TowerUnderAura(std::uint32_t id) : Tower(id) {}
    std::shared_ptr<td::game::towers::AuraHandler> createAuraHandler() override { return aura; }
    std::shared_ptr<FixedAura> aura = std::make_shared<FixedAura>();
};

// The supply tower as the context panel and the info window see it: switchable between its
// three modes, listed in button order.
class SupplyDouble : public td::game::towers::Tower {
public:
    explicit SupplyDouble(std::uint32_t id) : Tower(id) {}
    std::optional<std::vector<std::uint32_t>> getStates() const override {
        return std::vector<std::uint32_t>{0, 2, 1};
    }

protected:
    void setUp() override {
        Tower::setUp();
        switchable_ = true;
    }
};

}  // namespace battle_info
