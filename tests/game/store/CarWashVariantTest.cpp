/*
 * Checks a single wash of a variant. Wash puts the brush at one end of its travel, turns sound and
 * particles on, and calls back once the brush has gone out and back. Complete ends a running wash
 * at once with the same callback and does nothing when none is running. The tests count callbacks
 * in `washed` and read the brush's local z to see where it stands.
 */
#include "game/store/CarWashVariant.h"

#include <gtest/gtest.h>

#include "engine/audio/AudioSource.h"
#include "engine/render/ParticleEffect.h"
#include "engine/scene/Node.h"
#include "engine/scene/SceneObject.h"
#include "testkit/TestWorld.h"
#include "tests/game/store/VenueTestKit.h"

namespace game {
namespace {

using engine::SceneObject;
using engine::Vec3;

constexpr float kTolerance = 1e-3f;

class CarWashVariantTest : public ::testing::Test {
protected:
    CarWashVariantTest() {
        SceneObject& object = SceneObject::Create("Car Wash Level 1");
        variant = &object.AddComponent<CarWashVariant>();
        SceneObject& brush = SceneObject::Create("Brush", &object.GetNode());
        // A resting place off the axis: Wash has to replace z with the start of the travel and
        // leave x and y alone.
        brush.GetNode().SetLocalPosition(Vec3(0.4f, 1.5f, 0.7f));
        variant->Brush = &brush.GetNode();
        variant->Sound = &object.AddComponent<engine::AudioSource>();
        variant->Sound->Clip = &washClip;
        variant->Sound->Loop = true;
        variant->Particle = &object.AddComponent<engine::ParticleEffect>();
        variant->Particle->SetLooping(true);
        variant->Particle->SetEmitRate(20.0f);
    }

    float BrushZ() const { return variant->Brush->LocalPosition().z; }
    bool IsRunning() const {
        return variant->Sound->IsPlaying() && variant->Particle->IsEmitting();
    }

    void Wash() {
        variant->Wash([this] { ++washed; });
    }

    testing::CountingAudio audio;
    engine::testing::TestWorld world;
    engine::AudioClip washClip = testing::Clip("wash");
    CarWashVariant* variant = nullptr;
    int washed = 0;
};

// Out to the far end in 3 s and back in another 3 s, with the sound and the particles on.
TEST_F(CarWashVariantTest, TheBrushRunsOutAndBackOnceAndThenCallsBack) {
    Wash();
    EXPECT_EQ(variant->Brush->LocalPosition(), Vec3(0.4f, 1.5f, -CarWashVariant::kBrushTravel));
    EXPECT_TRUE(IsRunning());
    EXPECT_EQ(audio.Plays(washClip), 1);

    world.Run(1.5);
    EXPECT_GT(BrushZ(), -CarWashVariant::kBrushTravel + 0.5f);
    world.Run(1.5);
    EXPECT_NEAR(BrushZ(), CarWashVariant::kBrushTravel, 0.05f);
    EXPECT_EQ(washed, 0);
    // That makes 5.9 s, just short of the 6 s of two passes; the 0.2 s run further down crosses
    // the end.
    world.Run(2.9);
    EXPECT_EQ(washed, 0);
    EXPECT_TRUE(variant->IsWashing());

    world.Run(0.2);
    EXPECT_EQ(washed, 1);
    EXPECT_NEAR(BrushZ(), -CarWashVariant::kBrushTravel, kTolerance);
    EXPECT_FLOAT_EQ(variant->Brush->LocalPosition().x, 0.4f);
    EXPECT_FALSE(IsRunning());
    EXPECT_FALSE(variant->IsWashing());
    // Finished means finished: nothing runs it a second time.
    variant->Complete();
    world.Run(7.0);
    EXPECT_EQ(washed, 1);
}

TEST_F(CarWashVariantTest, CompleteEndsTheWashAtOnceWhereTheBrushStands) {
    Wash();
    world.Run(2.0);
    const float stoppedAt = BrushZ();

    variant->Complete();
    EXPECT_EQ(washed, 1);
    EXPECT_FALSE(IsRunning());
    // The wash had 4 s left, so a brush or callback still running would have shown itself by now.
    world.Run(5.0);
    EXPECT_EQ(washed, 1);
    EXPECT_FLOAT_EQ(BrushZ(), stoppedAt);
}

TEST_F(CarWashVariantTest, AVariantWithoutABrushWashesAtOnce) {
    // With no brush there is no run to wait for, so the callback is due inside Wash itself.
    variant->Brush = nullptr;
    Wash();
    EXPECT_EQ(washed, 1);
    EXPECT_FALSE(variant->IsWashing());
}

}  // namespace
}  // namespace game
