#include "td/game/mobs/MobUtils.h"

#include <string>

#include "platform/assets/AssetManager.h"
#include "platform/assets/TextureAtlas.h"
#include "platform/log/Log.h"
#include "td/Resources.h"
#include "td/parser/LevelTemplate.h"
#include "td/sound/SoundManager.h"
#include "td/utils/Singletons.h"
#include "td/utils/TextUtils.h"

namespace td::game::mobs {

using utils::TextUtils;

namespace {

constexpr const char* kDirections[] = {"upRight/", "downLeft/", "upLeft/", "downRight/"};

std::string code(char letter, std::uint32_t n) {
    return letter + TextUtils::leadingZero(n);
}

}  // namespace

std::string MobUtils::getAtlasName(std::uint32_t id) {
    if (id >= 1 && id <= 5) return "mech";
    if (id == 6 || id == 8 || id == 9 || id == 10) return "mech2";
    if (id == 7) return "mech3";
    if (id == 12 || id == 13) return "boss";
    if (id == 15) return "mech4";
    if (id >= 21 && id <= 25) return "spirit";
    if (id == 11 || id == 14 || id == 26 || id == 27 || id == 29 || id == 30) return "mixed";
    if (id == 28) return "spirit2";
    return "commonUi";
}

std::map<std::string, std::vector<std::shared_ptr<platform::Texture>>>& MobUtils::cache() {
    static std::map<std::string, std::vector<std::shared_ptr<platform::Texture>>> frames;
    utils::Singletons::enrol(&MobUtils::clearTexturePack);
    return frames;
}

std::vector<std::uint32_t>& MobUtils::levelMobs() {
    static std::vector<std::uint32_t> mobs;
    utils::Singletons::enrol(&MobUtils::clearTexturePack);
    return mobs;
}

std::vector<std::string> MobUtils::getFrameKeys(std::uint32_t id) {
    std::string folder;
    if (id >= 1 && id <= 14 && id != 7) folder = code('m', id) + "/";
    if (id >= 21 && id <= 30) folder = code('s', id - 20) + "/";
    std::vector<std::string> keys;
    auto addFamily = [&](const std::string& family) {
        for (const char* direction : kDirections) keys.push_back(folder + family + direction);
    };
    addFamily("die/");
    addFamily("walk/");
    addFamily("fire/");
    if (id == 7) addFamily("exp/");
    if (id == 15) {
        addFamily("fire2/");
        keys.push_back(folder + "exp/back/");
        keys.push_back(folder + "exp/front/");
        keys.push_back(folder + "smoke/");
    }
    return keys;
}

void MobUtils::initTexturePack(const td::parser::LevelTemplate& level) {
    clearTexturePack();
    auto mode = level.getMode();
    if (!mode) return;
    auto& frames = cache();
    for (std::uint32_t id = 1; id <= 30; ++id) {
        if ((id > 15 && id < 21) || !mode->hasMob(id)) continue;
        const std::string atlasName = getAtlasName(id);
        auto atlas = Resources::assets ? Resources::assets->getTextureAtlas(atlasName) : nullptr;
        if (!atlas) {
            platform::log::warn("mobs", "the atlas \"" + atlasName + "\" of enemy kind " +
                                            std::to_string(id) + " is not loaded");
            continue;
        }
        for (const std::string& key : getFrameKeys(id)) frames[key] = atlas->getTextures(key);
    }
    levelMobs() = mode->getMobs();
}

const std::vector<std::shared_ptr<platform::Texture>>& MobUtils::getFrames(const std::string& key) {
    static const std::vector<std::shared_ptr<platform::Texture>> none;
    auto it = cache().find(key);
    return it == cache().end() ? none : it->second;
}

const std::vector<std::uint32_t>& MobUtils::getLevelMobs() {
    return levelMobs();
}

void MobUtils::clearTexturePack() {
    cache().clear();
    levelMobs().clear();
}

std::string MobUtils::getDeathSoundId(std::uint32_t id) {
    if (id >= 1 && id <= 13) return code('m', id) + "d";
    if (id >= 21 && id <= 26) return code('s', id - 20) + "d";
    if (id == 27 || id == 30) return "s07d";
    if (id == 28) return "s08d";
    if (id == 29) return "s09d";
    return "m01d";
}

void MobUtils::playDeathSound(std::uint32_t id) {
    sound::SoundManager::getInstance().playSound(getDeathSoundId(id));
}

void MobUtils::playBreakSound(std::uint32_t id) {
    if (id == M07_ID)
        sound::SoundManager::getInstance().playSound("m07b");
    else
        playDeathSound(id);
}

std::string MobUtils::getShotSoundId(std::uint32_t id) {
    if (id == 8 || id == 29) return "";
    if ((id >= 1 && id <= 7) || (id >= 9 && id <= 13)) return code('m', id) + "a";
    if (id >= 21 && id <= 25) return code('s', id - 20) + "a";
    if (id == 27 || id == 30) return "s07a";
    if (id == 28) return "s08a";
    return "m01a";
}

}  // namespace td::game::mobs
