#include "app/CommandLine.h"

#include <CLI/CLI.hpp>
#include <iostream>

#include "engine/services/Application.h"

int CommandLine::Parse(int argc, char** argv, AppOptions& options) {
    CLI::App cli{"Starlight Drive-In: run an open-air drive-in cinema.", "drivein"};
    cli.set_version_flag("--version", std::string(DRIVEIN_VERSION));
    cli.add_option("--data-dir", options.dataDir,
                   "Where saved progress and settings live (default: $XDG_DATA_HOME/drivein, "
                   "else ~/.local/share/drivein)");
    cli.add_option("--seed", options.seed, "Seed for deterministic randomness");
    cli.add_flag("--dev", options.dev, "Development mode (creative mode and development aids)");

    CLI::App* play = cli.add_subcommand("play", "Open the game window and play (the default)");
    play->add_option("--screenshot", options.screenshot,
                     "Run off-screen, write the frame to this PNG and quit");
    play->add_option("--seconds", options.screenshotSeconds,
                     "With --screenshot: seconds of game time to run first (default 1)")
        ->check(CLI::NonNegativeNumber);
    CLI::App* sim = cli.add_subcommand("sim", "Run the game headless at full speed and report");
    sim->add_option("--seconds", options.simSeconds, "Seconds of game time to run (default 60)")
        ->check(CLI::NonNegativeNumber);
    sim->add_flag("--json", options.simJson, "End with a one-object JSON summary of the world");
    CLI::App* prefs = cli.add_subcommand("prefs", "Inspect the preference store");
    CLI::App* dump = prefs->add_subcommand("dump", "Print every entry as one JSON object");
    prefs->require_subcommand(1);
    // Global options may also follow the subcommand: `drivein sim --data-dir D`.
    for (CLI::App* sub : {play, sim, prefs, dump}) sub->fallthrough();
    cli.require_subcommand(0, 1);

    try {
        cli.parse(argc, argv);
    } catch (const CLI::CallForHelp& e) {
        std::cout << cli.help();
        return 0;
    } catch (const CLI::CallForVersion& e) {
        std::cout << e.what() << "\n";
        return 0;
    } catch (const CLI::ParseError& e) {
        std::cerr << "drivein: " << e.what() << "\n\n" << cli.help();
        return 2;
    }
    if (*sim) options.command = AppOptions::Command::Sim;
    if (*dump) options.command = AppOptions::Command::PrefsDump;
    return -1;
}
