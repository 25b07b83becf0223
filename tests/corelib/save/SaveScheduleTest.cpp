// When a SavableData writes its record as the game goes, frame by frame against a store that
// counts writes: nothing changed is never written, a change waits for the next look (every
// SaveSchedule::kInterval seconds of real time), many changes between two looks are one write,
// and a requested save is written at the end of the frame that asked.
#include <gtest/gtest.h>

#include <ostream>
#include <vector>

#include "corelib/save/SavableData.h"
#include "corelib/save/SaveSchedule.h"
#include "engine/scene/SceneObject.h"
#include "engine/storage/Json.h"
#include "testkit/RecordingPrefsStore.h"
#include "testkit/TestWorld.h"

namespace corelib {
namespace {

using engine::Json;
using engine::JsonValue;

struct Score {
    int Points = 0;

    JsonValue ToJson() const { return JsonValue{{"Points", Points}}; }
    bool FromJson(const JsonValue& json) {
        Points = Json::GetInt(json, "Points", 0);
        return json.is_object();
    }
};

class ScoreController : public SavableData<Score> {};

constexpr const char* kKey = "score";
constexpr const char* kStoredScore = R"({"Points":0})";
constexpr int kFramesPerSecond = 60;
// Frames to the first look; checks stay a few frames off it, clear of rounding.
constexpr int kLook = static_cast<int>(SaveSchedule::kInterval) * kFramesPerSecond;
constexpr int kSlack = 6;

// What the game does before frame `frame` (counted from 0, the controller's creation).
using Play = void (*)(Score& score, int frame);

struct Count {
    int afterFrames;
    int writes;
};

struct ScheduleCase {
    const char* name;
    bool stored;  // a stored record equal to the new game's; else the store is empty
    Play play;
    std::vector<Count> counts;
};

void PrintTo(const ScheduleCase& c, std::ostream* out) {
    *out << c.name;
}

class SaveScheduleTest : public ::testing::TestWithParam<ScheduleCase> {
protected:
    engine::testing::RecordingPrefsStore store;  // outlives the world, whose shutdown saves
    engine::testing::TestWorld world;
};

TEST_P(SaveScheduleTest, WritesTheRecordOnlyWhenDueAndChanged) {
    const ScheduleCase& c = GetParam();
    if (c.stored)
        store.SetString(kKey, kStoredScore);
    store.ClearWrites();
    // Created once its key is set, as a scene's data is.
    engine::SceneObject& object = engine::SceneObject::Create("Score");
    object.SetActive(false);
    auto& controller = object.AddComponent<ScoreController>();
    controller.SetDataName(kKey);
    object.SetActive(true);
    int frame = 0;
    for (const Count& count : c.counts) {
        for (; frame < count.afterFrames; ++frame) {
            if (c.play)
                c.play(controller.Data(), frame);
            world.Step();
        }
        EXPECT_EQ(store.Writes(kKey), count.writes) << "after " << frame << " frames";
    }
    EXPECT_EQ(Json::Parse(store.GetString(kKey, "")).value_or(JsonValue{}),
              controller.Data().ToJson())
        << "the last write holds the record";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SaveScheduleTest,
    ::testing::Values(
        ScheduleCase{"NothingChangedIsNeverWritten", true, nullptr, {{4 * kLook, 0}}},
        ScheduleCase{"ANewGameIsWrittenAtTheFirstLook",
                     false,
                     nullptr,
                     {{kLook - kSlack, 0}, {kLook + kSlack, 1}, {4 * kLook, 1}}},
        ScheduleCase{"AChangeIsWrittenAtTheNextLookNotBefore",
                     true,
                     [](Score& score, int frame) {
                         if (frame == kFramesPerSecond)
                             score.Points = 5;
                     },
                     {{kLook - kSlack, 0}, {kLook + kSlack, 1}, {4 * kLook, 1}}},
        ScheduleCase{"ManyChangesBetweenTwoLooksAreOneWrite",
                     true,
                     [](Score& score, int frame) {
                         if (frame < kLook - kSlack)
                             score.Points = frame;
                     },
                     {{kLook - kSlack, 0}, {2 * kLook - kSlack, 1}, {4 * kLook, 1}}},
        ScheduleCase{"ChangesInTwoIntervalsAreTwoWrites",
                     true,
                     [](Score& score, int frame) {
                         if (frame == kFramesPerSecond || frame == kLook + kFramesPerSecond)
                             score.Points = frame;
                     },
                     {{kLook + kSlack, 1}, {2 * kLook - kSlack, 1}, {2 * kLook + kSlack, 2}}},
        ScheduleCase{"ARequestedSaveIsWrittenAtTheEndOfItsFrame",
                     true,
                     [](Score& score, int frame) {
                         if (frame == kFramesPerSecond) {
                             score.Points = 7;
                             SaveSchedule::RequestSave();
                         }
                     },
                     {{kFramesPerSecond, 0}, {kFramesPerSecond + 1, 1}, {4 * kLook, 1}}},
        ScheduleCase{"ARequestWithoutAChangeWritesNothing",
                     true,
                     [](Score&, int frame) {
                         if (frame == kFramesPerSecond)
                             SaveSchedule::RequestSave();
                     },
                     {{4 * kLook, 0}}}),
    [](const ::testing::TestParamInfo<ScheduleCase>& info) { return info.param.name; });

}  // namespace
}  // namespace corelib
