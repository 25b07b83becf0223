#include "engine/storage/DataDir.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>

namespace engine {

namespace {

constexpr const char* kAppFolder = "drivein";

bool IsAbsolute(const char* path) {
    return path != nullptr && path[0] == '/';
}

// Services started without a login shell may have no HOME; the account database still knows it.
const char* AccountHome() {
    const passwd* entry = getpwuid(getuid());
    return entry != nullptr ? entry->pw_dir : nullptr;
}

}  // namespace

std::string DataDir::Default() {
    const char* home = std::getenv("HOME");
    return Resolve(std::getenv("XDG_DATA_HOME"), IsAbsolute(home) ? home : AccountHome());
}

std::string DataDir::Resolve(const char* xdgDataHome, const char* home) {
    if (IsAbsolute(xdgDataHome)) {
        return (std::filesystem::path(xdgDataHome) / kAppFolder).string();
    }
    if (IsAbsolute(home)) {
        return (std::filesystem::path(home) / ".local" / "share" / kAppFolder).string();
    }
    return {};
}

}  // namespace engine
