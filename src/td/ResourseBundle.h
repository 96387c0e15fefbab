#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace td {

// The texts of one language, read from the bytes of its language file: lines KEY=text, "#"
// comments, blank lines skipped, a backslash and "n" for a line break. Keys are case-sensitive
// and kept exactly as written; a later line with the same key wins.
class ResourseBundle {
public:
    explicit ResourseBundle(std::string_view bytes);
    static std::shared_ptr<ResourseBundle> getBundle(std::string_view bytes);

    // The text stored under exactly `label`, or nothing.
    std::optional<std::string> getString(const std::string& label) const;
    std::size_t size() const { return texts_.size(); }
    // Signs of a damaged file, which the shipped files never show: non-blank lines without any
    // "=" (kept under the empty key) and byte sequences that are not UTF-8 (kept as U+FFFD).
    std::size_t linesWithoutKey() const { return linesWithoutKey_; }
    std::size_t badSequences() const { return badSequences_; }
    // Every key, sorted.
    std::vector<std::string> keys() const;

private:
    void readFile(std::string_view text);
    static bool isEmpty(std::string_view line);

    std::map<std::string, std::string, std::less<>> texts_;
    std::size_t linesWithoutKey_ = 0;
    std::size_t badSequences_ = 0;
};

}  // namespace td
