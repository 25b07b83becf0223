/*
 * Splits a duration into days, hours, minutes and seconds and joins the leading non-zero parts
 * into text; the overload taking plain seconds converts and forwards to the chrono one.
 */
#include "corelib/core/TimeExtentions.h"

#include <array>

#include <fmt/format.h>

namespace corelib {

std::string TimeExtentions::ToTimeString(std::int32_t seconds, int maxUnit) {
    return ToTimeString(std::chrono::seconds(seconds), maxUnit);
}

std::string TimeExtentions::ToTimeString(std::chrono::seconds duration, int maxUnit) {
    using std::chrono::duration_cast;
    // Each cast truncates and the rest passes down: 90061 s gives 1 day, 1 hour, 1 minute and 1
    // second.
    const auto days = duration_cast<std::chrono::days>(duration);
    const auto hours = duration_cast<std::chrono::hours>(duration - days);
    const auto minutes = duration_cast<std::chrono::minutes>(duration - days - hours);
    const auto secs = duration - days - hours - minutes;

    struct Component {
        long long value;
        const std::string& unit;
    };
    const std::array<Component, 4> components = {{{days.count(), dayShort},
                                                  {hours.count(), hoursShort},
                                                  {minutes.count(), minuntesShort},
                                                  {secs.count(), secondsShort}}};
    std::string text;
    int written = 0;
    for (const Component& component : components) {
        // Units past the limit are cut off, not rounded: 3605 s with maxUnit 1 gives "1h". A zero
        // or negative duration leaves the text empty.
        if (component.value <= 0 || written >= maxUnit)
            continue;
        if (written > 0)
            text += ' ';
        fmt::format_to(std::back_inserter(text), "{}{}", component.value, component.unit);
        ++written;
    }
    return text;
}

}  // namespace corelib
