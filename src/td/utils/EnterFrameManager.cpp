/*
 * Turns stage frames into calls at requested rates. Registration finds or makes the group for a
 * rate and flag, and onFrame updates the groups, which count frames and call their functions. A
 * group stays in both containers for the manager's lifetime, even when emptied, so the pointer
 * that group() returns stays valid.
 */
#include "td/utils/EnterFrameManager.h"

#include <cmath>
#include <vector>

#include "platform/display/Event.h"

namespace td::utils {

EnterFrameManager::EnterFrameManager(std::shared_ptr<platform::EventDispatcher> stage,
                                     std::uint32_t frameRate)
    : stage_(stage), frameRate_(frameRate) {
    if (stage) {
        frameListener_ =
            stage->addEventListener(platform::Event::ENTER_FRAME, [this](platform::Event&) { onFrame(); });
    }
}

EnterFrameManager::~EnterFrameManager() {
    // The listener captures this and must not outlive the manager; the stage may already be gone.
    if (auto stage = stage_.lock()) stage->removeEventListener(platform::Event::ENTER_FRAME, frameListener_);
}

FPSHandler* EnterFrameManager::group(double fps, bool always) {
    // Written as a negation so that NaN is refused too; as a map key it would break the ordering.
    if (!(fps > 0) || !std::isfinite(fps)) return nullptr;
    auto& handler = handlers_[{fps, always}];
    if (!handler) {
        // At 60 frames and a rate of 25 the period is 2.4, cut to 2; a rate of 100 gives 0.6, cut
        // to 0, which fires every frame.
        handler = std::make_shared<FPSHandler>(static_cast<double>(frameRate_) / fps, always);
        if (!always) handler->changeSpeed(speed_);
        order_.push_back(handler);
    }
    return handler.get();
}

void EnterFrameManager::addFunction(double fps, const FrameKey& key, FPSHandler::Function function,
                                    bool always) {
    if (auto* handler = group(fps, always)) handler->addFunction(key, std::move(function));
}

void EnterFrameManager::addMember(double fps, const FrameKey& key, FPSHandler::MemberCall call,
                                  std::weak_ptr<const void> owner, bool owned, bool always) {
    // Told apart before a group is made: registering again does nothing.
    if (hasFunction(fps, key, always)) return;
    if (auto* handler = group(fps, always)) handler->addMember(key, call, std::move(owner), owned);
}

bool EnterFrameManager::hasFunction(double fps, const FrameKey& key, bool always) const {
    auto it = handlers_.find({fps, always});
    return it != handlers_.end() && it->second->hasFunction(key);
}

void EnterFrameManager::removeFunction(double fps, const FrameKey& key, bool always) {
    auto it = handlers_.find({fps, always});
    if (it != handlers_.end()) it->second->removeFunction(key);
}

void EnterFrameManager::changeSpeed(double speed) {
    if (!(speed > 0)) return;
    speed_ = speed;
    for (auto& handler : order_) {
        if (!handler->isAlways()) handler->changeSpeed(speed);
    }
}

void EnterFrameManager::onFrame() {
    // Groups made during this frame wait for the next one.
    const std::vector<std::shared_ptr<FPSHandler>> groups = order_;
    for (const auto& group : groups) {
        // The flag is read per group, so a pause made by one group's function holds back later
        // game-time groups in the same frame.
        if (!paused_ || group->isAlways()) group->update();
    }
}

std::shared_ptr<FPSHandler> EnterFrameManager::getHandler(double fps, bool always) const {
    auto it = handlers_.find({fps, always});
    return it == handlers_.end() ? nullptr : it->second;
}

}  // namespace td::utils
