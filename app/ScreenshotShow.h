#pragma once
// The scripted staging of `play --screenshot --show`: once the game scene is up, it puts the
// game into the state a picture is taken of, through the game's own calls, so the pictures
// are the same at every run (with the same --seed).
//
// - level-up: the stars the shown level still needs are awarded on both paths (as the
//   development star key does); they fly to the level bar and the level-up window opens.
// - order: a car from the car pool stands in the first parking space of Cinema Area 1 and
//   places a snack order, its bubble counting down.
#include "app/AppOptions.h"

namespace engine {
class HeadlessBackend;
}

class ScreenshotShow {
public:
    // Seconds an order staged for a picture lasts.
    static constexpr float kOrderSeconds = 8.0f;

    // Runs frames until the game scene is up (at most `seconds`), stages `show` and returns
    // the game seconds it ran; runs nothing for Show::Nothing.
    static double RunUntilStaged(engine::HeadlessBackend& backend, AppOptions::Show show,
                                 double seconds);

private:
    static void StageLevelUp();
    static void StageOrder();
};
