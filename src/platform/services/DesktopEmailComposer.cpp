/*
 * Builds a mailto: URL from the three texts and passes it to an opener function. With a caller's
 * opener, mail always counts as sendable; with the system one it depends on finding xdg-open.
 * Either failure in compose() notifies the failure listeners before false is returned.
 */
#include "platform/services/DesktopEmailComposer.h"

#include "platform/services/SystemPrograms.h"

namespace platform {

DesktopEmailComposer::DesktopEmailComposer(UrlOpener opener) : opener_(std::move(opener)) {
    if (!opener_) {
        opener_ = openUrlWithSystem;
        systemOpener_ = true;
    }
}

bool DesktopEmailComposer::canSendMail() const {
    return !systemOpener_ || findProgram("xdg-open").has_value();
}

std::string DesktopEmailComposer::percentEncode(std::string_view text, std::string_view keep) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size());
    for (char ch : text) {
        // Bytes from 0x80 up would be negative in a signed char and index outside kHex. As
        // unsigned, the UTF-8 bytes C3 A9 become %C3%A9.
        auto c = static_cast<unsigned char>(ch);
        bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
                     c == '.' || c == '_' || c == '~' || (c != 0 && keep.find(ch) != std::string_view::npos);
        if (plain) {
            out += ch;
        } else {
            out += '%';
            out += kHex[c >> 4];
            out += kHex[c & 15];
        }
    }
    return out;
}

std::string DesktopEmailComposer::mailtoUrl(std::string_view recipient, std::string_view subject,
                                            std::string_view body) {
    // The recipient keeps its '@'. A subject of "A&B" becomes "A%26B", so its '&' cannot begin
    // another field.
    return "mailto:" + percentEncode(recipient, "@") + "?subject=" + percentEncode(subject) +
           "&body=" + percentEncode(body);
}

bool DesktopEmailComposer::compose(const std::string& recipient, const std::string& subject,
                                   const std::string& body) {
    if (!canSendMail()) {
        reportFailure("no mail program can be started");
        return false;
    }
    if (!opener_(mailtoUrl(recipient, subject, body))) {
        reportFailure("the mail program could not be started");
        return false;
    }
    return true;
}

}  // namespace platform
