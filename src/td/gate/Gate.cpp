/*
 * Carries the player between menu and battle by pairing a queue of steps with a loader. close
 * queues a step and starts a load, the loader's callback prepares the new screen's sounds, and
 * execute then runs the oldest step; open runs one without loading. A battle that fails to load
 * takes the onLevelFailed_ route when one is set.
 */
#include "td/gate/Gate.h"

#include "platform/log/Log.h"
#include "td/Resources.h"
#include "td/gate/Loader.h"
#include "td/utils/Singletons.h"

namespace td::gate {

std::shared_ptr<Gate> Gate::instance_;

std::shared_ptr<Gate> Gate::getGate() {
    if (!instance_) {
        instance_ = std::make_shared<Gate>();
        utils::Singletons::enrol(&Gate::resetGate);
    }
    return instance_;
}

void Gate::resetGate() {
    instance_.reset();
}

void Gate::setGate(std::shared_ptr<Gate> gate) {
    instance_ = std::move(gate);
    utils::Singletons::enrol(&Gate::resetGate);
}

Gate::Gate() : loader_(std::make_shared<Loader>()) {
    addChild(loader_);
}

Gate::~Gate() = default;

void Gate::close(Func func, std::shared_ptr<parser::StoryTemplate> story, bool waiting, std::uint32_t locId,
                 std::shared_ptr<parser::LevelTemplate> level) {
    if (func) funcs_.push_back(std::move(func));
    // Held weakly, so a load that ends after the gate is gone does nothing.
    std::weak_ptr<Gate> weak = self<Gate>();
    if (level) {
        loader_->loadLevel(locId, std::move(level), std::move(story), waiting, [weak](bool loaded) {
            if (auto g = weak.lock()) g->levelLoaded(loaded);
        });
    } else {
        loader_->loadMenu(std::move(story), waiting, [weak](bool) {
            if (auto g = weak.lock()) g->finalizeMenu();
        });
    }
}

void Gate::open(Func func) {
    if (func) funcs_.push_back(std::move(func));
    execute();
}

void Gate::finalizeMenu() {
    Resources::prepareMenuSounds();
    execute();
}

void Gate::finalizeLevel() {
    Resources::prepareGameSounds();
    execute();
}

void Gate::levelLoaded(bool loaded) {
    if (loaded || !onLevelFailed_) {
        finalizeLevel();
        return;
    }
    platform::log::error("gate", "the battle cannot be built without its assets: back to the menu");
    // Drops the oldest step, so the battle's step must be at the front by now.
    if (!funcs_.empty()) funcs_.pop_front();
    Resources::disposeGame();
    auto keep = self<Gate>();
    // Runs a copy, so the handler may itself set another one.
    auto onFailed = onLevelFailed_;
    onFailed();
}

void Gate::execute() {
    if (funcs_.empty()) return;
    Func f = std::move(funcs_.front());
    // The step leaves the queue before it runs, so it can call close or open without being run
    // again. keep holds the gate alive should the step reset it.
    funcs_.pop_front();
    auto keep = self<Gate>();
    f();
}

}  // namespace td::gate
