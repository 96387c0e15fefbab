#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

// Reading a whole file that the game did not write itself (pictures, sounds, texts, fonts):
// every failure comes back as a reason in words, never as an exception, and no read runs past
// `limit` bytes. Only plain files are read: a pipe, a device or a socket in the file's place
// (or a link to one) is refused at once, without waiting on it.
namespace platform::file {

constexpr std::size_t kMiB = std::size_t(1) << 20;

// The bytes of the file at `path`, or false with `why` set to a phrase such as "is a folder,
// not a file", "is a pipe, not a file", "cannot read the file (Input/output error)" or "is
// larger than 8 MB, the most such a file may be". `out` is left empty on failure.
bool readWhole(const std::string& path, std::size_t limit, std::string& out, std::string& why);
bool readWhole(const std::string& path, std::size_t limit, std::vector<char>& out, std::string& why);

// A descriptor open for reading on the plain file at `path` (the caller closes it), or -1 with
// `why` set as readWhole() sets it. For a reader that takes the file from there itself.
int openPlainFile(const std::string& path, std::string& why);

// A plain file's bytes mapped read-only: only the pages something reads take memory, so a
// font of tens of megabytes costs what its tables and the glyphs drawn from it come to. The
// file must stay as it is while mapped, as the game's own assets do.
class MappedFile {
public:
    // The mapping of the file at `path`, or null with `why` set as readWhole() sets it (and
    // "is empty" for a file of no bytes).
    static std::shared_ptr<const MappedFile> open(const std::string& path, std::size_t limit,
                                                  std::string& why);
    ~MappedFile();
    MappedFile(const MappedFile&) = delete;
    MappedFile& operator=(const MappedFile&) = delete;

    const char* data() const { return static_cast<const char*>(base_); }
    std::size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }

private:
    MappedFile(void* base, std::size_t size) : base_(base), size_(size) {}
    void* base_;
    std::size_t size_;
};

// "8 MB", "512 KB", "100 bytes": a limit as the reports above give it.
std::string sizeText(std::size_t bytes);

}  // namespace platform::file
