/*
 * Checks how SavableData loads its record from the installed Prefs store and writes it back, using
 * an in-memory store and three small record types. A controller gets its key and new-game record
 * while its object is inactive; activating it triggers the load, which keeps or replaces that
 * record. Saves are then provoked by focus loss, by destruction or by calling Save, and the stored
 * text is compared. Warnings are read from captured stderr, where their exact number matters.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>

#include "corelib/save/ReadingRecord.h"
#include "corelib/save/SavableData.h"
#include "engine/services/Application.h"
#include "engine/storage/MemoryPrefsStore.h"
#include "engine/storage/Prefs.h"
#include "testkit/TestWorld.h"

namespace corelib {
namespace {

using engine::Json;
using engine::JsonValue;
using engine::SceneObject;

struct Progress {
    int Level = 0;
    std::string Name;

    JsonValue ToJson() const { return JsonValue{{"Level", Level}, {"Name", Name}}; }
    // Rejects only text that is not an object. A missing member becomes its empty value instead of
    // keeping the present one, so a load replaces the whole record.
    bool FromJson(const JsonValue& json) {
        if (!json.is_object())
            return false;
        Level = Json::GetInt(json, "Level", 0);
        Name = Json::GetString(json, "Name", "");
        return true;
    }
};

// A record reader written with nlohmann's throwing accessors.
struct StrictProgress {
    int Level = 0;
    JsonValue ToJson() const { return JsonValue{{"Level", Level}}; }
    bool FromJson(const JsonValue& json) {
        // On {} the call to at() throws, and on {"Level":"seven"} get<int>() does. Either way the
        // assignment never happens and Level stays 0, while the exception leaves FromJson for the
        // caller to handle.
        Level = json.at("Level").get<int>();
        return true;
    }
};

// A record reader that takes a bad member as empty and says so, as the game's records do.
struct LenientProgress {
    int Level = 0;
    JsonValue ToJson() const { return JsonValue{{"Level", Level}}; }
    bool FromJson(const JsonValue& json) {
        if (!json.is_object())
            return false;
        Level = Json::GetInt(json, "Level", 0);
        // Find goes first because operator[] on a const JsonValue must not be used with a key that
        // is absent. A missing Level is thus silently 0, and just a present one of the wrong type
        // is warned about.
        if (Json::Find(json, "Level") && !json["Level"].is_number_integer())
            ReadingRecord::Warn("Level is not a whole number; using 0");
        // Still true after a bad member: the record counts as read, which is what sets this case
        // apart from unreadable text.
        return true;
    }
};

class ProgressController : public SavableData<Progress> {};
class StrictController : public SavableData<StrictProgress> {};
class LenientController : public SavableData<LenientProgress> {};

constexpr const char* kKey = "progress";

// Installs a store for the test and puts the previous one back afterwards.
class InstalledStore {
public:
    // Members are initialised in declaration order, so store is already built when its address is
    // installed; keep it declared above previous.
    InstalledStore() : previous(engine::Prefs::Install(&store)) {}
    // Runs before the members are destroyed, so Prefs never points at a dead store.
    ~InstalledStore() { engine::Prefs::Install(previous); }
    engine::MemoryPrefsStore store;

private:
    engine::PrefsStore* previous;
};

class SavableDataTest : public ::testing::Test {
protected:
    // A controller with the new-game record {Level 1, "new"}, created at once.
    template <typename Controller = ProgressController>
    Controller& MakeController(const char* key = kKey) {
        SceneObject& object = SceneObject::Create("Data");
        // Holds back creation until the key and the starting record are set. On an active object
        // the load would run inside AddComponent, before SetDataName.
        object.SetActive(false);
        Controller& controller = object.AddComponent<Controller>();
        controller.SetDataName(key);
        // The other controllers keep their default record, so their Level starts at 0 rather than
        // 1.
        if constexpr (std::is_same_v<Controller, ProgressController>) {
            controller.SetData(Progress{1, "new"});
        }
        object.SetActive(true);
        return controller;
    }
    std::string Stored() const { return prefs.store.GetString(kKey, ""); }

    InstalledStore prefs;  // outlives the world, whose shutdown saves
    engine::testing::TestWorld world;
};

// Creation alone writes nothing. The first loss of focus stores level 7; the change to 8 is not
// written on regaining focus but on the second loss, which shows that saving works more than once.
TEST_F(SavableDataTest, KeepsTheNewGameRecordAndSavesOnEachFocusLoss) {
    ProgressController& controller = MakeController();
    EXPECT_EQ(controller.Data().Level, 1);
    EXPECT_FALSE(prefs.store.HasKey(kKey));

    controller.Data().Level = 7;
    engine::Application::SetFocus(false);
    world.Step();
    EXPECT_EQ(Stored(), R"({"Level":7,"Name":"new"})");

    controller.Data().Level = 8;
    engine::Application::SetFocus(true);
    world.Step();
    EXPECT_EQ(Stored(), R"({"Level":7,"Name":"new"})");  // gaining focus saves nothing
    engine::Application::SetFocus(false);
    world.Step();
    EXPECT_EQ(Stored(), R"({"Level":8,"Name":"new"})");
}

TEST_F(SavableDataTest, StoredRecordReplacesTheNewGameRecordWholeAndIsSavedOnDestroy) {
    prefs.store.SetString(kKey, R"({"Level":3,"Extra":true})");
    ProgressController& controller = MakeController();
    EXPECT_EQ(controller.Data().Level, 3);
    EXPECT_EQ(controller.Data().Name, "");  // missing member: empty, not the new-game value

    controller.Data().Name = "kept";
    SceneObject::Destroy(&controller.Object());
    world.Step();
    EXPECT_EQ(Stored(), R"({"Level":3,"Name":"kept"})");  // the unknown member is dropped
    // A second controller under the same key reads back "kept", not the "new" it was given, so the
    // save on destruction can be loaded again.
    EXPECT_EQ(MakeController().Data().Name, "kept");
}

// strictRecord picks the controller: the throwing reader when true, Progress when false.
struct GarbageCase {
    const char* text;
    bool strictRecord;
};

void PrintTo(const GarbageCase& c, std::ostream* out) {
    *out << '\'' << c.text << '\'';
}

class SavableDataGarbage : public SavableDataTest,
                           public ::testing::WithParamInterface<GarbageCase> {};

TEST_P(SavableDataGarbage, KeepsTheNewGameRecordWarnsOnceAndIsOverwrittenByTheNextSave) {
    prefs.store.SetString(kKey, GetParam().text);
    ::testing::internal::CaptureStderr();
    // No record here has level -1, so a value that was never read would show up in the comparison
    // below.
    int level = -1;
    if (GetParam().strictRecord) {
        StrictController& controller = MakeController<StrictController>();
        level = controller.Data().Level;
        // Saved while stderr is still captured, so the single warning expected below covers
        // loading and saving together.
        controller.Save();
    } else {
        ProgressController& controller = MakeController();
        level = controller.Data().Level;
        controller.Save();
    }
    const std::string log = ::testing::internal::GetCapturedStderr();
    // The level from before the load must survive: 0 for the strict record's default, 1 for the
    // new-game Progress.
    EXPECT_EQ(level, GetParam().strictRecord ? 0 : 1);
    EXPECT_EQ(std::count(log.begin(), log.end(), '\n'), 1) << log;
    EXPECT_NE(log.find("warning: saved record \"progress\" cannot be read"), std::string::npos)
        << log;
    const std::optional<JsonValue> saved = Json::Parse(Stored());
    ASSERT_TRUE(saved.has_value()) << Stored();
    EXPECT_EQ(Json::GetInt(*saved, "Level", -1), level);
    // The unreadable text is not lost: a copy stays beside the record.
    EXPECT_EQ(prefs.store.GetString(std::string(kKey) + ".unreadable", ""), GetParam().text);
}

// The first six texts either fail to parse or hold something other than an object, which Progress
// refuses. The last three are proper objects that make the strict reader throw.
INSTANTIATE_TEST_SUITE_P(
    Texts, SavableDataGarbage,
    ::testing::Values(GarbageCase{"not json", false}, GarbageCase{R"({"Level":)", false},
                      GarbageCase{"[1,2,3]", false}, GarbageCase{"null", false},
                      GarbageCase{"\"text\"", false}, GarbageCase{"\xff\xfe{", false},
                      GarbageCase{"{}", true}, GarbageCase{R"({"Level":"seven"})", true},
                      GarbageCase{R"({"Level":[1]})", true}));

TEST_F(SavableDataTest, AMemberWarningNamesTheRecordBeingReadOnceAndKeepsNoCopy) {
    prefs.store.SetString(kKey, R"({"Level":"seven"})");
    ::testing::internal::CaptureStderr();
    LenientController& controller = MakeController<LenientController>();
    // With no read under way there is no key to name, so the line says "a record". It also proves
    // that the name was cleared after the load above.
    ReadingRecord::Warn("outside any read");
    EXPECT_EQ(::testing::internal::GetCapturedStderr(),
              "warning: saved record \"progress\": Level is not a whole number; using 0\n"
              "warning: a record: outside any read\n");
    EXPECT_EQ(controller.Data().Level, 0);
    EXPECT_FALSE(prefs.store.HasKey(std::string(kKey) + ".unreadable"));
}

// Two controllers, one without a key and one without a store, are each created and saved, which
// accounts for the four warnings.
TEST_F(SavableDataTest, WithoutAStoreOrAKeyWarnsAndKeepsTheRecord) {
    ::testing::internal::CaptureStderr();
    ProgressController& unnamed = MakeController("");
    unnamed.Save();
    // Install hands back the fixture's store, which is put back below so that the saves at world
    // shutdown find a store again.
    engine::PrefsStore* installed = engine::Prefs::Install(nullptr);
    ProgressController& controller = MakeController();
    controller.Save();
    engine::Prefs::Install(installed);
    const std::string log = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(controller.Data().Level, 1);
    EXPECT_EQ(std::count(log.begin(), log.end(), '\n'), 4) << log;
    EXPECT_TRUE(prefs.store.Entries().empty());
}

}  // namespace
}  // namespace corelib
