/*
 * Forwards static calls through one process-wide pointer that Install swaps. The pointer is read
 * and tested for null on each call, so another backend takes over from the next call on. No lock
 * guards it.
 */
#include "engine/services/Notifications.h"

namespace engine {

namespace {

NotificationsBackend* current = nullptr;

}  // namespace

// Passing the returned pointer to a later Install puts the earlier backend back.
NotificationsBackend* Notifications::Install(NotificationsBackend* backend) {
    NotificationsBackend* previous = current;
    current = backend;
    return previous;
}

void Notifications::RegisterChannelGroup(const NotificationChannelGroup& group) {
    if (current != nullptr)
        current->RegisterChannelGroup(group);
}

void Notifications::RegisterChannel(const NotificationChannel& channel) {
    if (current != nullptr)
        current->RegisterChannel(channel);
}

// Without a backend the number is 0, and PermissionStatus then answers Denied for it, so a caller
// that polls does not wait on Pending.
int Notifications::RequestPermission() {
    return current != nullptr ? current->RequestPermission() : 0;
}

NotificationPermission Notifications::PermissionStatus(int request) {
    return current != nullptr ? current->PermissionStatus(request) : NotificationPermission::Denied;
}

void Notifications::Schedule(std::string_view channelId, const LocalNotification& notification) {
    if (current != nullptr)
        current->Schedule(channelId, notification);
}

void Notifications::CancelAll() {
    if (current != nullptr)
        current->CancelAll();
}

WallTime Notifications::Now() {
    return current != nullptr ? current->Now() : std::chrono::system_clock::now();
}

}  // namespace engine
