#pragma once
#include "app/AppOptions.h"

// Parses the arguments of `drivein`. Returns -1 when the program should go on
// with `options`, or the exit code to end with (0 after --help or --version,
// 2 after printing the usage for a wrong argument).
class CommandLine {
public:
    static int Parse(int argc, char** argv, AppOptions& options);
};
