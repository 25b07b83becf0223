#pragma once
// The device services a game test talks to, installed for one scope: a memory preference store,
// and recording analytics and haptics. Declare it before the TestWorld, so the world's shutdown
// (which saves) still finds the store.
#include "engine/services/Analytics.h"
#include "engine/services/Haptics.h"
#include "engine/services/RecordingAnalyticsBackend.h"
#include "engine/services/RecordingHapticsBackend.h"
#include "engine/storage/MemoryPrefsStore.h"
#include "engine/storage/Prefs.h"

namespace game::testing {

class ScopedServices {
public:
    ScopedServices()
        : previousPrefs(engine::Prefs::Install(&prefs)),
          previousAnalytics(engine::Analytics::Install(&analytics)),
          previousHaptics(engine::Haptics::Install(&haptics)) {
        engine::Haptics::SetEnabled(true);
    }
    ~ScopedServices() {
        engine::Haptics::Install(previousHaptics);
        engine::Analytics::Install(previousAnalytics);
        engine::Prefs::Install(previousPrefs);
    }
    ScopedServices(const ScopedServices&) = delete;
    ScopedServices& operator=(const ScopedServices&) = delete;

    engine::MemoryPrefsStore prefs;
    engine::RecordingAnalyticsBackend analytics;
    engine::RecordingHapticsBackend haptics;

private:
    engine::PrefsStore* previousPrefs;
    engine::AnalyticsBackend* previousAnalytics;
    engine::HapticsBackend* previousHaptics;
};

}  // namespace game::testing
