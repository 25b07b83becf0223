#pragma once
// The autopilot player: before every frame it decides what to do from what the screen shows
// (SiteView, JobChooser) and does it with the player's own inputs only: the stick's direction
// (Steering), the level-up window's button, and the back key for any other window that opens.
// It looks again every kLookInterval game seconds; between looks it keeps steering.
#include "autopilot/JobChooser.h"
#include "autopilot/Situation.h"
#include "autopilot/SiteView.h"
#include "autopilot/Steering.h"

namespace autopilot {

class AutopilotPlayer {
public:
    static constexpr double kLookInterval = 0.25;

    // Call before each frame of game time `now`.
    void BeforeFrame(double now);

    const SiteView& View() const { return view; }
    const Situation& LastSituation() const { return situation; }
    const Job& CurrentJob() const { return job; }

private:
    void Decide();
    static void PressCollect();
    // A window other than the level-up window is open (a choice the autopilot leaves alone).
    static bool OtherWindowOpen();

    SiteView view;
    Situation situation;
    Steering steering;
    Job job;
    const void* working = nullptr;
    double nextLook = 0.0;
    bool backKeyDown = false;
};

}  // namespace autopilot
