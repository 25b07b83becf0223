#pragma once
// When the saved records are written besides focus loss and destroy. Every live SavableData
// looks, at the end of a frame (its late hook), whether it is due: once kInterval seconds of
// unscaled time have passed since its last look, or when a save was requested since. Being due,
// it serializes its record and writes it only when the text differs from the last one written
// (or read), so an unchanged record is never written and a kill loses at most kInterval seconds.
// These writes do not wait for the disk (SaveStore::WriteTextInBackground): a sync of the disk
// takes about a millisecond and now and then several, a hitch the frame would show; the closing
// and focus-loss saves do wait, since the process may end right after them.
//
// Change is found by comparing texts rather than by flags set at every writer: the records have
// many writers across the game (piles, pads, stocks, upgrades, stars), and a writer that forgot
// its flag would lose progress silently; the text cannot miss one.
#include <cstdint>

namespace corelib {

class SaveSchedule {
public:
    // Seconds of unscaled time between two looks at a record. Real time, since what it bounds
    // is the play lost to a kill or a crash as the player lives it, paused or not. Three seconds
    // keep that loss to a few takings while writing each record at most 20 times a minute.
    static constexpr double kInterval = 3.0;

    // Asks every live record to be written (when changed) at the end of this frame, or of the
    // next when asked from a late hook or later. For what the player paid for: a completed unlock
    // level, a bought upgrade, a mission step.
    static void RequestSave();
    // Requests made since the start of the run; a record compares it with the count it saw.
    static std::uint64_t RequestCount() { return requests; }

private:
    static inline std::uint64_t requests = 0;
};

}  // namespace corelib
