#include "td/gate/Gate.h"

#include "StartupBase.h"
#include "td/Resources.h"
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

Gate::Gate() = default;
Gate::~Gate() = default;

void Gate::close(Func func, std::shared_ptr<parser::StoryTemplate>, bool, std::uint32_t locId,
                 std::shared_ptr<parser::LevelTemplate> level) {
    if (func) queue_.push_back(std::move(func));
    std::weak_ptr<Gate> weak = std::static_pointer_cast<Gate>(shared_from_this());
    if (level) {
        Resources::loadGame(StartupBase::hd, locId, level, [weak] {
            Resources::prepareGameSounds();
            if (auto g = weak.lock()) g->runNext();
        });
    } else {
        Resources::loadMenuAssets(StartupBase::hd, [weak] {
            Resources::prepareMenuSounds();
            if (auto g = weak.lock()) g->runNext();
        });
    }
}

void Gate::open(Func func) {
    if (func) queue_.push_back(std::move(func));
    runNext();
}

void Gate::runNext() {
    if (queue_.empty()) return;
    Func f = std::move(queue_.front());
    queue_.pop_front();
    auto keep = weak_from_this().lock();
    f();
}

}  // namespace td::gate
