#pragma once
#include <string_view>

#include "engine/services/LocalNotification.h"
#include "engine/services/NotificationChannel.h"
#include "engine/services/NotificationPermission.h"

namespace engine {

// Posts local notifications on a platform.
//
// Android (planned, not built yet): a Java bridge called through JNI. RegisterChannelGroup and
// RegisterChannel create a NotificationChannelGroup and a NotificationChannel with the
// NotificationManager system service (the importance numbers are the platform's own).
// RequestPermission asks for POST_NOTIFICATIONS through the activity on API 33 and later and
// reports Allowed at once below that; PermissionStatus reads the answer the activity's result
// callback stored. Schedule sets an exact alarm with AlarmManager (setRepeating when a repeat
// interval is given) whose receiver builds and posts the notification on the channel; the
// pending intents are kept in the bridge's own preferences so that CancelAll can cancel every
// alarm and clear the shown notifications (NotificationManager.cancelAll). Now is the device's
// clock.
class NotificationsBackend {
public:
    virtual ~NotificationsBackend() = default;

    virtual void RegisterChannelGroup(const NotificationChannelGroup& group) = 0;
    virtual void RegisterChannel(const NotificationChannel& channel) = 0;
    // Starts a request for the permission to post; the returned number names it.
    virtual int RequestPermission() = 0;
    virtual NotificationPermission PermissionStatus(int request) const = 0;
    virtual void Schedule(std::string_view channelId, const LocalNotification& notification) = 0;
    // Cancels the scheduled notifications and removes the shown ones.
    virtual void CancelAll() = 0;
    // The device's wall clock.
    virtual WallTime Now() const = 0;
};

}  // namespace engine
