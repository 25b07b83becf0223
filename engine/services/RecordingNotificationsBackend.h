#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "engine/services/NotificationsBackend.h"

namespace engine {

// Keeps what it is asked, for tests: the registered groups and channels, the permission requests,
// and the notifications still pending (CancelAll empties them and is counted). Its clock stands
// still until set; permission requests stay at the status given to SetPermission (Allowed).
class RecordingNotificationsBackend final : public NotificationsBackend {
public:
    struct Scheduled {
        std::string channelId;
        LocalNotification notification;
    };

    void RegisterChannelGroup(const NotificationChannelGroup& group) override;
    void RegisterChannel(const NotificationChannel& channel) override;
    int RequestPermission() override;
    NotificationPermission PermissionStatus(int request) const override;
    void Schedule(std::string_view channelId, const LocalNotification& notification) override;
    void CancelAll() override;
    WallTime Now() const override { return now_; }

    void SetNow(WallTime now) { now_ = now; }
    void SetPermission(NotificationPermission status) { permission_ = status; }

    const std::vector<NotificationChannelGroup>& Groups() const { return groups_; }
    const std::vector<NotificationChannel>& Channels() const { return channels_; }
    int PermissionRequests() const { return permissionRequests_; }
    const std::vector<Scheduled>& Pending() const { return pending_; }
    int CancelCount() const { return cancelCount_; }

private:
    std::vector<NotificationChannelGroup> groups_;
    std::vector<NotificationChannel> channels_;
    std::vector<Scheduled> pending_;
    WallTime now_{};
    NotificationPermission permission_ = NotificationPermission::Allowed;
    int permissionRequests_ = 0;
    int cancelCount_ = 0;
};

}  // namespace engine
