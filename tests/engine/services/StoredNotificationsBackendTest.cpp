// The desktop's stand-in for a notification service: pending notifications kept in the
// preference store, where they outlive the run, until cancelled.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <memory>
#include <optional>
#include <string>

#include "engine/services/Notifications.h"
#include "engine/services/StoredNotificationsBackend.h"
#include "engine/storage/Json.h"
#include "engine/storage/Prefs.h"
#include "engine/storage/SqlitePrefsStore.h"
#include "testkit/ScopedSqliteStore.h"
#include "testkit/TempDir.h"

namespace engine {
namespace {

using std::chrono::hours;
using std::chrono::minutes;

// The fixed time, 2026-12-26 20:15 UTC, that the backend gets as its clock, so that fire times can
// be written out in the expected text.
WallTime Evening() {
    return WallTime(std::chrono::sys_days(std::chrono::year(2026) / 12 / 26)) + hours(20) +
           minutes(15);
}

// Local times read as UTC for the test's scope, so stored texts are known in advance.
class UtcZone {
public:
    // setenv changes only the variable; tzset makes the C library read it. The old value is copied
    // first, since setenv may invalidate the pointer that getenv returned.
    UtcZone() {
        if (const char* zone = std::getenv("TZ"))
            previous = zone;
        setenv("TZ", "UTC", 1);
        tzset();
    }
    ~UtcZone() {
        // Tells a TZ that was unset from one that was empty, so each is restored as it was.
        if (previous) {
            setenv("TZ", previous->c_str(), 1);
        } else {
            unsetenv("TZ");
        }
        tzset();
    }

private:
    std::optional<std::string> previous;
};

// Opens a store of its own on dir to read the record back from disk. Gives nullopt when the key is
// missing, when its text does not parse, and when the store cannot be opened, which also fails the
// test.
std::optional<JsonValue> StoredIn(const std::string& dir) {
    std::string error;
    std::unique_ptr<SqlitePrefsStore> store = SqlitePrefsStore::Open(dir, &error);
    EXPECT_TRUE(store) << error;
    if (!store || !store->HasKey(StoredNotificationsBackend::kKey))
        return std::nullopt;
    return Json::Parse(store->GetString(StoredNotificationsBackend::kKey, ""));
}

TEST(StoredNotificationsBackendTest, PendingNotificationsOutliveTheRunUntilCancelled) {
    const UtcZone utc;
    testing::TempDir dir;
    StoredNotificationsBackend backend(&Evening);
    NotificationsBackend* previous = Notifications::Install(&backend);
    {
        // The store's scope ends with this block, before StoredIn opens the same directory.
        testing::ScopedSqliteStore store(dir.Path());
        EXPECT_EQ(Notifications::PermissionStatus(Notifications::RequestPermission()),
                  NotificationPermission::Allowed);
        // Now is Evening through the backend's clock, so this fires at 20:15 the next day; the 24
        // hours of repeat are stored as 86400 seconds.
        Notifications::Schedule(
            "channel_id",
            {"Hello", "Come back", Notifications::Now() + hours(24), hours(24), "", "", ""});
        // Leaves out the repeat, icons and data, and the record then has no such members, whereas
        // the empty strings above are stored as empty.
        Notifications::Schedule("channel_id", {"Plain", "No options", Evening() + minutes(1)});
    }
    const std::optional<JsonValue> stored = StoredIn(dir.Path());
    ASSERT_TRUE(stored);
    EXPECT_EQ(Json::Dump(*stored), R"([{"channel":"channel_id","title":"Hello","text":"Come back",)"
                                   R"("fireTime":"2026-12-27T20:15:00+0000","repeatSeconds":86400,)"
                                   R"("smallIcon":"","largeIcon":"","customData":""},)"
                                   R"({"channel":"channel_id","title":"Plain","text":"No options",)"
                                   R"("fireTime":"2026-12-26T20:16:00+0000"}])");

    {
        testing::ScopedSqliteStore store(dir.Path());
        Notifications::CancelAll();
        Notifications::CancelAll();  // nothing left to cancel
    }
    EXPECT_FALSE(StoredIn(dir.Path())) << "cancelling removes the record";
    Notifications::Install(previous);
}

TEST(StoredNotificationsBackendTest, WithNoBackendNothingIsScheduledAndPermissionIsRefused) {
    NotificationsBackend* previous = Notifications::Install(nullptr);
    Notifications::Schedule("channel_id", {"Hello", "lost", Notifications::Now()});
    EXPECT_EQ(Notifications::PermissionStatus(Notifications::RequestPermission()),
              NotificationPermission::Denied);
    Notifications::Install(previous);
}

}  // namespace
}  // namespace engine
