#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace platform {
class Image;
class Texture;
}  // namespace platform
namespace td::parser {
class LevelTemplate;
}

namespace td::game::mobs {

// Enemy kinds by config id: the atlas of their frames, the frame cache of the level being
// played, and their sounds. The kind table here is the one the rest of the game asks.
class MobUtils {
public:
    // One enemy kind.
    struct Kind {
        std::uint32_t id;
        // The atlas of its frames and the folder of its sequences in it ("m01/"); "" for a
        // kind whose sequences are at the top of an atlas of its own.
        std::string_view atlas;
        std::string_view folder;
        // The sound files a level with the kind loads, in load order; "" fills the rest. Kinds
        // may share their sounds.
        std::array<std::string_view, 4> sounds;
        // The attack sound ("" for none), the death sound and the sound of breaking down.
        std::string_view shot;
        std::string_view death;
        std::string_view breakDown;
        // How many of each may play at once.
        std::uint32_t shotChannels;
        std::uint32_t breakChannels;
        // 3: the death sound is one of death, death + "2" and death + "3"; 1: death alone.
        std::uint32_t deathVariants;
    };

    static constexpr std::uint32_t M01_ID = 1, M02_ID = 2, M03_ID = 3, M04_ID = 4, M05_ID = 5, M06_ID = 6,
                                   M07_ID = 7, M08_ID = 8, M09_ID = 9, M10_ID = 10, M11_ID = 11, M12_ID = 12,
                                   M13_ID = 13, M14_ID = 14, M15_ID = 15;
    static constexpr std::uint32_t S01_ID = 21, S02_ID = 22, S03_ID = 23, S04_ID = 24, S05_ID = 25,
                                   S06_ID = 26, S07_ID = 27, S08_ID = 28, S09_ID = 29, S10_ID = 30;

    // The overlay sequences of the walker (7) and the heavy unit (15), named by the art so that
    // one it lacks does not build (set in MobUtils.cpp, which alone sees the art's list).
    static const std::string_view EXP_UP_LEFT;
    static const std::string_view EXP_UP_RIGHT;
    static const std::string_view EXP_DOWN_LEFT;
    static const std::string_view EXP_DOWN_RIGHT;
    static const std::string_view EXP_BACK;
    static const std::string_view EXP_FRONT;
    static const std::string_view SMOKE;

    // Every kind, in the order a level loads their atlases and sounds.
    static std::span<const Kind> kinds();
    // The kind of the id; null for an id no kind has.
    static const Kind* findKind(std::uint32_t id);

    static std::string getAtlasName(std::uint32_t id);

    // Display texts of the current language ("MOB_01_TITLE", "MOB_01_DESCR"), with their
    // fallbacks for an empty text.
    static std::string getName(std::uint32_t id);
    static std::string getDescription(std::uint32_t id);
    // The encyclopedia picture: "wiki/m01" to "wiki/m20" for the machines, "wiki/s01" on for
    // the spirits (21 on), enemy 1's when the kind has none.
    static std::string getTextureName(std::uint32_t id);
    static std::shared_ptr<platform::Texture> getTexture(std::uint32_t id);
    static std::shared_ptr<platform::Image> getImage(std::uint32_t id);

    // Fills the frame cache for every kind the level's selected mode has, from the kinds'
    // atlases in the loaded assets, and keeps the mode's enemy list.
    static void initTexturePack(const td::parser::LevelTemplate& level);
    using Frames = std::vector<std::shared_ptr<platform::Texture>>;
    // The frames cached under a key such as "m01/walk/upRight/", in name order.
    static const Frames& getFrames(const std::string& key);
    // The cached sequence of a kind by sequence name ("walk/upRight/"); an empty one is made
    // and kept when there is none.
    static const Frames& getMovementVector(std::uint32_t id, const std::string& name);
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
    // The sound of a second fire sequence, the same for every kind.
    static std::string getShot2SoundId(std::uint32_t id);

private:
    static std::map<std::string, Frames>& cache();
    static std::vector<std::uint32_t>& levelMobs();
};

}  // namespace td::game::mobs
