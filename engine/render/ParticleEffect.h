#pragma once
// A simple CPU particle effect: puffs, sparkles, splashes. Particles leave the node's world
// position in a cone around the node's up direction, fly with gravity and fade from Color to
// EndColor and from Size to EndSize over their lifetime; they are drawn as camera-facing
// quads with a soft round texture. Particles live in world space once emitted, so moving the
// node leaves a trail.
//
// Play emits a burst at once and then EmitRate particles a second for Duration seconds (or for
// ever while Looping; with no rate the burst is all). Play during emission starts it over (a new
// burst) and keeps the live particles; Stop ends the emission and lets the live particles finish;
// Clear removes them. IsPlaying is true while emitting or while any particle lives. Deactivating
// the object (or disabling the component) stops and clears the effect; with PlayOnEnable it plays
// whenever it becomes live.
//
// Time is the runtime's scaled game time, so effects follow the game speed. Randomness comes
// from the effect's own generator (seeded from its creation order), never from engine::Random,
// so effects do not change the game's random sequence. Only playing effects cost per frame.
// The particle store has MaxParticles places, allocated when that is set, never in a frame;
// what would not fit is not emitted.
#include <cstdint>
#include <span>
#include <vector>

#include "engine/math/Types.h"
#include "engine/render/Particle.h"
#include "engine/scene/Component.h"

namespace engine {

class ParticleEffect : public Component {
public:
    static constexpr int kDefaultMaxParticles = 64;

    ParticleEffect();

    void Play();
    void Stop();
    void Clear();
    bool IsPlaying() const { return emitting_ || !particles_.empty(); }
    bool IsEmitting() const { return emitting_; }

    int Burst() const { return burst_; }
    void SetBurst(int count) { burst_ = count > 0 ? count : 0; }
    float EmitRate() const { return emitRate_; }
    void SetEmitRate(float perSecond) { emitRate_ = perSecond > 0.0f ? perSecond : 0.0f; }
    float Duration() const { return duration_; }
    void SetDuration(float seconds) { duration_ = seconds > 0.0f ? seconds : 0.0f; }
    bool Looping() const { return looping_; }
    void SetLooping(bool looping) { looping_ = looping; }
    bool PlayOnEnable() const { return playOnEnable_; }
    void SetPlayOnEnable(bool play) { playOnEnable_ = play; }

    // Seconds each particle lives (at least 0.01).
    float Lifetime() const { return lifetime_; }
    void SetLifetime(float seconds) { lifetime_ = seconds > 0.01f ? seconds : 0.01f; }
    // Start speed in units per second, drawn from [speed * (1 - variation), speed].
    float Speed() const { return speed_; }
    void SetSpeed(float speed) { speed_ = speed; }
    float SpeedVariation() const { return speedVariation_; }
    void SetSpeedVariation(float variation);
    // Downward acceleration in units per second squared (negative rises, as smoke).
    float Gravity() const { return gravity_; }
    void SetGravity(float gravity) { gravity_ = gravity; }
    // Half-angle in degrees of the emission cone about the node's up direction: 0 straight
    // up, 90 a hemisphere, 180 every direction.
    float Spread() const { return spread_; }
    void SetSpread(float degrees);
    // Particles start within this radius of the node's position.
    float StartRadius() const { return startRadius_; }
    void SetStartRadius(float radius) { startRadius_ = radius > 0.0f ? radius : 0.0f; }

    // Colour at birth and at death (RGBA, 0..1); the end colour defaults to the start colour
    // fully transparent.
    const Vec4& Color() const { return color_; }
    void SetColor(const Vec4& color);
    const Vec4& EndColor() const { return endColor_; }
    void SetEndColor(const Vec4& color) {
        endColor_ = color;
        endColorSet_ = true;
    }
    // Quad side in units at birth and at death; the end size defaults to the start size.
    float Size() const { return size_; }
    void SetSize(float size);
    float EndSize() const { return endSize_; }
    void SetEndSize(float size) {
        endSize_ = size > 0.0f ? size : 0.0f;
        endSizeSet_ = true;
    }

    int MaxParticles() const { return static_cast<int>(particles_.capacity()); }
    // Reserves the particle store (at least 1); live particles beyond it are dropped.
    void SetMaxParticles(int count);

    std::span<const Particle> Particles() const { return particles_; }
    int AliveCount() const { return static_cast<int>(particles_.size()); }
    // Colour and size of a particle now, from its age.
    Vec4 ColorOf(const Particle& particle) const;
    float SizeOf(const Particle& particle) const;

    // Advances emission and particles by `dt` seconds; the ParticleSystem calls it each frame
    // for playing effects.
    void Simulate(float dt);

    void OnEnabled() override;
    void OnDisabled() override;
    void OnDestroyed() override;

private:
    friend class ParticleSystem;

    void Emit(int count);
    float NextRandom();  // [0, 1)
    // The cone particles leave in: its axis, two unit sides across it and the cosine of its
    // half-angle, worked out once per emission rather than once per direction drawn.
    struct Cone {
        Vec3 axis;
        Vec3 u;
        Vec3 v;
        float minCos;
    };
    Cone EmissionCone() const;
    Vec3 RandomDirection(const Cone& cone);

    std::vector<Particle> particles_;
    int burst_ = 10;
    float emitRate_ = 0.0f;
    float duration_ = 1.0f;
    bool looping_ = false;
    bool playOnEnable_ = false;
    float lifetime_ = 1.0f;
    float speed_ = 2.0f;
    float speedVariation_ = 0.5f;
    float gravity_ = 4.0f;
    float spread_ = 30.0f;
    float startRadius_ = 0.0f;
    Vec4 color_{1.0f};
    Vec4 endColor_{1.0f, 1.0f, 1.0f, 0.0f};
    float size_ = 0.3f;
    float endSize_ = 0.3f;
    bool endColorSet_ = false;
    bool endSizeSet_ = false;

    bool emitting_ = false;
    float emitTime_ = 0.0f;   // seconds of the current emission
    float emitCarry_ = 0.0f;  // fraction of a particle owed by the rate
    uint64_t random_;
    // Where the ParticleSystem keeps this effect.
    uint32_t systemSlot_ = UINT32_MAX;
};

}  // namespace engine
