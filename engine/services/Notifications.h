#pragma once
#include <string_view>

#include "engine/services/NotificationsBackend.h"

namespace engine {

// The local-notification service the game uses, reached statically. Calls go to the installed
// backend; with none installed they do nothing, a permission request counts as refused and Now
// is the system clock. Main thread only.
class Notifications {
public:
    // Makes backend (not owned; it must outlive its installation) the current one, or none when
    // null. Returns the backend installed before.
    static NotificationsBackend* Install(NotificationsBackend* backend);

    static void RegisterChannelGroup(const NotificationChannelGroup& group);
    static void RegisterChannel(const NotificationChannel& channel);
    static int RequestPermission();
    static NotificationPermission PermissionStatus(int request);
    static void Schedule(std::string_view channelId, const LocalNotification& notification);
    static void CancelAll();
    static WallTime Now();
};

}  // namespace engine
