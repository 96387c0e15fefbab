// Feeds arbitrary bytes to the AMF 3 reader through a class whose body is itself driven by
// the input, then checks that whatever decodes re-encodes to a stable form.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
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

std::vector<std::uint8_t> reencode(std::span<const std::uint8_t> bytes, bool& ok) {
    ok = false;
    try {
        Amf3Reader reader(bytes, registry());
        Amf3Value value = reader.readObject();
        Amf3Writer writer(registry());
        writer.writeObject(value);
        ok = true;
        return writer.bytes();
    } catch (const Amf3Error&) {
        return {};
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    bool ok = false;
    std::vector<std::uint8_t> once = reencode(std::span(data, size), ok);
    if (!ok) return 0;
    bool again = false;
    std::vector<std::uint8_t> twice = reencode(once, again);
    if (!again || twice != once) std::abort();  // what the writer writes must read back the same
    return 0;
}
