/*
 * Looks are plain constant data, and AddEffect turns one into a configured particle component by
 * handing over its fields one by one. A look sets no playing state, so the caller keeps the
 * returned reference and starts the effect itself. A field added to Look has no effect until
 * AddEffect passes it on.
 */
#include "content/wiring/EffectKit.h"

#include "engine/render/ParticleEffect.h"
#include "engine/scene/SceneObject.h"

namespace content {

// No rate is given, so it stays 0 and the burst of 48 is the whole effect, filling the limit
// exactly. Thrown straight up at 8 under gravity 12, a sparkle peaks after about 0.67 s and fades
// out at 1.1 s, still above its start.
const EffectKit::Look EffectKit::kBuildSparkles{.burst = 48,
                                                .maxParticles = 48,
                                                .lifetime = 1.1f,
                                                .speed = 8.0f,
                                                .speedVariation = 0.6f,
                                                .spread = 70.0f,
                                                .gravity = 12.0f,
                                                .startRadius = 2.4f,
                                                .size = 0.5f,
                                                .endSize = 0.2f,
                                                .color = {1.0f, 0.95f, 0.55f, 1.0f},
                                                .endColor = {1.0f, 0.45f, 0.7f, 0.0f}};

const EffectKit::Look EffectKit::kCleanSparkles{.burst = 20,
                                                .maxParticles = 20,
                                                .lifetime = 0.7f,
                                                .speed = 4.0f,
                                                .speedVariation = 0.5f,
                                                .spread = 60.0f,
                                                .gravity = 6.0f,
                                                .startRadius = 0.8f,
                                                .size = 0.35f,
                                                .endSize = 0.1f,
                                                .color = {1.0f, 1.0f, 1.0f, 1.0f},
                                                .endColor = {0.75f, 0.45f, 1.0f, 0.0f}};

// Particles in flight peak near 12 + 24 * 1.8 = 55, which fits under 64; raise the limit along
// with rate or lifetime. Negative gravity makes the foam rise.
const EffectKit::Look EffectKit::kFoam{.burst = 12,
                                       .rate = 24.0f,
                                       .maxParticles = 64,
                                       .lifetime = 1.8f,
                                       .speed = 1.4f,
                                       .speedVariation = 0.6f,
                                       .spread = 80.0f,
                                       .gravity = -0.4f,
                                       .startRadius = 1.2f,
                                       .size = 0.35f,
                                       .endSize = 0.7f,
                                       .color = {0.9f, 0.97f, 1.0f, 0.9f},
                                       .endColor = {0.6f, 0.85f, 1.0f, 0.0f}};

engine::ParticleEffect& EffectKit::AddEffect(engine::SceneObject& object, const Look& look) {
    auto& effect = object.AddComponent<engine::ParticleEffect>();
    effect.SetMaxParticles(look.maxParticles);
    effect.SetBurst(look.burst);
    effect.SetEmitRate(look.rate);
    // Looping follows from the rate: foam at 24 keeps emitting until stopped, while sparkles at 0
    // give one burst and end.
    effect.SetLooping(look.rate > 0.0f);
    effect.SetLifetime(look.lifetime);
    effect.SetSpeed(look.speed);
    effect.SetSpeedVariation(look.speedVariation);
    effect.SetSpread(look.spread);
    effect.SetGravity(look.gravity);
    effect.SetStartRadius(look.startRadius);
    effect.SetSize(look.size);
    effect.SetEndSize(look.endSize);
    effect.SetColor(look.color);
    effect.SetEndColor(look.endColor);
    return effect;
}

}  // namespace content
