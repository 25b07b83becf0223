// `drivein sim --autopilot` as a user runs it: a seed plays the same game every time, the run
// reports its timeline and invariants, draws its chart, and wrong flags are refused.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/storage/Json.h"

#include "tests/cli/RunDrivein.h"

namespace {

using drivein::testing::Result;
using drivein::testing::RunDrivein;

// Starts the built program through the shell with a fresh temporary data dir for each test, then
// judges it by exit status, by the text it printed and, for the chart, by the file it wrote. Sim()
// supplies the part that valid autopilot runs share. The refusal test builds its own command
// lines, because some of its rows must leave out --autopilot. Checks on the exit status come
// before checks on the content, with the output attached, so a failed run shows what it said.
class AutopilotCommandTest : public ::testing::Test {
protected:
    void SetUp() override {
        char pattern[] = "/tmp/drivein-autopilot-XXXXXX";
        // mkdtemp replaces the X's in place, so the pattern has to be a writable array. It returns
        // a pointer into that array, and dir keeps a copy that outlives this method.
        dir = mkdtemp(pattern);
    }
    void TearDown() override { std::filesystem::remove_all(dir); }

    // The flags are pasted in as shell text, so a value with spaces would need its own quotes.
    std::string Sim(const std::string& flags) const {
        return "sim --autopilot --data-dir " + dir + " " + flags;
    }

    std::string dir;
};

TEST_F(AutopilotCommandTest, TheSameSeedGivesByteIdenticalJsonTwice) {
    const Result first = RunDrivein(Sim("--seconds 240 --seed 7 --json"));
    // Uses the same data dir as the first run, so equal output also shows that the first run left
    // nothing behind that changes the second.
    const Result second = RunDrivein(Sim("--seconds 240 --seed 7 --json"));
    ASSERT_EQ(first.exitCode, 0) << first.out;
    EXPECT_EQ(first.out, second.out);
    const auto report = engine::Json::Parse(first.out);
    ASSERT_TRUE(report) << first.out;
    EXPECT_TRUE((*report)["invariants"]["held"].get<bool>()) << first.out;
    EXPECT_GT((*report)["missionsCompleted"].get<int>(), 2) << first.out;
    // The cars' snack orders are served once the store stands.
    EXPECT_GT((*report)["snacksDelivered"].get<int>(), 0) << first.out;
    const engine::JsonValue& timeline = (*report)["timeline"];
    ASSERT_TRUE(timeline.is_array());
    ASSERT_FALSE(timeline.empty());
    EXPECT_EQ(timeline[0]["kind"].get<std::string>(), "mission");
    // Nothing saved is touched: the data dir holds no progress afterwards.
    EXPECT_FALSE(RunDrivein("prefs dump --data-dir " + dir).out.find("WorldData") !=
                 std::string::npos);
}

TEST_F(AutopilotCommandTest, PlotWritesAnSvgChart) {
    const std::string plot = dir + "/pacing.svg";
    const Result run = RunDrivein(Sim("--seconds 60 --plot " + plot));
    ASSERT_EQ(run.exitCode, 0) << run.out;
    std::ifstream file(plot);
    std::stringstream text;
    text << file.rdbuf();
    // Searching backwards from position 0 can match only at the start, so this means "begins with
    // <svg". A chart that was not written reads as empty text and fails here too.
    EXPECT_EQ(text.str().rfind("<svg", 0), 0u) << text.str().substr(0, 80);
    for (const char* series : {"money", "level", "stars", "cars served"})
        EXPECT_NE(text.str().find(series), std::string::npos) << series;
}

TEST_F(AutopilotCommandTest, RunsPrintTheMilestoneTable) {
    const Result run = RunDrivein(Sim("--seconds 60 --runs 3 --seed 1"));
    ASSERT_EQ(run.exitCode, 0) << run.out;
    EXPECT_NE(run.out.find("median"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("mission 1 ClearCarAreaMission"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("3/3"), std::string::npos) << run.out;
}

TEST_F(AutopilotCommandTest, WrongFlagsAreRefusedWithTheirReason) {
    struct Case {
        std::string args;
        std::string reason;
    };
    // The shell strips the quotes in the last row, so the program receives an empty argument after
    // --plot. Without them --data-dir, appended in the loop, would follow --plot directly.
    const Case cases[] = {
        {"sim --plot x.svg", "--plot requires --autopilot"},
        {"sim --runs 3", "--runs requires --autopilot"},
        {"sim --autopilot --runs 0", "'0' is not a whole number from 1 to 1000"},
        {"sim --autopilot --runs 2x", "'2x' is not a whole number from 1 to 1000"},
        {"sim --autopilot --runs 2 --plot x.svg", "excludes"},
        {"sim --autopilot --plot ''", "must not be empty"},
    };
    for (const Case& c : cases) {
        const Result run = RunDrivein(c.args + " --data-dir " + dir);
        EXPECT_EQ(run.exitCode, 2) << c.args << "\n" << run.out;
        EXPECT_NE(run.out.find(c.reason), std::string::npos) << c.args << "\n" << run.out;
    }
}

}  // namespace
