// The daily reminder as the player meets it: leaving schedules it, coming back cancels it, and
// the channel with its permission request is set up once per process.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/services/Application.h"
#include "engine/services/Notifications.h"
#include "engine/services/RecordingNotificationsBackend.h"
#include "notification/GameNotificationManager.h"
#include "notification/NotificationManager.h"
#include "testkit/TestWorld.h"

namespace notification {
namespace {

using std::chrono::hours;
using std::chrono::minutes;

// 20:15 (UTC) on a day of the game's life; each later moment is minutes after it.
const engine::WallTime kEvening =
    engine::WallTime(std::chrono::sys_days(std::chrono::year(2026) / 12 / 26)) + hours(20) +
    minutes(15);

// Swaps a recording backend in for the installed one, so each test reads channels, permission
// requests and pending reminders from memory and sets the clock itself. The backend goes in before
// the world exists, and the destructor body puts the previous one back before any member is
// destroyed, so no pointer to a dead backend stays installed.
class GameNotificationManagerTest : public ::testing::Test {
protected:
    GameNotificationManagerTest() : previous(engine::Notifications::Install(&backend)) {
        // The manager's set-up state lasts for the whole process, which tests may share; without
        // the reset a later test would see no channel registered.
        NotificationManager::Reset();
        backend.SetNow(kEvening);
    }
    ~GameNotificationManagerTest() override { engine::Notifications::Install(previous); }

    void StartGame() {
        engine::SceneObject::Create("Game Notification Manager")
            .AddComponent<GameNotificationManager>();
        world.Step();
    }
    // The focus changes at the wall-clock minute given, delivered as the platform reports it
    // (a platform may report two losses in a row).
    void Focus(bool focused, int minute) {
        // The clock moves first, because the reminder's fire time is reckoned from the moment the
        // focus is lost.
        backend.SetNow(kEvening + minutes(minute));
        engine::SceneManager::BroadcastFocus(focused);
        world.Step();
    }

    // Declared before previous, whose initialiser installs it, and before the world that uses it;
    // members are built in this order.
    engine::RecordingNotificationsBackend backend;
    engine::NotificationsBackend* previous;
    engine::testing::TestWorld world;
};

TEST_F(GameNotificationManagerTest, RegistersTheChannelAndAsksPermissionOncePerProcess) {
    // Set before the start, so the request made there stays open until the test answers it.
    backend.SetPermission(engine::NotificationPermission::Pending);
    StartGame();
    ASSERT_EQ(backend.Groups().size(), 1u);
    EXPECT_EQ(backend.Groups()[0].id, "Main");
    EXPECT_EQ(backend.Groups()[0].name, "Main notifications");
    ASSERT_EQ(backend.Channels().size(), 1u);
    const engine::NotificationChannel& channel = backend.Channels()[0];
    EXPECT_EQ(channel.id, "channel_id");
    EXPECT_EQ(channel.name, "Default Channel");
    EXPECT_EQ(channel.description, "Generic notifications");
    EXPECT_EQ(channel.groupId, "Main");
    EXPECT_EQ(channel.importance, engine::NotificationImportance::High);
    EXPECT_EQ(backend.PermissionRequests(), 1);

    world.Step(3);
    EXPECT_TRUE(NotificationManager::Instance().IsAskingPermission()) << "polled while pending";
    backend.SetPermission(engine::NotificationPermission::Denied);
    world.Step();
    EXPECT_FALSE(NotificationManager::Instance().IsAskingPermission());

    // A repeated call in the same process has to leave the groups, the channels and the request
    // count as they are.
    NotificationManager::Initialize();
    EXPECT_EQ(backend.Groups().size(), 1u);
    EXPECT_EQ(backend.Channels().size(), 1u);
    EXPECT_EQ(backend.PermissionRequests(), 1) << "no second request";
}

TEST_F(GameNotificationManagerTest, EachLeavingSchedulesAReminderAndComingBackCancelsThem) {
    struct Change {
        bool focused;
        int minute;
    };
    struct Case {
        const char* name;
        std::vector<Change> changes;
        std::vector<int> pendingFromMinutes;  // the leavings that left a reminder
    };
    const Case cases[] = {
        {"leave", {{false, 0}}, {0}},
        {"leave, return", {{false, 0}, {true, 30}}, {}},
        {"leave, return, leave", {{false, 0}, {true, 30}, {false, 45}}, {45}},
        {"leave twice", {{false, 0}, {false, 10}}, {0, 10}},
    };
    StartGame();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Coming back cancels whatever the case before left pending; minute -1 puts this just
        // before the first change at minute 0.
        Focus(true, -1);
        for (const Change& change : c.changes) Focus(change.focused, change.minute);
        // Fatal on a mismatch, since the loop below indexes Pending() up to the expected count.
        ASSERT_EQ(backend.Pending().size(), c.pendingFromMinutes.size());
        for (size_t i = 0; i < c.pendingFromMinutes.size(); ++i) {
            const engine::RecordingNotificationsBackend::Scheduled& pending = backend.Pending()[i];
            const engine::LocalNotification& reminder = pending.notification;
            EXPECT_EQ(pending.channelId, "channel_id");
            EXPECT_EQ(reminder.title, "Hello");
            EXPECT_EQ(reminder.text,
                      "\u2764\uFE0F Customers are waiting for you, come help them! \u2764\uFE0F");
            // In "leave, return, leave" the remaining reminder comes from minute 45, which is
            // 21:00, and so fires at 21:00 the next day. In "leave twice" the second loss adds a
            // reminder instead of replacing the first, giving 20:15 and 20:25.
            EXPECT_EQ(reminder.fireTime, kEvening + minutes(c.pendingFromMinutes[i]) + hours(24))
                << "the same time of day, one day later";
            EXPECT_EQ(reminder.repeatInterval, hours(24));
            EXPECT_EQ(reminder.smallIcon, "");
            EXPECT_EQ(reminder.largeIcon, "");
            EXPECT_EQ(reminder.customData, "");
        }
    }
}

TEST_F(GameNotificationManagerTest, TheNextStartCancelsAReminderLeftPending) {
    // Written straight to the backend, the way a reminder from an earlier process would be found,
    // so the start has to cancel it without having scheduled it.
    backend.Schedule("channel_id", {"Hello", "from the last run", kEvening + hours(24)});
    StartGame();
    EXPECT_TRUE(backend.Pending().empty());
}

TEST_F(GameNotificationManagerTest, DevelopmentModeSendsNothing) {
    // Switched on before the start, since that is where the channel and the permission request
    // would be made.
    engine::Application::SetDevelopmentMode(true);
    StartGame();
    Focus(false, 0);
    EXPECT_TRUE(backend.Channels().empty());
    EXPECT_EQ(backend.PermissionRequests(), 0);
    EXPECT_TRUE(backend.Pending().empty());
}

}  // namespace
}  // namespace notification
