#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "platform/services/EmailComposer.h"

namespace platform {

// Mail on the desktop: a mailto: link handed to the system, which opens the player's mail
// program. Every part of the link is percent-encoded, so no text can add fields or change
// what is opened.
class DesktopEmailComposer : public EmailComposer {
public:
    using UrlOpener = std::function<bool(const std::string& url)>;

    // `opener` hands the link over (the system's by default; tests pass their own).
    explicit DesktopEmailComposer(UrlOpener opener = {});

    bool isAvailable() const override { return true; }
    bool canSendMail() const override;
    bool compose(const std::string& recipient, const std::string& subject, const std::string& body) override;

    static std::string mailtoUrl(std::string_view recipient, std::string_view subject, std::string_view body);
    // Every byte other than A-Z, a-z, 0-9, '-', '.', '_', '~' and those in `keep` as %XX.
    static std::string percentEncode(std::string_view text, std::string_view keep = {});

private:
    UrlOpener opener_;
    bool systemOpener_ = false;
};

}  // namespace platform
