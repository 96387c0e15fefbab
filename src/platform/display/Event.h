#pragma once

#include <any>
#include <string>
#include <string_view>

namespace platform {

class EventDispatcher;

// A named event sent through EventDispatcher::dispatchEvent. Subclasses carry more data;
// `data()` holds a free-form payload for simple events.
class Event {
public:
    // Event types the display layer itself sends.
    static constexpr std::string_view ADDED = "added";
    static constexpr std::string_view REMOVED = "removed";
    static constexpr std::string_view ADDED_TO_STAGE = "addedToStage";
    static constexpr std::string_view REMOVED_FROM_STAGE = "removedFromStage";
    static constexpr std::string_view ENTER_FRAME = "enterFrame";
    static constexpr std::string_view TRIGGERED = "triggered";
    static constexpr std::string_view CHANGE = "change";
    static constexpr std::string_view RESIZE = "resize";
    static constexpr std::string_view ACTIVATE = "activate";
    static constexpr std::string_view DEACTIVATE = "deactivate";
    static constexpr std::string_view COMPLETE = "complete";

    explicit Event(std::string_view type, bool bubbles = false, std::any data = {});
    virtual ~Event();
    Event(const Event&) = default;
    Event& operator=(const Event&) = default;

    const std::string& type() const { return type_; }
    bool bubbles() const { return bubbles_; }
    const std::any& data() const { return data_; }
    void setData(std::any data) { data_ = std::move(data); }

    // The object the event was dispatched on, and the one whose listeners run now.
    // Both are valid only while the event is being dispatched.
    EventDispatcher* target() const { return target_; }
    EventDispatcher* currentTarget() const { return currentTarget_; }

    // Stops the event after the listeners of the current object.
    void stopPropagation() { stopped_ = true; }
    // Stops the event at once; later listeners of the current object are skipped too.
    void stopImmediatePropagation() { stopped_ = stoppedNow_ = true; }
    bool isPropagationStopped() const { return stopped_; }
    bool isImmediatePropagationStopped() const { return stoppedNow_; }

    // Marks the event as consumed, so whoever sent it skips its own default handling.
    void preventDefault() { defaultPrevented_ = true; }
    bool isDefaultPrevented() const { return defaultPrevented_; }

private:
    friend class EventDispatcher;

    std::string type_;
    bool bubbles_ = false;
    std::any data_;
    EventDispatcher* target_ = nullptr;
    EventDispatcher* currentTarget_ = nullptr;
    bool stopped_ = false;
    bool stoppedNow_ = false;
    bool defaultPrevented_ = false;
};

}  // namespace platform
