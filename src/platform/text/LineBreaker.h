#pragma once

#include <unicode/uversion.h>

#include <cstddef>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

U_NAMESPACE_BEGIN
class BreakIterator;
U_NAMESPACE_END

namespace platform {

// Where a line of UTF-8 text may break, by ICU's rules for a language: at spaces in most
// scripts, between words in Thai (by dictionary), between most characters in Chinese and
// Japanese. Korean breaks only after spaces, never inside a word. Break iterators are made
// once per language and kept.
class LineBreaker {
public:
    static LineBreaker& instance();
    static void resetInstance();
    ~LineBreaker();

    // Byte offsets after which a line may end, ascending; the last is text.size(). Empty for
    // empty text. `language` is a code such as "en", "th", "zh-CN"; "" means the root rules.
    std::vector<std::size_t> lineBreaks(std::string_view text, const std::string& language);
    // Byte offsets of the user-perceived character boundaries (for cutting one long word).
    std::vector<std::size_t> characterBreaks(std::string_view text, const std::string& language);

    // The ISO 15924 code ("Latn", "Thai", "Hani", ...) of the first letter of a strong script
    // in the text, or "" when it has none.
    static std::string dominantScript(std::string_view text);

private:
    LineBreaker() = default;
    icu::BreakIterator* iterator(const std::string& language, bool lines);
    std::vector<std::size_t> boundaries(std::string_view text, icu::BreakIterator* it);

    std::map<std::string, std::unique_ptr<icu::BreakIterator>> lineIterators_;
    std::map<std::string, std::unique_ptr<icu::BreakIterator>> charIterators_;
};

}  // namespace platform
