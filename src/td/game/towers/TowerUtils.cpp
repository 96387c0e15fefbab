/*
 * Maps the ids of towers and map objects to sound ids, atlases, picture names and display texts.
 * Two constant tables hold the pictures, and the one for map objects also decides which ids count
 * as boxes. Text lookups build a key from the id, ask Resources and put together a readable
 * substitute when the answer is empty. Textures and images go through the name lookups first, so
 * the fallbacks for unknown ids apply to them as well.
 */
#include "td/game/towers/TowerUtils.h"

#include <map>
#include <vector>

#include "platform/display/Image.h"
#include "td/Resources.h"
#include "td/SoundIds.h"
#include "td/utils/TextUtils.h"

namespace td::game::towers {
namespace {

// The position in a list is the level, counted from 0. A list may be shorter than the number of
// levels but must never be empty, because getTextureName takes its size minus one as the last
// index.
const std::map<std::uint32_t, std::vector<const char*>>& towerPictures() {
    static const std::map<std::uint32_t, std::vector<const char*>> table = {
        {TowerUtils::GUN_ID, {"wiki/towerMachinegun1", "wiki/towerMachinegun2", "wiki/towerMachinegun3"}},
        {TowerUtils::MAGIC_ID, {"wiki/towerEnergy1", "wiki/towerEnergy2", "wiki/towerEnergy3"}},
        {TowerUtils::FREEZE_ID, {"wiki/towerFreezing1", "wiki/towerFreezing2", "wiki/towerFreezing3"}},
        {TowerUtils::SUPPLY_ID, {"wiki/towerSupply1", "wiki/towerSupply2", "wiki/towerSupply3"}},
        {TowerUtils::GUN2_ID, {"wiki/towerGun1", "wiki/towerGun2"}},
        {TowerUtils::GUN3_ID, {"wiki/towerRocket1", "wiki/towerRocket2"}},
        {TowerUtils::MAGIC2_ID, {"wiki/towerSoulHunter1", "wiki/towerSoulHunter2"}},
        {TowerUtils::MAGIC3_ID, {"wiki/towerArmorDestroer1", "wiki/towerArmorDestroer2"}},
        {TowerUtils::DOME_ID, {"wiki/baseDome"}},
        {TowerUtils::ICE_GUN_ID, {"wiki/baseGun"}},
        {TowerUtils::DRONE_ID, {"wiki/towerDrone1", "wiki/towerDrone2", "wiki/towerDrone3"}},
        {TowerUtils::MECH_DRONE_ID, {"wiki/towerMechDrone1", "wiki/towerMechDrone2"}},
        {TowerUtils::MAGIC_DRONE_ID, {"wiki/towerMagicDrone1", "wiki/towerMagicDrone2"}},
        {TowerUtils::GATE_ID, {"wiki/baseGate"}},
        {TowerUtils::FACTORY_ID, {"wiki/towerFactory1", "wiki/towerFactory2", "wiki/towerFactory3"}},
    };
    return table;
}

// Adding an id here also makes isBox true for it.
const std::map<std::uint32_t, const char*>& objectPictures() {
    static const std::map<std::uint32_t, const char*> table = {
        {TowerUtils::SHIP_ID, "wiki/ship"},
        {TowerUtils::LEFT_HAND_ID, "wiki/leftHand"},
        {TowerUtils::RIGHT_HAND_ID, "wiki/rightHand"},
        {TowerUtils::SHIP2_ID, "wiki/ship2"},
        {TowerUtils::MOB_FACTORY_ID, "wiki/mobFactory"},
        {TowerUtils::PILLAR_DAMAGE_ID, "wiki/pillarDamage"},
        {TowerUtils::PILLAR_ARMOR_ID, "wiki/pillarArmor"},
        {TowerUtils::PILLAR_SPEED_ID, "wiki/pillarSpeed"},
        {TowerUtils::PILLAR_HP_ID, "wiki/pillarHp"},
        {TowerUtils::ANIMAL_ID, "wiki/animal"},
    };
    return table;
}

// The text of a key with "{0}" standing for the two-digit id.
std::string keyed(const std::string& pattern, std::uint32_t id) {
    std::string key = pattern;
    // The pattern must contain "{0}": without it find returns npos and replace throws
    // std::out_of_range. The 3 is the length of the placeholder. With id 4, "TOWER_{0}_TITLE"
    // becomes "TOWER_04_TITLE".
    key.replace(key.find("{0}"), 3, utils::TextUtils::leadingZero(id));
    return key;
}

}  // namespace

std::string TowerUtils::getShotSoundId(std::uint32_t id) {
    switch (id) {
        case MAGIC_ID:
            return std::string(SoundIds::t01s);
        case FREEZE_ID:
            return std::string(SoundIds::t02s);
        case GUN2_ID:
            return std::string(SoundIds::t04s);
        case GUN3_ID:
            return std::string(SoundIds::t05s);
        case MAGIC2_ID:
            return std::string(SoundIds::t06s);
        case MAGIC3_ID:
            return std::string(SoundIds::t07s);
        case DOME_ID:
            return std::string(SoundIds::t97s);
        case ICE_GUN_ID:
            return std::string(SoundIds::t98s);
        // Covers every id not listed, including map objects and unknown numbers, so the result is
        // never empty.
        default:
            return std::string(SoundIds::t00s);
    }
}

std::string TowerUtils::getHitSoundId(std::uint32_t id) {
    // Callers have to accept an empty string, which is the normal answer for all ids but one.
    return id == GUN3_ID ? std::string(SoundIds::t05h) : std::string();
}

std::string TowerUtils::getAtlasName(std::uint32_t id) {
    return id == FREEZE_ID ? "towers2" : "towers";
}

bool TowerUtils::isBox(std::uint32_t id) {
    // Membership in the picture table is the test, so the gaps between the ids, such as 46 to 48,
    // are not boxes.
    return objectPictures().count(id) != 0;
}

std::string TowerUtils::getName(std::uint32_t id) {
    std::string text = Resources::getText(keyed("TOWER_{0}_TITLE", id));
    // The substitute shows the plain number without a leading zero: "Tower Name 4", not "Tower
    // Name 04".
    return text.empty() ? "Tower Name " + std::to_string(id) : text;
}

std::string TowerUtils::getDescription(std::uint32_t id, std::uint32_t lvl) {
    // The level is appended as it is, without padding or an offset: id 4 at level 1 reads the key
    // "TOWER_04_DESCR_1".
    std::string text = Resources::getText(keyed("TOWER_{0}_DESCR", id) + "_" + std::to_string(lvl));
    return text.empty() ? "Tower Description " + std::to_string(id) + " lvl " + std::to_string(lvl) : text;
}

std::string TowerUtils::getObjectName(std::uint32_t id) {
    // Objects have their own key family, so an object id passed to getName would look up a
    // different text.
    std::string text = Resources::getText(keyed("OBJECT_{0}_TITLE", id));
    return text.empty() ? "Object Name " + std::to_string(id) : text;
}

std::string TowerUtils::getObjectDescription(std::uint32_t id) {
    std::string text = Resources::getText(keyed("OBJECT_{0}_DESCR", id));
    return text.empty() ? "Object Description " + std::to_string(id) : text;
}

std::string TowerUtils::getAnalyticsID(std::uint32_t id) {
    // Reads the English text whatever language is shown, so that one tower reports under the same
    // id for all players. The substitute goes through the same conversion as a real name.
    std::string text = Resources::getEnText(keyed("TOWER_{0}_TITLE", id));
    if (text.empty()) text = "Tower Name " + std::to_string(id);
    return utils::TextUtils::toAnalyticsID(text);
}

std::pair<std::string, std::string> TowerUtils::getTextureName(std::uint32_t id, std::uint32_t level) {
    auto found = towerPictures().find(id);
    if (found == towerPictures().end()) return {"commonUi2", "wiki/towerMachinegun1"};
    const auto& pictures = found->second;
    // Clamps the level to the last picture. For GUN2_ID with two pictures, level 1 gives index 1,
    // and level 5 also gives index 1, "wiki/towerGun2".
    std::size_t index = level < pictures.size() ? level : pictures.size() - 1;
    // The drone towers' pictures lie with all the others: no asset group holds a "menuUi".
    return {"commonUi2", pictures[index]};
}

std::pair<std::string, std::string> TowerUtils::getObjectTextureName(std::uint32_t id) {
    auto found = objectPictures().find(id);
    // An unknown id gets a real picture name instead of an empty one, so the texture lookup is
    // still asked for something that is in the tower table.
    return {"commonUi2", found == objectPictures().end() ? "wiki/towerFreezing1" : found->second};
}

std::shared_ptr<platform::Texture> TowerUtils::getTexture(std::uint32_t id, std::uint32_t level) {
    auto [atlas, name] = getTextureName(id, level);
    return Resources::getTexture(atlas, name);
}

std::shared_ptr<platform::Image> TowerUtils::getImage(std::uint32_t id, std::uint32_t level) {
    // Creates a new image on each call, so a caller can place or scale its own without touching
    // another's.
    return platform::Image::create(getTexture(id, level));
}

std::shared_ptr<platform::Texture> TowerUtils::getObjectTexture(std::uint32_t id) {
    auto [atlas, name] = getObjectTextureName(id);
    return Resources::getTexture(atlas, name);
}

std::shared_ptr<platform::Image> TowerUtils::getObjectImage(std::uint32_t id) {
    return platform::Image::create(getObjectTexture(id));
}

}  // namespace td::game::towers
