// Feeds arbitrary bytes to the language-file reader and looks up what it may have kept.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "td/ResourseBundle.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view bytes(reinterpret_cast<const char*>(data), size);
    td::ResourseBundle bundle(bytes);
    (void)bundle.getString("");
    (void)bundle.getString("MAP_TITLE_07");
    const std::size_t eq = bytes.find('=');
    if (eq != std::string_view::npos) (void)bundle.getString(std::string(bytes.substr(0, eq)));
    if (bundle.size() > size) __builtin_trap();  // never more entries than bytes
    return 0;
}
