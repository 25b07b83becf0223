#include "app/CommandLine.h"

#include <CLI/CLI.hpp>
#include <charconv>
#include <cerrno>
#include <cstdlib>
#include <iostream>
#include <limits>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/services/Application.h"

namespace {

// One year of game time: longer than any run worth waiting for, and a bound short
// enough to read in the message that names it.
constexpr int kMaxSeconds = 31'536'000;
const std::string kMaxSecondsText = std::to_string(kMaxSeconds) + " (one year)";

std::size_t SkipDigits(std::string_view text, std::size_t at) {
    while (at < text.size() && text[at] >= '0' && text[at] <= '9') ++at;
    return at;
}

// Whether text is a plain decimal number: an optional minus, digits with at most one point
// among them, an optional exponent. Checked by hand, since the web build's standard library
// reads no floating point with std::from_chars, and strtod alone would take more.
bool IsPlainDecimal(std::string_view text) {
    std::size_t at = text.starts_with('-') ? 1 : 0;
    const std::size_t whole = at;
    at = SkipDigits(text, at);
    std::size_t digits = at - whole;
    if (at < text.size() && text[at] == '.') {
        const std::size_t fraction = at + 1;
        at = SkipDigits(text, fraction);
        digits += at - fraction;
    }
    if (digits == 0) return false;
    if (at < text.size() && (text[at] == 'e' || text[at] == 'E')) {
        ++at;
        if (at < text.size() && (text[at] == '+' || text[at] == '-')) ++at;
        const std::size_t exponent = at;
        at = SkipDigits(text, at);
        if (at == exponent) return false;
    }
    return at == text.size();
}

// The whole of text as a plain decimal number of seconds from 0 to kMaxSeconds. No hex,
// no nan or inf, nothing after the number: what the user typed is what runs.
double ParseSeconds(const std::string& text) {
    if (!IsPlainDecimal(text))
        throw CLI::ValidationError("--seconds", "'" + text + "' is not a decimal number");
    errno = 0;
    const double seconds = std::strtod(text.c_str(), nullptr);
    if (errno == ERANGE || seconds < 0.0 || seconds > kMaxSeconds)
        throw CLI::ValidationError("--seconds", text + " is out of range 0 to " + kMaxSecondsText);
    return seconds;
}

// The whole of text as a decimal whole number that fits 64 bits unsigned.
uint64_t ParseSeed(const std::string& text) {
    uint64_t seed = 0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, seed);
    if (error != std::errc() || stop != end)
        throw CLI::ValidationError("--seed",
                                   "'" + text + "' is not a decimal whole number from 0 to " +
                                       std::to_string(std::numeric_limits<uint64_t>::max()));
    return seed;
}

// The most seeds one `--runs` plays: beyond it a table takes longer than anyone waits for.
constexpr int kMaxRuns = 1000;

// The whole of text as a decimal whole number from 1 to kMaxRuns.
int ParseRuns(const std::string& text) {
    int runs = 0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, runs);
    if (error != std::errc() || stop != end || runs < 1 || runs > kMaxRuns)
        throw CLI::ValidationError(
            "--runs", "'" + text + "' is not a whole number from 1 to " + std::to_string(kMaxRuns));
    return runs;
}

// What --show stages, by the names the user types.
constexpr std::pair<const char*, AppOptions::Show> kShows[] = {
    {"level-up", AppOptions::Show::LevelUp},
    {"order", AppOptions::Show::Order},
    {"carry", AppOptions::Show::Carry},
    {"supply", AppOptions::Show::Supply},
    {"build", AppOptions::Show::Build}};

AppOptions::Show ParseShow(const std::string& text) {
    std::string names;
    for (const auto& [name, show] : kShows) {
        if (text == name)
            return show;
        names += (names.empty() ? "" : ", ") + std::string(name);
    }
    throw CLI::ValidationError("--show", "'" + text + "' is not one of " + names);
}

// An empty path would silently mean the default place, or no file at all.
CLI::Validator NotEmpty() {
    return {[](const std::string& text) { return text.empty() ? "must not be empty" : ""; }, ""};
}

void AddSeconds(CLI::App& command, double& seconds, const std::string& description) {
    command
        .add_option_function<std::string>(
            "--seconds", [&seconds](const std::string& text) { seconds = ParseSeconds(text); },
            description + "; at most " + kMaxSecondsText)
        ->type_name("SECONDS");
}

// The command the user chose, as deep as they went: `drivein`, `drivein prefs`, ...
const CLI::App& Chosen(const CLI::App& cli) {
    const CLI::App* command = &cli;
    while (!command->get_subcommands().empty()) command = command->get_subcommands().front();
    return *command;
}

std::string Path(const CLI::App& command) {
    const CLI::App* parent = command.get_parent();
    return parent ? Path(*parent) + " " + command.get_name() : command.get_name();
}

// What is wrong, in one line. Where a command has subcommands to choose from, a word left
// over is one it does not know; the rest CLI11 words well itself.
std::string Reason(const CLI::ParseError& error, const CLI::App& cli, const CLI::App& command) {
    const std::vector<const CLI::App*> subcommands = command.get_subcommands({});
    const bool aboutCommands = dynamic_cast<const CLI::ExtrasError*>(&error) ||
                               dynamic_cast<const CLI::RequiredError*>(&error);
    const std::vector<std::string> left = cli.remaining(true);
    const bool unknownOption = !left.empty() && left.front().rfind('-', 0) == 0;
    if (subcommands.empty() || !aboutCommands || unknownOption)
        return error.what();
    std::string expected;
    for (const CLI::App* sub : subcommands)
        expected += (expected.empty() ? "" : ", ") + sub->get_name();
    expected = " (expected: " + expected + ")";
    return left.empty() ? "missing command" + expected
                        : "unknown command '" + left.front() + "'" + expected;
}

}  // namespace

int CommandLine::Parse(int argc, char** argv, AppOptions& options) {
    CLI::App cli{"Starlight Drive-In: run an open-air drive-in cinema.", "drivein"};
    bool version = false;
    cli.add_flag("--version", version, "Display program version information and exit");
    cli.add_option("--data-dir", options.dataDir,
                   "Where saved progress and settings live (default: $XDG_DATA_HOME/drivein, "
                   "else ~/.local/share/drivein)")
        ->check(NotEmpty());
    cli.add_option_function<std::string>(
           "--seed", [&options](const std::string& text) { options.seed = ParseSeed(text); },
           "Seed for deterministic randomness, a decimal whole number that fits 64 bits")
        ->type_name("N");
    cli.add_flag("--dev", options.dev, "Development mode (creative mode and development aids)");

    CLI::App* play = cli.add_subcommand("play", "Open the game window and play (the default)");
    CLI::Option* screenshot =
        play->add_option("--screenshot", options.screenshot,
                         "Run off-screen, write the frame to this PNG and quit")
            ->check(NotEmpty());
    AddSeconds(*play, options.screenshotSeconds,
               "With --screenshot: seconds of game time to run first (default 1)");
    play->get_option("--seconds")->needs(screenshot);
    play->add_option("--open", options.openWindow,
                     "With --screenshot: open this window once the seconds have run, and "
                     "picture it fully open (settings)")
        ->type_name("WINDOW")
        ->check(CLI::IsMember({std::string(AppOptions::kSettingsWindow)}))
        ->needs(screenshot);
    play->add_option_function<std::string>(
            "--show",
            [&options](const std::string& text) { options.screenshotShow = ParseShow(text); },
            "With --screenshot: stage this once the game is up: level-up (the stars of a level "
            "fly in and the level-up window opens), order (a parked car shows its order) or carry "
            "(the avatar carries a column of popcorn beside the half-filled ticket pad), supply (the "
            "avatar beside the corn stand's pad) or build (the first store, just paid, pops up)")
        ->type_name("WHAT")
        ->needs(screenshot);
    CLI::App* sim = cli.add_subcommand("sim", "Run the game headless at full speed and report");
    AddSeconds(*sim, options.simSeconds, "Seconds of game time to run (default 60)");
    sim->add_flag("--json", options.simJson, "End with a one-object JSON summary of the world");
    CLI::Option* autopilot = sim->add_flag(
        "--autopilot", options.simAutopilot,
        "Let the autopilot play a new game (nothing saved is read or written), check the "
        "game's invariants all along and report its timeline");
    CLI::Option* plot =
        sim->add_option("--plot", options.simPlot,
                        "With --autopilot: draw money, level, stars and cars served over game "
                        "time into this SVG file")
            ->type_name("FILE.svg")
            ->check(NotEmpty())
            ->needs(autopilot);
    sim->add_option_function<std::string>(
           "--runs", [&options](const std::string& text) { options.simRuns = ParseRuns(text); },
           "With --autopilot: play this many seeds (from --seed on) in parallel and print the "
           "median and 10th/90th percentile game time of each milestone")
        ->type_name("K")
        ->needs(autopilot)
        ->excludes(plot);
    CLI::App* prefs = cli.add_subcommand("prefs", "Inspect the preference store");
    CLI::App* dump = prefs->add_subcommand("dump", "Print every entry as one JSON object");
    prefs->require_subcommand(1);
    // Global options may also follow the subcommand: `drivein sim --data-dir D`.
    for (CLI::App* sub : {play, sim, prefs, dump}) sub->fallthrough();
    cli.require_subcommand(0, 1);

    try {
        cli.parse(argc, argv);
        // The version is all that `--version` prints, so anything beside it is a mistake.
        if (version && argc > 2)
            throw CLI::ValidationError("--version", "takes no other arguments");
    } catch (const CLI::CallForHelp& e) {
        std::cout << cli.help();
        return 0;
    } catch (const CLI::ParseError& e) {
        const CLI::App& command = Chosen(cli);
        std::cerr << Path(command) << ": " << Reason(e, cli, command) << "\n\n" << cli.help();
        return 2;
    }
    if (version) {
        std::cout << DRIVEIN_VERSION << "\n";
        return 0;
    }
    if (*sim)
        options.command = AppOptions::Command::Sim;
    if (*dump)
        options.command = AppOptions::Command::PrefsDump;
    return -1;
}
