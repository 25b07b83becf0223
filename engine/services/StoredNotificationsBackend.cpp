/*
 * Turns each notification into a JSON record and adds it to a list that lives only in the
 * preference store. Schedule reads and parses the stored text, appends one record and writes the
 * whole list back, so entries already in the store are kept until CancelAll.
 */
#include "engine/services/StoredNotificationsBackend.h"

#include <ctime>

#include "engine/storage/Json.h"
#include "engine/storage/Prefs.h"

namespace engine {

namespace {

// The list stored so far; a text that is not an array (edited by hand) starts a new one.
JsonValue StoredList() {
    // A missing key reads as "[]", which parses to an empty array, so the first Schedule takes the
    // same path as later ones.
    std::optional<JsonValue> list =
        Json::Parse(Prefs::GetString(StoredNotificationsBackend::kKey, "[]"));
    return list && list->is_array() ? *list : JsonValue::array();
}

// Tests whether the option is set, not whether its text is empty: a set "" is still written.
void SetIfGiven(JsonValue& record, const char* member, const std::optional<std::string>& text) {
    if (text)
        record[member] = *text;
}

}  // namespace

StoredNotificationsBackend::StoredNotificationsBackend(Clock clock) : clock_(clock) {}

void StoredNotificationsBackend::RegisterChannelGroup(const NotificationChannelGroup& /*group*/) {}

void StoredNotificationsBackend::RegisterChannel(const NotificationChannel& /*channel*/) {}

int StoredNotificationsBackend::RequestPermission() {
    return 1;
}

NotificationPermission StoredNotificationsBackend::PermissionStatus(int /*request*/) const {
    return NotificationPermission::Allowed;
}

void StoredNotificationsBackend::Schedule(std::string_view channelId,
                                          const LocalNotification& notification) {
    // Members are written out in the order they are assigned here.
    JsonValue record = JsonValue::object();
    record["channel"] = channelId;
    record["title"] = notification.title;
    record["text"] = notification.text;
    record["fireTime"] = LocalTimeText(notification.fireTime);
    if (notification.repeatInterval)
        record["repeatSeconds"] = notification.repeatInterval->count();
    SetIfGiven(record, "smallIcon", notification.smallIcon);
    SetIfGiven(record, "largeIcon", notification.largeIcon);
    SetIfGiven(record, "customData", notification.customData);
    JsonValue list = StoredList();
    list.push_back(std::move(record));
    Prefs::SetString(kKey, Json::Dump(list));
}

void StoredNotificationsBackend::CancelAll() {
    // With no key stored, the store is left untouched.
    if (Prefs::HasKey(kKey))
        Prefs::DeleteKey(kKey);
}

WallTime StoredNotificationsBackend::Now() const {
    return clock_();
}

std::string StoredNotificationsBackend::LocalTimeText(WallTime time) {
    const std::time_t seconds = std::chrono::system_clock::to_time_t(time);
    std::tm local{};
    // Converts in the process's time zone, into a local tm instead of the static one that
    // localtime shares.
    localtime_r(&seconds, &local);
    // A four-digit year gives 24 characters (10 for the date, the T, 8 for the time, 5 for the
    // offset), which fits with its terminator. strftime returns 0 when the text does not fit,
    // which would give an empty string.
    char text[32];
    const std::size_t length = std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%S%z", &local);
    return std::string(text, length);
}

}  // namespace engine
