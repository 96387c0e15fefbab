#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

#include "platform/storage/Amf3ClassRegistry.h"
#include "platform/storage/Amf3Error.h"
#include "platform/storage/Amf3Value.h"

namespace platform {

// Writes AMF 3 values and raw big-endian fields. Strings and class traits that were
// written before are sent as references, as the format asks; objects are always written
// out in full. Raises Amf3Error for what cannot be encoded: an object whose class has no
// alias, a raw text over 65535 bytes, a length beyond the format's 28 bits.
class Amf3Writer {
public:
    explicit Amf3Writer(const Amf3ClassRegistry& registry = Amf3ClassRegistry::global());

    const std::vector<std::uint8_t>& bytes() const { return bytes_; }

    // Raw fields, big-endian.
    void writeByte(std::uint8_t value) { bytes_.push_back(value); }
    void writeBoolean(bool value) { writeByte(value ? 1 : 0); }
    void writeInt(std::int32_t value) { writeUnsignedInt(static_cast<std::uint32_t>(value)); }
    void writeUnsignedInt(std::uint32_t value);
    void writeFloat(float value);
    void writeDouble(double value);
    void writeUTF(std::string_view text);  // unsigned 16-bit byte count, then the bytes

    // One AMF 3 value. Integers outside the format's 29 bits go out as doubles.
    void writeObject(const Amf3Value& value);
    void writeString(std::string_view text);
    void writeUintVector(std::span<const std::uint32_t> items, bool fixed = false);
    void writeExternalizable(const Amf3Externalizable& object);
    // A vector of objects of class T, typed by T's alias ("*" when T has none); a null
    // element is written as null.
    template <class T>
    void writeObjectVector(const std::vector<std::shared_ptr<T>>& items, bool fixed = false) {
        const std::string* alias = registry_.aliasOf(typeid(T));
        beginObjectVector(items.size(), fixed, alias ? *alias : std::string("*"));
        for (const auto& item : items) {
            if (item) {
                writeByte(0x0A);
                writeExternalizableBody(*item);
            } else {
                writeByte(0x01);
            }
        }
    }

private:
    void writeU29(std::uint32_t value);
    void writeStringBody(std::string_view text);  // UTF-8-vr
    void writeExternalizableBody(const Amf3Externalizable& object);
    void beginObjectVector(std::size_t count, bool fixed, const std::string& typeName);
    void writeLength(std::size_t length);

    const Amf3ClassRegistry& registry_;
    std::vector<std::uint8_t> bytes_;
    std::map<std::string, std::uint32_t, std::less<>> strings_;
    std::map<std::string, std::uint32_t, std::less<>> traits_;
};

}  // namespace platform
