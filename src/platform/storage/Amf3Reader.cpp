/*
 * Decodes AMF 3 values, most significant byte first, with one position that moves forward through
 * the input. readObject() takes a marker byte and readValue() picks the decoder for it; object
 * vectors call back into readObject() for their elements. Strings, class aliases and objects are
 * remembered in three tables, and later references are indexes into them, so entries must be added
 * in the order the format numbers them. Bad input ends in Amf3Error, and the position is not
 * rewound.
 */
#include "platform/storage/Amf3Reader.h"

#include <algorithm>
#include <bit>
#include <cstring>

namespace platform {

namespace {

enum Marker : std::uint8_t {
    kUndefined = 0x00,
    kNull = 0x01,
    kFalse = 0x02,
    kTrue = 0x03,
    kInteger = 0x04,
    kDouble = 0x05,
    kString = 0x06,
    kObject = 0x0A,
    kVectorUint = 0x0E,
    kVectorObject = 0x10,
};

std::string hexByte(std::uint8_t b) {
    const char* digits = "0123456789ABCDEF";
    return std::string("0x") + digits[b >> 4] + digits[b & 15];
}

// Elements reserved ahead for a vector of objects; longer vectors grow as they are read.
constexpr std::size_t kReserveLimit = 256;

// Counts one level of nesting for as long as it lives, so deeply nested input ends in an Amf3Error
// instead of exhausting the stack.
class DepthGuard {
public:
    explicit DepthGuard(int& depth) : depth_(depth) {
        if (++depth_ > Amf3Reader::kMaxDepth) {
            // The destructor does not run when the constructor throws, so the count is taken back
            // here.
            --depth_;
            throw Amf3Error("values nest too deeply");
        }
    }
    ~DepthGuard() { --depth_; }
    DepthGuard(const DepthGuard&) = delete;
    DepthGuard& operator=(const DepthGuard&) = delete;

private:
    int& depth_;
};

}  // namespace

Amf3Reader::Amf3Reader(std::span<const std::uint8_t> bytes, const Amf3ClassRegistry& registry)
    : bytes_(bytes), registry_(registry) {}

// Called before bytes are touched. Comparing with the bytes left, rather than adding to the
// position, keeps a huge count from wrapping round.
void Amf3Reader::need(std::size_t count) const {
    if (count > bytesAvailable()) {
        throw Amf3Error("data ends at byte " + std::to_string(bytes_.size()) + ", " + std::to_string(count) +
                        " more needed at byte " + std::to_string(position_));
    }
}

std::uint8_t Amf3Reader::readUnsignedByte() {
    need(1);
    return bytes_[position_++];
}

bool Amf3Reader::readBoolean() {
    return readUnsignedByte() != 0;
}

std::uint32_t Amf3Reader::readUnsignedInt() {
    need(4);
    std::uint32_t v = 0;
    // The bytes 00 00 01 02 give 258.
    for (int i = 0; i < 4; ++i) v = (v << 8) | bytes_[position_++];
    return v;
}

std::int32_t Amf3Reader::readInt() {
    return static_cast<std::int32_t>(readUnsignedInt());
}

float Amf3Reader::readFloat() {
    return std::bit_cast<float>(readUnsignedInt());
}

double Amf3Reader::readDouble() {
    need(8);
    std::uint64_t v = 0;
    for (int i = 0; i < 8; ++i) v = (v << 8) | bytes_[position_++];
    return std::bit_cast<double>(v);
}

// The length is a plain two-byte count of bytes, at most 65535. Unlike readString(), this neither
// uses nor fills the string table.
std::string Amf3Reader::readUTF() {
    need(2);
    std::size_t length = (std::size_t{bytes_[position_]} << 8) | bytes_[position_ + 1];
    position_ += 2;
    need(length);
    std::string text(reinterpret_cast<const char*>(bytes_.data() + position_), length);
    position_ += length;
    return text;
}

// Up to three bytes carry seven bits each, their high bit meaning that more follow. The bytes 81
// 00 give (1 << 7) | 0 = 128.
std::uint32_t Amf3Reader::readU29() {
    std::uint32_t v = 0;
    for (int i = 0; i < 3; ++i) {
        std::uint8_t b = readUnsignedByte();
        if (!(b & 0x80)) return (v << 7) | b;
        v = (v << 7) | (b & 0x7F);
    }
    // A fourth byte has no continuation flag and gives all eight bits: 3 * 7 + 8 = 29.
    return (v << 8) | readUnsignedByte();
}

std::string Amf3Reader::readString() {
    std::uint32_t header = readU29();
    // The lowest bit tells inline text from a reference: header 7 is a text of 3 bytes, header 2
    // is a reference to entry 1.
    if (!(header & 1)) {
        std::uint32_t index = header >> 1;
        if (index >= strings_.size())
            throw Amf3Error("string reference " + std::to_string(index) + " out of range");
        return strings_[index];
    }
    std::size_t length = header >> 1;
    if (length == 0) return {};  // the empty string is never a reference
    // Checked before the string is built, so a false length cannot cause a large allocation.
    need(length);
    std::string text(reinterpret_cast<const char*>(bytes_.data() + position_), length);
    position_ += length;
    strings_.push_back(text);
    return text;
}

// Vector elements come through here as well, so the guard sees each level of nesting.
Amf3Value Amf3Reader::readObject() {
    DepthGuard guard(depth_);
    return readValue(readUnsignedByte());
}

Amf3Value Amf3Reader::readValue(std::uint8_t marker) {
    switch (marker) {
        case kUndefined:
            return Amf3Undefined{};
        case kNull:
            return Amf3Null{};
        case kFalse:
            return false;
        case kTrue:
            return true;
        // Bit 28 is the sign. 0x1FFFFFFF has it set, becomes 0xFFFFFFFF and so reads as -1;
        // 0x0FFFFFFF stays the largest positive value.
        case kInteger: {
            std::uint32_t u = readU29();
            // 29-bit two's complement
            return static_cast<std::int32_t>((u & 0x10000000u) ? (u | 0xE0000000u) : u);
        }
        case kDouble:
            return readDouble();
        case kString:
            return readString();
        case kObject:
            return readExternalizable();
        case kVectorUint:
            return readUintVectorBody();
        case kVectorObject:
            return readObjectVectorBody();
        default:
            // The marker has already been consumed, so its own offset is one back.
            throw Amf3Error("unsupported type marker " + hexByte(marker) + " at byte " +
                            std::to_string(position_ - 1));
    }
}

// An entry stays incomplete while its body is being read. A reference to it from inside that body
// is refused, as it would hand out a half-filled object that contains itself.
const Amf3Value& Amf3Reader::objectReference(std::uint32_t index) const {
    if (index >= objects_.size())
        throw Amf3Error("object reference " + std::to_string(index) + " out of range");
    if (!objects_[index].complete)
        throw Amf3Error("object reference " + std::to_string(index) + " is a cycle");
    return objects_[index].value;
}

Amf3Value Amf3Reader::readExternalizable() {
    // Bit 0 set means an inline object, bit 1 inline traits, bit 2 an externalisable class. Header
    // 7 is followed by an alias; header 1 reuses the alias in traits entry 0.
    std::uint32_t header = readU29();
    if (!(header & 1)) return objectReference(header >> 1);

    std::string alias;
    if (!(header & 2)) {
        std::uint32_t index = header >> 2;
        if (index >= traits_.size())
            throw Amf3Error("traits reference " + std::to_string(index) + " out of range");
        alias = traits_[index];
    } else if (header & 4) {
        alias = readString();
        traits_.push_back(alias);
    } else {
        throw Amf3Error("only externalisable objects are supported");
    }

    auto object = registry_.create(alias);
    if (!object) throw Amf3Error("unknown class alias \"" + alias + "\"");
    std::size_t slot = objects_.size();
    // The slot is taken before the body is read, so objects inside it get higher numbers. It is
    // found again by index because nested reads may grow the table and move its entries.
    objects_.push_back({object, false});
    object->readExternal(*this);
    objects_[slot].complete = true;
    return object;
}

Amf3Value Amf3Reader::readUintVectorBody() {
    std::uint32_t header = readU29();
    if (!(header & 1)) return objectReference(header >> 1);
    std::size_t count = header >> 1;
    auto vector = std::make_shared<Amf3UintVector>();
    vector->fixed = readUnsignedByte() != 0;
    // Each integer takes four bytes: with 11 bytes left, 11 / 4 = 2, so a count of 3 is refused.
    // This has to come before the reserve, which trusts the count.
    if (count > bytesAvailable() / 4)
        throw Amf3Error("vector of " + std::to_string(count) + " integers is cut short");
    vector->items.reserve(count);
    for (std::size_t i = 0; i < count; ++i) vector->items.push_back(readUnsignedInt());
    // Integers cannot contain objects, so nothing can claim a number in between and the entry can
    // be added last, already complete.
    objects_.push_back({std::shared_ptr<const Amf3UintVector>(vector), true});
    return std::shared_ptr<const Amf3UintVector>(vector);
}

Amf3Value Amf3Reader::readObjectVectorBody() {
    std::uint32_t header = readU29();
    if (!(header & 1)) return objectReference(header >> 1);
    std::size_t count = header >> 1;
    auto vector = std::make_shared<Amf3ObjectVector>();
    vector->fixed = readUnsignedByte() != 0;
    vector->typeName = readString();
    // every element takes at least one byte
    if (count > bytesAvailable())
        throw Amf3Error("vector of " + std::to_string(count) + " objects is cut short");
    // As in readExternalizable(), the vector takes its number before its elements take theirs.
    std::size_t slot = objects_.size();
    objects_.push_back({std::shared_ptr<const Amf3ObjectVector>(vector), false});
    // Not the whole claim: nested vectors may each claim every byte left, and reserving
    // each claim would cost memory many times the input.
    vector->items.reserve(std::min<std::size_t>(count, kReserveLimit));
    for (std::size_t i = 0; i < count; ++i) vector->items.push_back(readObject());
    objects_[slot].complete = true;
    return std::shared_ptr<const Amf3ObjectVector>(vector);
}

// Returns a copy of the items, because the decoded vector may be shared with the object table.
std::vector<std::uint32_t> Amf3Reader::readUintVector() {
    Amf3Value value = readObject();
    auto vector = std::get_if<std::shared_ptr<const Amf3UintVector>>(&value);
    if (!vector) throw Amf3Error("value is not a vector of unsigned integers");
    return (*vector)->items;
}

// The decoded value is tested, not the marker, because a reference can resolve to an object of
// another kind. A reference to an earlier vector yields that same shared vector.
std::shared_ptr<const Amf3ObjectVector> Amf3Reader::expectObjectVector() {
    Amf3Value value = readObject();
    auto vector = std::get_if<std::shared_ptr<const Amf3ObjectVector>>(&value);
    if (!vector) throw Amf3Error("value is not a vector of objects");
    return *vector;
}

}  // namespace platform
