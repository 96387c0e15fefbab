#pragma once

// What the picture tests share: the game as it stands after start-up (the language files read,
// the fonts and text bundles made, the common atlases loaded, a headless renderer) for a suite
// of tests, the 23 languages the player can pick, and stepping the tween clock until assets
// have loaded.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "TestWorld.h"
#include "platform/display/Renderer.h"
#include "platform/text/TextField.h"
#include "td/Resources.h"
#include "td/parser/ConfigParser.h"
#include "td/parser/LevelTemplate.h"
#include "td/parser/LocationTemplate.h"

namespace qvtest {

// Steps the tween clock (which carries the asset loading) until `done`, at most 20 s of it.
inline void runUntil(const bool& done) {
    TestWorld::stepTweensUntil(done);
}

// A language by its code and the code of its file ("id" shares the Indonesian file).
struct Language {
    std::string code, file;
};

// The 23 languages, by code.
inline std::vector<Language> languages() {
    std::vector<Language> out;
    for (const auto& [code, file] : td::Resources::languageFiles())
        if (code != "id") out.push_back({std::string(code), std::string(file)});
    std::sort(out.begin(), out.end(), [](const Language& a, const Language& b) { return a.code < b.code; });
    return out;
}

// The started game for a suite of picture tests: a test world (a private storage folder, the
// service fakes, the process objects), a headless renderer of the given size drawing text at
// one pixel a point, and the texts and common atlases loaded. Torn down in the reverse order.
class PreviewGame {
public:
    PreviewGame(int width, int height) {
        world_.renderer(width, height);
        platform::TextField::setRenderScale(1);
        bool texts = false, common = false;
        td::Resources::loadPreloaderAssets(false, [&] { texts = true; });
        runUntil(texts);
        td::Resources::loadTexts();
        td::Resources::loadCommonAssets(false, [&] { common = true; });
        runUntil(common);
        loaded_ = texts && common && world_.renderer();
    }
    PreviewGame(const PreviewGame&) = delete;
    PreviewGame& operator=(const PreviewGame&) = delete;

    // Also the battle assets of the first level of the location at `index`; its id, or none
    // when the config has no such level or its assets did not load.
    std::optional<std::uint32_t> loadBattleOf(std::size_t index) {
        const auto& locations = td::parser::ConfigParser::getInstance().getLocations();
        if (locations.size() <= index || locations[index]->getLevels().empty()) return std::nullopt;
        const std::uint32_t locId = locations[index]->getId();
        auto level = locations[index]->getLevel(locations[index]->getLevels().front()->getId(), 0);
        bool game = false;
        td::Resources::loadGame(false, locId, level, [&] { game = true; });
        runUntil(game);
        if (!game) return std::nullopt;
        return locId;
    }

    // Whether the language files and the common atlases loaded.
    bool loaded() const { return loaded_; }
    platform::Renderer& renderer() { return *world_.renderer(); }

private:
    TestWorld world_;
    bool loaded_ = false;
};

// A suite of picture tests over one started game of the size, made before its first test and
// dropped after its last; each test first checks that it loaded.
template <int Width, int Height>
class PreviewSuite : public ::testing::Test {
protected:
    static void SetUpTestSuite() { game_ = std::make_unique<PreviewGame>(Width, Height); }
    static void TearDownTestSuite() { game_.reset(); }
    void SetUp() override {
        ASSERT_TRUE(game_->loaded()) << "the language files or the common atlases did not load";
    }

    static platform::Renderer& renderer() { return game_->renderer(); }

    static inline std::unique_ptr<PreviewGame> game_;
};

}  // namespace qvtest
