#pragma once
// Steps the playing particle effects once a frame (FramePhase::LateSystems, after the game has
// moved things) and hands them to the renderer. An effect joins when it starts playing and
// leaves when its last particle dies or it stops being live, so idle effects cost nothing.
#include <cstdint>
#include <span>
#include <vector>

#include "engine/scene/FrameSystem.h"

namespace engine {

class ParticleEffect;

class ParticleSystem final : public FrameSystem {
public:
    // The one system of the runtime; it lives until the process ends.
    static ParticleSystem& Instance();

    // Advances every playing effect by the frame's scaled time.
    void Step() override;
    // Forgets every effect.
    void Reset() override;

    // Repeats are harmless.
    void Add(ParticleEffect& effect);
    void Remove(ParticleEffect& effect);

    std::span<ParticleEffect* const> Playing() const { return playing_; }
    // Live particles of all playing effects.
    int ParticleCount() const;

private:
    ParticleSystem();

    std::vector<ParticleEffect*> playing_;
    bool stepping_ = false;
};

}  // namespace engine
