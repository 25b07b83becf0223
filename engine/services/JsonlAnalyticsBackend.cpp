#include "engine/services/JsonlAnalyticsBackend.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/services/Application.h"
#include "engine/storage/Json.h"

namespace engine {

JsonlAnalyticsBackend::JsonlAnalyticsBackend() : JsonlAnalyticsBackend(Application::DataDir()) {}

JsonlAnalyticsBackend::JsonlAnalyticsBackend(const std::string& dataDir) {
    if (dataDir.empty()) {
        std::fprintf(stderr,
                     "engine::JsonlAnalyticsBackend needs a data dir: call "
                     "engine::Application::SetDataDir first, or pass the directory\n");
        std::abort();
    }
    path_ = (std::filesystem::path(dataDir) / kFileName).string();
    ReadExisting();
}

void JsonlAnalyticsBackend::Report(const AnalyticsEvent& event) {
    JsonValue line;
    line["seq"] = nextSequence_;
    line["event"] = event.Name();
    if (event.level > 0) {
        line["level"] = event.level;
    }
    const std::string text = (needsNewline_ ? "\n" : "") + Json::Dump(line) + "\n";
    if (Append(text)) {
        ++nextSequence_;
        needsNewline_ = false;
        failing_ = false;
    } else if (!failing_) {
        failing_ = true;
        std::fprintf(stderr,
                     "analytics: cannot append to \"%s\": %s; reports are dropped until it can "
                     "be written\n",
                     path_.c_str(), std::strerror(errno));
    }
}

// Continues the sequence of an earlier run: the next number follows the highest one in the file.
// Lines that do not parse (one cut short by a crash) are passed over.
void JsonlAnalyticsBackend::ReadExisting() {
    std::ifstream file(path_, std::ios::binary);
    if (!file) {
        return;
    }
    std::stringstream content;
    content << file.rdbuf();
    const std::string text = content.str();
    needsNewline_ = !text.empty() && text.back() != '\n';
    std::istringstream lines(text);
    std::string line;
    while (std::getline(lines, line)) {
        if (const auto value = Json::Parse(line)) {
            nextSequence_ = std::max(nextSequence_, Json::GetInt(*value, "seq", 0) + 1);
        }
    }
}

// Opened per report: reports are rare, and a data dir that is removed or repaired while the game
// runs is picked up at the next one. O_APPEND puts every line at the current end of the file.
// False leaves errno set.
bool JsonlAnalyticsBackend::Append(std::string_view text) {
    const int fd = ::open(path_.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    if (fd < 0) {
        return false;
    }
    std::size_t written = 0;
    while (written < text.size()) {
        const ssize_t n = ::write(fd, text.data() + written, text.size() - written);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            break;
        }
        written += static_cast<std::size_t>(n);
    }
    const int writeErrno = errno;
    ::close(fd);
    if (written == text.size()) {
        return true;
    }
    if (written > 0) {
        needsNewline_ = text[written - 1] != '\n';
    }
    errno = writeErrno;
    return false;
}

}  // namespace engine
