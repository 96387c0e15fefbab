// Feeds arbitrary bytes to the atlas layout reader and uses whatever it returns.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/assets/AtlasLayout.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // The input has no terminating zero, so its length must travel with it.
    std::string_view xml(reinterpret_cast<const char*>(data), size);
    (void)platform::AtlasLayout::looksLikeLayout(xml);
    std::string error;
    std::vector<std::string> warnings;
    auto layout = platform::AtlasLayout::parse(xml, &error, &warnings);
    // Refusing the input is a valid outcome.
    if (!layout) return 0;
    long long area = 0;
    for (const auto& [name, region] : layout->regions()) {
        // Widened before multiplying; the sum itself is discarded, the size calls are what
        // matters.
        area += static_cast<long long>(region.textureWidth()) * region.textureHeight();
        // Looking up a name must lead to the very entry being visited, not to an equal copy.
        if (layout->find(name) != &region) __builtin_trap();
    }
    (void)area;
    (void)layout->imageName();
    return 0;
}
