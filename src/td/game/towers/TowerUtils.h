#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace platform {
class Image;
class Texture;
}  // namespace platform

namespace td::game::towers {

// The one registry of the ids of towers, shots, impact clips and map objects: their sounds,
// atlases, encyclopedia pictures and display texts. What the pool makes for an id is in
// TowerFactory, with the battle.
class TowerUtils {
public:
    static constexpr std::uint32_t GUN_ID = 0, MAGIC_ID = 1, FREEZE_ID = 2, SUPPLY_ID = 3, GUN2_ID = 4,
                                   GUN3_ID = 5, MAGIC2_ID = 6, MAGIC3_ID = 7, DOME_ID = 8, ICE_GUN_ID = 9,
                                   DRONE_ID = 10, MECH_DRONE_ID = 11, MAGIC_DRONE_ID = 12, GATE_ID = 95,
                                   FACTORY_ID = 96, UNKNOWN = 99;
    static constexpr std::uint32_t SHIP_ID = 41, LEFT_HAND_ID = 42, RIGHT_HAND_ID = 43, SHIP2_ID = 44,
                                   MOB_FACTORY_ID = 45, PILLAR_DAMAGE_ID = 49, PILLAR_ARMOR_ID = 50,
                                   PILLAR_SPEED_ID = 51, PILLAR_HP_ID = 52, ANIMAL_ID = 53;
    static constexpr std::string_view T00S = "t00s", T01S = "t01s", T02S = "t02s", T04S = "t04s",
                                      T05S = "t05s", T05H = "t05h", T06S = "t06s", T07S = "t07s",
                                      T97S = "t97s", T98S = "t98s";

    // "t00s" for the gun, the drones and any id without a sound of its own.
    static std::string getShotSoundId(std::uint32_t id);
    // "t05h" for the rocket tower, "" (no sound) for every other.
    static std::string getHitSoundId(std::uint32_t id);
    // "towers2" for the freezing tower, "towers" for every other.
    static std::string getAtlasName(std::uint32_t id);

    // The ids a level may place at its start as towers (0 to 7).
    static bool isTower(std::uint32_t id) { return id <= MAGIC3_ID; }
    // One of the ten map object ids.
    static bool isBox(std::uint32_t id);

    // Display texts of the current language, with their fallbacks for an empty text.
    static std::string getName(std::uint32_t id);
    static std::string getDescription(std::uint32_t id, std::uint32_t lvl);
    static std::string getObjectName(std::uint32_t id);
    static std::string getObjectDescription(std::uint32_t id);
    // The English name as an analytics id.
    static std::string getAnalyticsID(std::uint32_t id);

    // The encyclopedia picture of a tower level: atlas and picture name. An id not in the table
    // gives the gun's first picture; a level past an id's pictures gives its last one.
    static std::pair<std::string, std::string> getTextureName(std::uint32_t id, std::uint32_t level);
    // The picture of a map object; any other id gives the freezing tower's first picture.
    static std::pair<std::string, std::string> getObjectTextureName(std::uint32_t id);
    static std::shared_ptr<platform::Texture> getTexture(std::uint32_t id, std::uint32_t level);
    static std::shared_ptr<platform::Image> getImage(std::uint32_t id, std::uint32_t level);
    static std::shared_ptr<platform::Texture> getObjectTexture(std::uint32_t id);
    static std::shared_ptr<platform::Image> getObjectImage(std::uint32_t id);
};

}  // namespace td::game::towers
