#pragma once

#include <atomic>
#include <filesystem>
#include <memory>
#include <random>
#include <string>

#include "platform/storage/Storage.h"

namespace td::profile::testing {

// A storage folder of its own for one test, removed afterwards.
class TempStorage {
public:
    TempStorage() {
        static std::atomic<int> counter{0};
        folder_ = std::filesystem::temp_directory_path() /
                  ("qv-profile-" + std::to_string(std::random_device{}()) + "-" + std::to_string(counter++));
        storage_ = std::make_shared<platform::Storage>(folder_);
    }
    ~TempStorage() {
        std::error_code ignored;
        std::filesystem::remove_all(folder_, ignored);
    }
    TempStorage(const TempStorage&) = delete;
    TempStorage& operator=(const TempStorage&) = delete;

    const std::shared_ptr<platform::Storage>& storage() const { return storage_; }
    const std::filesystem::path& folder() const { return folder_; }

private:
    std::filesystem::path folder_;
    std::shared_ptr<platform::Storage> storage_;
};

}  // namespace td::profile::testing
