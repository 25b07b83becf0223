#pragma once
// The settings and the machine of one built level of the car wash, on that level's variant
// object: its supply capacity and the brush that runs over a car.
//
// A wash is the brush's run along its local z axis from -kBrushTravel to kBrushTravel and back
// (kBrushPassDuration each way) with the sound and the particles on; the callback given to
// Wash runs once when the run ends, or at once when Complete cuts it short. Either way the
// callback is forgotten after it has run, so a wash ends exactly once.
#include <cstdint>
#include <functional>

#include "engine/scene/Component.h"
#include "engine/tween/TweenHandle.h"

namespace engine {
class AudioSource;
class Node;
class ParticleEffect;
}  // namespace engine

namespace game {

class CarWashVariant : public engine::Component {
public:
    // Local z of the two ends of the brush's run.
    static constexpr float kBrushTravel = 1.8f;
    // Game seconds of one way of the run; a wash is two ways.
    static constexpr float kBrushPassDuration = 3.0f;
    static constexpr int kBrushPasses = 2;

    using Callback = std::function<void()>;

    // Scene data.
    std::int32_t Capacity = 0;  // most supplies the car wash stores at this level
    engine::Node* Brush = nullptr;
    engine::AudioSource* Sound = nullptr;
    engine::ParticleEffect* Particle = nullptr;

    // Starts a wash that calls `callback` when it is over. A variant without a brush has
    // nothing to run and finishes at once. Starting while a wash runs cuts the old run off
    // without its callback.
    void Wash(Callback callback);
    // Ends a running wash at once: the brush stops where it is, the sound and particles stop
    // and the callback runs. Nothing when no wash runs.
    void Complete();
    // A wash has been started and not yet ended.
    bool IsWashing() const { return isWashing; }

private:
    void Finish();

    engine::TweenHandle animation;
    Callback callback;
    bool isWashing = false;
};

}  // namespace game
