#include "platform/storage/Storage.h"

#include <SDL.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <system_error>

#include "platform/log/Log.h"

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
Storage::ReadFault Storage::readFault_;

void Storage::setReadFault(ReadFault fault) {
    readFault_ = std::move(fault);
}

Storage::WriteGate Storage::writeGate_;

void Storage::setWriteGate(WriteGate gate) {
    writeGate_ = std::move(gate);
}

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
    removeStaleTemporaries();
}

bool Storage::isTemporaryName(std::string_view name) {
    constexpr std::size_t kSuffix = 7;  // "." and the six characters mkostemp fills in
    if (name.size() < 1 + 1 + kSuffix || name.front() != '.') return false;
    std::string_view suffix = name.substr(name.size() - kSuffix);
    if (suffix.front() != '.') return false;
    for (char c : suffix.substr(1)) {
        bool alnum = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
        if (!alnum) return false;
    }
    return isValidName(name.substr(1, name.size() - 1 - kSuffix));
}

void Storage::removeStaleTemporaries() {
    // Writes finish before they return, so any temporary file found here is left from a write
    // that a crash or a power cut interrupted; the file it was meant for is still whole.
    std::error_code ec;
    std::filesystem::directory_iterator it(folder_, ec), end;
    for (; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (!isTemporaryName(name) || !it->is_regular_file(ec)) continue;
        std::error_code removeError;
        if (std::filesystem::remove(it->path(), removeError)) {
            log::info("storage", "removed " + name + ", left by an interrupted write");
        } else {
            log::warn("storage",
                      "cannot remove " + name + ", left by an interrupted write: " + removeError.message());
        }
    }
}

std::filesystem::path Storage::defaultFolder() {
    std::filesystem::path folder;
    if (char* pref = SDL_GetPrefPath(kPreferenceOrg, kPreferenceApp)) {
        folder = pref;
        SDL_free(pref);
    }
    return folder;
}

std::shared_ptr<Storage> Storage::shared() {
    if (!instance_) instance_ = std::make_shared<Storage>(defaultFolder());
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
    ReadResult result = load(name);
    if (!result.ok()) {
        fail(result.error);
        return std::nullopt;
    }
    return std::move(result.bytes);
}

Storage::ReadResult Storage::load(std::string_view name, std::uint64_t limit) const {
    ReadResult result;
    auto failed = [&](ReadStatus status, std::string message) {
        result.status = status;
        result.bytes.clear();
        result.error = std::move(message);
        lastError_ = result.error;
        return std::move(result);
    };
    auto path = pathOf(name);
    if (!path) return failed(ReadStatus::Unreadable, lastError_);
    if (readFault_) {
        if (int error = readFault_(name))
            return failed(ReadStatus::Unreadable, path->string() + " cannot be read: " + errnoText(error));
    }
    // Not blocking: a pipe in the file's place must not hang the game.
    int fd = ::open(path->c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) {
        const int error = errno;
        struct stat entry {};
        // Only a name with nothing at all behind it is missing; a link to nowhere is not.
        if (error == ENOENT && ::lstat(path->c_str(), &entry) != 0 && errno == ENOENT)
            return failed(ReadStatus::Missing, path->string() + " does not exist");
        return failed(ReadStatus::Unreadable, path->string() + " cannot be opened: " + errnoText(error));
    }
    struct Closer {
        int fd;
        ~Closer() { ::close(fd); }
    } closer{fd};
    struct stat info {};
    if (::fstat(fd, &info) != 0)
        return failed(ReadStatus::Unreadable, path->string() + " cannot be read: " + errnoText(errno));
    if (!S_ISREG(info.st_mode)) return failed(ReadStatus::Unreadable, path->string() + " is not a file");
    if (static_cast<std::uint64_t>(info.st_size) > limit) {
        return failed(ReadStatus::TooLarge, path->string() + " holds " + std::to_string(info.st_size) +
                                                " bytes, more than the " + std::to_string(limit) +
                                                " it may hold");
    }
    result.bytes.reserve(static_cast<std::size_t>(info.st_size));
    std::uint8_t buffer[8192];
    for (;;) {
        ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0) {
            if (errno == EINTR) continue;
            return failed(ReadStatus::Unreadable, path->string() + " cannot be read: " + errnoText(errno));
        }
        if (n == 0) break;
        if (result.bytes.size() + static_cast<std::size_t>(n) > limit) {
            return failed(ReadStatus::TooLarge, path->string() + " grew beyond the " + std::to_string(limit) +
                                                    " bytes it may hold");
        }
        result.bytes.insert(result.bytes.end(), buffer, buffer + n);
    }
    result.status = ReadStatus::Read;
    return result;
}

bool Storage::rename(std::string_view from, std::string_view to) {
    auto source = pathOf(from);
    if (!source) return false;
    auto target = pathOf(to);
    if (!target) return false;
    if (::rename(source->c_str(), target->c_str()) != 0)
        return fail("cannot rename " + source->string() + " to " + target->string() + ": " +
                    errnoText(errno));
    syncFolder(folder_);
    lastError_.clear();
    return true;
}

std::optional<std::string> Storage::readText(std::string_view name) const {
    auto bytes = read(name);
    if (!bytes) return std::nullopt;
    return std::string(bytes->begin(), bytes->end());
}

bool Storage::write(std::string_view name, std::span<const std::uint8_t> bytes) {
    auto path = pathOf(name);
    if (!path) return false;
    if (writeGate_ && !writeGate_(name)) return true;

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
