/*
 * Sends level starts and completions through the static Analytics calls and compares what reaches
 * the installed backend, which either records events in memory or appends a JSON line for each to
 * analytics.jsonl. Analytics keeps the current level between calls, because a completion is
 * reported without a number. The backends are locals of the tests, so an installed one must stay
 * alive while reports are sent.
 */
#include "engine/services/Analytics.h"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/services/Application.h"
#include "engine/services/JsonlAnalyticsBackend.h"
#include "engine/services/RecordingAnalyticsBackend.h"
#include "testkit/TempDir.h"

namespace engine {

// Lets gtest print an event by name and level when a comparison fails. It stands outside the
// unnamed namespace because gtest finds it by argument-dependent lookup in the namespace of the
// event's type.
void PrintTo(const AnalyticsEvent& event, std::ostream* out) {
    *out << event.Name() << '(' << event.level << ')';
}

namespace {

using testing::TempDir;

AnalyticsEvent Started(int level) {
    return {AnalyticsEventKind::LevelStarted, level};
}
AnalyticsEvent Completed(int level) {
    return {AnalyticsEventKind::LevelCompleted, level};
}

// Strips the line ends, so a last line reads the same with or without its newline; ReadFile is for
// checks of the exact bytes.
std::vector<std::string> ReadLines(const std::string& path) {
    std::ifstream file(path);
    std::vector<std::string> lines;
    for (std::string line; std::getline(file, line);) {
        lines.push_back(line);
    }
    return lines;
}

std::string ReadFile(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    std::stringstream content;
    content << file.rdbuf();
    return content.str();
}

class AnalyticsTest : public ::testing::Test {
protected:
    // An installed backend was a local of the test body and is gone by now; clearing the pointer
    // keeps later reports from reaching it.
    void TearDown() override { Analytics::Install(nullptr); }
};

// The reports of a level-up, the first one of a run: the level that was being played starts,
// completes, and the next one starts.
void ReportALevelUp(int fromLevel) {
    Analytics::LevelStarted(fromLevel);
    Analytics::LevelCompleted();
    Analytics::LevelStarted(fromLevel + 1);
}

TEST_F(AnalyticsTest, ReportsReachTheBackendInOrder) {
    RecordingAnalyticsBackend backend;
    Analytics::Install(&backend);
    ReportALevelUp(3);
    Analytics::LevelCompleted();
    EXPECT_EQ(backend.Events(), (std::vector{Started(3), Completed(3), Started(4), Completed(4)}));
}

TEST_F(AnalyticsTest, ACompletionBeforeAnyStartHasNoLevel) {
    RecordingAnalyticsBackend first;
    Analytics::Install(&first);
    Analytics::LevelStarted(2);
    RecordingAnalyticsBackend second;
    EXPECT_EQ(Analytics::Install(&second), &first);
    // The start of level 2 went to the first backend, and installing the second forgot it, so this
    // completion carries level 0.
    Analytics::LevelCompleted();
    EXPECT_EQ(second.Events(), (std::vector{Completed(0)}));
}

TEST_F(AnalyticsTest, WithoutABackendReportsAreDropped) {
    Analytics::Install(nullptr);
    ReportALevelUp(1);
}

// Death tests need a child process, which the web build's runs under node have not.
#if GTEST_HAS_DEATH_TEST
TEST(AnalyticsDeathTest, LevelNumbersCountFromOne) {
    EXPECT_DEATH(Analytics::LevelStarted(0), "count from 1");
}
#endif

TEST_F(AnalyticsTest, TheLogHasOneCompactLinePerReportAndGoesOnAcrossRuns) {
    TempDir dir;
    const std::string path = dir.Sub("analytics.jsonl");
    {
        JsonlAnalyticsBackend backend(dir.Path());
        EXPECT_EQ(backend.Path(), path);
        Analytics::Install(&backend);
        ReportALevelUp(1);
    }
    {
        JsonlAnalyticsBackend backend(dir.Path());
        Analytics::Install(&backend);
        Analytics::LevelCompleted();
        ReportALevelUp(2);
    }
    EXPECT_EQ(ReadLines(path), (std::vector<std::string>{
                                   R"({"seq":1,"event":"level_started","level":1})",
                                   R"({"seq":2,"event":"level_completed","level":1})",
                                   R"({"seq":3,"event":"level_started","level":2})",
                                   R"({"seq":4,"event":"level_completed"})",
                                   R"({"seq":5,"event":"level_started","level":2})",
                                   R"({"seq":6,"event":"level_completed","level":2})",
                                   R"({"seq":7,"event":"level_started","level":3})",
                               }));
}

TEST_F(AnalyticsTest, ALineCutShortByACrashIsNotContinued) {
    TempDir dir;
    const std::string path = dir.Sub("analytics.jsonl");
    // The temporary stream closes at the end of the statement, so the half line is in the file
    // before the backend opens it.
    std::ofstream(path) << R"({"seq":1,"event":"level_started","level":1})" << '\n'
                        << R"({"seq":2,"event":"level_comp)";
    JsonlAnalyticsBackend backend(dir.Path());
    // The cut line has no newline and does not count: the report starts on a line of its own and
    // takes seq 2 again.
    backend.Report(Completed(1));
    EXPECT_EQ(ReadLines(path), (std::vector<std::string>{
                                   R"({"seq":1,"event":"level_started","level":1})",
                                   R"({"seq":2,"event":"level_comp)",
                                   R"({"seq":2,"event":"level_completed","level":1})",
                               }));
}

TEST_F(AnalyticsTest, TheDefaultLogLivesInTheApplicationsDataDir) {
    TempDir dir;
    Application::SetDataDir(dir.Path());
    JsonlAnalyticsBackend backend;
    // Resetting before the check shows that the backend took its path when it was built.
    Application::Reset();
    EXPECT_EQ(backend.Path(), dir.Sub("analytics.jsonl"));
}

TEST_F(AnalyticsTest, AFailedWriteLogsOneLineAndTheGameGoesOn) {
    TempDir dir;
    const std::string path = dir.Sub("analytics.jsonl");
    std::filesystem::create_directory(path);  // in the way of the log file
    JsonlAnalyticsBackend backend(dir.Path());
    Analytics::Install(&backend);

    ::testing::internal::CaptureStderr();
    // Three reports fail here, but only one line may be logged.
    ReportALevelUp(1);
    const std::string log = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(std::count(log.begin(), log.end(), '\n'), 1) << log;
    EXPECT_NE(log.find(path), std::string::npos) << log;

    std::filesystem::remove(path);
    // The failed reports used up no seq, so this one gets 1; its level 2 is the last start that
    // ReportALevelUp(1) made.
    Analytics::LevelCompleted();
    EXPECT_EQ(ReadFile(path), "{\"seq\":1,\"event\":\"level_completed\",\"level\":2}\n");
}

}  // namespace
}  // namespace engine
