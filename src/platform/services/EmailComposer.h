#pragma once

#include <functional>
#include <string>

#include "platform/services/ListenerList.h"

namespace platform {

// Hands a mail to the system's mail program, where the player sends it.
class EmailComposer {
public:
    using FailureListener = std::function<void(const std::string& error)>;
    using ListenerId = ListenerList<FailureListener>::Id;

    virtual ~EmailComposer() = default;
    virtual bool isAvailable() const = 0;
    virtual bool canSendMail() const = 0;
    // Opens the composer; false (and a failure notice) when it could not be opened.
    virtual bool compose(const std::string& recipient, const std::string& subject,
                         const std::string& body) = 0;

    ListenerId addFailureListener(FailureListener listener) {
        return failureListeners_.add(std::move(listener));
    }
    void removeFailureListener(ListenerId id) { failureListeners_.remove(id); }

protected:
    void reportFailure(const std::string& error) {
        failureListeners_.notify([&](FailureListener& l) {
            if (l) l(error);
        });
    }

    ListenerList<FailureListener> failureListeners_;
};

}  // namespace platform
