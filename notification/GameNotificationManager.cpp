#include "notification/GameNotificationManager.h"

#include "engine/scene/SceneObject.h"
#include "engine/services/Application.h"
#include "notification/NotificationManager.h"

namespace notification {

void GameNotificationManager::OnCreate() {
    Object().MarkSurviveSceneLoads();
}

void GameNotificationManager::OnStart() {
    NotificationManager::Initialize();
    if (engine::Application::IsFocused())
        NotificationManager::CancelAllNotifications();
}

void GameNotificationManager::OnFocusChanged(bool focused) {
    if (focused) {
        NotificationManager::CancelAllNotifications();
        return;
    }
    // Empty, not unset: the icons and the data are set, to empty texts.
    NotificationManager::SendNotification(kTitle, kText, kDelay, kRepeat, "", "", "");
}

}  // namespace notification
