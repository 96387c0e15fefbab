#pragma once

#include <cstdint>
#include <memory>

namespace td::parser {
class LevelTemplate;
}

namespace td::game {

class TowerDispatcher;

// The battle's wallet: silver and gold, which exist only inside a battle, and a mirror of the
// ruby balance. Every change of silver or gold is announced on the event bus. Amounts never go
// below 0 and are held at the largest 32-bit amount instead of wrapping.
class ResourceManager {
public:
    static constexpr std::uint32_t SILVER = 0, GOLD = 1, RUBIES = 2, NONE = 3;

    // Made on first use; from then on it follows every "updateRubyEvent".
    static ResourceManager& getInstance();
    static void resetInstance();
    ~ResourceManager();

    // The start amounts of the level's mode and the ruby balance; no event. The first and the
    // third level of the first location start with the gold of one and of two silver mines.
    void initLevel(std::uint32_t locId, const parser::LevelTemplate& level);
    // The gold a silver mine is built for (1 when the config gives no price).
    static std::uint32_t minePrice();
    // The amount at SILVER, GOLD or RUBIES; 0 for any other index.
    std::uint32_t getResource(std::uint32_t index) const;
    bool isEnoughtSmth(std::uint32_t index, std::int64_t expected) const;
    bool isEnoughtGold(std::int64_t expected) const { return isEnoughtSmth(GOLD, expected); }
    void increase(std::int64_t value, bool bSilver);
    void decrease(std::int64_t value, bool bSilver);

private:
    ResourceManager() = default;
    void listen();

    std::uint32_t resources_[3] = {0, 0, 0};
    std::weak_ptr<TowerDispatcher> bus_;  // the bus it listens on

    static std::unique_ptr<ResourceManager> instance_;
};

}  // namespace td::game
