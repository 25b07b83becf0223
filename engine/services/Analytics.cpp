/*
 * Forwards level events to the installed backend and remembers the last level number, which
 * LevelCompleted reports because its caller passes none. The number is kept even while no backend
 * is installed.
 */
#include "engine/services/Analytics.h"

#include <cstdio>
#include <cstdlib>

namespace engine {

namespace {

AnalyticsBackend* current = nullptr;
int lastStartedLevel = 0;

void Send(const AnalyticsEvent& event) {
    if (current != nullptr) {
        current->Report(event);
    }
}

}  // namespace

AnalyticsBackend* Analytics::Install(AnalyticsBackend* backend) {
    AnalyticsBackend* previous = current;
    current = backend;
    // Applies even when the same backend is installed again.
    lastStartedLevel = 0;
    return previous;
}

void Analytics::LevelStarted(int levelNumber) {
    if (levelNumber < 1) {
        std::fprintf(stderr,
                     "engine::Analytics::LevelStarted(%d): level numbers count from 1; pass the "
                     "level index + 1\n",
                     levelNumber);
        std::abort();
    }
    lastStartedLevel = levelNumber;
    Send({AnalyticsEventKind::LevelStarted, levelNumber});
}

void Analytics::ResumeLevel(int levelNumber) {
    lastStartedLevel = levelNumber;
}

void Analytics::LevelCompleted() {
    // The number is not cleared, so a second completion without a new start reports the same
    // level.
    Send({AnalyticsEventKind::LevelCompleted, lastStartedLevel});
}

}  // namespace engine
