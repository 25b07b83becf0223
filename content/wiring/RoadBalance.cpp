/*
 * Reads the "Road" table out of JSON text and checks it member by member. Parse hands each value
 * to a helper that either writes one field or leaves a one-line reason and returns false, and the
 * first failure ends the reading. The result is all or nothing: a half-filled table is dropped,
 * never returned. Current runs Parse once on the embedded text and keeps the outcome for the run.
 */
#include "content/wiring/RoadBalance.h"

#include <cstdio>

#include "content/tables/Balance.h"
#include "engine/storage/Json.h"

namespace content {

namespace {

// Returns false so that a caller can report and leave in one statement. It writes through the
// pointer unchecked, so `error` must not be null; Parse passes its own local string.
bool Fail(std::string* error, std::string text) {
    *error = std::move(text);
    return false;
}

bool ReadInt(const engine::JsonValue& table, std::string_view member, std::int32_t least,
             std::int32_t& out, std::string* error) {
    const engine::JsonValue* value = engine::Json::Find(table, member);
    // The value is compared as 64 bits before it is narrowed, so 3000000000 is refused instead of
    // wrapping to a negative number. A number written as 5.0 is refused too, since it is not
    // stored as an integer.
    if (!value || !value->is_number_integer() || value->get<std::int64_t>() < least ||
        value->get<std::int64_t>() > INT32_MAX) {
        return Fail(error, "Road." + std::string(member) + " must be an integer of at least " +
                               std::to_string(least));
    }
    out = static_cast<std::int32_t>(value->get<std::int64_t>());
    return true;
}

bool ReadPositive(const engine::JsonValue& table, std::string_view member, float& out,
                  std::string* error) {
    const engine::JsonValue* value = engine::Json::Find(table, member);
    if (!value || !value->is_number() || !(value->get<double>() > 0.0))
        return Fail(error, "Road." + std::string(member) + " must be a number above 0");
    out = static_cast<float>(value->get<double>());
    return true;
}

bool ReadCapacities(const engine::JsonValue& table, std::string_view member,
                    std::vector<std::int32_t>& out, std::string* error) {
    const engine::JsonValue* list = engine::Json::Find(table, member);
    const std::string what = "Road." + std::string(member);
    if (!list || !list->is_array() || list->empty())
        return Fail(error, what + " must be a non-empty list of capacities");
    // The list arrives holding the defaults, so without this a table of [8, 16] would give 6, 12,
    // 8, 16.
    out.clear();
    for (const engine::JsonValue& entry : *list) {
        if (!entry.is_number_integer() || entry.get<std::int64_t>() < 1 ||
            entry.get<std::int64_t>() > INT32_MAX) {
            return Fail(error, what + " must hold integers of at least 1");
        }
        out.push_back(static_cast<std::int32_t>(entry.get<std::int64_t>()));
    }
    return true;
}

}  // namespace

std::optional<RoadBalance> RoadBalance::Parse(std::string_view text, std::string* error) {
    std::string reason;
    std::optional<engine::JsonValue> json = engine::Json::Parse(text, &reason);
    // Null when the text did not parse, when its root is no object, or when "Road" is absent. The
    // branches below tell the first case apart by `json`, and there the parser's own reason
    // stands.
    const engine::JsonValue* table =
        json && json->is_object() ? engine::Json::Find(*json, "Road") : nullptr;
    RoadBalance road;
    bool ok = false;
    if (json && !table) {
        reason = "Road must be a table of the road's numbers";
    } else if (table && !table->is_object()) {
        reason = "Road must be a table of the road's numbers";
    } else if (table) {
        // The && chain stops at the first bad member, so `reason` names the earliest one in this
        // order.
        ok = ReadInt(*table, "TicketPrice", 0, road.TicketPrice, &reason) &&
             ReadPositive(*table, "MovieDuration", road.MovieDuration, &reason) &&
             ReadInt(*table, "TipCount", 0, road.TipCount, &reason) &&
             ReadPositive(*table, "CarSpeed", road.CarSpeed, &reason) &&
             ReadInt(*table, "SpareCars", 0, road.SpareCars, &reason) &&
             ReadCapacities(*table, "StoreCapacities", road.StoreCapacities, &reason) &&
             ReadCapacities(*table, "CarWashCapacities", road.CarWashCapacities, &reason);
    }
    if (ok)
        return road;
    if (error)
        *error = reason;
    return std::nullopt;
}

const RoadBalance& RoadBalance::Current() {
    // The lambda runs on the first call only, so a failure is logged once and later calls return
    // the same object.
    static const RoadBalance current = [] {
        std::string error;
        if (std::optional<RoadBalance> parsed = Parse(Balance::EmbeddedText(), &error))
            return *parsed;
        std::fprintf(stderr,
                     "error: content/data/balance.json: %s; the road runs with its defaults\n",
                     error.c_str());
        return RoadBalance{};
    }();
    return current;
}

}  // namespace content
