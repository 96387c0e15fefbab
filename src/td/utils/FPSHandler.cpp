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

FPSHandler::Entry& FPSHandler::append(const FrameKey& key) {
    Entry* entry = nullptr;
    if (spare_.empty()) {
        entry = &store_.emplace_back();
    } else {
        entry = spare_.back();
        spare_.pop_back();
    }
    entry->key = key;
    live_.emplace(key, entry);
    functions_.push_back(entry);
    return *entry;
}

void FPSHandler::sweep() {
    if (dead_ == 0) return;
    dead_ = 0;
    // The functions go once the list is whole again: what they hold may, as it goes, add or
    // take out functions.
    std::vector<std::unique_ptr<Function>> gone;
    std::erase_if(functions_, [&](Entry* e) {
        if (e->live) return false;
        if (e->function) gone.push_back(std::move(e->function));
        *e = Entry{};
        spare_.push_back(e);
        return true;
    });
}

void FPSHandler::addFunction(const FrameKey& key, Function function) {
    if (find(key) || !function) return;
    append(key).function = std::make_unique<Function>(std::move(function));
}

void FPSHandler::addMember(const FrameKey& key, MemberCall call, std::weak_ptr<const void> owner,
                           bool owned) {
    if (find(key) || !call) return;
    Entry& entry = append(key);
    entry.call = call;
    entry.owned = owned;
    entry.owner = std::move(owner);
}

void FPSHandler::removeFunction(const FrameKey& key) {
    Entry* entry = find(key);
    if (!entry) return;
    entry->live = false;
    ++dead_;
    live_.erase(key);
    // Dead entries are skipped by every pass and swept out after it; between passes the list is
    // swept once they are half of it.
    if (passes_ == 0 && live_.size() * 2 <= functions_.size()) sweep();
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
            // The objects a battle's entries call lie all over the heap: the entries a few places
            // ahead are asked for, and the objects of those asked for before them.
            if (i + 2 * AHEAD < count) __builtin_prefetch(functions_[i + 2 * AHEAD]);
            if (i + AHEAD < count) {
                const auto* object = static_cast<const char*>(functions_[i + AHEAD]->key.object);
                if (object) {
                    __builtin_prefetch(object - 16);
                    __builtin_prefetch(object + 48);
                }
            }
            // Entries are swept out only between passes, so this one outlives its call even
            // when the call removes it.
            Entry* entry = functions_[i];
            if (!entry->live) continue;
            if (!entry->call) {
                (*entry->function)();
            } else if (!entry->owned) {
                entry->call(entry->key);
            } else if (auto keep = entry->owner.lock()) {
                entry->call(entry->key);
            }
        }
        if (--passes_ == 0) sweep();
    }
    if (counter_ < std::numeric_limits<std::uint32_t>::max()) ++counter_;
}

void FPSHandler::changeSpeed(double speed) {
    if (always_ || !(speed > 0)) return;
    speed_ = speed;
}

}  // namespace td::utils
