#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/display/Sprite.h"
#include "td/IPausable.h"

namespace platform {
class Image;
}

namespace td::common::ui {
class Button;
}

namespace td::parser {
class LevelTemplate;
class LocationTemplate;
}  // namespace td::parser

namespace td::menu2::campaign {

class LevelButton;

// One location of the campaign map: its picture, and either the big lock or the flags of the
// won levels and the next one with the dots between them.
class Location : public platform::Sprite, public IPausable {
public:
    using FlagHandler = std::function<void(const std::shared_ptr<parser::LevelTemplate>&)>;
    using LockHandler = std::function<void(const std::shared_ptr<parser::LocationTemplate>&)>;

    Location(std::shared_ptr<parser::LocationTemplate> location, FlagHandler onFlag, LockHandler onLock);
    ~Location() override;

    // Shows the location for a player who holds `stars` stars in all.
    void init(std::uint32_t stars);
    const std::shared_ptr<parser::LocationTemplate>& getTemplate() const { return template_; }
    const std::vector<std::shared_ptr<LevelButton>>& getFlags() const { return flags_; }
    const std::vector<std::shared_ptr<platform::Image>>& getDots() const { return dots_; }
    bool isLocked() const;
    const std::shared_ptr<common::ui::Button>& getLock() const { return lock_; }
    // The next level to play: -1 when every level is won.
    static int nextLevel(const parser::LocationTemplate& location);
    void pause() override;
    void unpause() override;
    void destroy();

private:
    void clearFlags();

    std::shared_ptr<parser::LocationTemplate> template_;
    FlagHandler onFlag_;
    LockHandler onLock_;
    std::shared_ptr<platform::Image> picture_;
    std::shared_ptr<common::ui::Button> lock_;
    std::vector<std::shared_ptr<LevelButton>> flags_;
    std::vector<std::shared_ptr<platform::Image>> dots_;
};

}  // namespace td::menu2::campaign
