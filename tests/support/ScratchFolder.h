/*
 * Ties a directory on disk to the lifetime of one object: the constructor creates it, path() hands
 * it out, and the destructor opens up permissions down the tree before deleting it. If creation
 * fails, path() stays empty and the destructor does nothing.
 */
#pragma once

#include <stdlib.h>

#include <filesystem>
#include <string>

namespace qvtest {

// A fresh folder under the system's temporary folder, removed with everything in it (also what
// a test made read-only).
class ScratchFolder {
public:
    explicit ScratchFolder(const std::string& prefix = "qv-test") {
        std::string pattern = (std::filesystem::temp_directory_path() / (prefix + "-XXXXXX")).string();
        // mkdtemp overwrites the X's in place, so it needs the string's own writable buffer; it
        // returns null on failure.
        if (char* made = ::mkdtemp(pattern.data())) path_ = made;
    }
    ~ScratchFolder() {
        if (path_.empty()) return;
        std::error_code ec;
        // Each directory gets its owner permissions before increment() opens it, so a locked one
        // can still be entered and emptied.
        for (auto it = std::filesystem::recursive_directory_iterator(
                 path_, std::filesystem::directory_options::skip_permission_denied, ec);
             !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec))
            if (it->is_directory(ec))
                std::filesystem::permissions(it->path(), std::filesystem::perms::owner_all,
                                             std::filesystem::perm_options::add, ec);
        std::filesystem::permissions(path_, std::filesystem::perms::owner_all,
                                     std::filesystem::perm_options::add, ec);
        std::filesystem::remove_all(path_, ec);
    }
    // A copy would delete the same folder a second time, under the other owner.
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

}  // namespace qvtest
