// Losing the display while `drivein play` runs is a quit: the window destroyed from outside (no
// window manager, as under a bare Xvfb) or the X server gone. Each case runs the built game on
// its own Xvfb and checks the exit status, the closing line and the saved store.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "tests/cli/RunDrivein.h"

namespace {

using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

// Bounds on every wait, far above what a loaded machine needs, so that a fault fails the test
// instead of hanging it.
constexpr auto kServerStart = 20s;
constexpr auto kWindowOpen = 60s;
constexpr auto kQuit = 30s;
constexpr auto kGameStart = 60s;
// Played on after the game has started, before the display goes.
constexpr auto kPlayTime = 500ms;

bool OnPath(const std::string& tool) {
    const char* path = std::getenv("PATH");
    std::stringstream dirs(path ? path : "");
    for (std::string dir; std::getline(dirs, dir, ':');) {
        if (!dir.empty() && access((dir + "/" + tool).c_str(), X_OK) == 0)
            return true;
    }
    return false;
}

// The calling environment with DISPLAY set to `display` and no Wayland socket to pick instead.
// In a sanitizer build the game's leak check is off: the X11 GL driver, unloaded before the
// check runs, leaves a few hundred bytes that no frame of ours allocated and no suppression can
// name (its module is gone). Every other sanitizer report still fails the run.
std::vector<std::string> EnvironmentFor(const std::string& display) {
    std::vector<std::string> set{"DISPLAY=" + display};
#if defined(__SANITIZE_ADDRESS__)
    // Within the options the last flag wins.
    const char* asan = std::getenv("ASAN_OPTIONS");
    set.push_back(std::string("ASAN_OPTIONS=") + (asan ? asan : "") + ":detect_leaks=0");
#endif
    const auto isSet = [&set](std::string_view entry) {
        const std::string_view name = entry.substr(0, entry.find('=') + 1);
        return name == "WAYLAND_DISPLAY=" ||
               std::any_of(set.begin(), set.end(),
                           [name](const std::string& own) { return own.starts_with(name); });
    };
    std::vector<std::string> env = set;
    for (char** entry = environ; *entry; ++entry) {
        if (!isSet(*entry))
            env.emplace_back(*entry);
    }
    return env;
}

std::vector<char*> Pointers(std::vector<std::string>& texts) {
    std::vector<char*> pointers;
    for (std::string& text : texts) pointers.push_back(text.data());
    pointers.push_back(nullptr);
    return pointers;
}

// A process this test started; killed when the test is done with it, whatever happened.
class Child {
public:
    // Runs args[0] from PATH; its stdout and stderr go to `log` when given.
    Child(std::vector<std::string> args, std::vector<std::string> env,
          const std::string& log = "") {
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        if (!log.empty()) {
            posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, log.c_str(),
                                             O_WRONLY | O_CREAT | O_TRUNC, 0600);
            posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
        }
        if (posix_spawnp(&pid_, args[0].c_str(), &actions, nullptr, Pointers(args).data(),
                         Pointers(env).data()) != 0)
            pid_ = -1;
        posix_spawn_file_actions_destroy(&actions);
    }
    ~Child() {
        if (pid_ > 0) {
            kill(pid_, SIGKILL);
            waitpid(pid_, nullptr, 0);
        }
    }
    Child(const Child&) = delete;
    Child& operator=(const Child&) = delete;

    pid_t Pid() const { return pid_; }
    void Kill() { kill(pid_, SIGKILL); }
    // The wait status once the process has ended, or none when it is still running at the end
    // of `limit`.
    std::optional<int> WaitFor(Clock::duration limit) {
        const Clock::time_point deadline = Clock::now() + limit;
        while (pid_ > 0) {
            int status = 0;
            if (waitpid(pid_, &status, WNOHANG) == pid_) {
                pid_ = -1;
                return status;
            }
            if (Clock::now() > deadline)
                break;
            std::this_thread::sleep_for(50ms);
        }
        return std::nullopt;
    }

private:
    pid_t pid_ = -1;
};

// An Xvfb of its own on a free display number, which the server picks and reports.
class Server {
public:
    Server() {
        int fds[2];
        if (pipe(fds) != 0)
            return;
        xvfb_.emplace(std::vector<std::string>{"Xvfb", "-displayfd", std::to_string(fds[1]),
                                               "-nolisten", "tcp", "-screen", "0", "720x1280x24"},
                      EnvironmentFor(""));
        close(fds[1]);
        display_ = ReadDisplayNumber(fds[0]);
        close(fds[0]);
    }
    // ":N", or empty when the server did not start.
    const std::string& Display() const { return display_; }
    void Kill() { xvfb_->Kill(); }

private:
    static std::string ReadDisplayNumber(int fd) {
        std::string number;
        const Clock::time_point deadline = Clock::now() + kServerStart;
        pollfd readable{fd, POLLIN, 0};
        char c = 0;
        while (Clock::now() < deadline && poll(&readable, 1, 100) >= 0) {
            if (!(readable.revents & (POLLIN | POLLHUP)))
                continue;
            if (read(fd, &c, 1) != 1 || c == '\n')
                break;
            number += c;
        }
        return c == '\n' && !number.empty() ? ":" + number : "";
    }

    std::optional<Child> xvfb_;
    std::string display_;
};

// The first line an xdotool command prints on `display`.
std::string Xdotool(const std::string& display, const std::string& args) {
    const std::string command = "DISPLAY=" + display + " xdotool " + args + " 2>/dev/null";
    std::string line;
    if (FILE* out = popen(command.c_str(), "r")) {
        char buffer[64] = "";
        if (std::fgets(buffer, sizeof buffer, out))
            line = buffer;
        pclose(out);
    }
    if (!line.empty() && line.back() == '\n')
        line.pop_back();
    return line;
}

// The game's window id once it is mapped, or empty when none appears in time.
std::string WaitForWindow(const std::string& display, Child& game) {
    const Clock::time_point deadline = Clock::now() + kWindowOpen;
    while (Clock::now() < deadline) {
        const std::string id =
            Xdotool(display, "search --onlyvisible --pid " + std::to_string(game.Pid()));
        if (!id.empty())
            return id;
        std::this_thread::sleep_for(100ms);
    }
    return "";
}

std::string ReadText(const std::string& path) {
    std::ifstream file(path);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

// Whether the game reached its "Game" scene in time: the analytics log in `data` reports the
// level's start there. A loaded machine can take longer than any fixed wait to get past the
// loading screen, and a game closed before it has nothing to save.
bool WaitForPlay(const std::string& data) {
    const Clock::time_point deadline = Clock::now() + kGameStart;
    while (Clock::now() < deadline) {
        if (ReadText(data + "/analytics.jsonl").find("level_started") != std::string::npos)
            return true;
        std::this_thread::sleep_for(50ms);
    }
    return false;
}

// Lines of output that speak about sound.
std::ptrdiff_t SoundLines(const std::string& output) {
    std::istringstream lines(output);
    std::ptrdiff_t count = 0;
    for (std::string line; std::getline(lines, line);) {
        if (line.find("sound") != std::string::npos || line.find("audio") != std::string::npos)
            ++count;
    }
    return count;
}

class DisplayLossTest : public ::testing::Test {
protected:
    void SetUp() override {
        for (const char* tool : {"Xvfb", "xdotool"}) {
            if (!OnPath(tool))
                GTEST_SKIP() << tool << " is not installed (scripts/install-deps installs it)";
        }
        char pattern[] = "/tmp/drivein-display-XXXXXX";
        dir = mkdtemp(pattern);
    }
    void TearDown() override {
        if (!dir.empty())
            std::filesystem::remove_all(dir);
    }
    std::string dir;
};

TEST_F(DisplayLossTest, LosingTheDisplayQuitsWithOneLineAndSaves) {
    struct Case {
        const char* name;
        std::function<void(Server&, const std::string& window)> loseTheDisplay;
        const char* line;
    };
    const std::vector<Case> cases = {
        {"the window destroyed from outside",
         [](Server& server, const std::string& window) {
             Xdotool(server.Display(), "windowclose " + window);
         },
         "drivein: the window was closed from outside; progress saved\n"},
        {"the X server killed", [](Server& server, const std::string&) { server.Kill(); },
         "drivein: the connection to the display was lost; progress saved\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string data = dir + "/" + std::to_string(&c - cases.data());
        Server server;
        ASSERT_FALSE(server.Display().empty()) << "Xvfb did not start";
        const std::string log = dir + "/play.log";
        Child game({DRIVEIN_EXE, "play", "--data-dir", data}, EnvironmentFor(server.Display()),
                   log);
        const std::string window = WaitForWindow(server.Display(), game);
        ASSERT_FALSE(window.empty()) << "no game window appeared; the game said:\n"
                                     << ReadText(log);
        ASSERT_TRUE(WaitForPlay(data)) << "the game did not start playing; it said:\n"
                                       << ReadText(log);
        std::this_thread::sleep_for(kPlayTime);

        c.loseTheDisplay(server, window);
        const std::optional<int> status = game.WaitFor(kQuit);
        const std::string output = ReadText(log);
        ASSERT_TRUE(status) << "still running after the display went; it said:\n" << output;
        ASSERT_TRUE(WIFEXITED(*status)) << "ended by signal " << WTERMSIG(*status) << "; it said:\n"
                                        << output;
        EXPECT_EQ(WEXITSTATUS(*status), 0) << output;
        EXPECT_NE(output.find(c.line), std::string::npos) << output;
        for (const char* fault : {"X Error", "XIO", "corrupted", "DesktopWindow:"}) {
            EXPECT_EQ(output.find(fault), std::string::npos) << fault << " in:\n" << output;
        }
        // Without a sound device (as here) the device probing says nothing of its own.
        for (const char* noise : {"ALSA lib", "AL lib"}) {
            EXPECT_EQ(output.find(noise), std::string::npos) << noise << " in:\n" << output;
        }
        EXPECT_LE(SoundLines(output), 1) << output;

        const drivein::testing::Result dump =
            drivein::testing::RunDrivein("prefs dump --data-dir " + data);
        ASSERT_EQ(dump.exitCode, 0) << dump.out;
        const auto stored = nlohmann::json::parse(dump.out, nullptr, false);
        EXPECT_TRUE(stored.contains("GameData")) << dump.out;
        EXPECT_TRUE(stored.contains("WorldData")) << dump.out;
    }
}

}  // namespace
