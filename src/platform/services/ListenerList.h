#pragma once

#include <cstdint>
#include <utility>
#include <vector>

namespace platform {

// Listeners of a service's notices, by id. Listeners may add or remove listeners while a
// notice is delivered: removed ones are not called any more, added ones wait for the next.
template <class Listener>
class ListenerList {
public:
    using Id = std::uint64_t;

    Id add(Listener listener) {
        entries_.push_back({++lastId_, std::move(listener), true});
        return lastId_;
    }
    void remove(Id id) {
        for (auto& entry : entries_) {
            if (entry.id == id) entry.live = false;
        }
        compact();
    }
    void clear() {
        for (auto& entry : entries_) entry.live = false;
        compact();
    }
    bool empty() const {
        for (const auto& entry : entries_) {
            if (entry.live) return false;
        }
        return true;
    }

    // Calls `call(listener)` for every listener present when the notice starts.
    template <class Call>
    void notify(Call&& call) {
        ++delivering_;
        Id last = lastId_;
        for (std::size_t i = 0; i < entries_.size(); ++i) {
            if (entries_[i].live && entries_[i].id <= last) {
                Listener copy = entries_[i].listener;  // the entry may go while it runs
                call(copy);
            }
        }
        --delivering_;
        compact();
    }

private:
    struct Entry {
        Id id;
        Listener listener;
        bool live;
    };
    void compact() {
        if (delivering_ > 0) return;
        std::erase_if(entries_, [](const Entry& e) { return !e.live; });
    }

    std::vector<Entry> entries_;
    Id lastId_ = 0;
    int delivering_ = 0;
};

}  // namespace platform
