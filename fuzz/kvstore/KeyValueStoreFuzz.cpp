// Feeds arbitrary text to the key-value store's file reader; whatever it accepts must come
// back unchanged through the writer. What is saved of a damaged text must do the same.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "platform/storage/KeyValueStore.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using platform::KeyValueStore;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    KeyValueStore::Values values;
    if (!KeyValueStore::decode(text, values)) values = KeyValueStore::salvage(text);
    KeyValueStore::Values again;
    if (!KeyValueStore::decode(KeyValueStore::encode(values), again) || again != values) std::abort();
    return 0;
}
