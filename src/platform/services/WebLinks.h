#pragma once

#include <string>

namespace platform {

// Opens web pages in the system's browser.
class WebLinks {
public:
    virtual ~WebLinks() = default;
    // False when the address is not an http or https address or the browser could not
    // be started.
    virtual bool open(const std::string& url) = 0;
};

}  // namespace platform
