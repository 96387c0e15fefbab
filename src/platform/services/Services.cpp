/*
 * Keeps one process-wide set of service pointers and hands them out as shared pointers. Getters go
 * through filled(), which first creates a desktop object for each empty slot, while the setters
 * and the two install calls write to current() directly. Replacing a slot affects later getter
 * calls only: a caller that kept an earlier pointer goes on using, and keeps alive, the old
 * object. No lock guards the slots, so calls that change them must not overlap with others.
 */
#include "platform/services/Services.h"

#include "platform/services/DesktopAnalyticsService.h"
#include "platform/services/DesktopEmailComposer.h"
#include "platform/services/DesktopFileSaveDialog.h"
#include "platform/services/DesktopGameService.h"
#include "platform/services/DesktopLocalNotificationService.h"
#include "platform/services/DesktopPushService.h"
#include "platform/services/DesktopRatingPrompt.h"
#include "platform/services/DesktopWebLinks.h"
#include "platform/services/FakeAnalyticsService.h"
#include "platform/services/FakeEmailComposer.h"
#include "platform/services/FakeFileSaveDialog.h"
#include "platform/services/FakeGameService.h"
#include "platform/services/FakeLocalNotificationService.h"
#include "platform/services/FakePushService.h"
#include "platform/services/FakeRatingPrompt.h"
#include "platform/services/FakeWebLinks.h"

namespace platform {

namespace {

// A null slot means nothing has been chosen yet, and filled() will put the desktop implementation
// there. installFakes() initialises this struct by position, so a change of member order has to be
// repeated there.
struct Current {
    std::shared_ptr<AnalyticsService> analytics;
    std::shared_ptr<PushService> push;
    std::shared_ptr<LocalNotificationService> localNotifications;
    std::shared_ptr<GameService> gameService;
    std::shared_ptr<RatingPrompt> ratingPrompt;
    std::shared_ptr<EmailComposer> email;
    std::shared_ptr<WebLinks> webLinks;
    std::shared_ptr<FileSaveDialog> fileSaveDialog;
};

// The static is built on the first call, so it is ready however early in the program a service is
// asked for.
Current& current() {
    static Current services;
    return services;
}

// Fills every slot left empty with its desktop implementation.
Current& filled() {
    // A reference to the shared set, not a copy: objects created below stay in their slots, and
    // later calls return the same ones.
    Current& c = current();
    // Built without a log path. useDesktop() fills this slot itself, so the path it was given is
    // not lost here.
    if (!c.analytics) c.analytics = std::make_shared<DesktopAnalyticsService>();
    if (!c.push) c.push = std::make_shared<DesktopPushService>();
    if (!c.localNotifications) c.localNotifications = std::make_shared<DesktopLocalNotificationService>();
    if (!c.gameService) c.gameService = std::make_shared<DesktopGameService>();
    if (!c.ratingPrompt) c.ratingPrompt = std::make_shared<DesktopRatingPrompt>();
    if (!c.email) c.email = std::make_shared<DesktopEmailComposer>();
    if (!c.webLinks) c.webLinks = std::make_shared<DesktopWebLinks>();
    if (!c.fileSaveDialog) c.fileSaveDialog = std::make_shared<DesktopFileSaveDialog>();
    return c;
}

}  // namespace

// Like the other getters, this fills all eight slots and not just its own, so a test that sets one
// service still gets desktop objects for the rest.
std::shared_ptr<AnalyticsService> Services::analytics() {
    return filled().analytics;
}
std::shared_ptr<PushService> Services::push() {
    return filled().push;
}
std::shared_ptr<LocalNotificationService> Services::localNotifications() {
    return filled().localNotifications;
}
std::shared_ptr<GameService> Services::gameService() {
    return filled().gameService;
}
std::shared_ptr<RatingPrompt> Services::ratingPrompt() {
    return filled().ratingPrompt;
}
std::shared_ptr<EmailComposer> Services::email() {
    return filled().email;
}
std::shared_ptr<WebLinks> Services::webLinks() {
    return filled().webLinks;
}
std::shared_ptr<FileSaveDialog> Services::fileSaveDialog() {
    return filled().fileSaveDialog;
}

void Services::useDesktop(const std::filesystem::path& analyticsLog) {
    // Drops every slot, including fakes and services set one by one; the slots other than
    // analytics stay null until the next getter call. Analytics has to be assigned after this line
    // or it would be wiped too.
    current() = Current{};
    current().analytics = std::make_shared<DesktopAnalyticsService>(analyticsLog);
}

ServiceFakes Services::installFakes() {
    ServiceFakes fakes{
        std::make_shared<FakeAnalyticsService>(),
        std::make_shared<FakePushService>(),
        std::make_shared<FakeLocalNotificationService>(),
        std::make_shared<FakeGameService>(),
        std::make_shared<FakeRatingPrompt>(),
        std::make_shared<FakeEmailComposer>(),
        std::make_shared<FakeWebLinks>(),
        std::make_shared<FakeFileSaveDialog>(),
    };
    // The same objects go into the slots and into the returned struct, so a test can inspect
    // through its fakes what other code did through the getters.
    current() = Current{fakes.analytics,    fakes.push,  fakes.localNotifications, fakes.gameService,
                        fakes.ratingPrompt, fakes.email, fakes.webLinks,           fakes.fileSaveDialog};
    return fakes;
}

// Changes this slot alone. As with the other setters, passing null empties it, and the next getter
// call creates the desktop implementation again.
void Services::setAnalytics(std::shared_ptr<AnalyticsService> service) {
    current().analytics = std::move(service);
}
void Services::setPush(std::shared_ptr<PushService> service) {
    current().push = std::move(service);
}
void Services::setLocalNotifications(std::shared_ptr<LocalNotificationService> service) {
    current().localNotifications = std::move(service);
}
void Services::setGameService(std::shared_ptr<GameService> service) {
    current().gameService = std::move(service);
}
void Services::setRatingPrompt(std::shared_ptr<RatingPrompt> service) {
    current().ratingPrompt = std::move(service);
}
void Services::setEmail(std::shared_ptr<EmailComposer> service) {
    current().email = std::move(service);
}
void Services::setWebLinks(std::shared_ptr<WebLinks> service) {
    current().webLinks = std::move(service);
}
void Services::setFileSaveDialog(std::shared_ptr<FileSaveDialog> service) {
    current().fileSaveDialog = std::move(service);
}

}  // namespace platform
