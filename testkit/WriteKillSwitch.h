#pragma once
// Kills this process with SIGKILL at a chosen call of SQLite's file layer that changes a file,
// for tests of what a store holds after a kill in the middle of its own writes.
//
// Arm registers, as SQLite's default, a file layer that hands every call to the normal one and
// numbers, from 1, the calls that change the disk: writes, truncations, syncs and deletions of
// the database, its log and its journal. Call number `killAt` is never made: the process kills
// itself first, so the files hold exactly what the earlier calls wrote. Arm with 0 to only
// count.
//
// Meant for a forked child: arm it there, after fork, so the test process keeps the normal
// layer. Connections opened after the first Arm go through it; arming again aims anew, counting
// from then.
namespace engine::testing {

class WriteKillSwitch {
public:
    static void Arm(int killAt);
};

}  // namespace engine::testing
