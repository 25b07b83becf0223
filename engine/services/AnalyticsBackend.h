#pragma once
#include "engine/services/AnalyticsEvent.h"

namespace engine {

// Sends analytics reports somewhere: a log file, a recording for tests, a web service.
// Report must not throw; a transport failure is the backend's to log.
class AnalyticsBackend {
public:
    virtual ~AnalyticsBackend() = default;
    virtual void Report(const AnalyticsEvent& event) = 0;
};

}  // namespace engine
