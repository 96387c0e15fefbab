/*
 * Keeps listeners in a table by event type and runs them for an event, on one object or along a
 * chain of ancestors. Each registration goes through add, and each dispatch reaches
 * invokeListeners, which works on a snapshot of the type's list. Snapshot and table share the same
 * entries, so whatever takes an entry out of the table must also set its removed flag; that is how
 * a dispatch already running learns to skip it. A type with no listeners left is erased from the
 * table.
 */
#include "platform/display/EventDispatcher.h"

#include <algorithm>
#include <utility>

namespace platform {

namespace {
// Counts from 1 across all dispatchers, which leaves 0 free to mean that nothing was registered.
EventDispatcher::ListenerId nextListenerId() {
    static EventDispatcher::ListenerId next = 0;
    return ++next;
}
}  // namespace

EventDispatcher::EventDispatcher() = default;

EventDispatcher::~EventDispatcher() {
    // Listeners still held by a dispatch in progress must not run after this object is gone.
    if (!listeners_) return;
    // Snapshots share these entries, so the flag reaches a loop that is still running over them.
    for (auto& [type, list] : *listeners_)
        for (auto& e : list.entries) e->removed = true;
}

// The table's transparent comparison finds a string_view without building a string. The pointer
// holds until the type is erased.
EventDispatcher::Listeners* EventDispatcher::listenersOf(std::string_view type) const {
    if (!listeners_) return nullptr;
    auto it = listeners_->find(type);
    return it == listeners_->end() ? nullptr : &it->second;
}

// An empty function is refused with id 0, before any table is made for it.
EventDispatcher::ListenerId EventDispatcher::add(std::string_view type, std::shared_ptr<Entry> entry) {
    if (!entry->fn) return 0;
    if (!listeners_) listeners_ = std::make_unique<Table>();
    auto it = listeners_->find(type);
    if (it == listeners_->end()) it = listeners_->emplace(std::string(type), Listeners{}).first;
    entry->id = nextListenerId();
    // Must come before the move on the next line, which leaves entry null; the id is read back
    // from the list for the same reason.
    if (entry->key) it->second.keyed[entry->key] = entry.get();
    it->second.entries.push_back(std::move(entry));
    return it->second.entries.back()->id;
}

// The order matters: the entry may be freed once it leaves the list, so its flag and key are dealt
// with first. The type goes last, since that invalidates the iterator.
void EventDispatcher::erase(Table::iterator type, EntryList::iterator at) {
    Entry& entry = **at;
    entry.removed = true;
    if (entry.key) type->second.keyed.erase(entry.key);
    type->second.entries.erase(at);
    if (type->second.entries.empty()) listeners_->erase(type);
}

EventDispatcher::ListenerId EventDispatcher::addEventListener(std::string_view type, Listener listener) {
    auto e = std::make_shared<Entry>();
    e->fn = std::move(listener);
    return add(type, std::move(e));
}

EventDispatcher::ListenerId EventDispatcher::addEventListener(std::string_view type, const void* key,
                                                              Listener listener) {
    // A null key skips the lookup and is stored as no key, so such calls register anew each time.
    // With a known key the new listener is dropped and the old one stays.
    if (const Listeners* list = key ? listenersOf(type) : nullptr) {
        auto found = list->keyed.find(key);
        if (found != list->keyed.end()) return found->second->id;
    }
    auto e = std::make_shared<Entry>();
    e->key = key;
    e->fn = std::move(listener);
    return add(type, std::move(e));
}

EventDispatcher::ListenerId EventDispatcher::addEventListener(std::string_view type,
                                                              std::weak_ptr<const void> owner,
                                                              Listener listener) {
    // An owner already gone gets id 0 and no entry.
    if (owner.expired()) return 0;
    auto e = std::make_shared<Entry>();
    e->hasOwner = true;
    e->owner = std::move(owner);
    e->fn = std::move(listener);
    return add(type, std::move(e));
}

void EventDispatcher::removeEventListener(std::string_view type, ListenerId id) {
    if (!listeners_) return;
    auto it = listeners_->find(type);
    if (it == listeners_->end()) return;
    auto& list = it->second.entries;
    auto at = std::find_if(list.begin(), list.end(), [id](const auto& e) { return e->id == id; });
    if (at != list.end()) erase(it, at);
}

void EventDispatcher::removeEventListener(std::string_view type, const void* key) {
    if (!key || !listeners_) return;
    auto it = listeners_->find(type);
    if (it == listeners_->end()) return;
    auto found = it->second.keyed.find(key);
    if (found == it->second.keyed.end()) return;
    // Found by address alone: no other listener is read on the way.
    auto& list = it->second.entries;
    const Entry* entry = found->second;
    // The key map gives the entry but not its position, which erase needs.
    auto at = std::find_if(list.begin(), list.end(), [entry](const auto& e) { return e.get() == entry; });
    if (at != list.end()) erase(it, at);
}

void EventDispatcher::removeEventListeners(std::string_view type) {
    if (!listeners_) return;
    if (type.empty()) {
        for (auto& [t, list] : *listeners_)
            for (auto& e : list.entries) e->removed = true;
        // Empties the table but keeps it allocated, because invokeListeners uses listeners_ again
        // after its listeners have run.
        listeners_->clear();
        return;
    }
    auto it = listeners_->find(type);
    if (it == listeners_->end()) return;
    for (auto& e : it->second.entries) e->removed = true;
    listeners_->erase(it);
}

// Entries whose owner has gone stay stored until a dispatch prunes them, so they are left out of
// the answer here.
bool EventDispatcher::hasEventListener(std::string_view type) const {
    const Listeners* list = listenersOf(type);
    if (!list) return false;
    return std::any_of(list->entries.begin(), list->entries.end(),
                       [](const auto& e) { return !e->hasOwner || !e->owner.expired(); });
}

bool EventDispatcher::hasEventListener(std::string_view type, ListenerId id) const {
    const Listeners* list = listenersOf(type);
    if (!list) return false;
    return std::any_of(list->entries.begin(), list->entries.end(),
                       [id](const auto& e) { return e->id == id; });
}

void EventDispatcher::invokeListeners(Event& event) {
    const Listeners* list = listenersOf(event.type());
    if (!list) return;
    // A copy: listeners may add or remove listeners, or drop this object, while we iterate.
    EntryList snapshot = list->entries;
    bool pruneOwners = false;
    event.currentTarget_ = this;
    for (auto& entry : snapshot) {
        // Set when an earlier listener in this same loop removed the entry.
        if (entry->removed) continue;
        std::shared_ptr<const void> keepOwner;
        if (entry->hasOwner) {
            // Holding the lock keeps the owner alive until its listener has returned.
            keepOwner = entry->owner.lock();
            if (!keepOwner) {
                pruneOwners = true;
                continue;
            }
        }
        Listener fn = entry->fn;  // the listener may remove itself while it runs
        fn(event);
        if (event.isImmediatePropagationStopped()) break;
    }
    if (pruneOwners) {
        // Looks the type up again because a listener may have erased it, which would leave the
        // earlier list pointer dangling. Pruning waits until after the loop and then sweeps the
        // whole list, not just the entries the loop reached.
        auto again = listeners_->find(event.type());
        if (again != listeners_->end()) {
            auto& list = again->second.entries;
            for (auto& e : list)
                if (e->hasOwner && e->owner.expired()) e->removed = true;
            std::erase_if(list, [&](const auto& e) {
                if (e->removed && e->key) again->second.keyed.erase(e->key);
                return e->removed;
            });
            if (list.empty()) listeners_->erase(again);
        }
    }
}

void EventDispatcher::dispatchEvent(Event& event) {
    std::vector<EventDispatcher*> chain;
    // The chain is complete before any listener runs, so reparenting during the dispatch does not
    // change who receives the event. Without bubbling it holds only this object.
    for (EventDispatcher* d = this; d; d = event.bubbles() ? d->bubbleParent() : nullptr) chain.push_back(d);
    dispatchAlong(event, this, chain);
}

void EventDispatcher::dispatchAlong(Event& event, EventDispatcher* target,
                                    const std::vector<EventDispatcher*>& chain) {
    // Keep every object of the chain alive for the whole dispatch, when it is shared-owned:
    // a listener may drop the last other reference to any of them.
    std::vector<std::shared_ptr<EventDispatcher>> keep;
    keep.reserve(chain.size());
    // An object not held by a shared_ptr yields an empty lock and is simply not kept.
    for (EventDispatcher* d : chain)
        if (auto s = d->weak_from_this().lock()) keep.push_back(std::move(s));
    event.target_ = target;
    // Clears the stop flags so that one Event can be sent again; defaultPrevented_ is left as it
    // was.
    event.stopped_ = event.stoppedNow_ = false;
    for (EventDispatcher* d : chain) {
        d->invokeListeners(event);
        if (event.isPropagationStopped()) break;
    }
    event.currentTarget_ = nullptr;
}

// Does what dispatchAlong does for a single object, without building a chain.
void EventDispatcher::dispatchHere(Event& event) {
    auto keep = weak_from_this().lock();
    event.target_ = this;
    event.stopped_ = event.stoppedNow_ = false;
    invokeListeners(event);
    event.currentTarget_ = nullptr;
}

void EventDispatcher::dispatchEventWith(std::string_view type, bool bubbles, std::any data) {
    // The event is local, so a caller cannot see whether a listener prevented the default.
    Event e(type, bubbles, std::move(data));
    dispatchEvent(e);
}

}  // namespace platform
