/*
 * Describes the enemy kinds in one constant table and answers questions about them by id: atlas,
 * texts, pictures, sounds and frame sequences. At the start of a level initTexturePack fills a
 * shared cache with the frames of the kinds its mode has, and getFrames and getMovementVector read
 * from it until clearTexturePack empties it. Lookups by id go through kindOf, which puts a default
 * row in place of an unknown id, while findKind tells the caller that the id has no kind.
 */
#include "td/game/mobs/MobUtils.h"

#include <string>

#include "platform/assets/AssetManager.h"
#include "platform/assets/TextureAtlas.h"
#include "platform/display/Image.h"
#include "platform/log/Log.h"
#include "td/AtlasNames.h"
#include "td/PictureNames.h"
#include "td/Resources.h"
#include "td/SoundIds.h"
#include "td/parser/LevelTemplate.h"
#include "td/sound/SoundManager.h"
#include "td/utils/Singletons.h"
#include "td/utils/TextUtils.h"

namespace td::game::mobs {

// Sequence names outside the walk, die and fire families; getFrameKeys appends them to the folder
// for kinds 7 and 15 alone.
const std::string_view MobUtils::EXP_UP_LEFT = PictureNames::exp_upLeft_;
const std::string_view MobUtils::EXP_UP_RIGHT = PictureNames::exp_upRight_;
const std::string_view MobUtils::EXP_DOWN_LEFT = PictureNames::exp_downLeft_;
const std::string_view MobUtils::EXP_DOWN_RIGHT = PictureNames::exp_downRight_;
const std::string_view MobUtils::EXP_BACK = PictureNames::exp_back_;
const std::string_view MobUtils::EXP_FRONT = PictureNames::exp_front_;
const std::string_view MobUtils::SMOKE = PictureNames::smoke_;

namespace {

// The order in which each family's keys are listed. It differs from Mob's direction numbers, where
// 0 is up-left and 1 is up-right, so an index here cannot serve as a mob's direction.
constexpr const char* kDirections[] = {"upRight/", "downLeft/", "upLeft/", "downRight/"};

using A = AtlasNames;
using P = PictureNames;
using S = SoundIds;

// A folder is the kind's walk sequence up to the kind's code, so that one the art lacks does
// not build.
constexpr std::string_view folderOf(std::string_view walk) {
    // The slash is kept, so a name like "abc/walk/" gives "abc/". Without a slash, find returns
    // npos, adding 1 wraps to 0 and the folder is empty.
    return walk.substr(0, walk.find('/') + 1);
}

// In the order a level loads them: by atlas, in the order the atlases are queued. Kinds without
// attack or death cries of their own fall back on those of kind 1, which a level without kind 1
// does not load.
// clang-format off
// id, atlas, folder, sound files, shot, death, break-down, shot and break channels, death variants
constexpr MobUtils::Kind kKinds[] = {
    {1, A::mech, folderOf(P::m01_walk_upRight_), {S::m01a, S::m01d, S::m01d2, S::m01d3}, S::m01a, S::m01d, S::m01d, 2, 2, 3},
    {2, A::mech, folderOf(P::m02_walk_upRight_), {S::m02a, S::m02d, S::m02d2, S::m02d3}, S::m02a, S::m02d, S::m02d, 2, 2, 3},
    {3, A::mech, folderOf(P::m03_walk_upRight_), {S::m03a, S::m03d, S::m03d2, S::m03d3}, S::m03a, S::m03d, S::m03d, 2, 2, 3},
    {4, A::mech, folderOf(P::m04_walk_upRight_), {S::m04a, S::m04d, S::m04d2, S::m04d3}, S::m04a, S::m04d, S::m04d, 2, 2, 3},
    {5, A::mech, folderOf(P::m05_walk_upRight_), {S::m05a, S::m05d, S::m05d2, S::m05d3}, S::m05a, S::m05d, S::m05d, 2, 2, 3},
    {6, A::mech2, folderOf(P::m06_walk_upRight_), {S::m06a, S::m06d, S::m06d2, S::m06d3}, S::m06a, S::m06d, S::m06d, 2, 2, 3},
    {8, A::mech2, folderOf(P::m08_walk_upRight_), {S::m08d, S::m08d2, S::m08d3}, "", S::m08d, S::m08d, 2, 2, 3},
    {9, A::mech2, folderOf(P::m09_walk_upRight_), {S::m09a, S::m09d, S::m09d2, S::m09d3}, S::m09a, S::m09d, S::m09d, 2, 2, 3},
    {10, A::mech2, folderOf(P::m10_walk_upRight_), {S::m10a, S::m10d, S::m10d2, S::m10d3}, S::m10a, S::m10d, S::m10d, 2, 2, 3},
    {12, A::boss, folderOf(P::m12_walk_upRight_), {S::m12a, S::m12d}, S::m12a, S::m12d, S::m12d, 1, 1, 1},
    {13, A::boss, folderOf(P::m13_walk_upRight_), {S::m13a, S::m13d}, S::m13a, S::m13d, S::m13d, 1, 1, 1},
    {7, A::mech3, "", {S::m07a, S::m07b, S::m07d}, S::m07a, S::m07d, S::m07b, 1, 2, 1},
    {15, A::mech4, "", {}, S::m01a, S::m01d, S::m01d, 2, 2, 3},
    {21, A::spirit, folderOf(P::s01_walk_upRight_), {S::s01a, S::s01d, S::s01d2, S::s01d3}, S::s01a, S::s01d, S::s01d, 2, 2, 3},
    {22, A::spirit, folderOf(P::s02_walk_upRight_), {S::s02a, S::s02d, S::s02d2, S::s02d3}, S::s02a, S::s02d, S::s02d, 2, 2, 3},
    {23, A::spirit, folderOf(P::s03_walk_upRight_), {S::s03a, S::s03d, S::s03d2, S::s03d3}, S::s03a, S::s03d, S::s03d, 2, 2, 3},
    {24, A::spirit, folderOf(P::s04_walk_upRight_), {S::s04a, S::s04d, S::s04d2, S::s04d3}, S::s04a, S::s04d, S::s04d, 2, 2, 3},
    {25, A::spirit, folderOf(P::s05_walk_upRight_), {S::s05a, S::s05d, S::s05d2, S::s05d3}, S::s05a, S::s05d, S::s05d, 2, 2, 3},
    {26, A::mixed, folderOf(P::s06_walk_upRight_), {S::s06d, S::s06d2, S::s06d3}, S::m01a, S::s06d, S::s06d, 2, 2, 3},
    {27, A::mixed, folderOf(P::s07_walk_upRight_), {S::s07a, S::s07d, S::s07d2, S::s07d3}, S::s07a, S::s07d, S::s07d, 2, 2, 3},
    {30, A::mixed, folderOf(P::s10_walk_upRight_), {S::s07a, S::s07d, S::s07d2, S::s07d3}, S::s07a, S::s07d, S::s07d, 2, 2, 3},
    {29, A::mixed, folderOf(P::s09_walk_upRight_), {S::s09d, S::s09d2, S::s09d3}, "", S::s09d, S::s09d, 2, 2, 3},
    {11, A::mixed, folderOf(P::m11_walk_upRight_), {S::m11a, S::m11d, S::m11d2, S::m11d3}, S::m11a, S::m11d, S::m11d, 2, 2, 3},
    {14, A::mixed, folderOf(P::m14_walk_upRight_), {}, S::m01a, S::m01d, S::m01d, 2, 2, 3},
    {28, A::spirit2, folderOf(P::s08_walk_upRight_), {S::s08a, S::s08d}, S::s08a, S::s08d, S::s08d, 1, 1, 1},
};
// clang-format on

// What an id no kind has plays and where its frames would be.
constexpr MobUtils::Kind kUnknown = {0, A::commonUi, "", {}, S::m01a, S::m01d, S::m01d, 2, 2, 3};

// Never fails: an unknown id gets kUnknown, so the name and sound getters need no null check.
const MobUtils::Kind& kindOf(std::uint32_t id) {
    const MobUtils::Kind* kind = MobUtils::findKind(id);
    return kind ? *kind : kUnknown;
}

}  // namespace

// The span views static storage and stays valid. It runs in loading order, not by id: kind 7 comes
// after 13, and 30 before 29.
std::span<const MobUtils::Kind> MobUtils::kinds() {
    return kKinds;
}

// A linear scan, because the table is not sorted by id and a binary search would miss kinds.
const MobUtils::Kind* MobUtils::findKind(std::uint32_t id) {
    for (const Kind& kind : kKinds)
        if (kind.id == id) return &kind;
    return nullptr;
}

std::string MobUtils::getAtlasName(std::uint32_t id) {
    return std::string(kindOf(id).atlas);
}

std::string MobUtils::getName(std::uint32_t id) {
    // A missing translation shows up as a readable placeholder with the unpadded id, such as "Mob
    // Name 5".
    const std::string text = Resources::getText("MOB_" + utils::TextUtils::leadingZero(id) + "_TITLE");
    return text.empty() ? "Mob Name " + std::to_string(id) : text;
}

std::string MobUtils::getDescription(std::uint32_t id) {
    const std::string text = Resources::getText("MOB_" + utils::TextUtils::leadingZero(id) + "_DESCR");
    return text.empty() ? "Mob Description " + std::to_string(id) : text;
}

// Ids from S01_ID on are numbered afresh from 1 under the "s" prefix, so S01_ID itself gives
// number 1.
std::string MobUtils::getTextureName(std::uint32_t id) {
    return id < S01_ID ? "wiki/m" + utils::TextUtils::leadingZero(id)
                       : "wiki/s" + utils::TextUtils::leadingZero(id - S01_ID + 1);
}

// Resources::assets must be set before this is called, as it is used here without a check.
std::shared_ptr<platform::Texture> MobUtils::getTexture(std::uint32_t id) {
    // Kinds without a picture of their own (14 and 15) show the first enemy's.
    if (auto atlas = Resources::assets->getTextureAtlas(std::string(AtlasNames::commonUi2)))
        if (auto own = atlas->getTexture(getTextureName(id))) return own;
    return Resources::getTexture(AtlasNames::commonUi2, getTextureName(M01_ID));
}

std::shared_ptr<platform::Image> MobUtils::getImage(std::uint32_t id) {
    return platform::Image::create(getTexture(id));
}

// Built on first use, so code running during static initialisation cannot find it unbuilt. It
// enrols the same clearing function as levelMobs, since that one empties both.
std::map<std::string, MobUtils::Frames>& MobUtils::cache() {
    static std::map<std::string, Frames> frames;
    utils::Singletons::enrol(&MobUtils::clearTexturePack);
    return frames;
}

std::vector<std::uint32_t>& MobUtils::levelMobs() {
    static std::vector<std::uint32_t> mobs;
    utils::Singletons::enrol(&MobUtils::clearTexturePack);
    return mobs;
}

// Lists the keys under which a kind's sequences are loaded: 12 for an ordinary kind, 16 for kind 7
// and 19 for kind 15. Each key starts with the kind's folder, a prefix initTexturePack relies on
// when it cuts the folder off.
std::vector<std::string> MobUtils::getFrameKeys(std::uint32_t id) {
    const std::string folder(kindOf(id).folder);
    std::vector<std::string> keys;
    auto addFamily = [&](const std::string& family) {
        for (const char* direction : kDirections) keys.push_back(folder + family + direction);
    };
    addFamily("die/");
    addFamily("walk/");
    addFamily("fire/");
    if (id == M07_ID) {
        // Same direction order as kDirections, so these four line up with the other families.
        for (std::string_view exp : {EXP_UP_RIGHT, EXP_DOWN_LEFT, EXP_UP_LEFT, EXP_DOWN_RIGHT})
            keys.push_back(folder + std::string(exp));
    }
    if (id == M15_ID) {
        addFamily("fire2/");
        for (std::string_view overlay : {EXP_BACK, EXP_FRONT, SMOKE})
            keys.push_back(folder + std::string(overlay));
    }
    return keys;
}

// Replaces the previous level's frames. The clearing comes first, so a level without a mode ends
// with an empty cache and mob list rather than stale ones.
void MobUtils::initTexturePack(const td::parser::LevelTemplate& level) {
    clearTexturePack();
    auto mode = level.getMode();
    if (!mode) return;
    auto& frames = cache();
    for (const Kind& kind : kKinds) {
        const std::uint32_t id = kind.id;
        if (!mode->hasMob(id)) continue;
        const std::string atlasName(kind.atlas);
        auto atlas = Resources::assets ? Resources::assets->getTextureAtlas(atlasName) : nullptr;
        if (!atlas) {
            platform::log::warn("mobs", "the atlas \"" + atlasName + "\" of enemy kind " +
                                            std::to_string(id) + " is not loaded");
            // Only this kind is skipped; its frames stay absent while the other kinds still load.
            continue;
        }
        // Length of the prefix to drop, so that kind 1's walk up-right is also found under
        // "1walk/upRight/", without its folder.
        const std::size_t folder = kind.folder.size();
        for (const std::string& key : getFrameKeys(id)) {
            // Each sequence is stored twice, under its full key and under its id key. Inserting
            // into a std::map leaves references to other entries valid, so one entry can be
            // assigned from another in a single statement.
            frames[key] = atlas->getTextures(key);
            // Kinds 7 and 15 keep their sequences at the top of their atlases under the same
            // names: by kind id they never take each other's frames.
            frames[std::to_string(id) + key.substr(folder)] = frames[key];
        }
    }
    // Takes the mode's whole list, including kinds skipped above for want of an atlas.
    levelMobs() = mode->getMobs();
}

// Looks up without inserting; an unknown key gives a shared empty list, so the result can be used
// unchecked.
const MobUtils::Frames& MobUtils::getFrames(const std::string& key) {
    static const Frames none;
    auto it = cache().find(key);
    return it == cache().end() ? none : it->second;
}

// The name comes without the folder, as in "walk/upRight/". Unlike getFrames, an unknown name adds
// an empty entry to the cache.
const MobUtils::Frames& MobUtils::getMovementVector(std::uint32_t id, const std::string& name) {
    return cache()[std::to_string(id) + name];
}

const std::vector<std::uint32_t>& MobUtils::getLevelMobs() {
    return levelMobs();
}

// References handed out by getFrames and getMovementVector to cached entries dangle after this.
// The one from getLevelMobs stays valid but sees an empty list.
void MobUtils::clearTexturePack() {
    cache().clear();
    levelMobs().clear();
}

std::string MobUtils::getDeathSoundId(std::uint32_t id) {
    return std::string(kindOf(id).death);
}

void MobUtils::playDeathSound(std::uint32_t id) {
    sound::SoundManager::getInstance().playSound(getDeathSoundId(id));
}

// Differs from the death sound for kind 7 alone.
void MobUtils::playBreakSound(std::uint32_t id) {
    sound::SoundManager::getInstance().playSound(std::string(kindOf(id).breakDown));
}

// Kinds 14, 15 and 26 and unknown ids share the shot of kind 1.
std::string MobUtils::getShotSoundId(std::uint32_t id) {
    return std::string(kindOf(id).shot);
}

// The id is ignored: the second fire sounds the same for every kind.
std::string MobUtils::getShot2SoundId(std::uint32_t /*id*/) {
    return std::string(S::m01a);
}

}  // namespace td::game::mobs
