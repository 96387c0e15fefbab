/*
 * Reads and writes whole files in one folder, so that a file holds either its old contents or its
 * new ones. write() fills a temporary file beside the target, syncs it and renames it over the
 * target; load() opens a file, checks its kind and size and reads it to the end. Names pass
 * through pathOf(), which turns away an unusable storage or a bad name before the file is touched.
 * Failed reads, writes and renames leave their text in lastError_. The constructor clears
 * temporary files that interrupted writes left, and one replaceable instance is shared by the
 * process.
 */
#include "platform/storage/Storage.h"

#include <SDL.h>
#include <fcntl.h>
#include <sys/file.h>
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

// Copied into a string at once, because strerror may reuse its buffer at the next call.
std::string errnoText(int error) {
    return std::strerror(error);
}

// Writes every byte, retrying after interrupts and short writes.
bool writeAll(int fd, std::span<const std::uint8_t> bytes, int& error) {
    // If the first call takes 4096 of 10000 bytes, the next one starts at 4096 with 5904 left.
    std::size_t done = 0;
    while (done < bytes.size()) {
        ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            error = errno;
            return false;
        }
        // Without this, a call that makes no progress would be repeated for ever.
        if (n == 0) {
            error = ENOSPC;
            return false;
        }
        done += static_cast<std::size_t>(n);
    }
    return true;
}

// A rename changes the folder's own data, so the folder must be synced for the new name to outlast
// a power cut.
void syncFolder(const std::filesystem::path& folder) {
    int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);  // best effort: the rename itself has already happened
        ::close(fd);
    }
}

}  // namespace

// Empty until shared() or configure() fills it, and again after reset().
std::shared_ptr<Storage> Storage::instance_;
// When set, load() asks it before opening the file; a result other than 0 is taken as an errno
// value and reported as a failed read.
Storage::ReadFault Storage::readFault_;

void Storage::setReadFault(ReadFault fault) {
    readFault_ = std::move(fault);
}

// When set, write() asks it for each valid name, and false skips the write.
Storage::WriteGate Storage::writeGate_;

void Storage::setWriteGate(WriteGate gate) {
    writeGate_ = std::move(gate);
}

Storage::Storage(std::filesystem::path folder) : folder_(std::move(folder)) {
    if (folder_.empty()) {
        markUnavailable("there is no storage folder (the system gives none for the game)");
        return;
    }
    std::error_code ec;
    // The folder check below decides, not this result. ec is kept because it explains best why
    // there is no folder.
    std::filesystem::create_directories(folder_, ec);
    std::error_code isFolderError;
    if (!std::filesystem::is_directory(folder_, isFolderError)) {
        std::string cause = ec              ? ec.message()
                            : isFolderError ? isFolderError.message()
                                            : "it is not a folder";
        markUnavailable("the storage folder " + folder_.string() + " cannot be used (" + cause + ")");
        return;
    }
    available_ = true;
    // Comes last, for it needs a folder that is known to exist.
    removeStaleTemporaries();
}

// The reason is stored apart from lastError_, because later calls overwrite that one and pathOf()
// has to give the reason again each time.
void Storage::markUnavailable(std::string reason) {
    unavailableReason_ = std::move(reason);
    fail(unavailableReason_);
    // Once here: every read and write of this storage fails for this reason, and says so only
    // through lastError().
    log::error("storage", unavailableReason_ + ": nothing the game stores is kept this run");
}

// Recognises the names write() makes: in ".a.json.Ab12Cd" the last seven characters are the
// suffix, and the "a.json" before it is a valid name. Nine characters is the least that holds the
// leading dot, one character of a name and the suffix.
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

// Failures here are only logged; the storage stays available.
void Storage::removeStaleTemporaries() {
    // Writes finish before they return and hold a lock on their temporary file while they run,
    // so a temporary file that nobody holds and that is not brand new is left from a write that
    // a crash or a power cut interrupted; the file it was meant for is still whole.
    const auto cutoff = std::filesystem::file_time_type::clock::now() - kStaleTemporaryAge;
    std::size_t removed = 0, failed = 0;
    std::string firstFailure;
    // Counts each failure but keeps the text of the first, so that many of them still give one log
    // line.
    auto failedOne = [&](const std::filesystem::path& path, const std::string& cause) {
        if (failed++ == 0) firstFailure = path.string() + ": " + cause;
    };
    std::error_code ec;
    std::filesystem::directory_iterator it(folder_, ec), end;
    for (; !ec && it != end; it.increment(ec)) {
        const std::filesystem::path& path = it->path();
        if (!isTemporaryName(path.filename().string())) continue;
        std::error_code entryError;
        // symlink_status looks at the entry itself, so a link is passed over even when it leads to
        // a regular file.
        if (it->symlink_status(entryError).type() != std::filesystem::file_type::regular) continue;
        const auto written = it->last_write_time(entryError);
        // The age covers the moment in write() between creating the file and locking it, when the
        // lock alone would not show that it is in use.
        if (entryError || written > cutoff) continue;
        // Not blocking: a pipe in the name's place must not hang the start.
        const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY | O_NOFOLLOW);
        if (fd < 0) {
            failedOne(path, errnoText(errno));
            continue;
        }
        if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
            // Saved first, since close() can change errno.
            const int error = errno;
            ::close(fd);
            // A lock held elsewhere means a write in progress, which is normal and not counted as
            // a failure.
            if (error != EWOULDBLOCK) failedOne(path, errnoText(error));
            continue;  // a writer of another process holds it
        }
        // Nobody writes to it: the lock was free (and is held until it is gone).
        if (::unlink(path.c_str()) == 0)
            ++removed;
        else
            failedOne(path, errnoText(errno));
        ::close(fd);
    }
    if (ec)
        log::warn("storage", "cannot look for temporary files of interrupted writes in " + folder_.string() +
                                 ": " + ec.message());
    if (removed > 0)
        log::info("storage", "removed " + std::to_string(removed) + " temporary file" +
                                 (removed == 1 ? "" : "s") + " left by interrupted writes in " +
                                 folder_.string());
    if (failed > 0)
        log::warn("storage", "cannot remove " + std::to_string(failed) + " temporary file" +
                                 (failed == 1 ? "" : "s") + " left by interrupted writes, the first " +
                                 firstFailure);
}

std::filesystem::path Storage::defaultFolder() {
    std::filesystem::path folder;
    // SDL returns null when it has no folder; the empty path then makes the constructor mark the
    // storage unavailable. The string belongs to the caller, hence SDL_free.
    if (char* pref = SDL_GetPrefPath(kPreferenceOrg, kPreferenceApp)) {
        folder = pref;
        SDL_free(pref);
    }
    return folder;
}

// An unavailable storage is kept as well: the folder is not tried again until configure() or
// reset() is called.
std::shared_ptr<Storage> Storage::shared() {
    if (!instance_) instance_ = std::make_shared<Storage>(defaultFolder());
    return instance_;
}

// Whoever still holds the previous instance goes on using its folder; only later calls of shared()
// give the new one.
void Storage::configure(const std::filesystem::path& folder) {
    instance_ = std::make_shared<Storage>(folder);
}

// Compares the paths as written, without asking the disk, so "saves" and "saves/" differ. It does
// not create an instance.
bool Storage::isConfiguredFor(const std::filesystem::path& folder) {
    return instance_ && instance_->folder() == folder;
}

void Storage::reset() {
    instance_.reset();
}

bool Storage::isValidName(std::string_view name) {
    if (name.empty() || name.size() > kMaxNameLength || name == "." || name == "..") return false;
    for (char c : name) {
        // A separator would lead out of the folder, and a zero byte would cut the name short in
        // the system calls.
        if (c == '/' || c == '\\' || c == '\0') return false;
    }
    return true;
}

std::optional<std::filesystem::path> Storage::pathOf(std::string_view name) const {
    if (!available_) {
        fail(unavailableReason_);
        return std::nullopt;
    }
    if (!isValidName(name)) {
        fail("invalid file name \"" + std::string(name) + "\"");
        return std::nullopt;
    }
    return folder_ / std::string(name);
}

// Returns false so that callers can end with return fail(...). It is const because failed reads
// must record their cause too.
bool Storage::fail(std::string message) const {
    lastError_ = std::move(message);
    return false;
}

// False also covers a bad name and a check that failed, so it does not prove that the name is
// free. Links are followed.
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
    // The move is written out because return does not move a member of a local by itself.
    return std::move(result.bytes);
}

// A successful load leaves lastError_ as it was, so callers must judge by the status.
Storage::ReadResult Storage::load(std::string_view name, std::uint64_t limit) const {
    ReadResult result;
    auto failed = [&](ReadStatus status, std::string message) {
        result.status = status;
        // Drops what was read before the failure, so that no caller takes a part for the whole.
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
        // Saved because lstat() below overwrites errno. A link to nowhere passes lstat() and so
        // counts as unreadable, which keeps KeyValueStore::open() from starting an empty store in
        // its place.
        const int error = errno;
        struct stat entry {};
        // Only a name with nothing at all behind it is missing; a link to nowhere is not.
        if (error == ENOENT && ::lstat(path->c_str(), &entry) != 0 && errno == ENOENT)
            return failed(ReadStatus::Missing, path->string() + " does not exist");
        return failed(ReadStatus::Unreadable, path->string() + " cannot be opened: " + errnoText(error));
    }
    // Closes the descriptor on each return below.
    struct Closer {
        int fd;
        ~Closer() { ::close(fd); }
    } closer{fd};
    struct stat info {};
    if (::fstat(fd, &info) != 0)
        return failed(ReadStatus::Unreadable, path->string() + " cannot be read: " + errnoText(errno));
    // Folders, pipes and devices end here. Asking the open descriptor rather than the path makes
    // sure that the file checked is the file read.
    if (!S_ISREG(info.st_mode)) return failed(ReadStatus::Unreadable, path->string() + " is not a file");
    // A size equal to the limit is allowed. The test stands before the reserve, so the limit also
    // bounds the memory asked for.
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
        // The file can grow after fstat(), so the sum is tested before each append. With a limit
        // of 10000, reads of 8192 and 1808 bytes fit, and one byte more ends the load.
        if (result.bytes.size() + static_cast<std::size_t>(n) > limit) {
            return failed(ReadStatus::TooLarge, path->string() + " grew beyond the " + std::to_string(limit) +
                                                    " bytes it may hold");
        }
        result.bytes.insert(result.bytes.end(), buffer, buffer + n);
    }
    result.status = ReadStatus::Read;
    return result;
}

// An existing target is replaced, and KeyValueStore relies on that when all its names for damaged
// files are taken.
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
    // The bytes are taken as they are: the encoding is not checked, and zero bytes stay in the
    // string.
    return std::string(bytes->begin(), bytes->end());
}

bool Storage::write(std::string_view name, std::span<const std::uint8_t> bytes) {
    auto path = pathOf(name);
    if (!path) return false;
    // A refusal by the gate still reports success, so a caller such as KeyValueStore::flush()
    // carries on as if the data had been written.
    if (writeGate_ && !writeGate_(name)) return true;

    // Placed beside the target because rename() cannot cross file systems. mkostemp fills in the
    // last six characters, and isTemporaryName() must go on matching this pattern.
    std::string temp = (folder_ / ("." + std::string(name) + ".XXXXXX")).string();
    int fd = ::mkostemp(temp.data(), O_CLOEXEC);
    if (fd < 0) return fail("cannot create a temporary file for " + path->string() + ": " + errnoText(errno));
    // Held until the file is closed: the clean-up of another process at its start leaves it.
    ::flock(fd, LOCK_EX | LOCK_NB);

    int error = 0;
    bool ok = writeAll(fd, bytes, error);
    // Must come before the rename: otherwise a power cut could leave the target's name on contents
    // that never reached the disk.
    if (ok && ::fsync(fd) != 0) {
        error = errno;
        ok = false;
    }
    // A close error counts only if nothing failed before it, so the first cause is the one
    // reported.
    if (::close(fd) != 0 && ok) {
        error = errno;
        ok = false;
    }
    // Replaces the target in one step, so another process that opens it finds the old file or the
    // new one, never a part.
    if (ok && ::rename(temp.c_str(), path->c_str()) != 0) {
        error = errno;
        ok = false;
    }
    // The target still has its old contents on each of these failures; only the temporary file has
    // to go.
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
