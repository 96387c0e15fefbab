#pragma once

namespace platform {

class Amf3Reader;
class Amf3Writer;

// An object that writes and reads its own body (AMF 3 externalisable traits). The class
// is known on the wire by the alias it is registered under in an Amf3ClassRegistry; the
// reader makes an empty instance through the registry and lets it read its body.
class Amf3Externalizable {
public:
    virtual ~Amf3Externalizable() = default;
    virtual void writeExternal(Amf3Writer& output) const = 0;
    // May raise Amf3Error (through the reader's calls) when the body cannot be read.
    virtual void readExternal(Amf3Reader& input) = 0;
};

}  // namespace platform
