// The pop that marks every change of a HUD text: its shape, and how rapid changes restart it.
#include "game/ui/TextDisplay.h"

#include <algorithm>
#include <ostream>
#include <string>

#include <gtest/gtest.h>

#include "engine/scene/Node.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Text.h"
#include "testkit/TestWorld.h"

namespace game {
namespace {

// Steps a TextDisplay through a test world and samples its body's scale after each frame. Set
// starts a pop, and the tests compare the largest scale seen with kPopScale. They also check
// IsPopping just before and just after the expected end, so a pop that is too short or too long
// fails. The resting scale is compared exactly, which catches drift left by restarted pops.
constexpr float kTolerance = 1e-5f;
// Game seconds of one whole pop, out and back.
constexpr double kPopLength = 2.0 * TextDisplay::kPopDuration;

class TextDisplayTest : public ::testing::Test {
protected:
    TextDisplayTest() : object(engine::SceneObject::Create("Counter")) {
        display.text = &object.AddComponent<engine::Text>();
        display.body = &object.GetNode();
    }

    float BodyScale() const { return object.GetNode().LocalScale().x; }

    // Steps frames for `seconds`, returning the largest body scale seen.
    float RunRecordingPeak(double seconds) {
        float peak = BodyScale();
        // The cast drops a partial frame, so a span shorter than one frame steps nothing and
        // returns the current scale.
        const int frames = static_cast<int>(seconds / engine::testing::TestWorld::kFrameTime);
        for (int i = 0; i < frames; ++i) {
            world.Step();
            peak = std::max(peak, BodyScale());
        }
        return peak;
    }

    engine::testing::TestWorld world;
    engine::SceneObject& object;
    // Must stay declared after object: members initialise in declaration order, and this
    // initialiser adds the component to that object.
    TextDisplay& display = object.AddComponent<TextDisplay>();
};

class TextDisplayPopTest : public TextDisplayTest, public ::testing::WithParamInterface<float> {};

TEST_P(TextDisplayPopTest, ShowsTheTextAndPopsOutToThePopScaleAndBackToItsRest) {
    const float rest = GetParam();
    object.GetNode().SetLocalScale(rest);

    display.Set("1.5K");
    EXPECT_EQ(display.text->GetText(), "1.5K");
    EXPECT_TRUE(display.IsPopping());

    // Stops at most 0.02 s plus one dropped partial frame, about 0.037 s, before the end. The
    // later 0.06 s makes 3 whole frames, 0.05 s, and so crosses it.
    const float peak = RunRecordingPeak(kPopLength - 0.02);
    EXPECT_TRUE(display.IsPopping()) << "one pop lasts " << kPopLength << " s";
    // The top may fall between two frames, so the lower bound is looser than the upper. Both rest
    // scales share these bounds: kPopScale is the scale reached, not a factor on the rest.
    EXPECT_GT(peak, TextDisplay::kPopScale - 0.05f);
    EXPECT_LE(peak, TextDisplay::kPopScale + kTolerance);

    RunRecordingPeak(0.06);
    EXPECT_FALSE(display.IsPopping());
    EXPECT_EQ(object.GetNode().LocalScale(), engine::Vec3(rest)) << "uniform and exactly back";
}

INSTANTIATE_TEST_SUITE_P(RestScales, TextDisplayPopTest, ::testing::Values(1.0f, 0.5f));

struct RapidSets {
    int framesApart;  // 2 frames are 0.033 s
    int sets;
};

void PrintTo(const RapidSets& rapid, std::ostream* out) {
    *out << rapid.sets << " sets " << rapid.framesApart << " frames apart";
}

class TextDisplayRapidSetsTest : public TextDisplayTest,
                                 public ::testing::WithParamInterface<RapidSets> {};

TEST_P(TextDisplayRapidSetsTest, EachSetRewindsThePreviousPopSoOneFreshPopFollowsTheLast) {
    const RapidSets rapid = GetParam();
    float peak = BodyScale();
    display.Set("0");
    for (int i = 1; i < rapid.sets; ++i) {
        // The extra 1e-6 keeps rounding from cutting a frame off the whole multiple. With
        // framesApart 0 it is far below one frame, so both sets fall in the same frame.
        peak = std::max(
            peak,
            RunRecordingPeak(rapid.framesApart * engine::testing::TestWorld::kFrameTime + 1e-6));
        display.Set(std::to_string(i));
        EXPECT_EQ(BodyScale(), 1.0f) << "set " << i << " starts from the rest scale";
    }
    EXPECT_EQ(display.text->GetText(), std::to_string(rapid.sets - 1));

    peak = std::max(peak, RunRecordingPeak(kPopLength - 0.02));
    EXPECT_TRUE(display.IsPopping()) << "the last set pops for the full length";
    peak = std::max(peak, RunRecordingPeak(0.06));
    EXPECT_FALSE(display.IsPopping());
    EXPECT_LE(peak, TextDisplay::kPopScale + kTolerance) << "pops never stack";
    EXPECT_EQ(object.GetNode().LocalScale(), engine::Vec3(1.0f)) << "never left enlarged";
}

INSTANTIATE_TEST_SUITE_P(Gaps, TextDisplayRapidSetsTest,
                         ::testing::Values(RapidSets{0, 2}, RapidSets{1, 2}, RapidSets{2, 2},
                                           RapidSets{5, 2}, RapidSets{1, 20}));

}  // namespace
}  // namespace game
