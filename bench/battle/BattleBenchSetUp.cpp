#include "BattleBenchSetUp.h"

#include <algorithm>
#include <random>

#include "platform/assets/AssetManager.h"
#include "platform/assets/AtlasLayout.h"
#include "platform/assets/TextureAtlas.h"
#include "platform/storage/Storage.h"
#include "td/Resources.h"
#include "td/game/HeadlessBattle.h"
#include "td/game/maps/Map.h"
#include "td/parser/ConfigParser.h"
#include "td/profile/ProfileHandler.h"

namespace bench {

BattleSurroundings::BattleSurroundings(const std::string& name)
    : folder_(std::filesystem::temp_directory_path() /
              (name + "-" + std::to_string(std::random_device{}()))) {
    platform::Storage::configure(folder_);
    fakes_ = platform::Services::installFakes();
    objects_ = std::make_unique<ProcessObjects>();
    td::parser::ConfigParser::useEmbeddedDocument();
    td::profile::ProfileHandler::connectConfig();
    td::parser::ConfigParser::getInstance();
}

BattleSurroundings::~BattleSurroundings() {
    objects_.reset();
    platform::Services::reset();
    platform::Storage::reset();
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);
}

void loadAtlases(const std::function<std::shared_ptr<platform::Texture>(
                     const std::string& name, const platform::AtlasLayout&)>& picture) {
    for (const auto& [name, layout] :
         platform::AtlasLayout::readFolder(std::filesystem::path(QV_ASSET_DIR) / "sd")) {
        auto texture = picture ? picture(name, layout) : nullptr;
        td::Resources::assets->addTextureAtlas(name, platform::TextureAtlas::create(texture, layout));
    }
}

std::vector<std::uint32_t> buildTowers(td::game::HeadlessBattle& battle,
                                       const std::vector<std::uint32_t>& kinds, std::uint32_t count) {
    std::vector<std::uint32_t> built;
    if (kinds.empty()) return built;
    auto cells = static_cast<std::uint32_t>(td::game::maps::Map::getInstance()->getCenters().size());
    for (std::uint32_t cell = 1; cell < cells && built.size() < count; ++cell) {
        if (battle.build(kinds[built.size() % kinds.size()], cell).empty()) built.push_back(cell);
    }
    return built;
}

}  // namespace bench
