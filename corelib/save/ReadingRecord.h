#pragma once
// Names the stored record being read, for the warnings about single members of it: while one
// lives, ReadingRecord::Warn speaks of that record (the innermost, when reads nest, as when a
// record kept inside another record's text is read). A member that cannot be taken as stored
// costs only itself, so its warning has to say which record and which member it was:
//
//   warning: saved record "WorldData": LevelData.Stars -3 is out of range; using 0
//
// Everything runs on the main thread; the innermost name is kept per thread all the same.
#include <string>
#include <string_view>

namespace corelib {

class ReadingRecord {
public:
    // record: how the warnings name it, e.g. `saved record "WorldData"`.
    explicit ReadingRecord(std::string record);
    ~ReadingRecord();
    ReadingRecord(const ReadingRecord&) = delete;
    ReadingRecord& operator=(const ReadingRecord&) = delete;

    // One warning line `warning: <record>: <text>` about the record being read ("a record"
    // when none is named).
    static void Warn(std::string_view text);

private:
    static thread_local const ReadingRecord* innermost;

    std::string record;
    const ReadingRecord* outer;
};

}  // namespace corelib
