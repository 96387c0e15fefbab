#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "platform/storage/Amf3Externalizable.h"

namespace platform {

// The AMF 3 values the codec handles. Vectors and objects are shared, because the wire
// format lets later values refer back to them.
struct Amf3Undefined {
    bool operator==(const Amf3Undefined&) const = default;
};
struct Amf3Null {
    bool operator==(const Amf3Null&) const = default;
};
struct Amf3UintVector;
struct Amf3ObjectVector;

using Amf3Value = std::variant<Amf3Undefined, Amf3Null, bool, std::int32_t, double, std::string,
                               std::shared_ptr<const Amf3UintVector>, std::shared_ptr<const Amf3ObjectVector>,
                               std::shared_ptr<Amf3Externalizable>>;

struct Amf3UintVector {
    bool fixed = false;
    std::vector<std::uint32_t> items;
};

struct Amf3ObjectVector {
    std::string typeName = "*";  // the element type's alias; "*" for any type
    bool fixed = false;
    std::vector<Amf3Value> items;
};

}  // namespace platform
