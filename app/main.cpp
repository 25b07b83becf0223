// drivein: command line, services, then the chosen command.
#include <csignal>
#include <cstdio>
#include <string>

#include "app/AppContext.h"
#include "app/CommandLine.h"
#include "app/PlayCommand.h"
#include "app/PrefsCommand.h"
#include "app/SimCommand.h"
#include "app/WebPlayCommand.h"
#include "engine/services/Application.h"

namespace {

// Ctrl+C or a kill ends the run the way closing the window does, so progress is saved.
void QuitOnSignal(int) { engine::Application::QuitFromSignal(); }

}  // namespace

int main(int argc, char** argv) {
    AppOptions options;
    if (const int exitCode = CommandLine::Parse(argc, argv, options); exitCode >= 0) return exitCode;

    std::signal(SIGINT, QuitOnSignal);
    std::signal(SIGTERM, QuitOnSignal);

#ifdef __EMSCRIPTEN__
    // In a page the frames run after the browser has the loop, which unwinds main's stack with
    // its destructors: the services must stay for the page's life.
    static AppContext context;
#else
    AppContext context;
#endif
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
#ifdef __EMSCRIPTEN__
    return WebPlayCommand::Run();
#else
    return PlayCommand::Run(options);
#endif
}
