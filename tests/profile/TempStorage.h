/*
 * Gives a test a platform Storage opened on the "storage" subfolder of a scratch folder.
 */
#pragma once

#include <filesystem>
#include <memory>

#include "../support/ScratchFolder.h"
#include "platform/storage/Storage.h"

namespace td::profile::testing {

// A storage folder of its own for one test, removed afterwards.
class TempStorage {
public:
    TempStorage()
        : folder_(scratch_.path() / "storage"), storage_(std::make_shared<platform::Storage>(folder_)) {}
    TempStorage(const TempStorage&) = delete;
    TempStorage& operator=(const TempStorage&) = delete;

    const std::shared_ptr<platform::Storage>& storage() const { return storage_; }
    const std::filesystem::path& folder() const { return folder_; }

private:
    // Members are built in this order and destroyed in reverse: folder_ needs scratch_, storage_
    // needs folder_, and this reference to the storage goes before the scratch folder.
    qvtest::ScratchFolder scratch_;
    std::filesystem::path folder_;
    std::shared_ptr<platform::Storage> storage_;
};

}  // namespace td::profile::testing
