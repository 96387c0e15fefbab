#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace platform {
class Image;
class Texture;
}  // namespace platform
namespace td::parser {
class SpellTemplate;
}

namespace td::game::spells {

// The three spells by id: the death ray, the mine field and the rock barrier. Any other id is
// answered as the death ray.
class SpellUtils {
public:
    static constexpr std::uint32_t BASE = 30, RAY_ID = 30, MINE_ID = 31, ROCK_ID = 32;

    // "SPELL_{0}_TITLE" with the id in two digits, or "Spell Name " and the id when it has no text.
    static std::string getName(std::uint32_t id);
    // "SPELL_{0}_DESCR", or "Spell Description " and the id.
    static std::string getDescription(std::uint32_t id);
    // The encyclopedia picture of the atlas "commonUi2".
    static std::shared_ptr<platform::Texture> getTexture(std::uint32_t id);
    static std::shared_ptr<platform::Image> getImage(std::uint32_t id);
    // The battle's effective record of the spell.
    static std::shared_ptr<const parser::SpellTemplate> getTemplate(std::uint32_t id);
    // The shot damage of the ray or a mine; 0 for the rock.
    static double getDamage(std::uint32_t id);
    static bool isSpell(std::uint32_t id) { return id >= RAY_ID && id <= ROCK_ID; }
    // The pool key of the spell's battle object: "dr", "mn" or "rc".
    static std::string getPoolKey(std::uint32_t id);
};

}  // namespace td::game::spells
