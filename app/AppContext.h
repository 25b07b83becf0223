#pragma once
// The services of one run of the app: the preference store in the data dir,
// analytics lines beside it, the seeded random generator and the application
// facts. Desktops do not vibrate: the haptics backend only counts the game's
// impulses. Desktops post no notifications either: the pending ones are kept
// in the preference store instead.
#include <memory>
#include <string>

#include "app/AppOptions.h"
#include "engine/services/CountingHapticsBackend.h"
#include "engine/services/JsonlAnalyticsBackend.h"
#include "engine/services/StoredNotificationsBackend.h"
#include "engine/storage/SqlitePrefsStore.h"

class AppContext {
public:
    AppContext() = default;
    ~AppContext();
    AppContext(const AppContext&) = delete;
    AppContext& operator=(const AppContext&) = delete;

    // Opens everything; on failure `error` holds one line to print.
    bool Open(const AppOptions& options, std::string& error);
    const std::string& DataDir() const { return dataDir_; }

private:
    std::string dataDir_;
    std::unique_ptr<engine::SqlitePrefsStore> prefs_;
    std::unique_ptr<engine::JsonlAnalyticsBackend> analytics_;
    engine::StoredNotificationsBackend notifications_;
    engine::CountingHapticsBackend haptics_;
};
