/*
 * Turns the bytes of a language file into key and text pairs plus a list of faults in its form,
 * and lists where one such result departs from another. readLanguageFile goes on after a fault, so
 * one pass can report several, each with its line number. compareWithEnglish looks only at the
 * pairs and not at the faults, so a caller who wants both kinds of complaint must read both lists.
 */
#include "LanguageFileCheck.h"

#include <algorithm>

namespace content {
namespace {

bool isBlankLine(std::string_view line) {
    // An empty line counts as blank too, since all_of holds for no characters; readLanguageFile
    // relies on this before it calls front().
    return std::all_of(line.begin(), line.end(), [](char c) { return c == ' ' || c == '\t' || c == '\r'; });
}

// The placeholders "{0}", "{12}" of a text, sorted, so that a translation may reorder them.
std::vector<std::string> placeholders(std::string_view text) {
    std::vector<std::string> found;
    for (size_t open = text.find('{'); open != std::string_view::npos; open = text.find('{', open + 1)) {
        size_t end = open + 1;
        while (end < text.size() && text[end] >= '0' && text[end] <= '9') ++end;
        // At least one digit and a closing brace are needed: "{}", "{a}" and "{12" are passed
        // over. Repeats are kept, so "{0}{0}" does not match "{0}".
        if (end > open + 1 && end < text.size() && text[end] == '}')
            found.emplace_back(text.substr(open, end - open + 1));
    }
    std::sort(found.begin(), found.end());
    return found;
}

size_t lineBreaks(std::string_view text) {
    size_t n = 0;
    for (size_t i = text.find("\\n"); i != std::string_view::npos; i = text.find("\\n", i + 2)) ++n;
    return n;
}

std::string joined(const std::vector<std::string>& items) {
    std::string out;
    for (const auto& s : items) out += (out.empty() ? "" : " ") + s;
    return out.empty() ? "none" : out;
}

}  // namespace

LanguageFile readLanguageFile(std::string_view bytes) {
    LanguageFile f;
    if (bytes.substr(0, 3) == "\xEF\xBB\xBF") {
        f.faults.push_back("line 1: byte-order mark");
        bytes.remove_prefix(3);
    }
    size_t start = 0;
    int lineNo = 0;
    while (start < bytes.size()) {
        size_t end = bytes.find('\n', start);
        // A last line without a line end runs to the end of the bytes; start then lands one past
        // the size and ends the loop.
        if (end == std::string_view::npos) end = bytes.size();
        std::string_view line = bytes.substr(start, end - start);
        start = end + 1;
        const std::string where = "line " + std::to_string(++lineNo) + ": ";
        if (line.find('\r') != std::string_view::npos) f.faults.push_back(where + "carriage return");
        if (isBlankLine(line) || line.front() == '#') continue;
        const size_t eq = line.find('=');
        if (eq == std::string_view::npos) {
            f.faults.push_back(where + "no '=' in \"" + std::string(line) + "\"");
            continue;
        }
        // Neither side is trimmed and only the first '=' splits: "A =b=c" gives the key "A " and
        // the text "b=c".
        const std::string key(line.substr(0, eq));
        const std::string text(line.substr(eq + 1));
        if (!text.empty() && (text.front() == ' ' || text.back() == ' '))
            f.faults.push_back(where + key + " starts or ends with a blank");
        for (size_t i = text.find('\\'); i != std::string::npos; i = text.find('\\', i + 2)) {
            if (i + 1 >= text.size() || text[i + 1] != 'n') {
                f.faults.push_back(where + key + " has a backslash that is not \\n");
                break;
            }
        }
        // emplace keeps the first text of a repeated key, so TITLE=a followed by TITLE=b leaves
        // "a".
        if (!f.texts.emplace(key, text).second) f.faults.push_back(where + key + " appears twice");
    }
    return f;
}

std::vector<std::string> compareWithEnglish(const LanguageFile& english, const LanguageFile& translation) {
    std::vector<std::string> problems;
    // The map is ordered, so these problems come sorted by key, and the extra keys follow in a
    // second sorted run.
    for (const auto& [key, enText] : english.texts) {
        const auto it = translation.texts.find(key);
        if (it == translation.texts.end()) {
            problems.push_back(key + " is missing");
            continue;
        }
        const std::string& text = it->second;
        if (text.empty()) {
            problems.push_back(key + " has no text");
            continue;
        }
        if (placeholders(text) != placeholders(enText))
            problems.push_back(key + " has placeholders " + joined(placeholders(text)) + ", English " +
                               joined(placeholders(enText)));
        if (lineBreaks(text) != lineBreaks(enText))
            problems.push_back(key + " has " + std::to_string(lineBreaks(text)) + " line breaks, English " +
                               std::to_string(lineBreaks(enText)));
    }
    for (const auto& [key, text] : translation.texts)
        if (!english.texts.count(key)) problems.push_back(key + " is not an English key");
    return problems;
}

}  // namespace content
