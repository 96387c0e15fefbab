#include "td/utils/Singletons.h"

#include <algorithm>
#include <string>
#include <vector>

#include "platform/log/Log.h"

namespace td::utils {

namespace {

std::vector<Singletons::Teardown>& listed() {
    static std::vector<Singletons::Teardown> list;
    return list;
}

// The teardown running now: the table it clears may enrol it again on the way.
Singletons::Teardown running = nullptr;

// A teardown that keeps remaking what it drops would never let the list empty.
constexpr std::size_t kMaxRounds = 16;

}  // namespace

void Singletons::enrol(Teardown teardown) {
    if (!teardown || teardown == running) return;
    auto& list = listed();
    if (!list.empty() && list.back() == teardown) return;
    if (auto it = std::find(list.begin(), list.end(), teardown); it != list.end()) list.erase(it);
    list.push_back(teardown);
}

std::size_t Singletons::tearDownAll() {
    auto& list = listed();
    const std::size_t limit = kMaxRounds * (list.size() + 1);
    std::size_t ran = 0;
    while (!list.empty()) {
        if (ran == limit) {
            platform::log::error("core", "process-wide objects keep remaking one another at teardown; " +
                                             std::to_string(list.size()) + " left as they are");
            list.clear();
            break;
        }
        Teardown teardown = list.back();
        list.pop_back();
        running = teardown;
        teardown();
        running = nullptr;
        ++ran;
    }
    return ran;
}

bool Singletons::isEnrolled(Teardown teardown) {
    const auto& list = listed();
    return std::find(list.begin(), list.end(), teardown) != list.end();
}

std::size_t Singletons::size() {
    return listed().size();
}

}  // namespace td::utils
