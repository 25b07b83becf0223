#pragma once
#include "app/AppOptions.h"

// `drivein play`: the game in a portrait window, with sound when a device
// opens. With --screenshot it runs off-screen for a while, writes the frame
// to a PNG and quits (with --show, staging a moment once the game scene is up; with
// --open, opening a window); without a display it says so and does that instead.
class PlayCommand {
public:
    static int Run(const AppOptions& options);

private:
    static int RunWindow();
    static int RunScreenshot(const std::string& path, double seconds,
                             const std::string& openWindow,
                             AppOptions::Show show = AppOptions::Show::Nothing);
};
