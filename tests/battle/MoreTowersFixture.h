#pragma once

#include <memory>
#include <string>
#include <vector>

#include "Doubles.h"
#include "TowerFixture.h"
#include "platform/display/Renderer.h"
#include "platform/display/Texture.h"

namespace td::game::testing {

// The tower tests' world with the energy, freezing and drone towers as shipped
// (fixtures/more-towers.xml), and atlases that hold their pictures by name.
class MoreTowersFixture : public TowerFixture {
protected:
    void SetUp() override {
        TowerFixture::SetUp();
        renderer = platform::Renderer::createHeadless(8, 8);
        useConfig("more-towers.xml");
    }

    void TearDown() override {
        TowerFixture::TearDown();
        renderer.reset();
    }

    // The player owns the upgrades that open the branches of the energy and drone towers.
    void ownBranches() {
        for (std::uint32_t id : {16u, 17u, 18u, 19u}) profile::ProfileHandler::getInstance().setUpgrade(id);
        parser::ConfigParser::getInstance().refreshAll();
    }

    // Picture lists of the given lengths, added to a region list.
    static void add(std::vector<Region>& names, const std::string& prefix, int count, int height = 1) {
        for (auto& name : frames(prefix, count)) names.push_back({name, height});
    }
    // Every picture the three families look up, in lists long enough for their windows.
    static void atlases() {
        std::vector<Region> towers;
        for (int k : {0, 1, 2, 3, 4, 5, 6}) add(towers, "magic/base" + std::to_string(k) + "/", 8);
        for (int k : {0, 3, 4, 5, 6}) add(towers, "magic/big" + std::to_string(k) + "/", 12);
        for (int k : {0, 3, 5}) {
            add(towers, "magic/fire" + std::to_string(k) + "/", 4);
            add(towers, "magic/shot" + std::to_string(k) + "/", 6);
            add(towers, "magic/exp" + std::to_string(k) + "/", 4);
        }
        add(towers, "magic/small0/", 20);
        add(towers, "magic/small1/", 17);
        add(towers, "magic/small2/", 27);
        pixelAtlas("towers", towers);
        std::vector<Region> towers2;
        for (int k : {0, 1, 2}) {
            std::string level = std::to_string(k) + "/";
            add(towers2, "freeze/open" + level, 4);
            add(towers2, "freeze/close" + level, 4);
            add(towers2, "freeze/opening" + level, 6);
            add(towers2, "freeze/closing" + level, 6);
        }
        add(towers2, "freeze/shot/", 6);
        add(towers2, "freeze/exp/", 8);
        for (int k = 0; k < 7; ++k) {
            add(towers2, "drone/close" + std::to_string(k) + "/", 1);
            add(towers2, "drone/bot" + std::to_string(k) + "/", 4, 40 + k);
        }
        pixelAtlas("towers2", towers2);
        fakeAtlas("pack1", frames("building/sell/", 5));
    }

    // How many objects made under a pool key are out in use.
    static std::size_t busy(const std::string& key) {
        std::size_t n = 0;
        for (const auto& object : Pool::getInstance().getList(key)) n += object->isBusy() ? 1 : 0;
        return n;
    }

    // The pictures of the atlases are cut on it.
    std::unique_ptr<platform::Renderer> renderer;
};

}  // namespace td::game::testing
