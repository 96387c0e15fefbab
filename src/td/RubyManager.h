#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace td {

// The one way to change the ruby balance of the current profile slot: clamps at 0, saves at
// once, reports to analytics and announces the change on the event bus.
class RubyManager {
public:
    // The wallet, re-reading the current slot's balance on every call.
    static RubyManager& getInstance();
    static void resetInstance();

    void init();
    // The balance covers `expected` (a negative expectation always does).
    bool isEnought(int64_t expected) const { return static_cast<int64_t>(rubies_) >= expected; }
    uint32_t getRubies() const { return rubies_; }
    // Adds `value` (negative to spend) with the reason labels of Constants; with `track`
    // analytics hears of the requested amount.
    void increase(int32_t value, const std::string& item, const std::string& itemType, bool track = true);

private:
    RubyManager() = default;

    uint32_t rubies_ = 0;
    static std::unique_ptr<RubyManager> instance_;
};

}  // namespace td
