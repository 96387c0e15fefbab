/*
 * Checks the AMF3 reader and writer byte for byte: small types are encoded, compared with byte
 * lists written out by hand, and decoded again. Each type reads its fields in the order it wrote
 * them, because the raw fields carry no marker that would reveal a mismatch. The fixture's
 * registry ties the types to their aliases and serves both directions. Its encode and decode
 * helpers build a fresh writer or reader per call, so reference numbers start from zero each time.
 * The later tests feed cut, hostile or mistyped input and expect Amf3Error.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/storage/Amf3Reader.h"
#include "platform/storage/Amf3Writer.h"

using namespace platform;

namespace {

using Bytes = std::vector<std::uint8_t>;

Bytes operator+(Bytes a, const Bytes& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}
// Gives the characters alone, with no length, so the header in front is written by hand as (length
// << 1) | 1: the ten letters of PointAlias need 0x15.
Bytes text(const std::string& s) {
    return Bytes(s.begin(), s.end());
}

// A small body: a raw int and a vector of unsigned integers.
struct Point : Amf3Externalizable {
    std::int32_t x = 0;
    std::vector<std::uint32_t> ids;
    void writeExternal(Amf3Writer& out) const override {
        out.writeInt(x);
        out.writeUintVector(ids);
    }
    // The order must mirror writeExternal. The int is four bare bytes, so reading the vector first
    // would take the int's leading byte for a marker.
    void readExternal(Amf3Reader& in) override {
        x = in.readInt();
        ids = in.readUintVector();
    }
};

// A nested value written through the same encoder, so its name shares the string table.
struct Item : Amf3Externalizable {
    std::string name;
    void writeExternal(Amf3Writer& out) const override { out.writeString(name); }
    void readExternal(Amf3Reader& in) override {
        // writeString puts a marker before the text, so the general readObject can take it back. A
        // value of another kind does not fail here; it leaves name as it was.
        Amf3Value v = in.readObject();
        if (auto s = std::get_if<std::string>(&v)) name = *s;
    }
};

// Every raw field kind, then a vector of items.
struct Bag : Amf3Externalizable {
    std::vector<std::shared_ptr<Item>> items;
    float weight = 0;
    bool open = false;
    std::string label;
    std::uint32_t count = 0;
    void writeExternal(Amf3Writer& out) const override {
        out.writeObjectVector(items);
        out.writeFloat(weight);
        out.writeBoolean(open);
        // Raw text: a two-byte length and the characters, with no marker, unlike the marked string
        // an Item writes for its name.
        out.writeUTF(label);
        out.writeUnsignedInt(count);
    }
    void readExternal(Amf3Reader& in) override {
        items = in.readObjectVector<Item>();
        weight = in.readFloat();
        open = in.readBoolean();
        label = in.readUTF();
        count = in.readUnsignedInt();
    }
};

// Reads two values and keeps them, to see references between them.
struct Twin : Amf3Externalizable {
    // Held as Amf3Value so that a test can compare the shared pointers inside and tell one object
    // read twice from two equal ones.
    Amf3Value first, second;
    void writeExternal(Amf3Writer& out) const override {
        out.writeObject(first);
        out.writeObject(second);
    }
    void readExternal(Amf3Reader& in) override {
        first = in.readObject();
        second = in.readObject();
    }
};

class Amf3Test : public ::testing::Test {
protected:
    // The stream names a class by its alias, so decode can build only the types registered here,
    // and the writer refuses a type that has none.
    Amf3Test() {
        registry.registerClass<Point>("PointAlias");
        registry.registerClass<Item>("ItemAlias");
        registry.registerClass<Bag>("BagAlias");
        registry.registerClass<Twin>("TwinAlias");
    }
    Bytes encode(const Amf3Externalizable& object) {
        Amf3Writer writer(registry);
        writer.writeExternalizable(object);
        return writer.bytes();
    }
    // Reads one value and does not look at what follows it. A test that cares about leftover bytes
    // makes its own reader and asks bytesAvailable.
    Amf3Value decode(const Bytes& bytes) {
        Amf3Reader reader(bytes, registry);
        return reader.readObject();
    }
    Amf3ClassRegistry registry;
};

// clang-format off
Bytes bagBytes() {
    // The low bit of a header tells content from a reference. With it set, the rest is a length:
    // 0x11 is 8 << 1 | 1 for the eight letters of BagAlias, and 0x05 after 0x10 means two
    // elements. With it clear, the rest is an index: 0x04 is string 2. Objects spend one more bit
    // on their traits, so 0x05 after 0x0A is an object in full whose traits are reference 1 (1 <<
    // 2 | 1).
    return Bytes{0x0A, 0x07, 0x11} + text("BagAlias") +         // externalisable traits, string 0
           Bytes{0x10, 0x05, 0x00, 0x13} + text("ItemAlias") +  // object vector of 2, string 1
           Bytes{0x0A, 0x07, 0x02} +                            // traits in full, name is string 1
           Bytes{0x06, 0x07} + text("red") +                    // string 2
           Bytes{0x0A, 0x05} +                                  // traits reference 1
           Bytes{0x06, 0x04} +                                  // string reference 2
           Bytes{0x3F, 0xC0, 0x00, 0x00} +                      // float 1.5
           Bytes{0x01} +                                        // true
           Bytes{0x00, 0x02} + text("ok") +                     // raw UTF
           Bytes{0xFF, 0xFF, 0xFF, 0xFE};                       // unsigned 4294967294
}
// clang-format on

Bag sampleBag() {
    Bag bag;
    // Two separate items with equal names: the name and the traits repeat and become references,
    // while the objects themselves must not.
    for (int i = 0; i < 2; ++i) {
        bag.items.push_back(std::make_shared<Item>());
        bag.items.back()->name = "red";
    }
    bag.weight = 1.5f;
    bag.open = true;
    bag.label = "ok";
    // Above the signed 32-bit range, so a read through a signed int would show up as -2.
    bag.count = 4294967294u;
    return bag;
}

}  // namespace

TEST_F(Amf3Test, ASmallExternalisableObjectHasTheStandardBytes) {
    Point p;
    p.x = 258;
    p.ids = {1, 0xFFFFFFFF};
    // 258 is 0x0102 and goes out high byte first, as 00 00 01 02. The vector follows: marker 0x0E,
    // 0x05 for two elements, a zero byte for a length that is not fixed, then four bytes per
    // element.
    Bytes expected =
        Bytes{0x0A, 0x07, 0x15} + text("PointAlias") +
        Bytes{0x00, 0x00, 0x01, 0x02, 0x0E, 0x05, 0x00, 0x00, 0x00, 0x00, 0x01, 0xFF, 0xFF, 0xFF, 0xFF};
    EXPECT_EQ(encode(p), expected);

    // Decodes the hand-written bytes, not the writer's output, so an error made alike in both
    // directions cannot cancel out.
    auto back =
        std::dynamic_pointer_cast<Point>(std::get<std::shared_ptr<Amf3Externalizable>>(decode(expected)));
    ASSERT_TRUE(back);
    EXPECT_EQ(back->x, 258);
    EXPECT_EQ(back->ids, p.ids);
}

TEST_F(Amf3Test, RepeatedStringsAndTraitsGoOutAsReferencesAndComeBack) {
    Bag bag = sampleBag();
    Bytes bytes = encode(bag);
    EXPECT_EQ(bytes, bagBytes());

    // Made here instead of through decode so that bytesAvailable can show that the read used up
    // the whole input.
    Amf3Reader reader(bytes, registry);
    auto back = reader.readObjectOf<Bag>();
    EXPECT_EQ(reader.bytesAvailable(), 0u);
    ASSERT_EQ(back->items.size(), 2u);
    EXPECT_NE(back->items[0], back->items[1]) << "two objects, not one object twice";
    EXPECT_EQ(back->items[0]->name, "red");
    EXPECT_EQ(back->items[1]->name, "red");
    EXPECT_EQ(back->weight, 1.5f);
    EXPECT_TRUE(back->open);
    EXPECT_EQ(back->label, "ok");
    EXPECT_EQ(back->count, 4294967294u);
}

TEST_F(Amf3Test, ScalarsRoundTripThroughTheirMarkers) {
    struct Case {
        Amf3Value value;
        Bytes bytes;
    };
    // Integers take seven bits per byte, and a set high bit means another byte follows: 127 is 7F,
    // 128 is 81 00. A fourth byte carries eight full bits, which makes 29 in all, so 2097152 (1 <<
    // 21) becomes 80 C0 80 00. Negative numbers are sent as their low 29 bits, so -1 is FF FF FF
    // FF. The pairs sit on both sides of each change in length and at both ends of the 29-bit
    // range.
    std::vector<Case> cases = {
        {Amf3Undefined{}, {0x00}},
        {Amf3Null{}, {0x01}},
        {false, {0x02}},
        {true, {0x03}},
        {std::int32_t{0}, {0x04, 0x00}},
        {std::int32_t{127}, {0x04, 0x7F}},
        {std::int32_t{128}, {0x04, 0x81, 0x00}},
        {std::int32_t{16383}, {0x04, 0xFF, 0x7F}},
        {std::int32_t{16384}, {0x04, 0x81, 0x80, 0x00}},
        {std::int32_t{2097152}, {0x04, 0x80, 0xC0, 0x80, 0x00}},
        {std::int32_t{268435455}, {0x04, 0xBF, 0xFF, 0xFF, 0xFF}},
        {std::int32_t{-1}, {0x04, 0xFF, 0xFF, 0xFF, 0xFF}},
        {std::int32_t{-268435456}, {0x04, 0xC0, 0x80, 0x80, 0x00}},
        {std::int32_t{268435456}, {0x05, 0x41, 0xB0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00}},  // beyond 29 bits
        {0.5, {0x05, 0x3F, 0xE0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00}},
        {std::string(), {0x06, 0x01}},
        {std::string("é"), {0x06, 0x05, 0xC3, 0xA9}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.bytes));
        Amf3Writer writer(registry);
        writer.writeObject(c.value);
        EXPECT_EQ(writer.bytes(), c.bytes);
        Amf3Value back = decode(c.bytes);
        // 268435456 goes in as an int but travels as a double, so it comes back as another kind
        // and would not equal the value in the table. For marker 0x05 the kind is checked.
        if (std::holds_alternative<double>(c.value) || c.bytes[0] == 0x05) {
            ASSERT_TRUE(std::holds_alternative<double>(back));
        } else {
            EXPECT_EQ(back, c.value);
        }
    }
}

// The twin takes object number 0 before its body is read, so the vector inside it is number 1, and
// the closing 0x02 is 1 << 1.
TEST_F(Amf3Test, ObjectReferencesPointBackToValuesAlreadyRead) {
    // Twin holding one vector of unsigned integers twice: in full, then as object reference 1.
    Bytes bytes = Bytes{0x0A, 0x07, 0x13} + text("TwinAlias") +
                  Bytes{0x0E, 0x03, 0x00, 0x00, 0x00, 0x00, 0x09, 0x0E, 0x02};
    auto twin = std::dynamic_pointer_cast<Twin>(std::get<std::shared_ptr<Amf3Externalizable>>(decode(bytes)));
    ASSERT_TRUE(twin);
    auto a = std::get<std::shared_ptr<const Amf3UintVector>>(twin->first);
    auto b = std::get<std::shared_ptr<const Amf3UintVector>>(twin->second);
    // The pointers are compared, not the contents: a reference must hand back the same object, not
    // a copy.
    EXPECT_EQ(a, b);
    EXPECT_EQ(a->items, std::vector<std::uint32_t>{9});

    // Object reference 0 names the twin itself while it is still being read.
    Bytes cycle = Bytes{0x0A, 0x07, 0x13} + text("TwinAlias") + Bytes{0x0A, 0x00, 0x01};
    // Handing out the unfinished twin would let it hold a shared pointer to itself, which would
    // never be freed.
    EXPECT_THROW(decode(cycle), Amf3Error);
}

TEST_F(Amf3Test, EveryCutOfAValidFileFailsCleanly) {
    Bytes whole = bagBytes();
    // Stops one short of the full length. The last field is a four-byte integer, so even the
    // longest cut lacks a byte that the read needs.
    for (std::size_t length = 0; length < whole.size(); ++length) {
        SCOPED_TRACE(length);
        Bytes cut(whole.begin(), whole.begin() + length);
        Amf3Reader reader(cut, registry);
        EXPECT_THROW(reader.readObjectOf<Bag>(), Amf3Error);
    }
}

TEST_F(Amf3Test, HostileInputsFailWithoutHugeAllocations) {
    // 100000 levels in 400000 bytes, each header complete and claiming one element, so nothing but
    // a depth limit stops the reader from nesting a call per level.
    Bytes deep;
    for (int i = 0; i < 100000; ++i)
        deep.insert(deep.end(), {0x10, 0x03, 0x00, 0x01});  // vector of one vector of ...
    struct Case {
        const char* what;
        Bytes bytes;
    };
    // FF FF FF FF is a set low bit and a count of 268435455, with next to nothing behind it. A
    // reader that reserved room before comparing the count with the bytes left would ask for a
    // gigabyte for the integer vector alone.
    std::vector<Case> cases = {
        {"empty", {}},
        {"unsupported marker", {0x07}},
        {"byte array marker", {0x0C, 0x03, 0x00}},
        {"string reference out of range", {0x06, 0x02}},
        {"huge string", {0x06, 0xFF, 0xFF, 0xFF, 0xFF}},
        {"huge integer vector", {0x0E, 0xFF, 0xFF, 0xFF, 0xFF, 0x00}},
        {"huge object vector", {0x10, 0xFF, 0xFF, 0xFF, 0xFF, 0x00, 0x01}},
        {"object reference to nothing", {0x0A, 0x00}},
        {"vector reference to nothing", {0x0E, 0x08}},
        {"traits reference to nothing", {0x0A, 0x01}},
        {"plain object traits", {0x0A, 0x0B, 0x01, 0x01}},
        {"unknown alias", Bytes{0x0A, 0x07, 0x09} + text("Nope")},
        {"truncated integer", {0x04, 0xFF, 0xFF}},
        {"vector holding itself", {0x10, 0x03, 0x00, 0x01, 0x10, 0x00}},
        {"deep nesting", deep},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_THROW(decode(c.bytes), Amf3Error);
    }

    // The typed reads refuse values of another kind.
    Bytes integer{0x04, 0x01};
    Amf3Reader r1(integer, registry);
    EXPECT_THROW(r1.readUintVector(), Amf3Error);
    // A complete and valid vector of one Point (x is 1, ids is empty), so the type asked for is
    // the only thing wrong with it.
    Bytes points = Bytes{0x10, 0x03, 0x00, 0x01, 0x0A, 0x07, 0x15} + text("PointAlias") +
                   Bytes{0, 0, 0, 1, 0x0E, 0x01, 0x00};
    Amf3Reader r2(points, registry);
    EXPECT_THROW(r2.readObjectVector<Item>(), Amf3Error);
    Bytes shortText{0x00, 0x05, 'a'};
    Amf3Reader r3(shortText, registry);
    EXPECT_THROW(r3.readUTF(), Amf3Error);
}

TEST_F(Amf3Test, TheWriterRefusesWhatItCannotEncode) {
    // Local to this test and in no registry, so the writer finds no alias to name it by.
    struct Unregistered : Amf3Externalizable {
        void writeExternal(Amf3Writer&) const override {}
        void readExternal(Amf3Reader&) override {}
    };
    Amf3Writer writer(registry);
    EXPECT_THROW(writer.writeExternalizable(Unregistered{}), Amf3Error);
    // The length field has two bytes: 65535 is the most it can hold, and 65536 would wrap to 0.
    // The same writer must still accept the longest text after both refusals.
    EXPECT_THROW(writer.writeUTF(std::string(65536, 'x')), Amf3Error);
    EXPECT_NO_THROW(writer.writeUTF(std::string(65535, 'x')));
}
