#pragma once
// A ring or bar that fills while someone works at a station (the avatar standing on its pad,
// or a worker) and fires an event when full.
//
// Whoever works calls Fill once per frame; several workers may fill the same point in one
// frame, each call adding its own step. Progress stays between frames, so work that stops
// half-way goes on from where it stood. On completion the visual shrinks back over
// kCompletionDuration, after which the progress shows 0; the point stays completed, ignoring
// Fill, until its station calls ResetProggress for new work.
#include "corelib/time/Delay.h"
#include "engine/event/Event.h"
#include "engine/scene/Component.h"
#include "engine/tween/TweenHandle.h"

namespace engine {
class Node;
}

namespace game {

class TimeProggressPoint : public engine::Component {
public:
    // The visual swells from 1 to 1 + kSwell as the progress goes from 0 to 1.
    static constexpr float kSwell = 0.2f;
    // Game seconds of the completion animation.
    static constexpr float kCompletionDuration = 0.15f;
    // Least game seconds between two vibrations while filling.
    static constexpr float kVibrationInterval = 0.15f;

    // Scene data.
    float DefaultTime = 2.0f;  // game seconds of work that fill the point, for Fill(bool)
    // There is work to do here; set by the station that owns the point.
    bool IsAvailable = false;
    // The visual that swells while filling; none for a point without one. It must live as long
    // as the point (it is normally the point's child).
    engine::Node* ProggressTransform = nullptr;
    engine::Event<float> OnChangedProggressEvent;  // every new progress value, 0 to 1
    engine::Event<> OnCompletedProggressEvent;     // once per completion

    float Proggress() const { return proggress; }
    // Stores `value` clamped to [0, 1] (NaN counts as 0) and reports it.
    void SetProggress(float value);
    // Set on completion, until ResetProggress.
    bool IsCompletted() const { return isCompletted; }

    // Fill(DefaultTime, enableVibration).
    bool Fill(bool enableVibration);
    // One frame of work toward a fill that takes `time` game seconds of work (a time of 0 or
    // less fills at once). True only for the call that completes the fill; a completed point,
    // or one whose completion animation runs, returns false and does not move. With
    // `enableVibration` the device vibrates lightly on the first call and then at most every
    // kVibrationInterval.
    bool Fill(float time, bool enableVibration);
    // Back to idle: progress 0 (reported) and not completed.
    void ResetProggress();

private:
    bool IsAnimation() const;
    void Vibrate();
    void Complete();
    void EndCompletion();

    float proggress = 0.0f;
    bool isCompletted = false;
    corelib::Delay vibrationDelay;
    engine::TweenHandle completionAnimation;
};

}  // namespace game
