// The two record controllers against a memory store: loading at creation, saving at focus loss
// and at destruction, and what happens to stored texts that are not the record.
#include <algorithm>
#include <string>

#include <gtest/gtest.h>

#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/services/Application.h"
#include "game/data/GameDataController.h"
#include "game/data/ItemList.h"
#include "game/data/WorldDataController.h"
#include "testkit/TestWorld.h"
#include "testkit/game/ScopedServices.h"

namespace game {
namespace {

constexpr const char* kNewWorld =
    R"({"LevelData":{"LevelIndex":0,"Stars":0},"UnlockPoints":[],"MissionData":{"MissionIndex":0},)"
    R"("ItemStackGrids":[],"IntValues":[],"UpgredeableValueDataList":[]})";
constexpr const char* kNewPlayer = R"({"BagData":{"Items":[{"ItemName":"money","count":50}]}})";

class SavedRecordControllersTest : public ::testing::Test {
protected:
    SavedRecordControllersTest() {
        money.ItemName = "money";
        catalogue.Items = {&money};
    }

    // Loads a scene holding both controllers; the player's new-game bag holds 50 money.
    void LoadRecords() {
        engine::SceneManager::RegisterScene("Records", [this](engine::Scene&) {
            auto& player =
                engine::SceneObject::Create("Game Data").AddComponent<GameDataController>();
            player.SetDataName("GameData");
            player.ItemList = &catalogue;
            player.Data().BagData.GetItem("money").SetItemCount(50);
            engine::SceneObject::Create("World Data")
                .AddComponent<WorldDataController>()
                .SetDataName("WorldData");
        });
        engine::SceneManager::LoadScene("Records");
        world.Step();
    }

    void LoseFocus() {
        engine::Application::SetFocus(false);
        world.Step();
    }

    std::string Stored(const char* key) const { return services.prefs.GetString(key, "<none>"); }
    static ItemData& Money() {
        return GameDataController::Instance()->Data().BagData.GetItem("money");
    }
    static WorldLeveData& Level() { return WorldDataController::Instance()->Data().LevelData; }

    testing::ScopedServices services;
    engine::testing::TestWorld world{false};
    ItemType money;
    ItemList catalogue;
};

TEST_F(SavedRecordControllersTest, EmptyStoreKeepsTheNewGameRecordsAndFocusLossWritesBoth) {
    LoadRecords();
    ASSERT_NE(GameDataController::Instance(), nullptr);
    ASSERT_NE(WorldDataController::Instance(), nullptr);
    EXPECT_EQ(Money().ItemCount(), 50);
    EXPECT_EQ(Money().ItemType(), &money);
    EXPECT_FALSE(services.prefs.HasKey("GameData")) << "nothing is written before a save";

    LoseFocus();
    EXPECT_EQ(Stored("GameData"), kNewPlayer);
    EXPECT_EQ(Stored("WorldData"), kNewWorld);
}

TEST_F(SavedRecordControllersTest, StoredRecordsReplaceTheNewGameOnesAndAreShownAtOnce) {
    services.prefs.SetString("GameData",
                             R"({"BagData":{"Items":[{"ItemName":"money","count":77}]}})");
    services.prefs.SetString("WorldData", R"({"LevelData":{"LevelIndex":3,"Stars":4}})");
    LoadRecords();
    EXPECT_EQ(Money().ItemCount(), 77);
    EXPECT_EQ(Money().ItemType(), &money);
    EXPECT_EQ(Level().CurrentLevelIndex(), 3);
    EXPECT_EQ(Level().CurrentStars(), 4);
}

class UnreadableStoredTextTest : public SavedRecordControllersTest,
                                 public ::testing::WithParamInterface<const char*> {};

TEST_P(UnreadableStoredTextTest, KeepsTheNewGameRecordWithOneWarningAndIsOverwritten) {
    services.prefs.SetString("WorldData", GetParam());
    ::testing::internal::CaptureStderr();
    LoadRecords();
    const std::string log = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(std::count(log.begin(), log.end(), '\n'), 1) << log;
    EXPECT_NE(log.find("\"WorldData\""), std::string::npos) << log;
    EXPECT_EQ(Level().LevelIndex, 0);
    LoseFocus();
    EXPECT_EQ(Stored("WorldData"), kNewWorld);
    EXPECT_EQ(Stored("GameData"), kNewPlayer) << "the readable record is untouched";
}

INSTANTIATE_TEST_SUITE_P(Garbage, UnreadableStoredTextTest,
                         ::testing::Values("{\"LevelData\":", "\x01\xff garbage", "[1,2]",
                                           R"({"LevelData":"high"})"));

TEST_F(SavedRecordControllersTest, EveryFocusLossAndTheDestroyHookWriteTheRecordAsItIsThen) {
    LoadRecords();
    for (int count : {10, 20, 30}) {
        Money().SetItemCount(count);
        LoseFocus();
        EXPECT_EQ(Stored("GameData"), R"({"BagData":{"Items":[{"ItemName":"money","count":)" +
                                          std::to_string(count) + "}]}}");
        engine::Application::SetFocus(true);
        Money().SetItemCount(99);
        world.Step();
        EXPECT_NE(Stored("GameData").find(std::to_string(count)), std::string::npos)
            << "gaining focus writes nothing";
    }
    Level().LevelIndex = 2;
    engine::SceneObject::Destroy(&WorldDataController::Instance()->Object());
    world.Step();
    EXPECT_EQ(WorldDataController::Instance(), nullptr);
    EXPECT_NE(Stored("WorldData").find(R"("LevelIndex":2)"), std::string::npos);
}

}  // namespace
}  // namespace game
