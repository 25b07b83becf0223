#pragma once
#include <vector>

#include "engine/services/AnalyticsBackend.h"

namespace engine {

// Keeps the reports it is given, in order, for tests.
class RecordingAnalyticsBackend final : public AnalyticsBackend {
public:
    void Report(const AnalyticsEvent& event) override;

    const std::vector<AnalyticsEvent>& Events() const { return events_; }
    void Clear() { events_.clear(); }

private:
    std::vector<AnalyticsEvent> events_;
};

}  // namespace engine
