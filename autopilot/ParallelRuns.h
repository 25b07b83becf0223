#pragma once
// Plays one autopilot run per seed, each in its own process (the runtime is one per process),
// as many at once as the machine has cores, and gathers their reports in seed order.
#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace autopilot {

class ParallelRuns {
public:
    struct Outcome {
        std::uint64_t Seed = 0;
        // The run's report; null when its process died without one.
        nlohmann::json Report;
    };

    static std::vector<Outcome> Play(double seconds, std::uint64_t firstSeed, int count);

private:
    // Starts the run of `seed` in a child process; returns its pid and the read end of the
    // pipe its report comes through.
    static int Start(double seconds, std::uint64_t seed, int& pipeOut);
    static nlohmann::json Finish(int pid, int pipeIn);
};

}  // namespace autopilot
