#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/services/AnalyticsBackend.h"

namespace engine {

// Appends each report as one compact JSON line to "analytics.jsonl" in the data dir:
//   {"seq":1,"event":"level_started","level":1}
// seq counts the lines of the file from 1 and goes on across runs; "level" is left out of a
// completion with no level started before it. A write that fails logs one line (once until writes
// work again) and the report is dropped; the game goes on.
class JsonlAnalyticsBackend final : public AnalyticsBackend {
public:
    static constexpr std::string_view kFileName = "analytics.jsonl";

    // Logs into Application::DataDir(), which must be set.
    JsonlAnalyticsBackend();
    explicit JsonlAnalyticsBackend(const std::string& dataDir);

    void Report(const AnalyticsEvent& event) override;

    const std::string& Path() const { return path_; }

private:
    void ReadExisting();
    bool Append(std::string_view text);

    std::string path_;
    std::int32_t nextSequence_ = 1;
    // The file ends in a line cut short (a crash or a failed write); the next line must not
    // continue it.
    bool needsNewline_ = false;
    bool failing_ = false;
};

}  // namespace engine
