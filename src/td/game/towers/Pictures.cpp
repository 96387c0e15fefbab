/*
 * Looks up battle pictures in the loaded atlases, either singly or as a list of frames. Both
 * lookups go through one helper that logs a warning when the atlas is absent, after which the
 * caller gets null or an empty list and can carry on without a picture.
 */
#include "td/game/towers/Pictures.h"

#include <string>

#include "platform/assets/AssetManager.h"
#include "platform/assets/TextureAtlas.h"
#include "platform/log/Log.h"
#include "td/Resources.h"

namespace td::game::towers {
namespace {

std::shared_ptr<platform::TextureAtlas> atlasOf(std::string_view name, std::string_view asked) {
    // Asset storage that does not exist yet is handled like an atlas that is not loaded.
    auto atlas = Resources::assets ? Resources::assets->getTextureAtlas(std::string(name)) : nullptr;
    if (!atlas)
        platform::log::warn("battle", "the atlas \"" + std::string(name) + "\" is not loaded; \"" +
                                          std::string(asked) + "\" shows nothing");
    return atlas;
}

}  // namespace

std::shared_ptr<platform::Texture> Pictures::one(std::string_view atlas, std::string_view name) {
    auto found = atlasOf(atlas, name);
    return found ? found->getTexture(std::string(name)) : nullptr;
}

BattleClip::Frames Pictures::list(std::string_view atlas, std::string_view prefix) {
    auto found = atlasOf(atlas, prefix);
    return found ? found->getTextures(prefix) : BattleClip::Frames{};
}

}  // namespace td::game::towers
