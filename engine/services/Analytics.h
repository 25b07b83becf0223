#pragma once
#include "engine/services/AnalyticsBackend.h"

namespace engine {

// The analytics service the game uses, reached statically. Reports go to the installed backend;
// with none installed they are dropped. Main thread only.
class Analytics {
public:
    // Makes backend (not owned; it must outlive its installation) the current one, or none when
    // null, and starts a new session (no level started yet). Returns the backend installed
    // before.
    static AnalyticsBackend* Install(AnalyticsBackend* backend);

    // The player started the level with this number, counted from 1.
    static void LevelStarted(int levelNumber);
    // The player goes on with the level with this number (from 1), whose start an earlier
    // session reported: nothing is sent, and the next LevelCompleted names this level.
    static void ResumeLevel(int levelNumber);
    // The player completed the level started last.
    static void LevelCompleted();
};

}  // namespace engine
