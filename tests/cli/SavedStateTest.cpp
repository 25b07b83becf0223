// The saved progress as a user finds it: `drivein sim` writes both records on quitting, and
// `drivein prefs dump` shows them as compact JSON with their members in order.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/storage/Json.h"
#include "engine/storage/SqlitePrefsStore.h"

#include "tests/cli/RunDrivein.h"

namespace {

using drivein::testing::Result;
using drivein::testing::RunDrivein;

// Plays short runs in a temporary data dir and inspects the records they leave behind. The stored
// data is JSON inside JSON: Dump() parses the outer object printed by `prefs dump`, and Record()
// parses the text held under one of its keys. MemberNames() lists keys in iteration order, so
// comparing its result checks order as well as presence. WriteStoredText() goes the other way and
// plants a text directly through the storage class, which lets a test start the game from a
// damaged record.
std::vector<std::string> MemberNames(const engine::JsonValue& object) {
    std::vector<std::string> names;
    for (auto it = object.begin(); it != object.end(); ++it) names.push_back(it.key());
    return names;
}

using Names = std::vector<std::string>;

class SavedStateTest : public ::testing::Test {
protected:
    void SetUp() override {
        char pattern[] = "/tmp/drivein-saved-XXXXXX";
        dir = mkdtemp(pattern);
    }
    void TearDown() override { std::filesystem::remove_all(dir); }

    // Runs the game for 5 s, then reads the store back through `drivein prefs dump`.
    Result RunFiveSeconds() { return RunDrivein("sim --seconds 5 --data-dir " + dir); }
    // Output that does not parse becomes a default value instead of an exception, so the failure
    // shows up in the checks that follow.
    engine::JsonValue Dump() {
        const Result result = RunDrivein("prefs dump --data-dir " + dir);
        EXPECT_EQ(result.exitCode, 0) << result.out;
        return engine::Json::Parse(result.out).value_or(engine::JsonValue());
    }
    // The record stored under key: a text holding one compact JSON object.
    static engine::JsonValue Record(const engine::JsonValue& dump, const char* key) {
        const engine::JsonValue* text = engine::Json::Find(dump, key);
        // Failures are recorded with ADD_FAILURE because the fatal ASSERT macros cannot be used in
        // a function that returns a value. The caller gets a default value and carries on.
        if (!text || !text->is_string()) {
            ADD_FAILURE() << key << " is not stored as a text";
            return {};
        }
        std::optional<engine::JsonValue> record = engine::Json::Parse(text->get<std::string>());
        if (!record || !record->is_object()) {
            ADD_FAILURE() << key << " does not hold a JSON object: " << *text;
            return {};
        }
        // Compactness is checked by a round trip: the parsed record is written out again and must
        // match the stored text exactly, so a single extra space would fail.
        EXPECT_EQ(engine::Json::Dump(*record), text->get<std::string>())
            << key << " is not compact";
        return *record;
    }
    // The store object is closed when this method returns, so the next drivein process opens the
    // data after the writer has gone. A failed ASSERT leaves only this method, and the calling
    // test continues.
    void WriteStoredText(const char* key, const char* text) {
        std::string error;
        std::unique_ptr<engine::SqlitePrefsStore> store =
            engine::SqlitePrefsStore::Open(dir, &error);
        ASSERT_TRUE(store) << error;
        store->SetString(key, text);
        ASSERT_TRUE(store->Flush());
    }

    std::string dir;
};

TEST_F(SavedStateTest, SimSavesBothRecordsInTheirStoredForm) {
    const Result run = RunFiveSeconds();
    ASSERT_EQ(run.exitCode, 0) << run.out;
    EXPECT_EQ(run.out.find("warning"), std::string::npos) << run.out;
    const engine::JsonValue dump = Dump();

    const engine::JsonValue player = Record(dump, "GameData");
    EXPECT_EQ(MemberNames(player), Names{"BagData"});
    const engine::JsonValue& items = player["BagData"]["Items"];
    ASSERT_TRUE(items.is_array());
    ASSERT_FALSE(items.empty());
    // The extra parentheses are needed because the macro would otherwise split its arguments at
    // the comma inside the braces. The one-element list above has no such comma.
    EXPECT_EQ(MemberNames(items[0]), (Names{"ItemName", "count"}));
    EXPECT_EQ(items[0]["ItemName"], "money");

    // The members in their order; the lists hold the site's points, grids and upgrades.
    const engine::JsonValue world = Record(dump, "WorldData");
    // This order is not alphabetical, so the check passes only if both the game and the parser
    // keep members in the order they were written.
    EXPECT_EQ(MemberNames(world), (Names{"LevelData", "UnlockPoints", "MissionData",
                                         "ItemStackGrids", "IntValues",
                                         "UpgredeableValueDataList"}));
    // Comparing the dumped text covers names, order and values at once: with no input for 5 s, the
    // level and star counts are still 0.
    EXPECT_EQ(engine::Json::Dump(world["LevelData"]), R"({"LevelIndex":0,"Stars":0,"IsLevelStarted":true})");
    EXPECT_EQ(engine::Json::Dump(world["MissionData"]), R"({"MissionIndex":0})");
    EXPECT_FALSE(world["UnlockPoints"].empty());
    EXPECT_FALSE(world["ItemStackGrids"].empty());
    // Stored in compact form: what was read back dumps to the same text.
    EXPECT_EQ(engine::Json::Dump(world), dump["WorldData"].get<std::string>());
}

TEST_F(SavedStateTest, GarbageInTheWorldRecordIsReportedOnceAndReplacedOnTheNextSave) {
    // The first run fills the store normally, so the two writes below replace existing records and
    // leave anything else as the game saved it.
    ASSERT_EQ(RunFiveSeconds().exitCode, 0);
    WriteStoredText("WorldData", "\x7f{{ definitely not a record");
    // A count of 77 is easy to recognise: it must appear as the money in the summary and again in
    // the record saved when the run ends.
    WriteStoredText("GameData", R"({"BagData":{"Items":[{"ItemName":"money","count":77}]}})");

    const Result run = RunDrivein("sim --seconds 5 --json --data-dir " + dir);
    ASSERT_EQ(run.exitCode, 0) << run.out;
    // Two line ends mean one warning and one line of JSON. A repeated warning would make it three.
    EXPECT_EQ(std::count(run.out.begin(), run.out.end(), '\n'), 2) << run.out;
    const std::string warning = run.out.substr(0, run.out.find('\n'));
    EXPECT_EQ(warning.rfind("warning:", 0), 0u) << warning;
    EXPECT_NE(warning.find("\"WorldData\""), std::string::npos) << warning;
    // The summary is what follows the first line end, since the warning is merged into the same
    // output.
    const auto summary = engine::Json::Parse(run.out.substr(run.out.find('\n') + 1));
    ASSERT_TRUE(summary) << run.out;
    EXPECT_EQ((*summary)["money"], 77) << "the readable record is kept";
    EXPECT_EQ((*summary)["level"], 1);

    const engine::JsonValue dump = Dump();
    // Record() fails if the planted garbage is still there, so this also proves that the run
    // replaced it.
    const engine::JsonValue world = Record(dump, "WorldData");
    EXPECT_EQ(MemberNames(world),
              (Names{"LevelData", "UnlockPoints", "MissionData", "ItemStackGrids", "IntValues",
                     "UpgredeableValueDataList"}));
    EXPECT_EQ(MemberNames(world["LevelData"]), (Names{"LevelIndex", "Stars", "IsLevelStarted"}));
    EXPECT_EQ(Record(dump, "GameData")["BagData"]["Items"][0]["count"], 77);
}

}  // namespace
