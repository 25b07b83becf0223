/*
 * Runs the game without a window and reports on it, as text or as one JSON object on stdout, with
 * failures on stderr. Without the autopilot the start scene just runs for the given time and its
 * state is summed up. With it, either one seed is played and may be charted, or a series of seeds
 * is played in parallel and condensed into a milestone table. The autopilot paths return
 * kInvariantBroken when a run breaks a rule of the game, after the report has been printed.
 */
#include "app/SimCommand.h"

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "autopilot/AutopilotRun.h"
#include "autopilot/MilestoneTable.h"
#include "autopilot/PacingPlot.h"
#include "autopilot/ParallelRuns.h"
#include "content/scenes/SceneCatalog.h"
#include "content/scenes/SimSummary.h"
#include "engine/app/HeadlessBackend.h"
#include "engine/app/Runtime.h"
#include "engine/scene/SceneManager.h"
#include "engine/time/Time.h"

namespace {

void PrintFailure(const std::string& invariant, double time, const std::string& detail,
                  const std::string& seed) {
    std::fprintf(stderr, "drivein sim --autopilot: seed %s: invariant '%s' broken at %.3f s: %s\n",
                 seed.c_str(), invariant.c_str(), time, detail.c_str());
}

// A file that did not open needs no check of its own: writing to a failed stream does nothing and
// the result is false. The flush comes before the test so that an error in writing out buffered
// text is seen too.
bool WriteFile(const std::string& path, const std::string& text) {
    std::ofstream file(path, std::ios::binary);
    file << text;
    return static_cast<bool>(file.flush());
}

}  // namespace

int SimCommand::Run(const AppOptions& options) {
    if (!options.simAutopilot)
        return Idle(options);
    // A run count of 0 means that --runs was not given, which leaves the single run.
    return options.simRuns > 0 ? AutopilotRuns(options) : Autopilot(options);
}

int SimCommand::Idle(const AppOptions& options) {
    engine::Runtime runtime;
    content::SceneCatalog::RegisterAll();
    engine::SceneManager::LoadScene(0);
    engine::HeadlessBackend backend(runtime);
    // The start-up scene is loaded at the end of the first frame.
    backend.RunFor(options.simSeconds);
    // The time and the summary are taken while the world is still loaded, before the shutdown.
    const double seconds = engine::Time::GameTime();
    nlohmann::ordered_json summary = content::SimSummary::Collect(seconds);
    runtime.Shutdown();
    if (options.simJson) {
        std::printf("%s\n", summary.dump().c_str());
    } else {
        std::printf("drivein sim: ran %.1f s of game time in %llu frames\n", seconds,
                    static_cast<unsigned long long>(engine::Time::FrameCount()));
    }
    return 0;
}

int SimCommand::Autopilot(const AppOptions& options) {
    // Resolved here rather than in the player, because the chart title and the failure line name
    // the seed as well.
    const std::uint64_t seed = options.seed.value_or(AppOptions::kDefaultSeed);
    const autopilot::AutopilotRun::Result run =
        autopilot::AutopilotRun::Play({options.simSeconds, seed});
    if (options.simJson) {
        std::printf("%s\n", run.Report.dump().c_str());
    } else {
        // Level and missions are dumped as JSON text, so they print whatever type the report gives
        // them; the seconds must be a number.
        std::printf(
            "drivein sim --autopilot: %.1f s of game time, level %s, %s missions "
            "completed, %zu timeline events\n",
            run.Report["seconds"].get<double>(), run.Report["level"].dump().c_str(),
            run.Report["missionsCompleted"].dump().c_str(), run.Report["timeline"].size());
    }
    // Written before the invariant check, so a broken run still leaves its chart. A failed write
    // returns 1 at once, ahead of the invariant result.
    if (!options.simPlot.empty() &&
        !WriteFile(options.simPlot, autopilot::PacingPlot::Svg(
                                        run.Samples, "autopilot, seed " + std::to_string(seed)))) {
        std::fprintf(stderr, "drivein sim --autopilot: cannot write %s\n", options.simPlot.c_str());
        return 1;
    }
    if (run.Failure) {
        PrintFailure(run.Failure->Invariant, run.Failure->Time, run.Failure->Detail,
                     std::to_string(seed));
        return kInvariantBroken;
    }
    return 0;
}

// Plays simRuns seeds and sums them up. A broken run is reported and counted but does not stop the
// others from entering the table.
int SimCommand::AutopilotRuns(const AppOptions& options) {
    const std::uint64_t firstSeed = options.seed.value_or(AppOptions::kDefaultSeed);
    const std::vector<autopilot::ParallelRuns::Outcome> outcomes =
        autopilot::ParallelRuns::Play(options.simSeconds, firstSeed, options.simRuns);
    std::vector<nlohmann::json> timelines;
    std::vector<double> quiet;
    int broken = 0;
    for (const autopilot::ParallelRuns::Outcome& outcome : outcomes) {
        const nlohmann::json& report = outcome.Report;
        // A report that is not an object, or has no invariants, gives a null value here, which the
        // next check counts as broken.
        const nlohmann::json invariants =
            report.is_object() ? report.value("invariants", nlohmann::json()) : nlohmann::json();
        // A run passes only if it says so: a missing `held` reads as false.
        if (!invariants.is_object() || !invariants.value("held", false)) {
            ++broken;
            // The fallbacks keep the line printable when the report lacks a field. The seed is
            // taken from the outcome, not the report, so it is known even for a run that ended
            // without one.
            PrintFailure(invariants.is_object() ? invariants.value("failed", "?")
                                                : "run ended without a report",
                         invariants.is_object() ? invariants.value("failedAt", 0.0) : 0.0,
                         invariants.is_object() ? invariants.value("detail", "") : "",
                         std::to_string(outcome.Seed));
        }
        // Each outcome adds a timeline, empty if need be, so their number matches the runs played.
        timelines.push_back(report.is_object() ? report.value("timeline", nlohmann::json::array())
                                               : nlohmann::json::array());
        // Unlike the timelines, this list holds only the runs that reported a value and may be
        // shorter: 20 runs of which 2 gave no report leave at most 18 values.
        if (report.is_object() && report.contains("longestQuiet"))
            quiet.push_back(report["longestQuiet"].get<double>());
    }
    const autopilot::MilestoneTable table(timelines, quiet);
    if (options.simJson) {
        nlohmann::ordered_json summary;
        // This is the number of runs asked for, broken ones included; `broken` tells how many of
        // them failed.
        summary["runs"] = options.simRuns;
        summary["firstSeed"] = firstSeed;
        summary["seconds"] = options.simSeconds;
        summary["broken"] = broken;
        summary["milestones"] = nlohmann::ordered_json::array();
        for (const autopilot::MilestoneTable::Row& row : table.Rows())
            summary["milestones"].push_back({{"milestone", row.Milestone},
                                             {"reached", row.Reached},
                                             {"p10", row.P10},
                                             {"median", row.Median},
                                             {"p90", row.P90}});
        const autopilot::MilestoneTable::Row& gap = table.LongestGap();
        summary["longestGap"] = {{"p10", gap.P10}, {"median", gap.Median}, {"p90", gap.P90}};
        const autopilot::MilestoneTable::Row& wait = table.LongestQuiet();
        summary["longestQuiet"] = {{"p10", wait.P10}, {"median", wait.Median}, {"p90", wait.P90}};
        std::printf("%s\n", summary.dump().c_str());
    } else {
        std::printf("drivein sim --autopilot: %d runs of %.0f s from seed %llu\n%s",
                    options.simRuns, options.simSeconds, static_cast<unsigned long long>(firstSeed),
                    table.Text().c_str());
    }
    // A single broken run is enough to fail the whole command, however many others held.
    return broken > 0 ? kInvariantBroken : 0;
}
