#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// The game's private storage folder. Files are addressed by plain names (no folders, no
// "." or ".."), so a name can never reach outside the folder. Every write is atomic: the
// bytes go to a temporary file in the same folder, are flushed to disk and then renamed
// over the target, so a crash or a full disk mid-write leaves the old file whole.
class Storage {
public:
    // Files larger than this are never read whole by read(): no file of the game comes near it.
    static constexpr std::uint64_t kDefaultReadLimit = 64u << 20;

    // How a load went: a missing file is the only one that may be made anew; one that is
    // there but cannot be read, or is larger than the caller can ever need, must be left alone.
    enum class ReadStatus { Read, Missing, Unreadable, TooLarge };
    struct ReadResult {
        ReadStatus status = ReadStatus::Missing;
        std::vector<std::uint8_t> bytes;
        // What went wrong, in words ("" when read).
        std::string error;
        bool ok() const { return status == ReadStatus::Read; }
    };

    // Temporary files younger than this are left alone at start-up: a write of another
    // process may still be under way in them.
    static constexpr std::chrono::seconds kStaleTemporaryAge{60};

    // A storage over `folder`, created (with its parents) when missing. When it cannot be
    // created the storage is unavailable: reads find nothing and writes fail, and this is
    // reported once, naming the folder and the cause.
    // Temporary files that an interrupted write left behind in the folder are removed, but
    // never one that a writer still holds (writes lock their temporary file) or one younger
    // than kStaleTemporaryAge; the removals are reported in one line, the failures in another.
    explicit Storage(std::filesystem::path folder);

    // The process-wide storage folder: the one given to configure(), else SDL's
    // preference path for the game.
    static Storage& instance() { return *shared(); }
    static std::shared_ptr<Storage> shared();
    // The folder instance() uses when none is configured: SDL's preference path for the game.
    static std::filesystem::path defaultFolder();
    // Points instance() at `folder` (the --storage option). Replaces any earlier instance.
    static void configure(const std::filesystem::path& folder);
    // Whether instance() is already the storage over `folder` (configured, not the default).
    static bool isConfiguredFor(const std::filesystem::path& folder);
    // Forgets the process-wide instance (tests).
    static void reset();

    const std::filesystem::path& folder() const { return folder_; }
    bool isAvailable() const { return available_; }
    // Why the folder cannot be used, naming it ("" while it can).
    const std::string& unavailableReason() const { return unavailableReason_; }
    // The last failure of this storage, in words ("" while nothing failed).
    const std::string& lastError() const { return lastError_; }

    // A plain file name: 1 to 255 bytes, no '/', '\\' or NUL, not "." or "..".
    static bool isValidName(std::string_view name);

    bool exists(std::string_view name) const;
    // The whole file, or nothing when it is missing, unreadable, larger than
    // kDefaultReadLimit or the name is invalid.
    std::optional<std::vector<std::uint8_t>> read(std::string_view name) const;
    std::optional<std::string> readText(std::string_view name) const;
    // The whole file when it is a readable file of at most `limit` bytes; a larger one is not
    // read at all. Anything in the file's place that is not a readable file is Unreadable.
    ReadResult load(std::string_view name, std::uint64_t limit = kDefaultReadLimit) const;
    // Renames a file of the folder to another plain name (replacing what is there).
    bool rename(std::string_view from, std::string_view to);
    // True when `name` is a temporary file of an unfinished write ("." + name + ".XXXXXX").
    static bool isTemporaryName(std::string_view name);

    // Tests: an error number (0 for none) that load() of a file name fails with before the
    // file is opened, as a failing disk or a file kept from the game would make it fail.
    using ReadFault = std::function<int(std::string_view name)>;
    static void setReadFault(ReadFault fault);
    // Tests: asked before every write with the file's name; false ends the write there, as a
    // process killed just before it would: the file stays as it was and the call reports
    // success, so that the caller goes on as it would have (nothing it writes lands any more).
    using WriteGate = std::function<bool(std::string_view name)>;
    static void setWriteGate(WriteGate gate);
    // Replaces the file's content atomically; false (and lastError()) on any failure, in
    // which case the previous content is still in place.
    bool write(std::string_view name, std::span<const std::uint8_t> bytes);
    bool writeText(std::string_view name, std::string_view text);

private:
    std::optional<std::filesystem::path> pathOf(std::string_view name) const;
    bool fail(std::string message) const;
    void markUnavailable(std::string reason);
    void removeStaleTemporaries();

    std::filesystem::path folder_;
    bool available_ = false;
    std::string unavailableReason_;
    mutable std::string lastError_;

    static std::shared_ptr<Storage> instance_;
    static ReadFault readFault_;
    static WriteGate writeGate_;
};

}  // namespace platform
