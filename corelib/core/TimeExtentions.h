#pragma once
// Duration text from the short unit names: 3605 s reads "1h 5s". Components
// are written from days down, zero ones skipped, at most `maxUnit` of them.
#include <chrono>
#include <cstdint>
#include <string>

namespace corelib {

class TimeExtentions {
public:
    // Unit names; writable so a translation can replace them.
    static inline std::string dayShort = "d";
    static inline std::string hoursShort = "h";
    static inline std::string minuntesShort = "m";
    static inline std::string secondsShort = "s";

    static std::string ToTimeString(std::int32_t seconds, int maxUnit);
    static std::string ToTimeString(std::chrono::seconds duration, int maxUnit);
};

}  // namespace corelib
