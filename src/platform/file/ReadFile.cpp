#include "platform/file/ReadFile.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace platform::file {

namespace {

std::string reason(const char* what, int error) {
    return std::string(what) + " (" + std::strerror(error) + ")";
}

std::string tooLarge(std::size_t limit) {
    return "is larger than " + sizeText(limit) + ", the most such a file may be";
}

class Descriptor {
public:
    explicit Descriptor(int fd) : fd_(fd) {}
    ~Descriptor() {
        if (fd_ >= 0) ::close(fd_);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int get() const { return fd_; }

private:
    int fd_;
};

// What stands in a file's place when it is not a plain file.
std::string notAFile(mode_t mode) {
    if (S_ISDIR(mode)) return "is a folder, not a file";
    if (S_ISFIFO(mode)) return "is a pipe, not a file";
    if (S_ISCHR(mode) || S_ISBLK(mode)) return "is a device, not a file";
    if (S_ISSOCK(mode)) return "is a socket, not a file";
    return "is not a plain file";
}

// The plain file at `path` open for reading, with its size, when that is within `limit`;
// -1 with `why` set otherwise.
int openWithin(const std::string& path, std::size_t limit, std::size_t& size, std::string& why) {
    const int fd = openPlainFile(path, why);
    if (fd < 0) return -1;
    struct stat info {};
    if (::fstat(fd, &info) != 0) {
        why = reason("cannot read the file", errno);
        ::close(fd);
        return -1;
    }
    if (static_cast<unsigned long long>(info.st_size) > limit) {
        why = tooLarge(limit);
        ::close(fd);
        return -1;
    }
    size = static_cast<std::size_t>(info.st_size);
    return fd;
}

template <class Buffer>
bool readInto(const std::string& path, std::size_t limit, Buffer& out, std::string& why) {
    out.clear();
    std::size_t fileSize = 0;
    Descriptor fd(openWithin(path, limit, fileSize, why));
    if (fd.get() < 0) return false;
    out.reserve(fileSize);
    constexpr std::size_t kChunk = 64 * 1024;
    std::size_t size = 0;
    for (;;) {
        // One byte past the limit tells a file of exactly the limit from a longer one.
        const std::size_t room = limit - size + 1;
        const std::size_t want = room < kChunk ? room : kChunk;
        out.resize(size + want);
        const ssize_t got = ::read(fd.get(), out.data() + size, want);
        if (got < 0) {
            if (errno == EINTR) continue;
            const int error = errno;
            out.clear();
            why = reason("cannot read the file", error);
            return false;
        }
        if (got == 0) break;
        size += static_cast<std::size_t>(got);
        if (size > limit) {
            out.clear();
            why = tooLarge(limit);
            return false;
        }
    }
    out.resize(size);
    return true;
}

}  // namespace

int openPlainFile(const std::string& path, std::string& why) {
    // Not blocking: a pipe in the file's place would hold the open until someone writes to it.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) {
        why = reason("cannot open the file", errno);
        return -1;
    }
    struct stat info {};
    if (::fstat(fd, &info) != 0) {
        why = reason("cannot read the file", errno);
        ::close(fd);
        return -1;
    }
    // Only a plain file is read: a pipe or a device may never end or never answer.
    if (!S_ISREG(info.st_mode)) {
        why = notAFile(info.st_mode);
        ::close(fd);
        return -1;
    }
    return fd;
}

bool readWhole(const std::string& path, std::size_t limit, std::string& out, std::string& why) {
    return readInto(path, limit, out, why);
}

bool readWhole(const std::string& path, std::size_t limit, std::vector<char>& out, std::string& why) {
    return readInto(path, limit, out, why);
}

std::shared_ptr<const MappedFile> MappedFile::open(const std::string& path, std::size_t limit,
                                                   std::string& why) {
    std::size_t size = 0;
    Descriptor fd(openWithin(path, limit, size, why));
    if (fd.get() < 0) return nullptr;
    if (size == 0) {
        why = "is empty";
        return nullptr;
    }
    // The mapping outlives the descriptor.
    void* base = ::mmap(nullptr, size, PROT_READ, MAP_PRIVATE, fd.get(), 0);
    if (base == MAP_FAILED) {
        why = reason("cannot map the file", errno);
        return nullptr;
    }
    return std::shared_ptr<const MappedFile>(new MappedFile(base, size));
}

MappedFile::~MappedFile() {
    ::munmap(base_, size_);
}

std::string sizeText(std::size_t bytes) {
    if (bytes >= kMiB && bytes % kMiB == 0) return std::to_string(bytes / kMiB) + " MB";
    if (bytes >= 1024 && bytes % 1024 == 0) return std::to_string(bytes / 1024) + " KB";
    return std::to_string(bytes) + (bytes == 1 ? " byte" : " bytes");
}

}  // namespace platform::file
