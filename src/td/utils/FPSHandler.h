#pragma once

#include <array>
#include <cstdint>
#include <cstring>
#include <deque>
#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

namespace td::utils {

// Who a clock function is: an object and the member it calls (or any other stable tag), so
// that the same function registers once and can be taken out again.
struct FrameKey {
    const void* object = nullptr;
    std::array<unsigned char, 16> member{};

    static FrameKey of(const void* tag) { return FrameKey{tag, {}}; }
    template <class T, class M>
    static FrameKey of(const T* object, M T::*member) {
        static_assert(sizeof(member) <= 16, "member pointer too large for a clock key");
        FrameKey key{object, {}};
        std::memcpy(key.member.data(), &member, sizeof(member));
        return key;
    }
    bool operator==(const FrameKey&) const = default;
};

struct FrameKeyHash {
    std::size_t operator()(const FrameKey& key) const noexcept {
        std::uint64_t words[2];
        std::memcpy(words, key.member.data(), sizeof words);
        std::size_t h = std::hash<const void*>{}(key.object);
        for (std::uint64_t w : words)
            h ^= std::hash<std::uint64_t>{}(w) + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2);
        return h;
    }
};

// One group of the game clock: the functions registered at one rate with one "always" flag,
// fired together every `time` frames (at double speed every ceil(time / 2)).
class FPSHandler {
public:
    using Function = std::function<void()>;

    // `time` is the period in frames, cut to a whole number; 0 fires every frame.
    explicit FPSHandler(double time, bool always = false);

    bool isAlways() const { return always_; }
    std::uint32_t getTime() const { return time_; }
    double getSpeed() const { return speed_; }

    // Appends the function unless one with the same key is registered already.
    void addFunction(const FrameKey& key, Function function);
    // The same for a member function of an object, named by the key itself (FrameKey::of):
    // `call` calls it. With an owner, the call is skipped once the owner has gone, and the
    // owner is held while the call runs. The entry needs nothing beside itself: a crowd's
    // calls read no function object of their own.
    using MemberCall = void (*)(const FrameKey& key);
    void addMember(const FrameKey& key, MemberCall call, std::weak_ptr<const void> owner, bool owned);
    void removeFunction(const FrameKey& key);
    bool hasFunction(const FrameKey& key) const;
    bool empty() const;

    // One frame: fires when the count has reached time / speed (then counts from 0 again).
    // The pass calls the functions registered when it begins, in the order they were added.
    // Functions may add and remove functions meanwhile: one removed is not called later in
    // the pass, one added is first called at the group's next firing.
    void update();
    // Always groups keep speed 1.
    void changeSpeed(double speed);

private:
    // One line each: what a pass reads of an entry, and any other function held aside.
    struct alignas(64) Entry {
        bool live = true;
        bool owned = false;
        MemberCall call = nullptr;
        FrameKey key;
        std::weak_ptr<const void> owner;
        std::unique_ptr<Function> function;
    };
    // A blank entry from the store, listed last and found by `key`.
    Entry& append(const FrameKey& key);
    // Takes the dead entries out of the list and gives them back to the store.
    void sweep();
    Entry* find(const FrameKey& key) const;

    std::uint32_t time_;
    std::uint32_t counter_ = 0;
    bool always_;
    double speed_ = 1;
    // The entries in calling order. They live in one store, which keeps them where they are
    // as it grows and hands out the places of swept ones again: a pass over a crowd's entries
    // reads a few dense pages rather than one line on each of as many pages as there are entries.
    std::vector<Entry*> functions_;
    std::deque<Entry> store_;
    std::vector<Entry*> spare_;
    std::size_t dead_ = 0;  // entries taken out but still listed
    // The live entries by key (at most one each): a battle registers hundreds of functions in
    // one group and adds and removes them all the time.
    std::unordered_map<FrameKey, Entry*, FrameKeyHash> live_;
    int passes_ = 0;
};

}  // namespace td::utils
