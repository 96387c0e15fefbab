/*
 * Checks the reminder singleton against a fake notification service and reads the results back
 * from the fake's channel, schedule and counters. The fixture installs a text source in its
 * constructor, before a test body first calls getInstance and so sets the singleton up. Conditions
 * that must hold during set-up, such as a throwing or unsupported service, are therefore put on
 * the fake before that call, and resetInstance comes first when a test needs a second set-up.
 */
#include "AppFixture.h"
#include "platform/log/Log.h"
#include "platform/services/FakeLocalNotificationService.h"

class LocNotificationsTest : public AppFixture {
protected:
    LocNotificationsTest() {
        // The lambda reads lang when a text is asked for, so a test can change the language
        // between two reminders: with "de", ENOT_TITLE becomes "de:ENOT_TITLE".
        LocNotifications::setText([this](const std::string& key) { return lang + ":" + key; });
    }
    platform::FakeLocalNotificationService& service() { return *fakes.localNotifications; }
    std::string lang = "en";
};

TEST_F(LocNotificationsTest, SetUpMakesTheChannelAndAsksForPermission) {
    LocNotifications::getInstance();
    ASSERT_TRUE(service().channel.has_value());
    EXPECT_EQ(service().channel->id, "quorvane");
    EXPECT_EQ(service().channel->name, "Quorvane");
    EXPECT_EQ(service().channel->sound, "");
    EXPECT_EQ(service().authorisationRequests, 1);
    service().changeAuthorisation(platform::Authorisation::Authorised);
    EXPECT_EQ(service().registrations, 1);
}

TEST_F(LocNotificationsTest, EachCallReplacesTheReminderAndZeroOnlyCancels) {
    service().status = platform::Authorisation::Authorised;
    auto& n = LocNotifications::getInstance();
    n.setEnergyNotification(900);
    lang = "de";
    n.setEnergyNotification(1800);
    ASSERT_EQ(service().scheduled.size(), 1u);
    EXPECT_EQ(service().scheduled[0].delaySeconds, 1800);
    EXPECT_EQ(service().scheduled[0].title, "de:ENOT_TITLE");
    EXPECT_EQ(service().scheduled[0].body, "de:ENOT_TEXT");
    n.setEnergyNotification(0);
    EXPECT_TRUE(service().scheduled.empty());
}

TEST_F(LocNotificationsTest, AServiceThatFailsDuringSetUpIsReportedAndLetGo) {
    service().throwing = true;
    platform::log::Capture capture;
    EXPECT_FALSE(LocNotifications::getInstance().isActive());
    EXPECT_TRUE(capture.contains("notifications", "cannot set up reminders: notification service failure"));
    EXPECT_FALSE(service().hasListeners());
    // The instance goes before the status changes, so a listener left behind in the service would
    // react to the change and raise the registration count.
    LocNotifications::resetInstance();
    service().changeAuthorisation(platform::Authorisation::Authorised);
    EXPECT_EQ(service().registrations, 0);
}

TEST_F(LocNotificationsTest, WithoutPermissionOrSupportACallChangesNothing) {
    service().status = platform::Authorisation::Authorised;
    LocNotifications::getInstance().setEnergyNotification(900);
    service().status = platform::Authorisation::Denied;
    // With permission a zero would cancel the reminder, so the entry that remains shows that the
    // status is looked at before the cancelling.
    LocNotifications::getInstance().setEnergyNotification(0);
    EXPECT_EQ(service().scheduled.size(), 1u);  // the earlier reminder stays

    LocNotifications::resetInstance();
    service().supported = false;
    // Permission is given back here so that the missing support alone explains why the reminder
    // survives.
    service().status = platform::Authorisation::Authorised;
    LocNotifications::getInstance().setEnergyNotification(0);
    EXPECT_EQ(service().scheduled.size(), 1u);
    EXPECT_FALSE(LocNotifications::getInstance().isActive());
}
