#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace content {

// One language file read line by line, as the game reads it, with whatever a translation must
// not contain noted as faults ("line N: ...").
struct LanguageFile {
    std::map<std::string, std::string> texts;  // key -> text as written (\n still escaped)
    std::vector<std::string> faults;
};

LanguageFile readLanguageFile(std::string_view bytes);

// Everything in which `translation` departs from `english`: keys missing or extra, empty texts,
// and texts whose placeholders {N} or count of \n line breaks differ from the English ones.
std::vector<std::string> compareWithEnglish(const LanguageFile& english, const LanguageFile& translation);

}  // namespace content
