#include "platform/storage/Storage.h"

#include <SDL.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <system_error>

namespace platform {

namespace {

constexpr const char* kPreferenceOrg = "";
constexpr const char* kPreferenceApp = "quorvane";
// Leaves room for the temporary name ("." + name + ".XXXXXX") within the usual 255 bytes.
constexpr std::size_t kMaxNameLength = 200;

std::string errnoText(int error) {
    return std::strerror(error);
}

// Writes every byte, retrying after interrupts and short writes.
bool writeAll(int fd, std::span<const std::uint8_t> bytes, int& error) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            error = errno;
            return false;
        }
        if (n == 0) {
            error = ENOSPC;
            return false;
        }
        done += static_cast<std::size_t>(n);
    }
    return true;
}

void syncFolder(const std::filesystem::path& folder) {
    int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);  // best effort: the rename itself has already happened
        ::close(fd);
    }
}

}  // namespace

std::shared_ptr<Storage> Storage::instance_;

Storage::Storage(std::filesystem::path folder) : folder_(std::move(folder)) {
    if (folder_.empty()) {
        fail("no storage folder given");
        return;
    }
    std::error_code ec;
    std::filesystem::create_directories(folder_, ec);
    if (!std::filesystem::is_directory(folder_, ec)) {
        fail("storage folder " + folder_.string() + " cannot be created");
        return;
    }
    available_ = true;
}

std::shared_ptr<Storage> Storage::shared() {
    if (!instance_) {
        std::filesystem::path folder;
        if (char* pref = SDL_GetPrefPath(kPreferenceOrg, kPreferenceApp)) {
            folder = pref;
            SDL_free(pref);
        }
        instance_ = std::make_shared<Storage>(folder);
    }
    return instance_;
}

void Storage::configure(const std::filesystem::path& folder) {
    instance_ = std::make_shared<Storage>(folder);
}

void Storage::reset() {
    instance_.reset();
}

bool Storage::isValidName(std::string_view name) {
    if (name.empty() || name.size() > kMaxNameLength || name == "." || name == "..") return false;
    for (char c : name) {
        if (c == '/' || c == '\\' || c == '\0') return false;
    }
    return true;
}

std::optional<std::filesystem::path> Storage::pathOf(std::string_view name) const {
    if (!available_) {
        fail("storage folder is unavailable");
        return std::nullopt;
    }
    if (!isValidName(name)) {
        fail("invalid file name \"" + std::string(name) + "\"");
        return std::nullopt;
    }
    return folder_ / std::string(name);
}

bool Storage::fail(std::string message) const {
    lastError_ = std::move(message);
    return false;
}

bool Storage::exists(std::string_view name) const {
    auto path = pathOf(name);
    if (!path) return false;
    std::error_code ec;
    return std::filesystem::is_regular_file(*path, ec);
}

std::optional<std::vector<std::uint8_t>> Storage::read(std::string_view name) const {
    auto path = pathOf(name);
    if (!path) return std::nullopt;
    std::error_code ec;
    if (!std::filesystem::is_regular_file(*path, ec)) {
        fail(path->string() + " is not a file");
        return std::nullopt;
    }
    std::ifstream in(*path, std::ios::binary);
    if (!in) {
        fail(path->string() + " cannot be opened");
        return std::nullopt;
    }
    std::vector<std::uint8_t> bytes;
    char buffer[8192];
    while (in.read(buffer, sizeof buffer) || in.gcount() > 0) {
        bytes.insert(bytes.end(), buffer, buffer + in.gcount());
    }
    if (in.bad()) {
        fail(path->string() + " cannot be read");
        return std::nullopt;
    }
    return bytes;
}

std::optional<std::string> Storage::readText(std::string_view name) const {
    auto bytes = read(name);
    if (!bytes) return std::nullopt;
    return std::string(bytes->begin(), bytes->end());
}

bool Storage::write(std::string_view name, std::span<const std::uint8_t> bytes) {
    auto path = pathOf(name);
    if (!path) return false;

    std::string temp = (folder_ / ("." + std::string(name) + ".XXXXXX")).string();
    int fd = ::mkostemp(temp.data(), O_CLOEXEC);
    if (fd < 0) return fail("cannot create a temporary file for " + path->string() + ": " + errnoText(errno));

    int error = 0;
    bool ok = writeAll(fd, bytes, error);
    if (ok && ::fsync(fd) != 0) {
        error = errno;
        ok = false;
    }
    if (::close(fd) != 0 && ok) {
        error = errno;
        ok = false;
    }
    if (ok && ::rename(temp.c_str(), path->c_str()) != 0) {
        error = errno;
        ok = false;
    }
    if (!ok) {
        ::unlink(temp.c_str());
        return fail("cannot write " + path->string() + ": " + errnoText(error));
    }
    syncFolder(folder_);
    lastError_.clear();
    return true;
}

bool Storage::writeText(std::string_view name, std::string_view text) {
    return write(name, std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
}

}  // namespace platform
