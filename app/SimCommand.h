#pragma once
#include "app/AppOptions.h"

// `drivein sim`: the start-up scene runs headless for the asked seconds of
// game time as fast as the machine allows, then the app quits the way a
// closing app does (which saves), and a report is printed. With --autopilot
// the autopilot plays a new game instead (one seed, or --runs seeds at once),
// and a broken invariant ends the run with exit code 3.
class SimCommand {
public:
    static constexpr int kInvariantBroken = 3;

    static int Run(const AppOptions& options);

private:
    static int Idle(const AppOptions& options);
    static int Autopilot(const AppOptions& options);
    static int AutopilotRuns(const AppOptions& options);
};
