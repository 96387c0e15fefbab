#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "../platform_storage/TempFolder.h"
#include "platform/file/ReadFile.h"

namespace fs = std::filesystem;
using platform::file::MappedFile;
using platform::file::readWhole;

namespace {

void write(const fs::path& path, std::size_t size) {
    std::ofstream(path, std::ios::binary) << std::string(size, 'a');
}

}  // namespace

// The limit holds at its edge; what is not a plain file is refused at once, without waiting
// on a pipe that nobody writes to or reading a device that never ends. A mapping takes the
// same files, but for an empty one, which has nothing to map.
TEST(ReadFileTest, ReadsPlainFilesUpToTheLimitAndRefusesTheRest) {
    TempFolder temp;
    write(temp.path() / "exact", 100);
    write(temp.path() / "over", 101);
    write(temp.path() / "empty", 0);
    ASSERT_EQ(::mkfifo((temp.path() / "pipe").c_str(), 0600), 0);
    fs::create_symlink(temp.path() / "pipe", temp.path() / "link-to-pipe");
    const struct {
        std::string path;
        bool ok;
        std::size_t size;
        std::string why;
    } cases[] = {
        {(temp.path() / "exact").string(), true, 100, ""},
        {(temp.path() / "empty").string(), true, 0, ""},
        {(temp.path() / "over").string(), false, 0, "is larger than 100 bytes, the most such a file may be"},
        {"/dev/zero", false, 0, "is a device, not a file"},
        {(temp.path() / "pipe").string(), false, 0, "is a pipe, not a file"},
        {(temp.path() / "link-to-pipe").string(), false, 0, "is a pipe, not a file"},
        {(temp.path() / "absent").string(), false, 0, "cannot open the file (No such file or directory)"},
        {temp.path().string(), false, 0, "is a folder, not a file"},
    };
    for (const auto& c : cases) {
        std::string text = "left over", why;
        std::vector<char> bytes(3, 'x');
        std::string whyBytes;
        EXPECT_EQ(readWhole(c.path, 100, text, why), c.ok) << c.path;
        EXPECT_EQ(readWhole(c.path, 100, bytes, whyBytes), c.ok) << c.path;
        EXPECT_EQ(text.size(), c.size) << c.path;
        EXPECT_EQ(bytes.size(), c.size) << c.path;
        if (!c.ok) {
            EXPECT_EQ(why, c.why) << c.path;
            EXPECT_EQ(whyBytes, c.why) << c.path;
        }
        std::string whyMapped;
        const auto mapped = MappedFile::open(c.path, 100, whyMapped);
        ASSERT_EQ(mapped != nullptr, c.ok && c.size > 0) << c.path;
        if (mapped)
            EXPECT_EQ(std::string(mapped->data(), mapped->size()), std::string(c.size, 'a')) << c.path;
        else
            EXPECT_EQ(whyMapped, c.ok ? "is empty" : c.why) << c.path;
    }
}
