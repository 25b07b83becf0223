#pragma once
// Runs the built `drivein` executable the way a user does, with its output
// (stdout and stderr) and exit code.
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <string>

namespace drivein::testing {

struct Result {
    int exitCode;
    std::string out;
};

inline Result RunDrivein(const std::string& args) {
    const std::string command = std::string(DRIVEIN_EXE) + " " + args + " 2>&1";
    Result result{-1, {}};
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return result;
    std::array<char, 4096> buffer{};
    while (size_t n = fread(buffer.data(), 1, buffer.size(), pipe)) result.out.append(buffer.data(), n);
    const int status = pclose(pipe);
    result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return result;
}

}  // namespace drivein::testing
