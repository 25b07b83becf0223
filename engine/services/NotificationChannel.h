#pragma once
#include <cstdint>
#include <string>

namespace engine {

// How insistently the platform presents a channel's notifications (its own level numbers).
enum class NotificationImportance : std::uint8_t { None = 0, Low = 2, Default = 3, High = 4 };

// A group of channels as the user sees it in the system's settings.
struct NotificationChannelGroup {
    std::string id;
    std::string name;
};

// The channel a notification is posted on; the user can switch each one off.
struct NotificationChannel {
    std::string id;
    std::string name;
    std::string description;
    std::string groupId;
    NotificationImportance importance = NotificationImportance::Default;
};

}  // namespace engine
