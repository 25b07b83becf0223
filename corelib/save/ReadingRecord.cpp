/*
 * Links the living objects of a thread into a stack: each remembers the one that was innermost
 * before it, and Warn prints the name at the head.
 */
#include "corelib/save/ReadingRecord.h"

#include <cstdio>
#include <utility>

namespace corelib {

thread_local const ReadingRecord* ReadingRecord::innermost = nullptr;

ReadingRecord::ReadingRecord(std::string name) : record(std::move(name)), outer(innermost) {
    innermost = this;
}

ReadingRecord::~ReadingRecord() {
    // Restores the right name only when objects die in reverse order of construction, as scoped
    // locals do.
    innermost = outer;
}

void ReadingRecord::Warn(std::string_view text) {
    const std::string_view name = innermost ? std::string_view(innermost->record) : "a record";
    std::fprintf(stderr, "warning: %.*s: %.*s\n", static_cast<int>(name.size()), name.data(),
                 static_cast<int>(text.size()), text.data());
}

}  // namespace corelib
