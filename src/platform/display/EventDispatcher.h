#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/display/Event.h"

namespace platform {

// Holds listeners by event type and sends events to them.
//
// Listeners run in the order they were added. A listener removed while an event is being
// dispatched (by itself or by another listener) is not called afterwards; one added during a
// dispatch first runs on the next event. Registering with a key (any stable address, often the
// object that listens) makes registration idempotent: the same type and key register once.
// Registering with an owner means the listener never runs once the owner is gone.
class EventDispatcher : public std::enable_shared_from_this<EventDispatcher> {
public:
    using Listener = std::function<void(Event&)>;
    using ListenerId = std::uint64_t;

    EventDispatcher();
    virtual ~EventDispatcher();
    EventDispatcher(const EventDispatcher&) = delete;
    EventDispatcher& operator=(const EventDispatcher&) = delete;

    ListenerId addEventListener(std::string_view type, Listener listener);
    // Once per (type, key): a second call returns the id of the first registration.
    ListenerId addEventListener(std::string_view type, const void* key, Listener listener);
    // Runs only while `owner` lives; dropped once it has gone.
    ListenerId addEventListener(std::string_view type, std::weak_ptr<const void> owner, Listener listener);

    void removeEventListener(std::string_view type, ListenerId id);
    void removeEventListener(std::string_view type, const void* key);
    // Every listener of one type, or with an empty type every listener.
    void removeEventListeners(std::string_view type = {});

    bool hasEventListener(std::string_view type) const;
    bool hasEventListener(std::string_view type, ListenerId id) const;

    // Sends the event to this object's listeners and, when it bubbles, to those of each
    // ancestor in turn (see bubbleParent). The chain is fixed when dispatching starts.
    void dispatchEvent(Event& event);
    // Shorthand for a plain event.
    void dispatchEventWith(std::string_view type, bool bubbles = false, std::any data = {});

protected:
    // The next object up a bubbling chain; none by default.
    virtual EventDispatcher* bubbleParent() const { return nullptr; }
    // Runs this object's listeners for the event with `currentTarget` set to this object.
    void invokeListeners(Event& event);
    // Sends the event to this object's listeners only, as its target, whether it bubbles or not.
    void dispatchHere(Event& event);
    // Sends the event, with `target` as its target, to the listeners of each object of `chain`
    // in order, until propagation is stopped.
    static void dispatchAlong(Event& event, EventDispatcher* target,
                              const std::vector<EventDispatcher*>& chain);

private:
    struct Entry {
        ListenerId id = 0;
        const void* key = nullptr;
        bool hasOwner = false;
        std::weak_ptr<const void> owner;
        Listener fn;
        bool removed = false;
    };
    using EntryList = std::vector<std::shared_ptr<Entry>>;
    // The listeners of one type in the order they run, and the keyed ones by key: a bus that a
    // crowd's objects each listen to finds a key without reading every listener.
    struct Listeners {
        EntryList entries;
        std::unordered_map<const void*, Entry*> keyed;
    };

    using Table = std::map<std::string, Listeners, std::less<>>;
    ListenerId add(std::string_view type, std::shared_ptr<Entry> entry);
    // Takes the entry at `at` out of the type's listeners, and the type when none is left.
    void erase(Table::iterator type, EntryList::iterator at);
    // The listeners of a type, or null.
    Listeners* listenersOf(std::string_view type) const;

    // Made with the first listener: most objects of a scene never have one, and an object stays
    // small for the drawing walk and the game clock that read it every frame.
    std::unique_ptr<Table> listeners_;
};

}  // namespace platform
