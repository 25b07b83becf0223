/*
 * Passes the game's notification requests to the engine's service. Initialize has to run before
 * anything is sent, because sending names the channel without checking that it was registered. The
 * permission is asked for in a routine on the singleton instance, while the other calls are static
 * and need no instance.
 */
#include "notification/NotificationManager.h"

#include <string>

#include "engine/routine/Waits.h"
#include "engine/services/Application.h"
#include "engine/services/Notifications.h"

namespace notification {

namespace {

constexpr std::string_view kGroupId = "Main";

// Keeps unset apart from empty: nullopt stays nullopt, while an empty text becomes an empty
// string. The copy lets the notification own its text.
std::optional<std::string> Given(std::optional<std::string_view> text) {
    return text ? std::optional<std::string>(std::string(*text)) : std::nullopt;
}

}  // namespace

void NotificationManager::Initialize() {
    // Development mode returns before the flag is set, so a later call outside that mode still
    // registers.
    if (engine::Application::IsDevelopmentMode() || isInitialized)
        return;
    isInitialized = true;
    // The group goes first because the channel refers to it by id.
    engine::Notifications::RegisterChannelGroup({std::string(kGroupId), "Main notifications"});
    engine::Notifications::RegisterChannel({std::string(channelId), "Default Channel",
                                            "Generic notifications", std::string(kGroupId),
                                            engine::NotificationImportance::High});
    NotificationManager& manager = Instance();
    manager.StartRoutine(manager.RequestPermission());
}

engine::Routine NotificationManager::RequestPermission() {
    permissionRequest = engine::Notifications::RequestPermission();
    // The wait reads permissionRequest on every check, so it must stay set until the wait is over.
    co_await engine::Until([this] {
        return engine::Notifications::PermissionStatus(*permissionRequest) !=
               engine::NotificationPermission::Pending;
    });
    // Ends IsAskingPermission, whether the answer was yes or no.
    permissionRequest.reset();
}

void NotificationManager::CancelAllNotifications() {
    if (engine::Application::IsDevelopmentMode())
        return;
    engine::Notifications::CancelAll();
}

void NotificationManager::SendNotification(std::string_view title, std::string_view text,
                                           std::chrono::seconds time,
                                           std::optional<std::chrono::seconds> repeatTime,
                                           std::optional<std::string_view> smallIcon,
                                           std::optional<std::string_view> largeIcon,
                                           std::optional<std::string_view> customData) {
    if (engine::Application::IsDevelopmentMode())
        return;
    engine::LocalNotification notification{
        std::string(title), std::string(text), engine::Notifications::Now() + time,
        repeatTime,         Given(smallIcon),  Given(largeIcon),
        Given(customData)};
    engine::Notifications::Schedule(channelId, notification);
}

// Clears only the flag; scheduled notifications and a running permission request are left alone.
void NotificationManager::Reset() {
    isInitialized = false;
}

}  // namespace notification
