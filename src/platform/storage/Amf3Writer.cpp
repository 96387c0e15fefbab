/*
 * Appends encoded values to one growing byte buffer, a marker byte first and then the body.
 * writeObject() picks the encoding from the type the variant holds and recurses for the items of
 * an object vector, while an externalisable object sends its own fields back through the same
 * writer. Two tables, one for strings and one for class aliases, number each new entry in the
 * order it is written. A reader has to build the same numbering, so the bytes of one writer belong
 * together as one stream.
 */
#include "platform/storage/Amf3Writer.h"

#include <bit>
#include <typeindex>

namespace platform {

namespace {

// One past the largest value writeU29() can hold.
constexpr std::uint32_t kU29Limit = 0x20000000;
// The signed range of 29 bits, -268435456 to 268435455; writeObject() turns to a double outside
// it.
constexpr std::int32_t kIntMin = -(1 << 28);
constexpr std::int32_t kIntMax = (1 << 28) - 1;

// Joins several lambdas into one callable, so that std::visit picks the right one by overload.
template <class... F>
struct Overloaded : F... {
    using F::operator()...;
};
template <class... F>
Overloaded(F...) -> Overloaded<F...>;

}  // namespace

Amf3Writer::Amf3Writer(const Amf3ClassRegistry& registry) : registry_(registry) {}

void Amf3Writer::writeUnsignedInt(std::uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8) writeByte(static_cast<std::uint8_t>(value >> shift));
}

void Amf3Writer::writeFloat(float value) {
    writeUnsignedInt(std::bit_cast<std::uint32_t>(value));
}

void Amf3Writer::writeDouble(double value) {
    auto bits = std::bit_cast<std::uint64_t>(value);
    for (int shift = 56; shift >= 0; shift -= 8) writeByte(static_cast<std::uint8_t>(bits >> shift));
}

// A text of 300 bytes gets the prefix 01 2C. Unlike writeStringBody(), this neither looks in the
// string table nor adds to it.
void Amf3Writer::writeUTF(std::string_view text) {
    if (text.size() > 0xFFFF)
        throw Amf3Error("text of " + std::to_string(text.size()) + " bytes is too long");
    writeByte(static_cast<std::uint8_t>(text.size() >> 8));
    writeByte(static_cast<std::uint8_t>(text.size()));
    bytes_.insert(bytes_.end(), text.begin(), text.end());
}

// Seven bits go in each byte, high bits first, with 0x80 set while more follow: 300 becomes 82 2C.
// A fourth byte has no such flag and carries eight bits, which makes 7 + 7 + 7 + 8 = 29.
void Amf3Writer::writeU29(std::uint32_t v) {
    if (v >= kU29Limit) throw Amf3Error("value " + std::to_string(v) + " does not fit 29 bits");
    if (v < 0x80) {
        writeByte(static_cast<std::uint8_t>(v));
    } else if (v < 0x4000) {
        writeByte(static_cast<std::uint8_t>((v >> 7) | 0x80));
        writeByte(static_cast<std::uint8_t>(v & 0x7F));
    } else if (v < 0x200000) {
        writeByte(static_cast<std::uint8_t>((v >> 14) | 0x80));
        writeByte(static_cast<std::uint8_t>(((v >> 7) & 0x7F) | 0x80));
        writeByte(static_cast<std::uint8_t>(v & 0x7F));
    } else {
        writeByte(static_cast<std::uint8_t>((v >> 22) | 0x80));
        writeByte(static_cast<std::uint8_t>(((v >> 15) & 0x7F) | 0x80));
        writeByte(static_cast<std::uint8_t>(((v >> 8) & 0x7F) | 0x80));
        writeByte(static_cast<std::uint8_t>(v & 0xFF));
    }
}

// The low bit 1 says that the content follows here, so a length of 5 goes out as 11. That bit uses
// up one of the 29, hence the halved limit.
void Amf3Writer::writeLength(std::size_t length) {
    if (length >= kU29Limit / 2) throw Amf3Error("length " + std::to_string(length) + " is too large");
    writeU29(static_cast<std::uint32_t>(length << 1) | 1);
}

void Amf3Writer::writeStringBody(std::string_view text) {
    // The empty string is length 0 with the low bit set. It takes no number in the table, so the
    // numbers of other strings do not shift.
    if (text.empty()) {
        writeByte(0x01);
        return;
    }
    if (auto it = strings_.find(text); it != strings_.end()) {
        // A low bit of 0 marks a reference: the third distinct string has number 2 and goes out as
        // 4.
        writeU29(it->second << 1);
        return;
    }
    writeLength(text.size());
    bytes_.insert(bytes_.end(), text.begin(), text.end());
    strings_.emplace(std::string(text), static_cast<std::uint32_t>(strings_.size()));
}

void Amf3Writer::writeString(std::string_view text) {
    writeByte(0x06);
    writeStringBody(text);
}

void Amf3Writer::writeUintVector(std::span<const std::uint32_t> items, bool fixed) {
    writeByte(0x0E);
    writeLength(items.size());
    writeBoolean(fixed);
    for (std::uint32_t item : items) writeUnsignedInt(item);
}

void Amf3Writer::writeExternalizable(const Amf3Externalizable& object) {
    writeByte(0x0A);
    writeExternalizableBody(object);
}

void Amf3Writer::writeExternalizableBody(const Amf3Externalizable& object) {
    // typeid gives the dynamic type, so it is the most derived class that needs the alias.
    const std::string* alias = registry_.aliasOf(typeid(object));
    if (!alias) throw Amf3Error(std::string("class ") + typeid(object).name() + " has no alias");
    if (auto it = traits_.find(*alias); it != traits_.end()) {
        // The low bits 01 mean an object sent in full whose traits are already known: alias number
        // 1 gives 5.
        writeU29((it->second << 2) | 1);
    } else {
        writeByte(0x07);  // externalisable traits, sent in full
        writeStringBody(*alias);
        // Entered before writeExternal(), because an object of the same class nested in the fields
        // must already find its traits here.
        traits_.emplace(*alias, static_cast<std::uint32_t>(traits_.size()));
    }
    object.writeExternal(*this);
}

// Writes the header alone; the caller must follow it with exactly count values.
void Amf3Writer::beginObjectVector(std::size_t count, bool fixed, const std::string& typeName) {
    writeByte(0x10);
    writeLength(count);
    writeBoolean(fixed);
    writeStringBody(typeName);
}

void Amf3Writer::writeObject(const Amf3Value& value) {
    std::visit(Overloaded{
                   [&](const Amf3Undefined&) { writeByte(0x00); },
                   [&](const Amf3Null&) { writeByte(0x01); },
                   [&](bool b) { writeByte(b ? 0x03 : 0x02); },
                   [&](std::int32_t i) {
                       if (i < kIntMin || i > kIntMax) {
                           writeByte(0x05);
                           writeDouble(i);
                       } else {
                           writeByte(0x04);
                           // The mask keeps the low 29 bits of a negative number: -1 becomes
                           // 0x1FFFFFFF and goes out as FF FF FF FF.
                           writeU29(static_cast<std::uint32_t>(i) & 0x1FFFFFFF);
                       }
                   },
                   [&](double d) {
                       writeByte(0x05);
                       writeDouble(d);
                   },
                   [&](const std::string& s) { writeString(s); },
                   [&](const std::shared_ptr<const Amf3UintVector>& v) {
                       // An empty pointer is sent as the null marker.
                       if (!v) return writeByte(0x01);
                       writeUintVector(v->items, v->fixed);
                   },
                   [&](const std::shared_ptr<const Amf3ObjectVector>& v) {
                       if (!v) return writeByte(0x01);
                       beginObjectVector(v->items.size(), v->fixed, v->typeName);
                       for (const auto& item : v->items) writeObject(item);
                   },
                   [&](const std::shared_ptr<Amf3Externalizable>& o) {
                       if (!o) return writeByte(0x01);
                       writeExternalizable(*o);
                   },
               },
               value);
}

}  // namespace platform
