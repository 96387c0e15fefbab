#include "BattleBenchSetUp.h"

#include <algorithm>
#include <fstream>
#include <random>
#include <set>
#include <sstream>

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
    std::filesystem::path root = std::filesystem::path(QV_ASSET_DIR) / "sd";
    std::error_code ec;
    if (!std::filesystem::is_directory(root, ec)) return;
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root, ec)) {
        if (entry.is_regular_file() && entry.path().extension() == ".xml") files.push_back(entry.path());
    }
    std::sort(files.begin(), files.end());
    std::set<std::string> seen;
    for (const auto& file : files) {
        std::ifstream in(file, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        if (!platform::AtlasLayout::looksLikeLayout(text.str())) continue;
        auto layout = platform::AtlasLayout::parse(text.str());
        std::string name = file.stem().string();
        if (!layout || !seen.insert(name).second) continue;
        auto texture = picture ? picture(name, *layout) : nullptr;
        td::Resources::assets->addTextureAtlas(name, platform::TextureAtlas::create(texture, *layout));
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
