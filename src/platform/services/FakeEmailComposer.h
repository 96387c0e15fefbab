#pragma once

#include <string>
#include <vector>

#include "platform/services/EmailComposer.h"

namespace platform {

// Keeps the mails handed to it; can play a device without mail or a composer that fails.
class FakeEmailComposer : public EmailComposer {
public:
    struct Mail {
        std::string recipient;
        std::string subject;
        std::string body;
    };

    bool available = true;
    bool canSend = true;
    bool failing = false;  // compose() reports a failure
    std::vector<Mail> mails;

    bool isAvailable() const override { return available; }
    bool canSendMail() const override { return canSend; }
    bool compose(const std::string& recipient, const std::string& subject, const std::string& body) override {
        mails.push_back({recipient, subject, body});
        if (failing) {
            reportFailure("composer failure");
            return false;
        }
        return true;
    }
    bool hasFailureListeners() const { return !failureListeners_.empty(); }
};

}  // namespace platform
