/*
 * Copies each event to the end of a growing list.
 */
#include "engine/services/RecordingAnalyticsBackend.h"

namespace engine {

void RecordingAnalyticsBackend::Report(const AnalyticsEvent& event) {
    events_.push_back(event);
}

}  // namespace engine
