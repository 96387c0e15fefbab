// Feeds arbitrary bytes to the game config reader: it must either build a registry or refuse the
// document with a ConfigError, never crash or hang.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "td/parser/ConfigParser.h"

namespace {

// Owns every upgrade, so that the effective copies also run their merges.
class OwnsEverything : public td::parser::IProfileAccess {
public:
    bool hasUpgrade(uint32_t) const override { return true; }
    void unlockStartLoc(uint32_t) override {}
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static auto profile = std::make_shared<OwnsEverything>();
    try {
        td::parser::ConfigParser config(std::string_view(reinterpret_cast<const char*>(data), size), profile);
        auto boost = config.getBoost(1);
        config.setTowerBoost(boost);
        config.setHpBoost(config.getBoost(0));
        config.setFactoryBoost(config.getBoost(2));
        config.removeBoosts();
        for (const auto& loc : config.getLocations()) {
            for (const auto& level : loc->getLevels()) {
                level->selectMode(td::parser::ConfigParser::SURVIVAL_INDEX);
                if (auto survival =
                        std::dynamic_pointer_cast<td::parser::SurvivalTemplate>(level->getMode())) {
                    survival->getGroup(0, 0.5);
                    survival->getGroup(1000, 0.99);
                }
            }
        }
    } catch (const td::parser::ConfigError&) {
    }
    return 0;
}
