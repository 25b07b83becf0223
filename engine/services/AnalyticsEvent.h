#pragma once
#include <cstdint>

namespace engine {

enum class AnalyticsEventKind : std::uint8_t { LevelStarted, LevelCompleted };

// One report to the analytics service.
struct AnalyticsEvent {
    AnalyticsEventKind kind = AnalyticsEventKind::LevelStarted;
    // The level number, counted from 1. A completion carries the number of the level started
    // last in the session, or 0 when none was.
    int level = 0;

    // The event's name in the analytics log.
    const char* Name() const {
        return kind == AnalyticsEventKind::LevelStarted ? "level_started" : "level_completed";
    }

    friend bool operator==(const AnalyticsEvent&, const AnalyticsEvent&) = default;
};

}  // namespace engine
