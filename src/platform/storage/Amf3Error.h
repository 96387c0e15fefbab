#pragma once

#include <stdexcept>
#include <string>

namespace platform {

// Raised by the AMF 3 reader for truncated, hostile or unsupported bytes, and by the writer
// for values it cannot encode (an unregistered class, a text too long for its length field).
class Amf3Error : public std::runtime_error {
public:
    explicit Amf3Error(const std::string& message) : std::runtime_error("AMF 3: " + message) {}
};

}  // namespace platform
