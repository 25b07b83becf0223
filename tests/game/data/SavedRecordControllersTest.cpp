// The two record controllers against a memory store: loading at creation, saving at focus loss
// and at destruction, what happens to stored texts that are not the record, and how a record with
// bad members keeps all the others.
#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/services/Application.h"
#include "engine/storage/Json.h"
#include "game/data/GameDataController.h"
#include "game/data/ItemList.h"
#include "game/data/WorldDataController.h"
#include "testkit/TestWorld.h"
#include "testkit/game/ScopedServices.h"

namespace game {
namespace {

// The full text of a record nobody has changed. Tests compare it as one string, so the member
// order, the empty lists and the lack of spaces are all part of what is checked.
constexpr const char* kNewWorld =
    R"({"LevelData":{"LevelIndex":0,"Stars":0,"IsLevelStarted":false},"UnlockPoints":[],"MissionData":{"MissionIndex":0},)"
    R"("ItemStackGrids":[],"IntValues":[],"UpgredeableValueDataList":[]})";
// The player's record before any play. The 50 is not a default of the record: it comes from the
// scene that LoadRecords builds, so the two numbers have to change together.
constexpr const char* kNewPlayer = R"({"BagData":{"Items":[{"ItemName":"money","count":50}]}})";

// Runs both controllers in a real scene against the store in services. Tests put texts into the
// store first, then call LoadRecords, then look at the live records or at the store. The helpers
// that reach a record go through Instance(), so they need a loaded scene.
class SavedRecordControllersTest : public ::testing::Test {
protected:
    // The catalogue knows money and nothing else. Records may still name other items: kPlayer
    // below carries "gold", which must survive loading without a catalogue entry.
    SavedRecordControllersTest() {
        money.ItemName = "money";
        catalogue.Items = {&money};
    }

    // Loads a scene holding both controllers; the player's new-game bag holds 50 money.
    void LoadRecords() {
        // The builder captures this, so the scene uses the catalogue of the running test. The
        // table test calls LoadRecords once per row and so registers the same name again each
        // time.
        engine::SceneManager::RegisterScene("Records", [this](engine::Scene&) {
            auto& player =
                engine::SceneObject::Create("Game Data").AddComponent<GameDataController>();
            // Name, catalogue and starting bag are all set while the scene is being built. Reading
            // the store has to come after these lines: a stored count of 77 must win over the 50
            // set here.
            player.SetDataName("GameData");
            player.ItemList = &catalogue;
            player.Data().BagData.GetItem("money").SetItemCount(50);
            engine::SceneObject::Create("World Data")
                .AddComponent<WorldDataController>()
                .SetDataName("WorldData");
        });
        engine::SceneManager::LoadScene("Records");
        // One frame passes before a test looks at anything, so the checks see the controllers as
        // they are once the scene is running.
        world.Step();
    }

    // Takes the focus away and runs one frame. Tests read the store only after this returns. To
    // lose focus a second time, a test first gives it back with SetFocus(true).
    void LoseFocus() {
        engine::Application::SetFocus(false);
        world.Step();
    }

    std::string Stored(const char* key) const { return services.prefs.GetString(key, "<none>"); }
    // Looks the entry up afresh on each call instead of keeping a reference, because the
    // controller and its bag are replaced whenever the scene is loaded again.
    static ItemData& Money() {
        return GameDataController::Instance()->Data().BagData.GetItem("money");
    }
    static WorldLeveData& Level() { return WorldDataController::Instance()->Data().LevelData; }

    // Declared before world, so it is built first and destroyed after it: the store is still there
    // while the world is being torn down.
    testing::ScopedServices services;
    engine::testing::TestWorld world{false};
    ItemType money;
    ItemList catalogue;
};

// Covers the first start of the game: no stored text, so the values set by the scene stand, and
// one loss of focus is enough to write both keys.
TEST_F(SavedRecordControllersTest, EmptyStoreKeepsTheNewGameRecordsAndFocusLossWritesBoth) {
    LoadRecords();
    ASSERT_NE(GameDataController::Instance(), nullptr);
    ASSERT_NE(WorldDataController::Instance(), nullptr);
    EXPECT_EQ(Money().ItemCount(), 50);
    // Compares addresses, not names: the entry must point at the catalogue's own item. The stored
    // text carries just the name, so this link has to be made at run time.
    EXPECT_EQ(Money().ItemType(), &money);
    EXPECT_FALSE(services.prefs.HasKey("GameData")) << "nothing is written before a save";

    LoseFocus();
    EXPECT_EQ(Stored("GameData"), kNewPlayer);
    EXPECT_EQ(Stored("WorldData"), kNewWorld);
}

// The world text leaves out most members on purpose. A partial record is still a record, and its
// two numbers must arrive.
TEST_F(SavedRecordControllersTest, StoredRecordsReplaceTheNewGameOnesAndAreShownAtOnce) {
    services.prefs.SetString("GameData",
                             R"({"BagData":{"Items":[{"ItemName":"money","count":77}]}})");
    services.prefs.SetString("WorldData", R"({"LevelData":{"LevelIndex":3,"Stars":4}})");
    LoadRecords();
    EXPECT_EQ(Money().ItemCount(), 77);
    EXPECT_EQ(Money().ItemType(), &money);
    // These are the shown values, which are kept apart from the stored LevelIndex and Stars. They
    // match only if they were set from the record after it was read.
    EXPECT_EQ(Level().CurrentLevelIndex(), 3);
    EXPECT_EQ(Level().CurrentStars(), 4);
}

// Adds a stored text as the parameter to the fixture above, so each text gets its own store, world
// and scene.
class UnreadableStoredTextTest : public SavedRecordControllersTest,
                                 public ::testing::WithParamInterface<const char*> {};

TEST_P(UnreadableStoredTextTest, KeepsTheNewGameRecordWithOneWarningAndIsOverwritten) {
    // Just the world key is filled. The player key stays absent, which must give no warning and so
    // does not disturb the line count below.
    services.prefs.SetString("WorldData", GetParam());
    ::testing::internal::CaptureStderr();
    LoadRecords();
    const std::string log = ::testing::internal::GetCapturedStderr();
    // Each warning ends in one newline, so counting newlines counts warnings. The log is printed
    // on failure because the number alone would not say what was written.
    EXPECT_EQ(std::count(log.begin(), log.end(), '\n'), 1) << log;
    EXPECT_NE(log.find("\"WorldData\""), std::string::npos) << log;
    EXPECT_EQ(Level().LevelIndex, 0);
    LoseFocus();
    // The next save replaces the bad text with a complete new-game record, so the warning does not
    // come back at the following start.
    EXPECT_EQ(Stored("WorldData"), kNewWorld);
    EXPECT_EQ(Stored("GameData"), kNewPlayer) << "the readable record is untouched";
}

// Two ways to fail: the first two texts do not parse as JSON, while "[1,2]" and "7" parse but are
// not objects. The space after \xff is needed, as it ends the hex escape before the letters.
INSTANTIATE_TEST_SUITE_P(Garbage, UnreadableStoredTextTest,
                         ::testing::Values("{\"LevelData\":", "\x01\xff garbage", "[1,2]", "7"));

// Saves three different counts in turn to show that a save is not a one-time event, then leaves
// destruction as the one remaining way for a change to reach the store.
TEST_F(SavedRecordControllersTest, EveryFocusLossAndTheDestroyHookWriteTheRecordAsItIsThen) {
    LoadRecords();
    for (int count : {10, 20, 30}) {
        Money().SetItemCount(count);
        LoseFocus();
        EXPECT_EQ(Stored("GameData"), R"({"BagData":{"Items":[{"ItemName":"money","count":)" +
                                          std::to_string(count) + "}]}}");
        engine::Application::SetFocus(true);
        // Makes the live record differ from the stored one. If gaining focus did save, the text
        // would hold 99 and the search for 10, 20 or 30 below would fail.
        Money().SetItemCount(99);
        world.Step();
        EXPECT_NE(Stored("GameData").find(std::to_string(count)), std::string::npos)
            << "gaining focus writes nothing";
    }
    // The focus was given back in the last round and is not lost again, so this 2 can reach the
    // store only through the destruction that follows.
    Level().LevelIndex = 2;
    engine::SceneObject::Destroy(&WorldDataController::Instance()->Object());
    // The frame has to run before the checks: after it the controller is gone and Instance() gives
    // null, so the result is read from the store.
    world.Step();
    EXPECT_EQ(WorldDataController::Instance(), nullptr);
    EXPECT_NE(Stored("WorldData").find(R"("LevelIndex":2)"), std::string::npos);
}

// Readable records with every kind of member, each row below spoils one part of one of them.
constexpr const char* kWorld =
    R"({"LevelData":{"LevelIndex":2,"Stars":3,"IsLevelStarted":false},"UnlockPoints":[{"Key":"A","CollectedPrice":4,)"
    R"("LevelIndex":1,"IsActive":true,"Data":""}],"MissionData":{"MissionIndex":1},)"
    R"("ItemStackGrids":[{"Key":"G","ItemCount":20,"ItemPieceCount":4}],)"
    R"("IntValues":[{"Key":"S","Value":6}],"UpgredeableValueDataList":[{"Key":"U","Value":2}]})";
// Two items, so that a row can spoil the second and show that the first is kept, and that the
// warning carries the index 1.
constexpr const char* kPlayer =
    R"({"BagData":{"Items":[{"ItemName":"money","count":5},{"ItemName":"gold","count":3}]}})";

// text with its one `part` replaced by `with`.
std::string Replaced(std::string text, std::string_view part, std::string_view with) {
    // Finds the first match only. A part that occurs more than once must therefore be written so
    // that its first match is the intended one: "LevelIndex":2 is the level's, "LevelIndex":1 the
    // point's.
    const std::string::size_type at = text.find(part);
    // An EXPECT, since ASSERT returns without a value and cannot be used in a function that
    // returns a string. A part that is not found fails the test and leaves the text as it was.
    EXPECT_NE(at, std::string::npos) << part;
    if (at != std::string::npos)
        text.replace(at, part.size(), with);
    return text;
}

// Each row stores a good record with one part spoiled, loads it, and compares both the whole log
// and the whole record. Damage anywhere else in the record, or an extra warning, fails the row.
TEST_F(SavedRecordControllersTest, EachBadMemberCostsOnlyItselfWithOneWarningNamingIt) {
    struct Case {
        const char* key;     // the record: "WorldData" or "GameData"
        const char* part;    // a part of the good record's text...
        const char* stored;  // ...as it is stored...
        // Replaces the same part of the good text as stored does. For "Stars":1.5 the expected
        // record is kWorld with "Stars":0 and all else equal.
        const char* loaded;  // ...and as it reads back; the rest of the record reads as stored
        // Listed in the order they are written. Indexes count the stored elements, dropped ones
        // included: in [null,{...},[]] the last is reported as IntValues[2] although a single
        // entry is kept.
        std::vector<const char*> warnings;  // after `warning: saved record "<key>": `
    };
    // A value of the wrong kind reads as the empty one. A whole number that fits 32 bits is held
    // to the range, so 2147483647 becomes 2147483646 and -1 becomes 0; 4294967296 and 1e20 do not
    // fit and give 0. Long values are shortened in the warning: the LevelData row shows the first
    // 40 characters of the replacement, then dots.
    const Case cases[] = {
        // Whole numbers: integral floats are taken; anything else keeps the empty value.
        {"WorldData", R"("Stars":3)", R"("Stars":2.0)", R"("Stars":2)", {}},
        {"WorldData",
         R"("Stars":3)",
         R"("Stars":1.5)",
         R"("Stars":0)",
         {"LevelData.Stars 1.5 is not a whole number; using 0"}},
        {"WorldData",
         R"("Stars":3)",
         R"("Stars":1e20)",
         R"("Stars":0)",
         {"LevelData.Stars 1e+20 is out of range; using 0"}},
        {"WorldData",
         R"("Stars":3)",
         R"("Stars":"abc")",
         R"("Stars":0)",
         {R"(LevelData.Stars "abc" is not a whole number; using 0)"}},
        {"WorldData",
         R"("Stars":3)",
         R"("Stars":null)",
         R"("Stars":0)",
         {"LevelData.Stars null is not a whole number; using 0"}},
        {"WorldData",
         R"("Stars":3)",
         R"("Stars":{"n":3})",
         R"("Stars":0)",
         {R"(LevelData.Stars {"n":3} is not a whole number; using 0)"}},
        // Whole numbers outside the member's range are held at the nearer bound.
        {"WorldData",
         R"("Stars":3)",
         R"("Stars":-3)",
         R"("Stars":0)",
         {"LevelData.Stars -3 is out of range; using 0"}},
        {"WorldData",
         R"("LevelIndex":2)",
         R"("LevelIndex":-1)",
         R"("LevelIndex":0)",
         {"LevelData.LevelIndex -1 is out of range; using 0"}},
        {"WorldData",
         R"("LevelIndex":2)",
         R"("LevelIndex":2147483647)",
         R"("LevelIndex":2147483646)",
         {"LevelData.LevelIndex 2147483647 is out of range; using 2147483646"}},
        {"WorldData",
         R"("LevelIndex":2)",
         R"("LevelIndex":4294967296)",
         R"("LevelIndex":0)",
         {"LevelData.LevelIndex 4294967296 is out of range; using 0"}},
        {"WorldData",
         R"("MissionIndex":1)",
         R"("MissionIndex":-2)",
         R"("MissionIndex":0)",
         {"MissionData.MissionIndex -2 is out of range; using 0"}},
        {"WorldData",
         R"("CollectedPrice":4)",
         R"("CollectedPrice":-4)",
         R"("CollectedPrice":0)",
         {"UnlockPoints[0].CollectedPrice -4 is out of range; using 0"}},
        {"WorldData",
         R"("LevelIndex":1)",
         R"("LevelIndex":-1)",
         R"("LevelIndex":0)",
         {"UnlockPoints[0].LevelIndex -1 is out of range; using 0"}},
        {"WorldData",
         R"("ItemCount":20)",
         R"("ItemCount":-20)",
         R"("ItemCount":0)",
         {"ItemStackGrids[0].ItemCount -20 is out of range; using 0"}},
        {"WorldData",
         R"("ItemPieceCount":4)",
         R"("ItemPieceCount":-1)",
         R"("ItemPieceCount":0)",
         {"ItemStackGrids[0].ItemPieceCount -1 is out of range; using 0"}},
        {"WorldData",
         R"("Value":6)",
         R"("Value":-6)",
         R"("Value":0)",
         {"IntValues[0].Value -6 is out of range; using 0"}},
        {"WorldData",
         R"("Value":2)",
         R"("Value":true)",
         R"("Value":0)",
         {"UpgredeableValueDataList[0].Value true is not a whole number; using 0"}},
        // Texts and switches.
        {"WorldData",
         R"("Key":"A")",
         R"("Key":["A"])",
         R"("Key":"")",
         {R"(UnlockPoints[0].Key ["A"] is not a text; using "")"}},
        {"WorldData",
         R"("IsActive":true)",
         R"("IsActive":1)",
         R"("IsActive":false)",
         {"UnlockPoints[0].IsActive 1 is not true or false; using false"}},
        {"WorldData",
         R"("Data":"")",
         R"("Data":{"TypeIndex":2})",
         R"("Data":"")",
         {R"(UnlockPoints[0].Data {"TypeIndex":2} is not a text; using "")"}},
        // Nested records and lists: a bad one reads empty, a bad element is dropped alone.
        {"WorldData",
         R"({"LevelIndex":2,"Stars":3,"IsLevelStarted":false})",
         "5",
         R"({"LevelIndex":0,"Stars":0,"IsLevelStarted":false})",
         {R"(LevelData 5 is not a record; using {"LevelIndex":0,"Stars":0,"IsLevelStarte...)"}},
        {"WorldData",
         R"("MissionData":{"MissionIndex":1})",
         R"("MissionData":null)",
         R"("MissionData":{"MissionIndex":0})",
         {R"(MissionData null is not a record; using {"MissionIndex":0})"}},
        {"WorldData",
         R"([{"Key":"G","ItemCount":20,"ItemPieceCount":4}])",
         R"({"Key":"G"})",
         "[]",
         {R"(ItemStackGrids {"Key":"G"} is not a list; using [])"}},
        {"WorldData",
         R"("UnlockPoints":[)",
         R"("UnlockPoints":[7,)",
         R"("UnlockPoints":[)",
         {"UnlockPoints[0] 7 is not a record; dropped"}},
        {"WorldData",
         R"("IntValues":[{"Key":"S","Value":6}])",
         R"("IntValues":[null,{"Key":"S","Value":"6"},[]])",
         R"("IntValues":[{"Key":"S","Value":0}])",
         {"IntValues[0] null is not a record; dropped",
          R"(IntValues[1].Value "6" is not a whole number; using 0)",
          "IntValues[2] [] is not a record; dropped"}},
        // The player's record.
        {"GameData", R"("count":5)", R"("count":5.0)", R"("count":5)", {}},
        {"GameData",
         R"("count":5)",
         R"("count":-4)",
         R"("count":0)",
         {"BagData.Items[0].count -4 is out of range; using 0"}},
        {"GameData",
         R"("count":3)",
         R"("count":"9")",
         R"("count":0)",
         {R"(BagData.Items[1].count "9" is not a whole number; using 0)"}},
        {"GameData",
         R"("ItemName":"gold")",
         R"("ItemName":7)",
         R"("ItemName":"")",
         {"BagData.Items[1].ItemName 7 is not a text; using \"\""}},
        {"GameData",
         R"("Items":[)",
         R"("Items":["money",)",
         R"("Items":[)",
         {R"(BagData.Items[0] "money" is not a record; dropped)"}},
        {"GameData",
         R"([{"ItemName":"money","count":5},{"ItemName":"gold","count":3}])",
         "{}",
         "[]",
         {"BagData.Items {} is not a list; using []"}},
        {"GameData",
         R"({"Items":[{"ItemName":"money","count":5},{"ItemName":"gold","count":3}]})",
         "[]",
         R"({"Items":[]})",
         {R"(BagData [] is not a record; using {"Items":[]})"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.key << ": " << c.part << " stored as " << c.stored);
        // Hides the fixture's world member inside the loop. LoadRecords is a member function and
        // still steps the real one.
        const bool world = std::string_view(c.key) == "WorldData";
        const char* good = world ? kWorld : kPlayer;
        // Must come before the store is wiped. A controller writes its record when it is
        // destroyed, so in the other order the previous row's record could land in the emptied
        // store.
        engine::SceneManager::UnloadAll();
        services.prefs.DeleteAll();
        // The other record stays absent and starts as a new game without a warning, so the log
        // belongs to this row's record alone.
        services.prefs.SetString(c.key, Replaced(good, c.part, c.stored));
        ::testing::internal::CaptureStderr();
        LoadRecords();
        const std::string log = ::testing::internal::GetCapturedStderr();
        std::string want;
        for (const char* warning : c.warnings)
            want += "warning: saved record \"" + std::string(c.key) + "\": " + warning + "\n";
        // An exact comparison: for rows with no warnings the log must be empty, which is how 2.0
        // and 5.0 are shown to be taken silently.
        EXPECT_EQ(log, want);
        const engine::JsonValue loaded = world ? WorldDataController::Instance()->Data().ToJson()
                                               : GameDataController::Instance()->Data().ToJson();
        // Dumps the record in memory. Nothing has been saved since loading, so the store would
        // still show the spoiled text.
        EXPECT_EQ(engine::Json::Dump(loaded), Replaced(good, c.part, c.loaded));
        EXPECT_FALSE(services.prefs.HasKey(std::string(c.key) + ".unreadable"))
            << "a readable record keeps no copy";
    }
}

}  // namespace
}  // namespace game
