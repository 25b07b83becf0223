#pragma once
// The scripted staging of `play --screenshot --show`: once the game scene is up, it puts the
// game into the state a picture is taken of, through the game's own calls, so the pictures
// are the same at every run (with the same --seed).
//
// - level-up: the stars the shown level still needs are awarded on both paths (as the
//   development star key does); they fly to the level bar and the level-up window opens.
// - order: a car from the car pool stands in the first parking space of Cinema Area 1 and
//   places a snack order, its bubble counting down.
// - carry: the avatar stands beside the box office's ticket pad, half filled, and popcorn flies
//   onto its column.
// - supply: the avatar stands beside the take pad of the first supply stand.
// - build: once the loading screen has closed and the camera has settled, the first level of
//   "Store 1" is paid at once and the game runs on into its show until the kiosk is popping up
//   out of its placeholder, its burst of sparkles flying (however few the seconds asked for:
//   they are the picture's moment).
#include "app/AppOptions.h"

namespace engine {
class HeadlessBackend;
class Node;
}  // namespace engine

class ScreenshotShow {
public:
    // Seconds an order staged for a picture lasts.
    static constexpr float kOrderSeconds = 8.0f;
    // Pieces on the avatar's column and the ticket pad's progress in the carry picture.
    static constexpr int kCarriedPieces = 5;
    static constexpr float kTicketProgress = 0.6f;
    // The place the build picture shows, the game seconds the loading screen and then the show
    // may each take to reach the picture, and how far the pop has grown then.
    static constexpr const char* kBuiltPlace = "Store 1";
    static constexpr double kBuildSeconds = 10.0;
    // How long the camera follows the avatar undisturbed before the build is paid.
    static constexpr double kCalmSeconds = 1.0;
    static constexpr float kPopShown = 1.0f;

    // Runs frames until the game scene is up (at most `seconds`), stages `show` and returns
    // the game seconds it ran; runs nothing for Show::Nothing.
    static double RunUntilStaged(engine::HeadlessBackend& backend, AppOptions::Show show,
                                 double seconds);

private:
    static void StageLevelUp();
    static void StageOrder();
    static void StageCarry();
    static void StageSupply();
    // Returns the game seconds it ran.
    static double StageBuild(engine::HeadlessBackend& backend);
    // The avatar beside `pad`, towards the camera, facing away from it.
    static void StandBeside(const engine::Node& pad);
};
