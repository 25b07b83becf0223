// Runs the built `drivein` executable the way a user does.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include <nlohmann/json.hpp>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <thread>

#include "tests/cli/RunDrivein.h"

namespace {

using drivein::testing::Result;
using drivein::testing::RunDrivein;

// Runs the program against a temporary data dir and checks what a caller sees: exit status,
// printed text and what a later `prefs dump` reports. Most tests use RunDrivein, which blocks
// until the program ends. The termination test spawns the process itself, since it needs the
// process id to send a signal during the run.
class CommandLineTest : public ::testing::Test {
protected:
    void SetUp() override {
        char pattern[] = "/tmp/drivein-cli-XXXXXX";
        dir = mkdtemp(pattern);
    }
    void TearDown() override { std::filesystem::remove_all(dir); }
    std::string dir;
};

TEST_F(CommandLineTest, SimRunsTheAskedSecondsAndReportsJson) {
    const Result result = RunDrivein("sim --seconds 3 --json --data-dir " + dir);
    ASSERT_EQ(result.exitCode, 0) << result.out;
    // Cuts from the last opening brace, so lines printed before the summary do not disturb the
    // parser. This holds as long as the summary contains no nested object.
    const std::string last = result.out.substr(result.out.rfind('{'));
    const auto summary = nlohmann::json::parse(last);
    EXPECT_DOUBLE_EQ(summary.at("seconds").get<double>(), 3.0);
    // A new game nobody plays stays at its first mission.
    EXPECT_EQ(summary.at("missionsCompleted"), 0);
    EXPECT_EQ(summary.at("currentMission"), "ClearCarAreaMission");
}

TEST_F(CommandLineTest, PrefsDumpIsOneJsonObject) {
    ASSERT_EQ(RunDrivein("sim --seconds 1 --data-dir " + dir).exitCode, 0);
    const Result result = RunDrivein("prefs dump --data-dir " + dir);
    ASSERT_EQ(result.exitCode, 0) << result.out;
    EXPECT_TRUE(nlohmann::json::parse(result.out).is_object());
}

TEST_F(CommandLineTest, UnusableDataDirIsOneClearErrorLine) {
    const std::string file = dir + "/plain-file";
    // Leaves an empty regular file where the program needs a directory. It lies inside dir, so
    // TearDown removes it.
    std::fclose(std::fopen(file.c_str(), "w"));
    const Result result = RunDrivein("sim --seconds 1 --data-dir " + file);
    EXPECT_NE(result.exitCode, 0);
    EXPECT_NE(result.out.find(file), std::string::npos);
    EXPECT_EQ(std::count(result.out.begin(), result.out.end(), '\n'), 1) << result.out;
}

TEST_F(CommandLineTest, TerminatingARunQuitsCleanlyAndSaves) {
    const std::string exe = DRIVEIN_EXE;
    // The requested 1000000 seconds are far more than the wait below, so the run should still be
    // going when the signal arrives.
    std::vector<std::string> args = {exe, "sim", "--seconds", "1000000", "--data-dir", dir};
    std::vector<char*> argv;
    // These pointers refer into the strings of args, which must stay unchanged until the spawn.
    // The list has to end with a null pointer.
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    ASSERT_EQ(posix_spawn(&pid, exe.c_str(), nullptr, nullptr, argv.data(), environ), 0);
    // Gives the game time to start up. A signal that arrives before the program is ready to handle
    // it would end the process outright and fail the WIFEXITED check.
    std::this_thread::sleep_for(std::chrono::milliseconds(1500));
    kill(pid, SIGTERM);
    int status = 0;
    waitpid(pid, &status, 0);
    // WEXITSTATUS has a meaning only after a normal exit, so this check must come first.
    ASSERT_TRUE(WIFEXITED(status)) << "killed by the signal instead of quitting";
    EXPECT_EQ(WEXITSTATUS(status), 0);
    const auto dump = nlohmann::json::parse(RunDrivein("prefs dump --data-dir " + dir).out);
    EXPECT_TRUE(dump.contains("GameData"));
    EXPECT_TRUE(dump.contains("WorldData"));
}

TEST_F(CommandLineTest, VersionAndHelpExit0) {
    EXPECT_EQ(RunDrivein("--version").exitCode, 0);
    const Result help = RunDrivein("--help");
    EXPECT_EQ(help.exitCode, 0);
    EXPECT_NE(help.out.find("sim"), std::string::npos);
}

}  // namespace
