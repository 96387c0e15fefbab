#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace platform {
class Texture;
}
namespace td::parser {
class LevelTemplate;
}

namespace td::game::mobs {

// Enemy kinds by config id: the atlas of their frames, the frame cache of the level being
// played, and their sounds.
class MobUtils {
public:
    static constexpr std::uint32_t M01_ID = 1, M02_ID = 2, M03_ID = 3, M04_ID = 4, M05_ID = 5, M06_ID = 6,
                                   M07_ID = 7, M08_ID = 8, M09_ID = 9, M10_ID = 10, M11_ID = 11, M12_ID = 12,
                                   M13_ID = 13, M14_ID = 14, M15_ID = 15;
    static constexpr std::uint32_t S01_ID = 21, S02_ID = 22, S03_ID = 23, S04_ID = 24, S05_ID = 25,
                                   S06_ID = 26, S07_ID = 27, S08_ID = 28, S09_ID = 29, S10_ID = 30;

    static std::string getAtlasName(std::uint32_t id);

    // Fills the frame cache for every kind the level's selected mode has, from the kinds'
    // atlases in the loaded assets, and keeps the mode's enemy list.
    static void initTexturePack(const td::parser::LevelTemplate& level);
    // The frames cached under a key such as "m01/walk/upRight/", in name order.
    static const std::vector<std::shared_ptr<platform::Texture>>& getFrames(const std::string& key);
    // The cache keys of one kind ("m01/die/upRight/", ...).
    static std::vector<std::string> getFrameKeys(std::uint32_t id);
    static const std::vector<std::uint32_t>& getLevelMobs();
    static void clearTexturePack();

    // "m01d" ... "s09d"; the registration id of the kind's death sound.
    static std::string getDeathSoundId(std::uint32_t id);
    static void playDeathSound(std::uint32_t id);
    static void playBreakSound(std::uint32_t id);
    // The attack sound; "" (no sound) for kinds 8 and 29.
    static std::string getShotSoundId(std::uint32_t id);

private:
    static std::map<std::string, std::vector<std::shared_ptr<platform::Texture>>>& cache();
    static std::vector<std::uint32_t>& levelMobs();
};

}  // namespace td::game::mobs
