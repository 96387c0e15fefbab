// Loads the profile slots from arbitrary files: the input is cut into the three copies of slot 0,
// the slot is loaded, saved once and loaded again. Nothing may crash, and the copy in use after
// loading must be an intact record.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <span>
#include <string>

#include "platform/storage/Storage.h"
#include "td/profile/FileHandler.h"

namespace {

std::shared_ptr<platform::Storage> storage() {
    static auto folder =
        std::filesystem::temp_directory_path() / ("qv-fuzz-profile-" + std::to_string(getpid()));
    static auto shared = [] {
        std::atexit([] {
            std::error_code ignored;
            std::filesystem::remove_all(folder, ignored);
        });
        return std::make_shared<platform::Storage>(folder);
    }();
    return shared;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    auto store = storage();
    // The first two bytes place the two cuts.
    size_t first = size > 0 ? data[0] : 0, second = size > 1 ? data[1] : 0;
    std::span<const uint8_t> rest(data + std::min<size_t>(size, 2), size - std::min<size_t>(size, 2));
    size_t a = std::min(rest.size(), first * rest.size() / 256);
    size_t b = std::min(rest.size(), a + second * (rest.size() - a) / 256);
    for (uint32_t slot = 0; slot < td::profile::FileHandler::PROFILE_NUMBER; ++slot) {
        for (uint32_t copy = 0; copy < td::profile::FileHandler::MAX_CYCLIC_PROFILES; ++copy) {
            std::filesystem::remove(store->folder() / td::profile::FileHandler::fileName(slot, copy));
        }
    }
    store->write("profile0", rest.subspan(0, a));
    store->write("profile0_1", rest.subspan(a, b - a));
    store->write("profile0_2", rest.subspan(b));

    td::profile::FileHandler files(store);
    if (files.getCurrent()->isCorrupted()) std::abort();
    files.getCurrent()->setMob(7);
    files.save();
    td::profile::FileHandler again(store);
    if (!again.getCurrent()->hasMob(7)) std::abort();
    return 0;
}
