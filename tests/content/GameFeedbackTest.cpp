// What the player does in the scene "Game" answers with a sound, and the busiest moments with a
// show: a space swept clean puffs sparkles, the car wash runs its tunnel's brushes to and fro in
// water and foam, a reward's stars pop up and clink as they land, the upgrade board chimes at a
// purchase and the level-up window as it opens. The effects are made with the scene: playing
// them allocates nothing.
#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "content/tables/Balance.h"
#include "content/wiring/SoundBank.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleEffect.h"
#include "engine/scene/Node.h"
#include "engine/scene/SceneObject.h"
#include "game/cinema/CarArea.h"
#include "game/cinema/ClearableArea.h"
#include "game/store/CarWashVariant.h"
#include "game/ui/ItemParticleSpawner.h"
#include "game/unlock/UnlockableObject.h"
#include "game/unlock/UnlockableObjectVariant.h"
#include "game/unlock/UpgradeableValueDisplay.h"
#include "game/world/GameController.h"
#include "game/world/LevelUpPanel.h"
#include "testkit/AllocationCounter.h"
#include "tests/content/LoadedGameTest.h"

namespace content {
namespace {

class GameFeedbackTest : public LoadedGameTest {
protected:
    // A game with the first area, its first space and the car wash built.
    GameFeedbackTest() : LoadedGameTest({"Cinema Area 1", "Space 1.1", "Car Wash"}) {}
    static game::ClearableArea& Litter() {
        return *Built("Space 1.1").GetComponent<game::CarArea>()->ClearableArea;
    }
    static game::CarWashVariant& Wash() {
        game::UnlockableObjectVariant* level = Built("Car Wash").CurrentVariant();
        EXPECT_NE(level, nullptr);
        return *level->GetComponent<game::CarWashVariant>();
    }
    static game::UpgradeableValueDisplay& SpeedBoard() {
        return *engine::SceneObject::Find("Speed Display")
                    ->GetComponent<game::UpgradeableValueDisplay>();
    }
    static game::GameController& Game() { return *game::GameController::Instance(); }

};

// Each event has a source of its own clip, and the event plays that clip within the seconds its
// show takes.
TEST_F(GameFeedbackTest, EachOfTheseEventsPlaysItsSound) {
    struct Case {
        const char* event;
        std::function<engine::AudioSource*()> source;
        const engine::AudioClip& clip;
        std::function<void()> act;
        double seconds;
    };
    const std::int32_t firstLevelStars = Balance::Current().Levels.front().RequirementStar;
    const Case cases[] = {
        {"a space swept clean", [] { return Litter().clearSound; }, SoundBank::Whoosh(),
         [] {
             Litter().SetDirty();
             Litter().Clear();
         },
         0.0},
        {"a car washed", [] { return Wash().Sound; }, SoundBank::Whoosh(), [] { Wash().Wash({}); },
         0.0},
        {"a speed level bought", [] { return SpeedBoard().upgradeSound; }, SoundBank::Build(),
         [] {
             Game().AddMoney(1000);
             SpeedBoard().Upgrade();
         },
         0.0},
        {"a reward's star appearing", [] { return Game().itemParticleSpawner->spawnSound; },
         SoundBank::Pop(), [] { Game().AddStarsForDisplays(1); }, 1.0},
        {"a reward's star landing", [] { return Game().itemParticleSpawner->destroySound; },
         SoundBank::Coin(), [] { Game().AddStarsForDisplays(1); }, 5.0},
        {"the level-up window opening", [] { return Game().levelUpPanel->levelUpSound; },
         SoundBank::Build(), [firstLevelStars] { Game().AddStarsForDisplays(firstLevelStars); },
         10.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.event);
        engine::AudioSource* source = c.source();
        ASSERT_NE(source, nullptr);
        EXPECT_EQ(source->Clip, &c.clip);
        const int before = silent.PlayCount(c.clip.Name());
        c.act();
        EXPECT_TRUE(RunUntil([&] { return silent.PlayCount(c.clip.Name()) > before; }, c.seconds));
        RunUntil([] { return false; }, 10.0);
    }
}

// Cleaning puffs its sparkles over the litter; the wash runs the tunnel's own brushes (the
// look's parts, not a stand-in) along the tunnel and back with its foam rising, and both
// stop when the run ends. Neither allocates as it plays.
TEST_F(GameFeedbackTest, CleaningAndWashingPlayTheirShowsWhichAllocateNothing) {
    game::ClearableArea& litter = Litter();
    game::CarWashVariant& wash = Wash();
    ASSERT_NE(litter.clearParticle, nullptr);
    ASSERT_NE(wash.Particle, nullptr);
    ASSERT_NE(wash.Brush, nullptr);
    std::vector<engine::MeshRenderer*> brushes;
    wash.Brush->Object().GetComponentsInChildren(brushes);
    EXPECT_EQ(brushes.size(), 2u) << "the tunnel's two brushes run together";
    EXPECT_TRUE(wash.Brush->IsChildOf(Built("Car Wash").GetNode()));

    litter.SetDirty();
    // Past the scene's first seconds, whose start-up work is not the shows'.
    world.Run(3.0);
    litter.Clear();
    EXPECT_TRUE(litter.clearParticle->IsPlaying()) << "the sparkles burst at once";
    // The litter's first sweep readies its own pieces' way back to the pool; from the second
    // on the sweep and its sparkles are counted with the wash.
    world.Run(3.0);
    EXPECT_FALSE(litter.clearParticle->IsPlaying()) << "the sparkles fade";
    litter.SetDirty();
    world.Run(1.0);
    litter.Clear();
    wash.Wash({});
    EXPECT_TRUE(wash.Particle->IsEmitting());
    EXPECT_TRUE(wash.Sound->IsPlaying());
    std::vector<float> brushZ;
    engine::testing::AllocationCounter::Start();
    for (int i = 0; i < 30; ++i) world.Step();
    EXPECT_EQ(engine::testing::AllocationCounter::Stop(), 0) << "sparkles and foam fly";
    ASSERT_TRUE(RunUntil(
        [&] {
            brushZ.push_back(wash.Brush->LocalPosition().z);
            if (wash.IsWashing()) {
                EXPECT_TRUE(wash.Particle->IsEmitting()) << "foam for the whole run";
            }
            return !wash.IsWashing();
        },
        2.0 * game::CarWashVariant::kBrushPasses * game::CarWashVariant::kBrushPassDuration));
    const auto [lowest, highest] = std::minmax_element(brushZ.begin(), brushZ.end());
    EXPECT_NEAR(*lowest, -game::CarWashVariant::kBrushTravel, 0.1f);
    EXPECT_NEAR(*highest, game::CarWashVariant::kBrushTravel, 0.1f);
    EXPECT_FALSE(wash.Particle->IsEmitting()) << "the foam stops with the brushes";
    EXPECT_FALSE(wash.Sound->IsPlaying());
}

}  // namespace
}  // namespace content
