#pragma once

#include <cstdint>
#include <memory>

#include "platform/display/Sprite.h"
#include "td/IPausable.h"

namespace td::parser {
class LevelTemplate;
}

namespace td::game::ui {

// The battle root: one level from its set-up to its end.
class Single : public platform::Sprite, public IPausable {
public:
    Single();
    ~Single() override;

    // Builds the camera, battlefield, HUD and dialogs once.
    virtual void createFields() {}
    // Sets up one level.
    virtual void initialize(std::uint32_t locId, std::shared_ptr<parser::LevelTemplate> level);
    virtual void start();
    virtual void stop(bool restart = false);
    virtual void destroy();
    // Opens the pause window (which pauses the game); hideMenu asks it to close.
    virtual void showMenu();
    virtual void hideMenu();
    // Whether the pause window is open.
    virtual bool isMenuShown() const { return menuShown_; }
    // Leaves the battle: "endGameEvent" on the bus.
    virtual void quit(bool win = false);
    // Plays the same level again in the mode it was played in.
    virtual void restart() {}

    void pause() override;
    void unpause() override;

    std::uint32_t getLocId() const { return locId_; }
    const std::shared_ptr<parser::LevelTemplate>& getLevel() const { return level_; }

private:
    std::uint32_t locId_ = 0;
    std::shared_ptr<parser::LevelTemplate> level_;
    bool menuShown_ = false;
    bool started_ = false;
};

}  // namespace td::game::ui
