#pragma once

#include <string>
#include <vector>

#include "platform/services/WebLinks.h"

namespace platform {

// Keeps the addresses it was asked to open.
class FakeWebLinks : public WebLinks {
public:
    bool answer = true;
    std::vector<std::string> opened;

    bool open(const std::string& url) override {
        opened.push_back(url);
        return answer;
    }
};

}  // namespace platform
