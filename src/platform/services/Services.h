#pragma once

#include <filesystem>
#include <memory>

#include "platform/services/AnalyticsService.h"
#include "platform/services/EmailComposer.h"
#include "platform/services/FileSaveDialog.h"
#include "platform/services/GameService.h"
#include "platform/services/LocalNotificationService.h"
#include "platform/services/PushService.h"
#include "platform/services/RatingPrompt.h"
#include "platform/services/WebLinks.h"

namespace platform {

class FakeAnalyticsService;
class FakePushService;
class FakeLocalNotificationService;
class FakeGameService;
class FakeRatingPrompt;
class FakeEmailComposer;
class FakeWebLinks;
class FakeFileSaveDialog;

// The recording fakes that installFakes() put in place.
struct ServiceFakes {
    std::shared_ptr<FakeAnalyticsService> analytics;
    std::shared_ptr<FakePushService> push;
    std::shared_ptr<FakeLocalNotificationService> localNotifications;
    std::shared_ptr<FakeGameService> gameService;
    std::shared_ptr<FakeRatingPrompt> ratingPrompt;
    std::shared_ptr<FakeEmailComposer> email;
    std::shared_ptr<FakeWebLinks> webLinks;
    std::shared_ptr<FakeFileSaveDialog> fileSaveDialog;
};

// Hands out the current implementation of every outside service. Until something else is
// installed these are the desktop implementations, with analytics off.
class Services {
public:
    static std::shared_ptr<AnalyticsService> analytics();
    static std::shared_ptr<PushService> push();
    static std::shared_ptr<LocalNotificationService> localNotifications();
    static std::shared_ptr<GameService> gameService();
    static std::shared_ptr<RatingPrompt> ratingPrompt();
    static std::shared_ptr<EmailComposer> email();
    static std::shared_ptr<WebLinks> webLinks();
    static std::shared_ptr<FileSaveDialog> fileSaveDialog();

    // The desktop implementations; analytics written as JSON lines to `analyticsLog`
    // (the --analytics-log option), or off when it is empty.
    static void useDesktop(const std::filesystem::path& analyticsLog = {});
    // Recording fakes in place of every service (tests).
    static ServiceFakes installFakes();
    // Back to the desktop implementations with analytics off.
    static void reset() { useDesktop(); }

    static void setAnalytics(std::shared_ptr<AnalyticsService> service);
    static void setPush(std::shared_ptr<PushService> service);
    static void setLocalNotifications(std::shared_ptr<LocalNotificationService> service);
    static void setGameService(std::shared_ptr<GameService> service);
    static void setRatingPrompt(std::shared_ptr<RatingPrompt> service);
    static void setEmail(std::shared_ptr<EmailComposer> service);
    static void setWebLinks(std::shared_ptr<WebLinks> service);
    static void setFileSaveDialog(std::shared_ptr<FileSaveDialog> service);
};

}  // namespace platform
