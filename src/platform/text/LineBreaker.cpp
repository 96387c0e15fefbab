/*
 * Finds the byte offsets at which UTF-8 text may be cut, and names the script of its first letter,
 * by way of ICU. Line and character breaks take the same path: an iterator comes from a
 * per-language cache, walks the text, and its offsets are collected. Line breaks then pass a
 * further filter for Korean. One shared instance owns the iterators, which are left detached from
 * the caller's text.
 */
#include "platform/text/LineBreaker.h"

#include <unicode/brkiter.h>
#include <unicode/locid.h>
#include <unicode/uchar.h>
#include <unicode/uscript.h>
#include <unicode/utext.h>
#include <unicode/utf8.h>

#include <cctype>

namespace platform {

namespace {

std::unique_ptr<LineBreaker>& holder() {
    static std::unique_ptr<LineBreaker> breaker;
    return breaker;
}

icu::Locale localeFor(const std::string& language) {
    if (language.empty()) return icu::Locale::getRoot();
    // The game writes Indonesian as "in"; ICU knows it as "id".
    std::string tag = language == "in" ? std::string("id") : language;
    // Language tags part their subtags with hyphens, so "zh_CN" has to become "zh-CN" before
    // forLanguageTag parses it.
    for (char& c : tag)
        if (c == '_') c = '-';
    UErrorCode status = U_ZERO_ERROR;
    icu::Locale locale = icu::Locale::forLanguageTag(tag, status);
    if (U_FAILURE(status) || locale.isBogus()) return icu::Locale::getRoot();
    return locale;
}

// Korean is written with spaces between words, and lines end only there: ICU's rules would
// also break between the syllables of one word, as in Chinese.
bool breaksOnlyAtSpaces(const std::string& language) {
    // Without a separator find_first_of gives npos and substr keeps the whole code; "ko-KR" and
    // "KO_kr" both come down to "ko".
    std::string primary = language.substr(0, language.find_first_of("-_"));
    for (char& c : primary) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return primary == "ko";
}

// Keeps the breaks that follow white space, and the end of the text.
void keepBreaksAfterSpaces(std::string_view text, std::vector<std::size_t>& breaks) {
    // Filters in place: `kept` never runs ahead of the offset being read. With three-byte
    // syllables, the breaks 3, 7, 10 of "가나 다" become 7, 10: one follows the space, the other ends
    // the text.
    const auto* bytes = reinterpret_cast<const uint8_t*>(text.data());
    std::size_t kept = 0;
    for (std::size_t at : breaks) {
        bool afterSpace = at == text.size();
        if (!afterSpace) {
            int32_t i = static_cast<int32_t>(at);
            UChar32 c;
            // U8_PREV needs an offset above 0, which boundaries() ensures, and gives a negative
            // value for ill-formed bytes, which then count as no space.
            U8_PREV(bytes, 0, i, c);
            afterSpace = c >= 0 && u_isUWhiteSpace(c);
        }
        if (afterSpace) breaks[kept++] = at;
    }
    breaks.resize(kept);
}

}  // namespace

LineBreaker& LineBreaker::instance() {
    auto& breaker = holder();
    if (!breaker) breaker.reset(new LineBreaker());
    return *breaker;
}

// References obtained from instance() dangle after this; the next instance() call starts with
// empty caches.
void LineBreaker::resetInstance() {
    holder().reset();
}

LineBreaker::~LineBreaker() = default;

icu::BreakIterator* LineBreaker::iterator(const std::string& language, bool lines) {
    auto& cache = lines ? lineIterators_ : charIterators_;
    auto it = cache.find(language);
    if (it != cache.end()) return it->second.get();
    UErrorCode status = U_ZERO_ERROR;
    icu::Locale locale = localeFor(language);
    std::unique_ptr<icu::BreakIterator> made(
        lines ? icu::BreakIterator::createLineInstance(locale, status)
              : icu::BreakIterator::createCharacterInstance(locale, status));
    // A failure is cached as a null pointer, so it is not tried again for this language;
    // boundaries() then treats the text as one piece.
    if (U_FAILURE(status)) made.reset();
    icu::BreakIterator* raw = made.get();
    cache.emplace(language, std::move(made));
    return raw;
}

std::vector<std::size_t> LineBreaker::boundaries(std::string_view text, icu::BreakIterator* it) {
    std::vector<std::size_t> out;
    if (text.empty()) return out;
    if (!it) {
        out.push_back(text.size());
        return out;
    }
    UErrorCode status = U_ZERO_ERROR;
    UText* ut = utext_openUTF8(nullptr, text.data(), static_cast<int64_t>(text.size()), &status);
    if (U_FAILURE(status)) {
        out.push_back(text.size());
        return out;
    }
    // Over a UTF-8 UText the iterator reports native indexes, which are byte offsets.
    it->setText(ut, status);
    if (U_SUCCESS(status)) {
        it->first();
        for (int32_t at = it->next(); at != icu::BreakIterator::DONE; at = it->next())
            if (at > 0) out.push_back(static_cast<std::size_t>(at));
    }
    // Leave the iterator on a text that outlives this call.
    static const icu::UnicodeString kEmpty;
    it->setText(kEmpty);
    utext_close(ut);
    // Callers rely on the last offset being the text's end, even when the walk failed or stopped
    // early.
    if (out.empty() || out.back() != text.size()) out.push_back(text.size());
    return out;
}

std::vector<std::size_t> LineBreaker::lineBreaks(std::string_view text, const std::string& language) {
    std::vector<std::size_t> breaks = boundaries(text, iterator(language, true));
    if (breaksOnlyAtSpaces(language)) keepBreaksAfterSpaces(text, breaks);
    return breaks;
}

std::vector<std::size_t> LineBreaker::characterBreaks(std::string_view text, const std::string& language) {
    return boundaries(text, iterator(language, false));
}

std::string LineBreaker::dominantScript(std::string_view text) {
    const auto* bytes = reinterpret_cast<const uint8_t*>(text.data());
    int32_t length = static_cast<int32_t>(text.size());
    int32_t i = 0;
    // U8_NEXT moves past ill-formed bytes too, so the loop ends. Digits, spaces and punctuation
    // are of the common script and are skipped: "12 สวัสดี" gives "Thai".
    while (i < length) {
        UChar32 c;
        U8_NEXT(bytes, i, length, c);
        if (c < 0) continue;
        UErrorCode status = U_ZERO_ERROR;
        UScriptCode script = uscript_getScript(c, &status);
        if (U_FAILURE(status) || script == USCRIPT_COMMON || script == USCRIPT_INHERITED ||
            script == USCRIPT_UNKNOWN)
            continue;
        const char* code = uscript_getShortName(script);
        return code ? code : "";
    }
    return "";
}

}  // namespace platform
