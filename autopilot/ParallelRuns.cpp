/*
 * Forks one child process per seed, which plays its run and sends the report back as JSON text
 * through a pipe. Play starts a whole batch before it collects the first report of that batch, and
 * this is what lets the runs overlap. A failed pipe or fork is carried as -1 from Start to Finish,
 * which then yields a null report.
 */
#include "autopilot/ParallelRuns.h"

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <thread>

#include "autopilot/AutopilotRun.h"

namespace autopilot {

std::vector<ParallelRuns::Outcome> ParallelRuns::Play(double seconds, std::uint64_t firstSeed,
                                                      int count) {
    const int cores = std::max(1, static_cast<int>(std::thread::hardware_concurrency()));
    std::vector<Outcome> outcomes(static_cast<size_t>(count));
    // With 10 runs and 4 cores the batches hold 4, 4 and 2; each waits for the slowest run of the
    // one before.
    for (int batch = 0; batch < count; batch += cores) {
        const int size = std::min(cores, count - batch);
        std::vector<std::pair<int, int>> running;  // pid, pipe
        for (int i = 0; i < size; ++i) {
            int pipe = -1;
            const std::uint64_t seed = firstSeed + static_cast<std::uint64_t>(batch + i);
            running.emplace_back(Start(seconds, seed, pipe), pipe);
            outcomes[static_cast<size_t>(batch + i)].Seed = seed;
        }
        for (int i = 0; i < size; ++i)
            outcomes[static_cast<size_t>(batch + i)].Report = Finish(
                running[static_cast<size_t>(i)].first, running[static_cast<size_t>(i)].second);
    }
    return outcomes;
}

int ParallelRuns::Start(double seconds, std::uint64_t seed, int& pipeOut) {
    int ends[2];
    if (pipe(ends) != 0)
        return -1;
    // Output still buffered here would be copied into the child and could be printed twice.
    std::fflush(nullptr);
    const pid_t pid = fork();
    if (pid == 0) {
        close(ends[0]);
        const AutopilotRun::Result result = AutopilotRun::Play({seconds, seed});
        const std::string text = result.Report.dump();
        size_t written = 0;
        while (written < text.size()) {
            const ssize_t n = write(ends[1], text.data() + written, text.size() - written);
            if (n <= 0)
                break;
            written += static_cast<size_t>(n);
        }
        close(ends[1]);
        // Skips the exit handlers and static destructors inherited from the parent.
        _exit(0);
    }
    // While the parent holds this write end, the read loop in Finish cannot reach end of file.
    close(ends[1]);
    pipeOut = ends[0];
    return pid;
}

nlohmann::json ParallelRuns::Finish(int pid, int pipeIn) {
    std::string text;
    char buffer[4096];
    for (ssize_t n; pipeIn >= 0 && (n = read(pipeIn, buffer, sizeof buffer)) > 0;)
        text.append(buffer, static_cast<size_t>(n));
    if (pipeIn >= 0)
        close(pipeIn);
    // Waiting comes after reading: a child with a report larger than the pipe's buffer blocks
    // until it is read.
    if (pid > 0)
        waitpid(pid, nullptr, 0);
    // With exceptions off, empty or cut-off text gives a discarded value, turned into null below.
    nlohmann::json report = nlohmann::json::parse(text, nullptr, false);
    return report.is_discarded() ? nlohmann::json() : report;
}

}  // namespace autopilot
