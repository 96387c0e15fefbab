#pragma once

#include <functional>
#include <string>

#include "platform/services/WebLinks.h"

namespace platform {

// Web pages on the desktop, through the system's URL handler. Only http and https
// addresses without spaces or control characters are handed over.
class DesktopWebLinks : public WebLinks {
public:
    using UrlOpener = std::function<bool(const std::string& url)>;
    explicit DesktopWebLinks(UrlOpener opener = {});

    bool open(const std::string& url) override;

    static bool isWebAddress(const std::string& url);

private:
    UrlOpener opener_;
};

}  // namespace platform
