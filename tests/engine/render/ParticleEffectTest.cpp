/*
 * Checks the emission, life and motion of particle effects and how they react to activation. Each
 * test creates its TestWorld before any scene object, and effects age only as the world runs
 * forward by the given seconds. An effect counts as playing while it emits or still has living
 * particles, so IsEmitting and IsPlaying can differ.
 */
#include <gtest/gtest.h>

#include "engine/random/Random.h"
#include "engine/render/ParticleEffect.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/SceneObject.h"
#include "testkit/TestWorld.h"

namespace engine {
namespace {

using testing::TestWorld;

// Sets only the burst and the lifetime, leaving everything else at its default. The effect is not
// started; the caller configures it further and then calls Play().
ParticleEffect& AddEffect(int burst, float lifetime) {
    SceneObject& object = SceneObject::Create("Effect");
    auto& effect = object.AddComponent<ParticleEffect>();
    effect.SetBurst(burst);
    effect.SetLifetime(lifetime);
    return effect;
}

TEST(ParticleEffectTest, BurstLivesItsLifetimeThenStops) {
    TestWorld world;
    ParticleEffect& effect = AddEffect(12, 0.5f);
    EXPECT_FALSE(effect.IsPlaying());
    effect.Play();
    EXPECT_TRUE(effect.IsPlaying());
    // The burst appears within Play() itself, before the world has taken a step.
    EXPECT_EQ(effect.AliveCount(), 12);
    world.Run(0.4);
    EXPECT_EQ(effect.AliveCount(), 12);
    // 0.6 seconds in total, past the lifetime of 0.5.
    world.Run(0.2);
    EXPECT_EQ(effect.AliveCount(), 0);
    EXPECT_FALSE(effect.IsPlaying());
    EXPECT_EQ(ParticleSystem::Instance().Playing().size(), 0u);
}

TEST(ParticleEffectTest, RateEmitsForTheDurationUnlessLooping) {
    TestWorld world;
    // Without a burst, all particles come from the rate. Their lifetime of 10 seconds outlasts the
    // run, so the living count equals the number emitted: 30 per second for one second, give or
    // take one.
    ParticleEffect& effect = AddEffect(0, 10.0f);
    effect.SetMaxParticles(1000);
    effect.SetEmitRate(30.0f);
    effect.SetDuration(1.0f);
    effect.Play();
    world.Run(2.0);
    EXPECT_NEAR(effect.AliveCount(), 30, 1);
    EXPECT_FALSE(effect.IsEmitting());
    EXPECT_TRUE(effect.IsPlaying());  // particles still alive

    ParticleEffect& looping = AddEffect(0, 0.5f);
    looping.SetEmitRate(10.0f);
    looping.SetLooping(true);
    looping.Play();
    world.Run(3.0);
    EXPECT_TRUE(looping.IsEmitting());
    looping.Stop();
    // Stop() ends the emission but leaves living particles alone. 0.6 seconds outlast their
    // lifetime of 0.5, after which the effect no longer plays.
    world.Run(0.6);
    EXPECT_FALSE(looping.IsPlaying());
}

TEST(ParticleEffectTest, ParticlesFlyUpAndFallWithGravity) {
    TestWorld world;
    ParticleEffect& effect = AddEffect(20, 5.0f);
    effect.GetNode().SetPosition({1, 2, 3});
    // No spread and no speed variation: every particle goes straight up at exactly 4.
    effect.SetSpread(0.0f);
    effect.SetSpeed(4.0f);
    effect.SetSpeedVariation(0.0f);
    effect.SetGravity(8.0f);
    effect.Play();
    // Height is 2 + 4t - 4t², which is 2.75 after 0.25 seconds. After 1.25 seconds it is 0.75,
    // below the starting point.
    world.Run(0.25);  // rising at 4 - 8t: still going up
    for (const Particle& p : effect.Particles()) {
        EXPECT_NEAR(p.position.x, 1.0f, 1e-4f);
        EXPECT_GT(p.position.y, 2.5f);
    }
    world.Run(1.0);
    for (const Particle& p : effect.Particles()) EXPECT_LT(p.position.y, 2.0f);
}

TEST(ParticleEffectTest, StoreIsBoundedAndDeactivationClears) {
    TestWorld world;
    ParticleEffect& effect = AddEffect(500, 1.0f);
    effect.SetMaxParticles(32);
    effect.Play();
    // Of the 500 asked for, only as many as the store holds are created.
    EXPECT_EQ(effect.AliveCount(), 32);
    effect.Object().SetActive(false);
    EXPECT_EQ(effect.AliveCount(), 0);
    EXPECT_FALSE(effect.IsPlaying());
    effect.Play();  // not live: nothing happens
    EXPECT_FALSE(effect.IsPlaying());
    effect.Object().SetActive(true);
    effect.Play();
    EXPECT_TRUE(effect.IsPlaying());
}

TEST(ParticleEffectTest, PlayOnEnableAndColourOverLifetime) {
    TestWorld world;
    SceneObject& object = SceneObject::Create("Glow");
    // Inactive while it is being configured, so all settings are in place when activation starts
    // the effect.
    object.SetActive(false);
    auto& effect = object.AddComponent<ParticleEffect>();
    effect.SetPlayOnEnable(true);
    effect.SetColor({1, 0.5f, 0, 1});
    effect.SetSize(0.4f);
    effect.SetEndSize(0.0f);
    object.SetActive(true);
    ASSERT_TRUE(effect.IsPlaying());
    // A copy, so changing its age leaves the live particle as it was.
    Particle halfway = effect.Particles()[0];
    halfway.age = halfway.lifetime * 0.5f;
    EXPECT_EQ(effect.ColorOf(halfway), Vec4(1, 0.5f, 0, 0.5f));  // fades to clear by default
    // Halfway between the sizes 0.4 and 0.
    EXPECT_FLOAT_EQ(effect.SizeOf(halfway), 0.2f);
}

TEST(ParticleEffectTest, EffectsDoNotDrawFromTheGameRandomSequence) {
    TestWorld world;
    Random::Seed(7);
    const int first = Random::Range(0, 1 << 30);
    Random::Seed(7);
    // The burst is created inside Play(), so a single draw from the game's sequence would already
    // change the next number.
    AddEffect(50, 1.0f).Play();
    EXPECT_EQ(Random::Range(0, 1 << 30), first);
}

}  // namespace
}  // namespace engine
