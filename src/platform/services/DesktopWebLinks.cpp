/*
 * Checks an address before passing it to an opener function. open() returns false both for a
 * refused address, where the opener is not called, and for an opener that fails.
 */
#include "platform/services/DesktopWebLinks.h"

#include "platform/services/SystemPrograms.h"

namespace platform {

DesktopWebLinks::DesktopWebLinks(UrlOpener opener) : opener_(std::move(opener)) {
    if (!opener_) opener_ = openUrlWithSystem;
}

bool DesktopWebLinks::isWebAddress(const std::string& url) {
    std::string_view rest;
    auto startsWithNoCase = [&](std::string_view prefix) {
        if (url.size() < prefix.size()) return false;
        for (std::size_t i = 0; i < prefix.size(); ++i) {
            char c = url[i];
            if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
            if (c != prefix[i]) return false;
        }
        rest = std::string_view(url).substr(prefix.size());
        return true;
    };
    if (!startsWithNoCase("https://") && !startsWithNoCase("http://")) return false;
    if (rest.empty() || rest.front() == '/') return false;  // a host is needed
    for (char ch : url) {
        // Unsigned, so UTF-8 bytes from 0x80 up are not mistaken for control characters.
        auto c = static_cast<unsigned char>(ch);
        if (c <= 0x20 || c == 0x7F) return false;
    }
    return true;
}

bool DesktopWebLinks::open(const std::string& url) {
    return isWebAddress(url) && opener_(url);
}

}  // namespace platform
