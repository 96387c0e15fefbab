#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>

#include "platform/display/Sprite.h"

namespace td::parser {
class LevelTemplate;
class StoryTemplate;
}  // namespace td::parser

namespace td::gate {

// The transition screen between the menu and a battle: it shows the story picture while the
// next screen's assets load, then runs the queued hand-over.
class Gate : public platform::Sprite {
public:
    using Func = std::function<void()>;

    static std::shared_ptr<Gate> getGate();
    static void resetGate();
    // Replaces the transition screen (tests).
    static void setGate(std::shared_ptr<Gate> gate);

    Gate();
    ~Gate() override;

    // Queues `func`; loads the level's assets (without a level: the menu's) and runs the first
    // queued function when they are in (after the player's tap when `waiting`).
    virtual void close(Func func, std::shared_ptr<parser::StoryTemplate> story, bool waiting,
                       std::uint32_t locId = 0, std::shared_ptr<parser::LevelTemplate> level = nullptr);
    // Queues `func` when given and runs the first queued function at once.
    virtual void open(Func func = nullptr);

protected:
    void runNext();

private:
    std::deque<Func> queue_;
    static std::shared_ptr<Gate> instance_;
};

}  // namespace td::gate
