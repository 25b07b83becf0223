// The site runs itself once its workers are hired: from a save in which the cleaner, the waiter
// and the cashier of Cinema Area 1 are hired and Store 1 is built and stocked, `drivein sim`
// with no input at all sells tickets, delivers snacks and clears litter.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/storage/Json.h"
#include "engine/storage/SqlitePrefsStore.h"

#include "tests/cli/RunDrivein.h"

namespace {

using drivein::testing::Result;
using drivein::testing::RunDrivein;

// What a new game starts with (the area and its first space), the store, and the three
// workers, each with its first level paid; six snacks in the store (its first level's capacity).
constexpr const char* kHiredWorld =
    R"({"LevelData":{"LevelIndex":0,"Stars":0},"UnlockPoints":[)"
    R"({"Key":"Cinema Area 1","CollectedPrice":0,"LevelIndex":1,"IsActive":false,"Data":""},)"
    R"({"Key":"Space 1.1","CollectedPrice":0,"LevelIndex":1,"IsActive":false,"Data":""},)"
    R"({"Key":"Store 1","CollectedPrice":0,"LevelIndex":1,"IsActive":false,"Data":""},)"
    R"({"Key":"Cleaner 1","CollectedPrice":0,"LevelIndex":1,"IsActive":false,"Data":""},)"
    R"({"Key":"Waiter 1","CollectedPrice":0,"LevelIndex":1,"IsActive":false,"Data":""},)"
    R"({"Key":"Cashier","CollectedPrice":0,"LevelIndex":1,"IsActive":false,"Data":""}],)"
    R"("MissionData":{"MissionIndex":0},"ItemStackGrids":[],)"
    R"("IntValues":[{"Key":"Store 1","Value":6}],"UpgredeableValueDataList":[]})";

class HiredWorkersTest : public ::testing::Test {
protected:
    void SetUp() override {
        char pattern[] = "/tmp/drivein-workers-XXXXXX";
        dir = mkdtemp(pattern);
    }
    void TearDown() override { std::filesystem::remove_all(dir); }

    std::string dir;
};

TEST_F(HiredWorkersTest, SellClearAndServeWithNobodyAtTheControls) {
    {
        std::string error;
        std::unique_ptr<engine::SqlitePrefsStore> store =
            engine::SqlitePrefsStore::Open(dir, &error);
        ASSERT_TRUE(store) << error;
        store->SetString("WorldData", kHiredWorld);
        ASSERT_TRUE(store->Flush());
    }
    const Result run = RunDrivein("sim --seconds 90 --json --data-dir " + dir);
    ASSERT_EQ(run.exitCode, 0) << run.out;
    const auto summary = engine::Json::Parse(run.out);
    ASSERT_TRUE(summary) << "one JSON summary and nothing else: " << run.out;
    EXPECT_GT((*summary)["ticketsSold"].get<int>(), 0) << run.out;
    EXPECT_GT((*summary)["snacksDelivered"].get<int>(), 0) << run.out;
    EXPECT_GT((*summary)["spacesCleared"].get<int>(), 0) << run.out;
}

}  // namespace
