#pragma once
#include <string>

namespace engine {

// Where the game keeps its data (the preference store, the analytics log) when the command line
// names no directory: $XDG_DATA_HOME/drivein, else $HOME/.local/share/drivein.
class DataDir {
public:
    // The default for this process's environment; empty when no home directory can be found.
    static std::string Default();

    // The rule itself, for given values of XDG_DATA_HOME and HOME (each may be null). A relative
    // or empty XDG_DATA_HOME is ignored, as the XDG base directory rules ask.
    static std::string Resolve(const char* xdgDataHome, const char* home);
};

}  // namespace engine
