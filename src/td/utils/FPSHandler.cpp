#include "td/utils/FPSHandler.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace td::utils {

namespace {
constexpr std::size_t AHEAD = 4;
}  // namespace

FPSHandler::FPSHandler(double time, bool always) : always_(always) {
    if (!(time > 0)) {
        time_ = 0;
    } else if (time >= static_cast<double>(std::numeric_limits<std::uint32_t>::max())) {
        time_ = std::numeric_limits<std::uint32_t>::max();
    } else {
        time_ = static_cast<std::uint32_t>(time);
    }
}

FPSHandler::Entry* FPSHandler::find(const FrameKey& key) const {
    auto it = live_.find(key);
    return it == live_.end() ? nullptr : it->second;
}

void FPSHandler::addFunction(const FrameKey& key, Function function) {
    if (find(key) || !function) return;
    functions_.push_back(std::make_shared<Entry>(Entry{key, std::move(function), true}));
    live_.emplace(key, functions_.back().get());
}

void FPSHandler::removeFunction(const FrameKey& key) {
    Entry* entry = find(key);
    if (!entry) return;
    entry->live = false;
    live_.erase(key);
    // Dead entries are skipped by every pass and swept out after it; between passes the list is
    // swept once they are half of it.
    if (passes_ == 0 && live_.size() * 2 <= functions_.size())
        std::erase_if(functions_, [](const auto& e) { return !e->live; });
}

bool FPSHandler::hasFunction(const FrameKey& key) const {
    return find(key) != nullptr;
}

bool FPSHandler::empty() const {
    return live_.empty();
}

void FPSHandler::update() {
    if (static_cast<double>(counter_) >= static_cast<double>(time_) / speed_) counter_ = 0;
    if (counter_ == 0) {
        ++passes_;
        // The functions registered when the pass begins; one added meanwhile waits for the
        // next firing.
        const std::size_t count = functions_.size();
        for (std::size_t i = 0; i < count; ++i) {
            // A battle's entries and the objects they call lie all over the heap: the entries a
            // few places ahead are asked for, and the objects of those asked for before them.
            if (i + 2 * AHEAD < count) __builtin_prefetch(functions_[i + 2 * AHEAD].get());
            if (i + AHEAD < count) {
                const auto* object = static_cast<const char*>(functions_[i + AHEAD]->key.object);
                if (object) {
                    __builtin_prefetch(object - 16);
                    __builtin_prefetch(object + 48);
                }
            }
            // Entries are swept out only between passes, so this one outlives its call even
            // when the call removes it.
            Entry* entry = functions_[i].get();
            if (entry->live) entry->function();
        }
        if (--passes_ == 0) std::erase_if(functions_, [](const auto& e) { return !e->live; });
    }
    if (counter_ < std::numeric_limits<std::uint32_t>::max()) ++counter_;
}

void FPSHandler::changeSpeed(double speed) {
    if (always_ || !(speed > 0)) return;
    speed_ = speed;
}

}  // namespace td::utils
