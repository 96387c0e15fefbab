#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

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

private:
    void readFile(std::string_view text);
    static bool isEmpty(std::string_view line);

    std::map<std::string, std::string, std::less<>> texts_;
};

}  // namespace td
