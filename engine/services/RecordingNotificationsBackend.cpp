/*
 * Appends copies of what it is handed to plain lists, without looking for duplicates: a channel
 * registered twice is listed twice.
 */
#include "engine/services/RecordingNotificationsBackend.h"

namespace engine {

void RecordingNotificationsBackend::RegisterChannelGroup(const NotificationChannelGroup& group) {
    groups_.push_back(group);
}

void RecordingNotificationsBackend::RegisterChannel(const NotificationChannel& channel) {
    channels_.push_back(channel);
}

// The first request gets 1, so the latest number is also the count of requests.
int RecordingNotificationsBackend::RequestPermission() {
    return ++permissionRequests_;
}

NotificationPermission RecordingNotificationsBackend::PermissionStatus(int /*request*/) const {
    return permission_;
}

void RecordingNotificationsBackend::Schedule(std::string_view channelId,
                                             const LocalNotification& notification) {
    // The view is copied into a string because the record outlives the call.
    pending_.push_back({std::string(channelId), notification});
}

void RecordingNotificationsBackend::CancelAll() {
    pending_.clear();
    ++cancelCount_;
}

}  // namespace engine
