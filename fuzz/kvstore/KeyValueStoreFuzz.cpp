// Feeds arbitrary text to the key-value store's file reader; whatever it accepts must come
// back unchanged through the writer.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "platform/storage/KeyValueStore.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using platform::KeyValueStore;
    KeyValueStore::Values values;
    if (!KeyValueStore::decode(std::string_view(reinterpret_cast<const char*>(data), size), values)) return 0;
    KeyValueStore::Values again;
    if (!KeyValueStore::decode(KeyValueStore::encode(values), again) || again != values) std::abort();
    return 0;
}
