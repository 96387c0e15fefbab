#include "platform/display/Event.h"

#include <utility>

namespace platform {

Event::Event(std::string type, bool bubbles, std::any data)
    : type_(std::move(type)), bubbles_(bubbles), data_(std::move(data)) {}

Event::~Event() = default;

}  // namespace platform
