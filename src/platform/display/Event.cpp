/*
 * Copies the type name into the event, so the caller's view need not outlive it.
 */
#include "platform/display/Event.h"

#include <utility>

namespace platform {

Event::Event(std::string_view type, bool bubbles, std::any data)
    : type_(type), bubbles_(bubbles), data_(std::move(data)) {}

Event::~Event() = default;

}  // namespace platform
