#pragma once
// The daily reminder: leaving the game schedules "Hello" one day ahead, repeating every day;
// coming back cancels whatever is pending. It lives for the whole run (its object survives
// scene loads).
//
// The app starts focused without a focus change to deliver, so the start counts as coming back:
// a reminder left by the previous run is cancelled then.
#include <chrono>
#include <string_view>

#include "engine/scene/Component.h"

namespace notification {

class GameNotificationManager : public engine::Component {
public:
    static constexpr std::string_view kTitle = "Hello";
    // Each heart is U+2764 with the emoji variation selector U+FE0F.
    static constexpr std::string_view kText =
        "\xE2\x9D\xA4\xEF\xB8\x8F Customers are waiting for you, come help them! "
        "\xE2\x9D\xA4\xEF\xB8\x8F";
    static constexpr std::chrono::seconds kDelay = std::chrono::hours(24);
    static constexpr std::chrono::seconds kRepeat = std::chrono::hours(24);

    void OnCreate() override;
    void OnStart() override;
    void OnFocusChanged(bool focused) override;
};

}  // namespace notification
