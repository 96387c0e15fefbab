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

class Loader;

// The transition screen between the menu and a battle: its loader shows the story picture
// while the next screen's assets load, then the screen runs the next of its queued steps.
class Gate : public platform::Sprite {
public:
    using Func = std::function<void()>;

    static std::shared_ptr<Gate> getGate();
    static void resetGate();
    // Replaces the transition screen (tests).
    static void setGate(std::shared_ptr<Gate> gate);

    Gate();
    ~Gate() override;

    // Queues `func` (when given) and has the loader load the level's assets (without a level:
    // the menu's); when they are in, and after the player's tap when `waiting`, the oldest
    // queued step runs. It never runs a step itself.
    virtual void close(Func func, std::shared_ptr<parser::StoryTemplate> story, bool waiting,
                       std::uint32_t locId = 0, std::shared_ptr<parser::LevelTemplate> level = nullptr);
    // Queues `func` when given, then runs the oldest queued step.
    virtual void open(Func func = nullptr);

    // The loader's completions: the screen's sounds, a memory hint, then the oldest step.
    void finalizeMenu();
    void finalizeLevel();

    // Where the player goes when a battle's assets did not load: its queued step is dropped
    // and this runs instead.
    void setOnLevelFailed(Func onFailed) { onLevelFailed_ = std::move(onFailed); }

    const std::shared_ptr<Loader>& getLoader() const { return loader_; }
    std::size_t queued() const { return funcs_.size(); }

protected:
    void execute();

private:
    void levelLoaded(bool loaded);

    std::shared_ptr<Loader> loader_;
    std::deque<Func> funcs_;
    Func onLevelFailed_;
    static std::shared_ptr<Gate> instance_;
};

}  // namespace td::gate
