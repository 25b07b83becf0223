// drivein: command line, services, then the chosen command.
#include <cstdio>
#include <string>

#include "app/AppContext.h"
#include "app/CommandLine.h"
#include "app/PlayCommand.h"
#include "app/PrefsCommand.h"
#include "app/SimCommand.h"

int main(int argc, char** argv) {
    AppOptions options;
    if (const int exitCode = CommandLine::Parse(argc, argv, options); exitCode >= 0) return exitCode;

    AppContext context;
    std::string error;
    if (!context.Open(options, error)) {
        std::fprintf(stderr, "drivein: %s\n", error.c_str());
        return 1;
    }
    switch (options.command) {
        case AppOptions::Command::Sim:
            return SimCommand::Run(options);
        case AppOptions::Command::PrefsDump:
            return PrefsCommand::Dump();
        case AppOptions::Command::Play:
            break;
    }
    return PlayCommand::Run(options);
}
