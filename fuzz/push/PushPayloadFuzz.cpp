// Push payloads come from outside the game: reading one, and checking its id, must never
// crash or hang whatever the bytes.

#include <cstddef>
#include <cstdint>
#include <string>

#include "Push.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    const auto payload = Push::parse(text);
    if (payload && payload->id) Push::isValidId(*payload->id);
    return 0;
}
