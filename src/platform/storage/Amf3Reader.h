#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "platform/storage/Amf3ClassRegistry.h"
#include "platform/storage/Amf3Error.h"
#include "platform/storage/Amf3Value.h"

namespace platform {

// Reads AMF 3 values and the raw big-endian fields that externalisable bodies hold. Every
// read is checked against the bytes left: truncated or hostile input raises Amf3Error,
// never reads past the end and never allocates more than the input could describe.
//
// Handled: undefined, null, false, true, integer, double, string (with the string
// reference table), externalisable objects (class aliases, trait references), vectors of
// unsigned integers and of objects, and references to earlier objects and vectors. A
// reference to a value that is still being read (a cycle) is refused.
class Amf3Reader {
public:
    explicit Amf3Reader(std::span<const std::uint8_t> bytes,
                        const Amf3ClassRegistry& registry = Amf3ClassRegistry::global());
    // The reader does not copy its bytes: they must outlive it.
    Amf3Reader(std::vector<std::uint8_t>&&, const Amf3ClassRegistry& = Amf3ClassRegistry::global()) = delete;

    std::size_t bytesAvailable() const { return bytes_.size() - position_; }
    std::size_t position() const { return position_; }

    // Raw fields, big-endian.
    std::uint8_t readUnsignedByte();
    bool readBoolean();  // any byte other than 0 is true
    std::int32_t readInt();
    std::uint32_t readUnsignedInt();
    float readFloat();
    double readDouble();
    std::string readUTF();  // unsigned 16-bit byte count, then UTF-8

    // One AMF 3 value.
    Amf3Value readObject();
    // One value that must be a vector of unsigned integers; its items.
    std::vector<std::uint32_t> readUintVector();
    // One value that must be a vector whose every element is an object of class T.
    template <class T>
    std::vector<std::shared_ptr<T>> readObjectVector() {
        auto vector = expectObjectVector();
        std::vector<std::shared_ptr<T>> out;
        out.reserve(vector->items.size());
        for (const auto& item : vector->items) {
            auto object = std::get_if<std::shared_ptr<Amf3Externalizable>>(&item);
            auto typed = object ? std::dynamic_pointer_cast<T>(*object) : nullptr;
            if (!typed) throw Amf3Error("vector element is not of the expected class");
            out.push_back(std::move(typed));
        }
        return out;
    }
    // One value that must be an externalisable object of class T.
    template <class T>
    std::shared_ptr<T> readObjectOf() {
        Amf3Value value = readObject();
        auto object = std::get_if<std::shared_ptr<Amf3Externalizable>>(&value);
        auto typed = object ? std::dynamic_pointer_cast<T>(*object) : nullptr;
        if (!typed) throw Amf3Error("value is not an object of the expected class");
        return typed;
    }

    // How deeply values may nest (objects inside vectors inside objects ...).
    static constexpr int kMaxDepth = 64;

private:
    struct ObjectEntry {
        Amf3Value value;
        bool complete = false;
    };

    void need(std::size_t count) const;
    std::uint32_t readU29();
    std::string readString();  // UTF-8-vr: a value or a reference
    Amf3Value readValue(std::uint8_t marker);
    Amf3Value readExternalizable();
    Amf3Value readUintVectorBody();
    Amf3Value readObjectVectorBody();
    const Amf3Value& objectReference(std::uint32_t index) const;
    std::shared_ptr<const Amf3ObjectVector> expectObjectVector();

    std::span<const std::uint8_t> bytes_;
    std::size_t position_ = 0;
    const Amf3ClassRegistry& registry_;
    std::vector<std::string> strings_;
    std::vector<std::string> traits_;  // class aliases of externalisable traits
    std::vector<ObjectEntry> objects_;
    int depth_ = 0;
};

}  // namespace platform
