#pragma once
// What the command line asked for.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

struct AppOptions {
    // The windows `play --open` knows.
    static constexpr std::string_view kSettingsWindow = "settings";

    enum class Command { Play, Sim, PrefsDump };
    Command command = Command::Play;
    std::string dataDir;  // empty: the default data dir
    std::optional<uint64_t> seed;
    // The seed of a run that names none.
    static constexpr uint64_t kDefaultSeed = 0x5eed;
    bool dev = false;
    double simSeconds = 60.0;
    bool simJson = false;
    bool simAutopilot = false;  // sim: the autopilot plays a new game
    std::string simPlot;        // sim --autopilot: write the pacing chart to this SVG
    int simRuns = 0;            // sim --autopilot: play this many seeds in parallel; 0: one run
    std::string screenshot;     // play: write one frame to this PNG and quit
    double screenshotSeconds = 1.0;  // play --screenshot: game time to run first
    std::string openWindow;  // play --screenshot: a window to open before the picture; empty: none
    // play --screenshot: what is staged once the game scene is up, for a reproducible picture.
    enum class Show { Nothing, LevelUp, Order, Carry, Supply, Build };
    Show screenshotShow = Show::Nothing;
};
