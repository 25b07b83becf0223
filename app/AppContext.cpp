/*
 * Opens the services of one run and hands the engine raw pointers to them, while the context keeps
 * owning the objects. The context must therefore outlive every use of those services.
 */
#include "app/AppContext.h"

#include "engine/random/Random.h"
#include "engine/services/Analytics.h"
#include "engine/services/Application.h"
#include "engine/services/Haptics.h"
#include "engine/services/Notifications.h"
#include "engine/storage/DataDir.h"
#include "engine/storage/Prefs.h"

// Also runs after a failed Open, when both pointers are null and only the notifications are taken
// out.
AppContext::~AppContext() {
    engine::Notifications::Install(nullptr);
    if (prefs_) {
        // Flush goes through the installed store, so it has to come before the store is taken out.
        engine::Prefs::Flush();
        engine::Prefs::Install(nullptr);
    }
    // Installed together, once the store opened.
    if (analytics_) {
        engine::Analytics::Install(nullptr);
        engine::Haptics::Install(nullptr);
    }
}

bool AppContext::Open(const AppOptions& options, std::string& error) {
    dataDir_ = options.dataDir.empty() ? engine::DataDir::Default() : options.dataDir;
    prefs_ = engine::SqlitePrefsStore::Open(dataDir_, &error);
    // Nothing is installed yet at this point.
    if (!prefs_) return false;
    engine::Prefs::Install(prefs_.get());
    analytics_ = std::make_unique<engine::JsonlAnalyticsBackend>(dataDir_);
    engine::Analytics::Install(analytics_.get());
    engine::Notifications::Install(&notifications_);
    engine::Haptics::Install(&haptics_);
    engine::Application::SetVersion(DRIVEIN_VERSION);
    engine::Application::SetDevelopmentMode(options.dev);
    engine::Application::SetDataDir(dataDir_);
    engine::Random::Seed(options.seed.value_or(AppOptions::kDefaultSeed));
    return true;
}
