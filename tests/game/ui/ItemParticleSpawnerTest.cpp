// The reward show: the burst, the arrivals in the order the bursts ended with a rising pitch,
// and the completion after the last arrival.
#include "game/ui/ItemParticleSpawner.h"

#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/audio/Audio.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/SilentAudioBackend.h"
#include "engine/scene/Handle.h"
#include "engine/scene/Node.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/Time.h"
#include "engine/ui/Text.h"
#include "testkit/TestWorld.h"

namespace game {
namespace {

// The clips are static because the audio sources keep pointers to them, so they must outlive each
// fixture. Any name other than "spawn" gives the arrival clip.
const engine::AudioClip& Clip(const char* name) {
    static const engine::AudioClip spawn("spawn", std::vector<int16_t>(220, 0));
    static const engine::AudioClip arrive("arrive", std::vector<int16_t>(220, 0));
    return std::string(name) == "spawn" ? spawn : arrive;
}

class ItemParticleSpawnerTest : public ::testing::Test {
protected:
    // Members are initialised in the order they are declared, so `audio` exists before its address
    // is installed, and the backend is in place before the world is built. Keep `audio` and
    // `previousAudio` above `world`.
    ItemParticleSpawnerTest() : previousAudio(engine::Audio::Install(&audio)) {
        engine::SceneObject& object = engine::SceneObject::Create("Spawner");
        object.GetNode().SetPosition(kOrigin);
        spawner = &object.AddComponent<ItemParticleSpawner>();
        spawner->countText =
            &engine::SceneObject::Create("Count", &object.GetNode()).AddComponent<engine::Text>();
        spawner->spawnSound = &object.AddComponent<engine::AudioSource>();
        spawner->spawnSound->Clip = &Clip("spawn");
        spawner->destroySound = &object.AddComponent<engine::AudioSource>();
        spawner->destroySound->Clip = &Clip("arrive");
        world.Step();
    }
    ~ItemParticleSpawnerTest() override {
        // The spawner's object carries the audio sources, so it is destroyed, and a frame run to
        // complete that, before the earlier backend returns.
        engine::SceneObject::Destroy(&spawner->Object());
        world.Step();
        engine::Audio::Install(previousAudio);
    }

    // Icons that record themselves in the order they are made.
    engine::ObjectTemplate Icon() {
        // Each icon is recorded twice: the handle turns null when the icon is destroyed, while the
        // raw address stays comparable. The addresses must never be dereferenced, as their icons
        // may be gone.
        return engine::ObjectTemplate("Star", [this](engine::SceneObject& icon) {
            made.push_back(&icon);
            madeOrder.push_back(&icon);
        });
    }

    static constexpr engine::Vec3 kOrigin{540.0f, 960.0f, 0.0f};
    static constexpr engine::Vec3 kTarget{200.0f, 1800.0f, 0.0f};

    engine::SilentAudioBackend audio;
    engine::AudioBackend* previousAudio;
    engine::testing::TestWorld world;
    ItemParticleSpawner* spawner = nullptr;
    std::vector<engine::Handle<engine::SceneObject>> made;
    // The same icons by address, to tell them apart once they are gone.
    std::vector<const engine::SceneObject*> madeOrder;
};

TEST_F(ItemParticleSpawnerTest, IconsBurstOutThenLandInTheOrderTheirBurstsEndedAndTheShowEnds) {
    struct Arrival {
        engine::SceneObject* icon;
        float pitch;
        engine::Vec3 position;
        double time;
    };
    std::vector<Arrival> arrivals;
    int completions = 0;
    size_t arrivalsAtCompletion = 0;
    spawner->Spawn(
        Icon(), 3, "+3", kTarget,
        [&](engine::SceneObject& icon) {
            // The pitch and position are copied during the callback, because the next arrival
            // changes the pitch and the icon itself does not outlive its landing for long.
            arrivals.push_back({&icon, spawner->destroySound->Pitch(), icon.GetNode().Position(),
                                engine::Time::GameTime()});
        },
        [&] {
            ++completions;
            // Records how many arrivals had been reported when the show ended; a completion sent
            // too early would leave this below 3.
            arrivalsAtCompletion = arrivals.size();
        });
    EXPECT_TRUE(spawner->countText->Object().ActiveSelf());
    EXPECT_EQ(spawner->countText->GetText(), "+3");

    // Every burst has ended 0.06 * 2 + 0.5 s after the start; the flights have not begun.
    world.Run(0.65);
    ASSERT_EQ(made.size(), 3u);
    EXPECT_EQ(audio.PlayCount("spawn"), 3);
    for (const auto& icon : made) {
        ASSERT_NE(icon.Get(), nullptr);
        // Checks only the distance from the origin, so the directions of the burst are free to
        // vary.
        EXPECT_NEAR(glm::length(icon->GetNode().Position() - kOrigin),
                    ItemParticleSpawner::kBurstDistance, 0.5f);
    }
    EXPECT_TRUE(arrivals.empty());

    world.Run(1.5);
    ASSERT_EQ(arrivals.size(), 3u);
    for (size_t i = 0; i < arrivals.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(arrivals[i].icon, madeOrder[i]) << "arrivals follow the bursts' order";
        // The first arrival plays at pitch 1, the second one step higher and the third two steps
        // higher.
        EXPECT_NEAR(arrivals[i].pitch, 1.0f + ItemParticleSpawner::kPitchStep * i, 1e-4f);
        EXPECT_NEAR(glm::length(arrivals[i].position - kTarget), 0.0f, 0.01f);
        if (i > 0) {
            // Arrivals fall on whole frames, so the tolerance is slightly more than one frame of
            // 1/60 s.
            EXPECT_NEAR(arrivals[i].time - arrivals[i - 1].time,
                        ItemParticleSpawner::kFlightInterval, 0.02);
        }
    }
    EXPECT_EQ(audio.PlayCount("arrive"), 3);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(arrivalsAtCompletion, 3u) << "the show ends after its last arrival";
    // Gives the destruction of the last icon a frame to finish before the handles are checked.
    world.Step();
    for (const auto& icon : made) EXPECT_EQ(icon.Get(), nullptr) << "arrived icons are gone";
    EXPECT_FALSE(spawner->countText->Object().ActiveSelf());
}

TEST_F(ItemParticleSpawnerTest, AShowWithoutIconsOrCallbacksStillEnds) {
    int completions = 0;
    // With no icons there is no arrival to trigger the end, yet the completion must still come.
    // The second show starts on the same spawner before any time has passed and has no callbacks,
    // so the single completion counted below belongs to the first.
    spawner->Spawn(Icon(), 0, "+0", kTarget, {}, [&] { ++completions; });
    spawner->Spawn(Icon(), 2, "+2", kTarget);
    world.Run(2.0);
    EXPECT_EQ(completions, 1);
    // Both icons come from the second show; a count of 0 makes none.
    EXPECT_EQ(made.size(), 2u);
    EXPECT_EQ(audio.PlayCount("arrive"), 2);
}

}  // namespace
}  // namespace game
