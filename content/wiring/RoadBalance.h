#pragma once
// The numbers of the customer road, from the "Road" table of the balance file: the price and
// length of a film, the tip ceiling, how fast cars drive, the spare cars the pools allow
// for and the capacities of the venues' levels. A missing or broken table logs one line and
// gives the defaults below, with which the road still runs.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace content {

class RoadBalance {
public:
    std::int32_t TicketPrice = 5;
    float MovieDuration = 8.0f;
    std::int32_t TipCount = 10;
    float CarSpeed = 8.0f;
    // Cars that may be on the road at once beyond the places where cars wait or park (those
    // driving out); the car and customer pools start with room for both.
    std::int32_t SpareCars = 6;
    // Capacity of each built level, level 1 first; one variant per entry.
    std::vector<std::int32_t> StoreCapacities{6, 12};
    std::vector<std::int32_t> CarWashCapacities{5, 10};

    // The "Road" table of a balance file's text; empty with *error set to one line when the
    // table is missing or a number is missing, ill-typed or out of range.
    static std::optional<RoadBalance> Parse(std::string_view text, std::string* error = nullptr);
    // The table of the embedded balance file, parsed on first use.
    static const RoadBalance& Current();
};

}  // namespace content
