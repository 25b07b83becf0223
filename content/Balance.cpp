/*
 * Turns the JSON text of the balance tables into a Balance, all or nothing. One helper checks each
 * table and leaves a one-line reason at the first failure; Parse chains them and hands out either
 * a complete Balance or none. The item kinds must be read before the levels, because each level's
 * reward is looked up among them. Current does this once for the embedded text and keeps the
 * result until the program ends.
 */
#include "content/Balance.h"

#include <algorithm>
#include <cstdio>
#include <limits>
#include <string>
#include <utility>

#include "engine/storage/Json.h"
#include "game/item/ItemType.h"

namespace content {

namespace {

// Reads the integer member of object into *out; false with *error naming `where` when it is
// missing, not a 32-bit integer, or below `least`.
bool ReadInt(const engine::JsonValue& object, std::string_view member, const std::string& where,
             std::int32_t least, std::int32_t* out, std::string* error) {
    const engine::JsonValue* value = engine::Json::Find(object, member);
    // The lowest 32-bit value marks "no usable number", so a member that really holds it is
    // refused too.
    constexpr std::int32_t kNone = std::numeric_limits<std::int32_t>::min();
    const std::int32_t number =
        value && value->is_number_integer() ? engine::Json::GetInt(object, member, kNone) : kNone;
    if (number == kNone || number < least) {
        *error = where + " must be an integer of at least " + std::to_string(least);
        return false;
    }
    *out = number;
    return true;
}

bool ReadItemKinds(const engine::JsonValue& json, Balance& balance, std::string* error) {
    const engine::JsonValue* kinds = engine::Json::Find(json, "ItemKinds");
    if (!kinds || !kinds->is_array()) {
        *error = "ItemKinds must be a list of item names";
        return false;
    }
    // Drops the default "money" entry; otherwise it would stand before the file's own names and
    // appear twice.
    balance.ItemKinds.clear();
    for (const engine::JsonValue& kind : *kinds) {
        if (!kind.is_string() || kind.get<std::string>().empty()) {
            *error = "ItemKinds must hold non-empty names";
            return false;
        }
        balance.ItemKinds.push_back(kind.get<std::string>());
    }
    if (std::find(balance.ItemKinds.begin(), balance.ItemKinds.end(), game::ItemType::kMoney) ==
        balance.ItemKinds.end()) {
        *error = "ItemKinds must contain \"money\"";
        return false;
    }
    return true;
}

bool ReadLevel(const engine::JsonValue& row, const std::string& where, const Balance& balance,
               Balance::Level& level, std::string* error) {
    if (!ReadInt(row, "RequirementStar", where + ".RequirementStar", 1, &level.RequirementStar,
                 error) ||
        !ReadInt(row, "RewardCount", where + ".RewardCount", 0, &level.RewardCount, error)) {
        return false;
    }
    level.RewardType = engine::Json::GetString(row, "RewardType", "");
    // Compares with the kinds just loaded: with only "money" and "wood" listed, a reward of
    // "stone" fails the whole file.
    if (std::find(balance.ItemKinds.begin(), balance.ItemKinds.end(), level.RewardType) ==
        balance.ItemKinds.end()) {
        *error = where + ".RewardType must name one of ItemKinds";
        return false;
    }
    return true;
}

bool ReadLevels(const engine::JsonValue& json, Balance& balance, std::string* error) {
    const engine::JsonValue* rows = engine::Json::Find(json, "Levels");
    if (!rows || !rows->is_array() || rows->empty()) {
        *error = "Levels must be a non-empty list of level rows";
        return false;
    }
    for (size_t i = 0; i < rows->size(); ++i) {
        Balance::Level level;
        // The row's path goes into the message: a RewardCount of -1 in the third row gives
        // "Levels[2].RewardCount must be an integer of at least 0".
        if (!ReadLevel((*rows)[i], "Levels[" + std::to_string(i) + "]", balance, level, error)) {
            return false;
        }
        balance.Levels.push_back(std::move(level));
    }
    return true;
}

}  // namespace

std::optional<Balance> Balance::Parse(std::string_view text, std::string* error) {
    std::string reason;
    std::optional<engine::JsonValue> json = engine::Json::Parse(text, &reason);
    Balance balance;
    // The chain stops at the first failure, so json is dereferenced only when it holds a value,
    // and reason keeps the message of the step that failed.
    const bool ok =
        json && json->is_object() &&
        ReadInt(*json, "StartMoney", "StartMoney", 0, &balance.StartMoney, &reason) &&
        ReadInt(*json, "ItemPoolSize", "ItemPoolSize", 0, &balance.ItemPoolSize, &reason) &&
        ReadItemKinds(*json, balance, &reason) && ReadLevels(*json, balance, &reason);
    if (ok)
        return balance;
    // Valid JSON of another kind, such as a list, stops the chain before a helper can write a
    // reason, so its message is made here.
    if (error)
        *error = json && !json->is_object() ? "the file must hold one JSON object" : reason;
    return std::nullopt;
}

const Balance& Balance::Current() {
    // A local static is initialised once, on the first call, even with several threads; a broken
    // file is therefore reported once, not on every call.
    static const Balance current = [] {
        std::string error;
        if (std::optional<Balance> parsed = Parse(EmbeddedText(), &error))
            return *parsed;
        std::fprintf(stderr, "error: content/data/balance.json: %s; running with default tables\n",
                     error.c_str());
        return Balance{};
    }();
    return current;
}

}  // namespace content
