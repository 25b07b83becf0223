/*
 * Plays one seeded game from start to finish and gathers its report. The sandbox swaps the global
 * store and analytics, then the clock, random seed and start-up scene are set up before the first
 * frame. Each pass lets the player act, ticks the runtime, and then shows the new game time to the
 * timeline and the invariant checker, either the frame count, a quit request or a broken invariant
 * ending the loop. The report is collected while the scene still exists, and the shutdown comes
 * last.
 */
#include "autopilot/AutopilotRun.h"

#include <cmath>

#include "autopilot/AutopilotPlayer.h"
#include "content/scenes/SceneCatalog.h"
#include "content/scenes/SimSummary.h"
#include "engine/app/Runtime.h"
#include "engine/random/Random.h"
#include "engine/scene/SceneManager.h"
#include "engine/services/Analytics.h"
#include "engine/storage/MemoryPrefsStore.h"
#include "engine/storage/Prefs.h"
#include "engine/time/Time.h"

namespace autopilot {

namespace {

// For the run, its own store in place of the installed one and no analytics lines; both given
// back at the end.
class ScopedSandbox {
public:
    // Members are built in declaration order, so `store` exists before its address is installed.
    ScopedSandbox()
        : previousStore(engine::Prefs::Install(&store)),
          previousAnalytics(engine::Analytics::Install(nullptr)) {}
    // Runs before `store` is destroyed, so the installed pointer never outlives it.
    ~ScopedSandbox() {
        engine::Analytics::Install(previousAnalytics);
        engine::Prefs::Install(previousStore);
    }
    ScopedSandbox(const ScopedSandbox&) = delete;
    ScopedSandbox& operator=(const ScopedSandbox&) = delete;

private:
    engine::MemoryPrefsStore store;
    engine::PrefsStore* previousStore;
    engine::AnalyticsBackend* previousAnalytics;
};

// The same four keys come out either way, the last three null when nothing failed.
nlohmann::ordered_json FailureJson(const std::optional<InvariantChecker::Failure>& failure) {
    nlohmann::ordered_json result;
    result["held"] = !failure;
    result["failed"] = failure ? nlohmann::ordered_json(failure->Invariant) : nullptr;
    result["failedAt"] =
        failure ? nlohmann::ordered_json(std::round(failure->Time * 1000.0) / 1000.0) : nullptr;
    result["detail"] = failure ? nlohmann::ordered_json(failure->Detail) : nullptr;
    return result;
}

}  // namespace

AutopilotRun::Result AutopilotRun::Play(const Options& options) {
    // Declared first and so destroyed last: whatever the shutdown saves still goes to the memory
    // store.
    ScopedSandbox sandbox;
    // A new game starts its clocks at nought, after an earlier run in this process too.
    engine::Time::Reset();
    engine::Runtime runtime;
    engine::Random::Seed(options.Seed);
    content::SceneCatalog::RegisterAll();
    engine::SceneManager::LoadScene(0);

    AutopilotPlayer player;
    Timeline timeline;
    InvariantChecker checker;
    Result result;
    // Rounded because the float frame time is slightly over 1/60: 60 s gives about 3599.9998,
    // which truncation would turn into 3599 frames.
    const long frames = std::lround(options.Seconds / static_cast<double>(kFrameTime));
    while (result.Frames < frames && !runtime.QuitRequested()) {
        player.BeforeFrame(engine::Time::GameTime());
        runtime.Tick(kFrameTime);
        ++result.Frames;
        const double now = engine::Time::GameTime();
        timeline.Poll(now);
        if (checker.Check(now, player.View().ArrowTargets()))
            break;
    }
    result.Report = content::SimSummary::Collect(engine::Time::GameTime());
    const MoneyLedger::Books& books = checker.Ledger().LastBooks();
    result.Report["moneyHeld"] = {{"bag", books.Bag},
                                  {"piles", books.Piles},
                                  {"inFlight", books.InFlight},
                                  {"spentAtPads", books.SpentAtPads}};
    // The start money is what remains of all income: 500 in, less 420 from cars and 30 in rewards,
    // leaves 50.
    result.Report["moneyCameIn"] = {
        {"start", checker.Ledger().CameIn() - books.PaidByCars - books.Rewards},
        {"paidByCars", books.PaidByCars},
        {"rewards", books.Rewards}};
    result.Report["longestCarStay"] = std::round(checker.LongestStay() * 10.0) / 10.0;
    result.Report["longestQuiet"] = std::round(timeline.LongestQuiet() * 1000.0) / 1000.0;
    result.Report["longestQuietFrom"] =
        std::round(timeline.LongestQuietStart() * 1000.0) / 1000.0;
    result.Report["longestQuietHeld"] = std::round(timeline.LongestQuietHeld() * 1000.0) / 1000.0;
    result.Report["timeline"] = timeline.EventsJson();
    result.Report["invariants"] = FailureJson(checker.Failed());
    result.Samples = timeline.Samples();
    result.Failure = checker.Failed();
    runtime.Shutdown();
    return result;
}

}  // namespace autopilot
