#pragma once
// `drivein prefs dump`: every entry of the store as one JSON object, texts as
// strings and integers as numbers.
class PrefsCommand {
public:
    static int Dump();
};
