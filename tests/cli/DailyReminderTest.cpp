// The daily reminder as a desktop keeps it: a run ends as a closing app does, losing focus, so
// it leaves one reminder in the store, which `drivein prefs dump` shows; the next run cancels it
// when it starts and leaves its own.
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>

#include "engine/storage/Json.h"

#include "tests/cli/RunDrivein.h"

namespace {

using drivein::testing::Result;
using drivein::testing::RunDrivein;

class DailyReminderTest : public ::testing::Test {
protected:
    void SetUp() override {
        char pattern[] = "/tmp/drivein-reminder-XXXXXX";
        dir = mkdtemp(pattern);
    }
    void TearDown() override { std::filesystem::remove_all(dir); }

    void Sim() {
        const Result run = RunDrivein("sim --seconds 2 --data-dir " + dir);
        ASSERT_EQ(run.exitCode, 0) << run.out;
    }
    // The pending reminders as `prefs dump` shows them.
    engine::JsonValue Pending() {
        const Result result = RunDrivein("prefs dump --data-dir " + dir);
        EXPECT_EQ(result.exitCode, 0) << result.out;
        const engine::JsonValue dump =
            engine::Json::Parse(result.out).value_or(engine::JsonValue::object());
        const engine::JsonValue* text = engine::Json::Find(dump, "pending_notifications");
        if (!text || !text->is_string()) {
            ADD_FAILURE() << "no reminder stored: " << result.out;
            return engine::JsonValue::array();
        }
        return engine::Json::Parse(text->get<std::string>()).value_or(engine::JsonValue());
    }

    std::string dir;
};

TEST_F(DailyReminderTest, EachRunEndsWithOneDailyReminderPending) {
    for (int run = 1; run <= 2; ++run) {
        SCOPED_TRACE(run);
        Sim();
        const engine::JsonValue pending = Pending();
        ASSERT_TRUE(pending.is_array());
        ASSERT_EQ(pending.size(), 1u) << "the start cancels the reminder of the run before";
        const engine::JsonValue& reminder = pending[0];
        EXPECT_EQ(engine::Json::GetString(reminder, "channel", ""), "channel_id");
        EXPECT_EQ(engine::Json::GetString(reminder, "title", ""), "Hello");
        EXPECT_EQ(engine::Json::GetString(reminder, "text", ""),
                  "\u2764\uFE0F Customers are waiting for you, come help them! \u2764\uFE0F");
        EXPECT_EQ(engine::Json::GetInt(reminder, "repeatSeconds", 0), 24 * 60 * 60);
        EXPECT_EQ(engine::Json::GetString(reminder, "fireTime", "").size(),
                  std::string("2026-12-27T20:15:00+0000").size());
    }
}

}  // namespace
