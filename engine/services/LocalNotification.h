#pragma once
#include <chrono>
#include <optional>
#include <string>

namespace engine {

// A point on the device's wall clock. Notifications are the one place the game meets it: a
// reminder fires in the player's day, not in game time.
using WallTime = std::chrono::system_clock::time_point;

// One notification handed to the platform. Unset options stay at the platform's defaults; an
// empty text is set (to empty), which is not the same as unset.
struct LocalNotification {
    std::string title;
    std::string text;
    WallTime fireTime;
    std::optional<std::chrono::seconds> repeatInterval;
    std::optional<std::string> smallIcon;
    std::optional<std::string> largeIcon;
    std::optional<std::string> customData;
};

}  // namespace engine
