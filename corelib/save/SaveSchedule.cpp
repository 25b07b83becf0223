/*
 * Requests are a running count, not a flag, so one record's look cannot clear the request for the
 * others.
 */
#include "corelib/save/SaveSchedule.h"

namespace corelib {

void SaveSchedule::RequestSave() {
    ++requests;
}

}  // namespace corelib
