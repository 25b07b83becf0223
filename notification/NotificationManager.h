#pragma once
// The game's door to the device's local notifications: one channel, registered once per
// process, the permission to post asked for at the same time, then scheduling and cancelling.
// Every call does nothing in development mode (a design session posts nothing to the desk's
// machine) and goes to engine::Notifications otherwise.
#include <chrono>
#include <optional>
#include <string_view>

#include "corelib/core/Singleton.h"
#include "engine/routine/Routine.h"

namespace notification {

class NotificationManager : public corelib::Singleton<NotificationManager> {
public:
    // The one channel all notifications are sent on.
    static constexpr std::string_view channelId = "channel_id";

    // Registers the channel group "Main" and the channel once per process and starts asking for
    // the permission to post (on the instance, made on demand).
    static void Initialize();
    // Cancels the game's scheduled notifications and removes its shown ones.
    static void CancelAllNotifications();
    // Schedules one notification on the channel, firing `time` after the device's present
    // local time and, when `repeatTime` is given, again at that interval. The options left
    // unset (nullopt) stay at the platform's defaults.
    static void SendNotification(std::string_view title, std::string_view text,
                                 std::chrono::seconds time,
                                 std::optional<std::chrono::seconds> repeatTime,
                                 std::optional<std::string_view> smallIcon,
                                 std::optional<std::string_view> largeIcon,
                                 std::optional<std::string_view> customData);

    // True while the permission request is waiting for the user's answer.
    bool IsAskingPermission() const { return permissionRequest.has_value(); }

    // Back to the state of a new process, channel not registered (for tests).
    static void Reset();

private:
    // Polls the request once a frame until it is answered; the answer itself is the system's
    // business (a refused permission simply shows nothing).
    engine::Routine RequestPermission();

    std::optional<int> permissionRequest;
    static inline bool isInitialized = false;
};

}  // namespace notification
