/*
 * Checks the world's saved record without a scene: how it is written as JSON, read back, looked up
 * by key and changed in play. Most tests go through two helpers, one that parses a text and fills
 * a record from it and one that dumps a record, and compare whole texts. Others check that
 * references to entries stay good while lists grow and the record is moved, and that the kept text
 * follows each change. An unlock point's own data is a JSON text inside the record, so it is
 * parsed separately and can fail separately.
 */
#include "game/data/WorldData.h"

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/storage/Json.h"
#include "game/data/RecordReader.h"

namespace game {
namespace {

constexpr const char* kNewWorld =
    R"({"LevelData":{"LevelIndex":0,"Stars":0,"IsLevelStarted":false},"UnlockPoints":[],"MissionData":{"MissionIndex":0},)"
    R"("ItemStackGrids":[],"IntValues":[],"UpgredeableValueDataList":[]})";

// The kind of record an unlockable object keeps in its point's Data.
struct TypeRecord {
    std::int32_t TypeIndex = 0;
    // The braces make a JSON object with one member. SetData needs this function and GetData the
    // one below, so any type with the pair can be kept in a point.
    engine::JsonValue ToJson() const { return {{"TypeIndex", TypeIndex}}; }
    // A bad TypeIndex does not make this false: a test below stores "two" there and still gets a
    // record, with 0 in it.
    bool FromJson(const engine::JsonValue& json) {
        return RecordReader(json).Read("TypeIndex", TypeIndex).Ok();
    }
};

// Gives nothing in two cases, a text that is not JSON and JSON that the record refuses. A test
// expecting refusal must pass valid JSON to reach the second.
std::optional<WorldData> Read(const std::string& text) {
    std::optional<engine::JsonValue> json = engine::Json::Parse(text);
    if (!json)
        return std::nullopt;
    WorldData record;
    if (!record.FromJson(*json))
        return std::nullopt;
    return record;
}

std::string Written(const WorldData& record) {
    return engine::Json::Dump(record.ToJson());
}

TEST(WorldDataTest, NewWorldRecordIsWrittenAsExactCompactJson) {
    EXPECT_EQ(Written(WorldData()), kNewWorld);
}

// Fills three of the four lists and checks the exact text, then reads it back.
TEST(WorldDataTest, EntriesAreWrittenBaseFirstWithPointDataAsAnEscapedString) {
    WorldData record;
    UnlockPointData& point = record.GetUnlockPointData("Cinema Area 1");
    point.CollectedPrice = 40;
    point.LevelIndex = 1;
    point.IsActive = true;
    // Stored as text, not as a nested object, so its quotes are escaped once more when the whole
    // record is written.
    point.SetData(TypeRecord{2});
    record.GetItemStackGridData("Box Office Money", 20, 4);
    record.GetIntValueData("Store 1 Stock").Value = 6;
    EXPECT_EQ(
        Written(record),
        R"({"LevelData":{"LevelIndex":0,"Stars":0,"IsLevelStarted":false},"UnlockPoints":[{"Key":"Cinema Area 1",)"
        R"("CollectedPrice":40,"LevelIndex":1,"IsActive":true,"Data":"{\"TypeIndex\":2}"}],)"
        R"("MissionData":{"MissionIndex":0},"ItemStackGrids":[{"Key":"Box Office Money",)"
        R"("ItemCount":20,"ItemPieceCount":4}],"IntValues":[{"Key":"Store 1 Stock","Value":6}],)"
        R"("UpgredeableValueDataList":[]})");

    std::optional<WorldData> back = Read(Written(record));
    ASSERT_TRUE(back);
    // Comparing texts covers all written members at once, without needing an equality operator on
    // the record.
    EXPECT_EQ(Written(*back), Written(record));
    // The point's data survives two layers: unescaped with the record first, then parsed on its
    // own here.
    std::optional<TypeRecord> type =
        back->GetUnlockPointData("Cinema Area 1").GetData<TypeRecord>();
    ASSERT_TRUE(type);
    EXPECT_EQ(type->TypeIndex, 2);
}

// Guards against stale text. One record goes through all the steps, so a part kept from an earlier
// ask that misses a change shows up as a difference.
TEST(WorldDataTest, TheKeptTextIsTheWrittenOneThroughEveryKindOfChange) {
    WorldData record;
    // Each step changes the record the way play does, in turn; the text asked for after each
    // must be the one the whole record writes, parts kept from earlier asks or not.
    struct Step {
        const char* name;
        // A plain function pointer, so the lambdas below cannot capture anything and work on the
        // record they are given.
        void (*change)(WorldData&);
    };
    const Step steps[] = {
        {"new world", [](WorldData&) {}},
        {"entries appear",
         [](WorldData& r) {
             r.GetUnlockPointData("Cinema Area 1").SetData(TypeRecord{1});
             r.GetItemStackGridData("Box Office Money", 20, 4);
             // Second in the list, so it is the entry that later steps reach as ItemStackGrids[1].
             // Its count goes 0, 7, 0: going back to an earlier value must be noticed too.
             r.GetItemStackGridData("Wash Money", 0, 0);
             r.GetIntValueData("Store 1 Stock").Value = 6;
             r.UpgredeableValueDataList.emplace_back().Key = "Speed";
         }},
        {"nothing changes", [](WorldData&) {}},
        {"a count changes", [](WorldData& r) { r.ItemStackGrids[1].ItemCount = 7; }},
        {"a point levels up",
         [](WorldData& r) {
             UnlockPointData& point = r.GetUnlockPointData("Cinema Area 1");
             point.LevelIndex = 2;
             point.IsActive = true;
         }},
        {"a key needs escaping", [](WorldData& r) { r.GetIntValueData("Say \"hi\"\n").Value = 1; }},
        {"level and mission", [](WorldData& r) {
             r.LevelData.Stars = 3;
             r.MissionData.MissionIndex = 4;
         }},
        {"a count goes back", [](WorldData& r) { r.ItemStackGrids[1].ItemCount = 0; }},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        step.change(record);
        // Text() may reuse earlier work, while Written builds everything anew and serves as the
        // reference.
        EXPECT_EQ(record.Text(), Written(record));
    }
    // What was kept moves along with the record. A change made after the move must still show in
    // the text.
    WorldData moved = std::move(record);
    moved.ItemStackGrids[0].ItemCount = 9;
    EXPECT_EQ(moved.Text(), Written(moved));
}

TEST(WorldDataTest, PointDataThatIsEmptyOrUnreadableGivesNoRecord) {
    UnlockPointData point;
    point.Key = "Store 1";
    // Empty data is the normal state of a new point, and it gives no record.
    EXPECT_FALSE(point.GetData<TypeRecord>());
    // The first text does not parse; the second parses but is a list. Both must name the point's
    // key in the log.
    for (const char* data : {"not json", "[2]"}) {
        point.Data = data;
        ::testing::internal::CaptureStderr();
        EXPECT_FALSE(point.GetData<TypeRecord>()) << data;
        const std::string log = ::testing::internal::GetCapturedStderr();
        EXPECT_NE(log.find("\"Store 1\""), std::string::npos) << log;
    }
}

// One bad member does not lose the record. The caller gets it with 0 in that place and one warning
// that names the point and the member.
TEST(WorldDataTest, PointDataWithABadMemberGivesTheRecordWithThatMemberEmpty) {
    UnlockPointData point;
    point.Key = "Store 1";
    point.Data = R"({"TypeIndex":"two"})";
    ::testing::internal::CaptureStderr();
    std::optional<TypeRecord> type = point.GetData<TypeRecord>();
    EXPECT_EQ(::testing::internal::GetCapturedStderr(),
              "warning: the data of unlock point \"Store 1\": TypeIndex \"two\" is not a whole "
              "number; using 0\n");
    ASSERT_TRUE(type);
    EXPECT_EQ(type->TypeIndex, 0);
}

TEST(WorldDataTest, MissingMembersReadEmptyAndUnknownOnesAreDropped) {
    std::optional<WorldData> record =
        Read(R"({"Version":3,"LevelData":{"LevelIndex":2,"Stars":7,"Bonus":1},)"
             R"("UnlockPoints":[{"Key":"A","LevelIndex":1}],"MissionData":{"MissionIndex":4}})");
    ASSERT_TRUE(record);
    EXPECT_EQ(record->LevelData.LevelIndex, 2);
    EXPECT_EQ(record->UnlockPoints.front().CollectedPrice, 0);
    EXPECT_EQ(record->UnlockPoints.front().Data, "");
    EXPECT_TRUE(record->IntValues.empty());
    // Looking up a missing key appends an entry with value 0. That is why the list has one element
    // afterwards and "Wash Soap" appears in the written text.
    EXPECT_EQ(record->GetIntValueData("Wash Soap").Value, 0);
    EXPECT_EQ(record->IntValues.size(), 1u);
    // Version and Bonus are gone: members the record does not know are not carried over to the
    // next save.
    EXPECT_EQ(Written(*record),
              R"({"LevelData":{"LevelIndex":2,"Stars":7,"IsLevelStarted":false},"UnlockPoints":[{"Key":"A",)"
              R"("CollectedPrice":0,"LevelIndex":1,"IsActive":false,"Data":""}],)"
              R"("MissionData":{"MissionIndex":4},"ItemStackGrids":[],)"
              R"("IntValues":[{"Key":"Wash Soap","Value":0}],"UpgredeableValueDataList":[]})");

    std::optional<WorldData> empty = Read("{}");
    ASSERT_TRUE(empty);
    EXPECT_EQ(Written(*empty), kNewWorld);
}

// Bad members cost only themselves (SavedRecordControllersTest has the table); only a value
// that is not an object is not the record.
TEST(WorldDataTest, OnlyTextsThatAreNotAnObjectAreRefused) {
    // All four are valid JSON, so the refusal comes from the record and not from the parser.
    for (const char* text : {R"([])", R"("WorldData")", "7", "null"}) {
        EXPECT_FALSE(Read(text)) << text;
    }
}

TEST(WorldDataTest, StoredLevelIndexAndStarsBelowZeroReadAsZero) {
    ::testing::internal::CaptureStderr();
    std::optional<WorldData> record = Read(R"({"LevelData":{"LevelIndex":-3,"Stars":-2}})");
    const std::string log = ::testing::internal::GetCapturedStderr();
    ASSERT_TRUE(record);
    EXPECT_EQ(record->LevelData.LevelIndex, 0);
    EXPECT_EQ(record->LevelData.Stars, 0);
    // Two newlines, one warning for each of the two members.
    EXPECT_EQ(std::count(log.begin(), log.end(), '\n'), 2) << log;
}

// Callers may hold on to the reference a lookup gives them. The test takes addresses early, grows
// the lists, moves the record and compares again.
TEST(WorldDataTest, LookupsFindTheFirstEntryOrAppendOneThatStaysInPlace) {
    WorldData record;
    UnlockPointData& point = record.GetUnlockPointData("Space 1.2");
    EXPECT_EQ(&record.GetUnlockPointData("Space 1.2"), &point);
    EXPECT_EQ(record.UnlockPoints.size(), 1u);
    EXPECT_NE(&record.GetUnlockPointData("space 1.2"), &point) << "keys are case-sensitive";
    EXPECT_FALSE(point.IsActive);

    ItemStackGridData& grid = record.GetItemStackGridData("Money Grid", 5, 3);
    EXPECT_EQ(grid.ItemCount, 5);
    EXPECT_EQ(grid.ItemPieceCount, 3);
    grid.ItemCount = 40;
    // The 5 and 3 count only when the entry is created. Here it exists, so the 40 set before
    // stays.
    EXPECT_EQ(record.GetItemStackGridData("Money Grid", 5, 3).ItemCount, 40);

    IntData& stock = record.GetIntValueData("Store 1");
    // Enough entries that a container which relocates its elements as it grows, as std::vector
    // does, would leave stock and point dangling.
    for (int i = 0; i < 200; ++i) {
        record.GetIntValueData("Value " + std::to_string(i));
        record.GetUnlockPointData("Point " + std::to_string(i));
    }
    WorldData moved = std::move(record);
    // A lookup that missed the old entry would append a new one at another address, so this checks
    // both finding and staying in place.
    EXPECT_EQ(&moved.GetIntValueData("Store 1"), &stock);
    EXPECT_EQ(&moved.GetUnlockPointData("Space 1.2"), &point);
}

TEST(WorldDataTest, ShownLevelAndStarsStartAtTheStoredOnesAndTellListenersWhenSet) {
    WorldLeveData level;
    level.LevelIndex = 3;
    level.Stars = 4;
    std::vector<std::string> heard;
    level.OnChangedLevel.Add(
        [&heard](int value) { heard.push_back("level " + std::to_string(value)); });
    level.OnChangedStars.Add(
        [&heard](int value) { heard.push_back("stars " + std::to_string(value)); });
    // Copies the stored 3 and 4 into the shown values without telling the listeners, which were
    // added before it.
    level.Init();
    EXPECT_EQ(level.CurrentLevelIndex(), 3);
    EXPECT_EQ(level.CurrentStars(), 4);
    EXPECT_TRUE(heard.empty());
    level.SetCurrentStars(5);
    level.SetCurrentLevelIndex(4);
    // The order is that of the calls, stars first, and each listener hears the new value.
    EXPECT_EQ(heard, (std::vector<std::string>{"stars 5", "level 4"}));
    EXPECT_EQ(level.LevelIndex, 3) << "the shown level is not stored";
}

}  // namespace
}  // namespace game
