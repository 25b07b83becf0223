#pragma once
#include <string>
#include <string_view>

#include "engine/services/NotificationsBackend.h"

namespace engine {

// The backend of hosts without a notification service (desktops, headless runs): nothing is
// shown, but the pending notifications are kept in the preference store, so a look at the store
// (`drivein prefs dump`) tells what a phone would post and when. They live under
// kKey as one compact JSON array, in scheduling order:
//   [{"channel":"channel_id","title":"Hello","text":"…","fireTime":"2026-12-27T20:15:00+0100",
//     "repeatSeconds":86400,"smallIcon":"","largeIcon":"","customData":""}]
// fireTime is the local date and time with its offset from UTC; the options left unset are left
// out. CancelAll deletes the key. Channels need no registration here and every permission
// request is allowed at once. The store must be installed (Prefs) while notifications are sent.
class StoredNotificationsBackend final : public NotificationsBackend {
public:
    static constexpr std::string_view kKey = "pending_notifications";

    using Clock = WallTime (*)();

    // `clock` is the wall clock read by Now (tests pass a fixed one).
    explicit StoredNotificationsBackend(Clock clock = &std::chrono::system_clock::now);

    void RegisterChannelGroup(const NotificationChannelGroup& group) override;
    void RegisterChannel(const NotificationChannel& channel) override;
    int RequestPermission() override;
    NotificationPermission PermissionStatus(int request) const override;
    void Schedule(std::string_view channelId, const LocalNotification& notification) override;
    void CancelAll() override;
    WallTime Now() const override;

    // The local date and time of `time` as stored: "2026-12-27T20:15:00+0100".
    static std::string LocalTimeText(WallTime time);

private:
    Clock clock_;
};

}  // namespace engine
