// Feeds arbitrary bytes to the AMF 3 reader through a class whose body is itself driven by
// the input, then checks that whatever decodes re-encodes to a stable form.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <vector>

#include "platform/storage/Amf3Reader.h"
#include "platform/storage/Amf3Writer.h"

namespace {

using namespace platform;

// Each step of the body starts with an opcode byte that says what follows.
struct Node : Amf3Externalizable {
    struct Step {
        std::uint8_t op = 0;
        std::int32_t i = 0;
        float f = 0;
        std::string text;
        Amf3Value value;
        std::vector<std::uint32_t> uints;
        std::vector<std::shared_ptr<Node>> nodes;
    };
    std::vector<Step> steps;

    void readExternal(Amf3Reader& in) override {
        while (in.bytesAvailable() > 0) {
            Step s;
            s.op = in.readUnsignedByte() % 8;
            switch (s.op) {
                case 0:
                    s.i = in.readInt();
                    break;
                case 1:
                    s.f = in.readFloat();
                    break;
                case 2:
                    s.text = in.readUTF();
                    break;
                case 3:
                    s.value = in.readObject();
                    break;
                case 4:
                    s.uints = in.readUintVector();
                    break;
                case 5:
                    s.nodes = in.readObjectVector<Node>();
                    break;
                case 6:
                    s.i = in.readBoolean() ? 1 : 0;
                    break;
                default:
                    return;  // end of this body
            }
            steps.push_back(std::move(s));
        }
    }
    void writeExternal(Amf3Writer& out) const override {
        for (const Step& s : steps) {
            out.writeByte(s.op);
            switch (s.op) {
                case 0:
                    out.writeInt(s.i);
                    break;
                case 1:
                    out.writeFloat(s.f);
                    break;
                case 2:
                    out.writeUTF(s.text);
                    break;
                case 3:
                    out.writeObject(s.value);
                    break;
                case 4:
                    out.writeUintVector(s.uints);
                    break;
                case 5:
                    out.writeObjectVector(s.nodes);
                    break;
                case 6:
                    out.writeBoolean(s.i != 0);
                    break;
            }
        }
        out.writeByte(7);
    }
};

Amf3ClassRegistry& registry() {
    static Amf3ClassRegistry r = [] {
        Amf3ClassRegistry made;
        made.registerClass<Node>("NodeAlias");
        return made;
    }();
    return r;
}

// The writer writes every object in full, so a value that the input shares through object
// references comes out once per reference: deeper than the reader allows, or exponentially
// large for references of references. Such values are read, but not written back.
bool expandsWithinLimits(const Amf3Value& value, int depth, std::size_t& budget);

bool nodeWithinLimits(const Node& node, int depth, std::size_t& budget) {
    for (const Node::Step& s : node.steps) {
        if (budget < s.uints.size() + 1) return false;
        budget -= s.uints.size() + 1;
        if (s.op == 3 && !expandsWithinLimits(s.value, depth + 1, budget)) return false;
        if ((s.op == 4 || s.op == 5) && depth + 1 > Amf3Reader::kMaxDepth) return false;
        for (const auto& child : s.nodes) {
            if (child && !expandsWithinLimits(std::shared_ptr<Amf3Externalizable>(child), depth + 2, budget))
                return false;
        }
    }
    return true;
}

bool expandsWithinLimits(const Amf3Value& value, int depth, std::size_t& budget) {
    if (depth > Amf3Reader::kMaxDepth || budget == 0) return false;
    --budget;
    if (auto object = std::get_if<std::shared_ptr<Amf3Externalizable>>(&value)) {
        auto node = std::dynamic_pointer_cast<Node>(*object);
        return !node || nodeWithinLimits(*node, depth, budget);
    }
    if (auto vector = std::get_if<std::shared_ptr<const Amf3ObjectVector>>(&value); vector && *vector) {
        for (const Amf3Value& item : (*vector)->items) {
            if (!expandsWithinLimits(item, depth + 1, budget)) return false;
        }
    }
    return true;
}

std::optional<Amf3Value> decode(std::span<const std::uint8_t> bytes) {
    try {
        Amf3Reader reader(bytes, registry());
        return reader.readObject();
    } catch (const Amf3Error&) {
        return std::nullopt;
    }
}

std::optional<std::vector<std::uint8_t>> encode(const Amf3Value& value) {
    try {
        Amf3Writer writer(registry());
        writer.writeObject(value);
        return writer.bytes();
    } catch (const Amf3Error&) {
        return std::nullopt;
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::optional<Amf3Value> value = decode(std::span(data, size));
    if (!value) return 0;
    std::size_t budget = 100000;
    if (!expandsWithinLimits(*value, 1, budget)) return 0;
    std::optional<std::vector<std::uint8_t>> once = encode(*value);
    if (!once) return 0;
    std::optional<Amf3Value> again = decode(*once);
    if (!again) std::abort();                  // what the writer writes must read back
    if (encode(*again) != once) std::abort();  // and the same
    return 0;
}
