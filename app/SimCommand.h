#pragma once
#include "app/AppOptions.h"

// `drivein sim`: the start-up scene runs headless for the asked seconds of
// game time as fast as the machine allows, then the app quits the way a
// closing app does (which saves), and a report is printed.
class SimCommand {
public:
    static int Run(const AppOptions& options);
};
