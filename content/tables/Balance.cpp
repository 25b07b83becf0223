/*
 * Turns the embedded balance text into one Balance value, or into a one-line reason why it cannot.
 * Parse sends the JSON root through a chain of small readers that fill a shared Balance. A reader
 * that meets an unsound value writes the reason to *error, naming the spot as in
 * "Levels[2].RewardCount", and returns false, which ends the chain. Item kinds have to be read
 * before levels, since rewards are checked against them. A failed run leaves the Balance half
 * filled, so Parse drops it whole. Current parses once and keeps the tables for the rest of the
 * run.
 */
#include "content/tables/Balance.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <string>
#include <utility>

#include "engine/storage/Json.h"
#include "game/data/ItemType.h"

namespace content {

namespace {

// Reads the integer member of object into *out; false with *error naming `where` when it is
// missing, not a 32-bit integer, or below `least`.
bool ReadInt(const engine::JsonValue& object, std::string_view member, const std::string& where,
             std::int32_t least, std::int32_t* out, std::string* error) {
    const engine::JsonValue* value = engine::Json::Find(object, member);
    // The lowest 32-bit value stands for "no usable number", so a missing member, a text and a
    // fraction such as 2.5 all end in the same refusal below.
    constexpr std::int32_t kNone = std::numeric_limits<std::int32_t>::min();
    const std::int32_t number =
        value && value->is_number_integer() ? engine::Json::GetInt(object, member, kNone) : kNone;
    // The sentinel is tested on its own, so it is refused whatever `least` is. With `least` 0, a
    // value of 0 passes and -1 fails. *out is written only after this test, so on failure the
    // field keeps its default.
    if (number == kNone || number < least) {
        *error = where + " must be an integer of at least " + std::to_string(least);
        return false;
    }
    *out = number;
    return true;
}

// Fills the catalogue that ReadLevel later looks reward names up in. Order is kept as written,
// since it is the catalogue order.
bool ReadItemKinds(const engine::JsonValue& json, Balance& balance, std::string* error) {
    const engine::JsonValue* kinds = engine::Json::Find(json, "ItemKinds");
    if (!kinds || !kinds->is_array()) {
        *error = "ItemKinds must be a list of item names";
        return false;
    }
    // A fresh Balance already lists "money"; without clearing, the file's own "money" would come
    // second and the default entry would satisfy the check at the end even if the file left it
    // out.
    balance.ItemKinds.clear();
    for (const engine::JsonValue& kind : *kinds) {
        if (!kind.is_string() || kind.get<std::string>().empty()) {
            *error = "ItemKinds must hold non-empty names";
            return false;
        }
        balance.ItemKinds.push_back(kind.get<std::string>());
    }
    // Checked after the whole list is in, so "money" may stand at any position.
    if (std::find(balance.ItemKinds.begin(), balance.ItemKinds.end(), game::ItemType::kMoney) ==
        balance.ItemKinds.end()) {
        *error = "ItemKinds must contain \"money\"";
        return false;
    }
    return true;
}

// Reads one row of "Levels"; `where` is the row's path and only serves the error text. Needs
// balance.ItemKinds to be filled already.
bool ReadLevel(const engine::JsonValue& row, const std::string& where, const Balance& balance,
               Balance::Level& level, std::string* error) {
    // A level asks for at least 1 star but may reward 0 items. Both members are required; the
    // zeros in Balance::Level are not used as fallbacks for the file.
    if (!ReadInt(row, "RequirementStar", where + ".RequirementStar", 1, &level.RequirementStar,
                 error) ||
        !ReadInt(row, "RewardCount", where + ".RewardCount", 0, &level.RewardCount, error)) {
        return false;
    }
    // A missing RewardType becomes empty text. ReadItemKinds refuses empty names, so the lookup
    // below turns that down together with misspelt kinds.
    level.RewardType = engine::Json::GetString(row, "RewardType", "");
    if (std::find(balance.ItemKinds.begin(), balance.ItemKinds.end(), level.RewardType) ==
        balance.ItemKinds.end()) {
        *error = where + ".RewardType must name one of ItemKinds";
        return false;
    }
    return true;
}

// Appends the rows in file order, because a row's position is its level index. Unlike "Missions"
// or "Unlocks", this table is required and needs at least one row.
bool ReadLevels(const engine::JsonValue& json, Balance& balance, std::string* error) {
    const engine::JsonValue* rows = engine::Json::Find(json, "Levels");
    if (!rows || !rows->is_array() || rows->empty()) {
        *error = "Levels must be a non-empty list of level rows";
        return false;
    }
    for (size_t i = 0; i < rows->size(); ++i) {
        Balance::Level level;
        if (!ReadLevel((*rows)[i], "Levels[" + std::to_string(i) + "]", balance, level, error)) {
            return false;
        }
        balance.Levels.push_back(std::move(level));
    }
    return true;
}

// An unlock level: "Price" (at least 0), "Stars" (at least 0, default
// UnlockPointLevelInfo::kDefaultStars) and "RequiredLevel" (at least 1, default 1).
bool ReadUnlockLevels(const engine::JsonValue* rows, const std::string& where,
                      std::vector<game::UnlockPointLevelInfo>& levels, std::string* error) {
    // Null means the member was absent, so callers can pass the result of Find straight in. This
    // makes the list required wherever it is read, unless the caller tests for null first.
    if (!rows || !rows->is_array() || rows->empty()) {
        *error = where + " must be a non-empty list of levels";
        return false;
    }
    for (size_t i = 0; i < rows->size(); ++i) {
        const engine::JsonValue& row = (*rows)[i];
        const std::string at = where + "[" + std::to_string(i) + "]";
        game::UnlockPointLevelInfo level;
        // The object test comes first so that members are looked up only in an object. "Stars" and
        // "RequiredLevel" are range-checked only when present; otherwise the defaults of
        // UnlockPointLevelInfo stay. A row of just {"Price": 50} therefore costs 50 with the
        // default stars and required level, while "Stars": -1 fails the whole file.
        if (!row.is_object() ||
            !ReadInt(row, "Price", at + ".Price", 0, &level.RequiredPrice, error) ||
            (engine::Json::Find(row, "Stars") &&
             !ReadInt(row, "Stars", at + ".Stars", 0, &level.Stars, error)) ||
            (engine::Json::Find(row, "RequiredLevel") &&
             !ReadInt(row, "RequiredLevel", at + ".RequiredLevel", 1, &level.RequiredLevel,
                      error))) {
            // When a number was at fault, ReadInt has already written a more exact reason, so only
            // the non-object case needs its text here.
            if (!row.is_object())
                *error = at + " must be an object";
            return false;
        }
        levels.push_back(level);
    }
    return true;
}

// The list has to be there but may be empty, unlike the level lists inside it. On failure the
// buildings read so far stay in `balance`, which Parse then discards.
bool ReadBuildings(const engine::JsonValue* rows, Balance& balance, std::string* error) {
    if (!rows || !rows->is_array()) {
        *error = "Unlocks.Buildings must be a list of buildings";
        return false;
    }
    for (size_t i = 0; i < rows->size(); ++i) {
        const engine::JsonValue& row = (*rows)[i];
        const std::string at = "Unlocks.Buildings[" + std::to_string(i) + "]";
        Balance::Building building;
        // A row that is not an object gets an empty Place and is refused just below, so the later
        // lookups in this row work on an object.
        building.Place = row.is_object() ? engine::Json::GetString(row, "Place", "") : "";
        if (building.Place.empty()) {
            *error = at + ".Place must name a place of the site";
            return false;
        }
        // Without "Pad" the point stays at [0, 0], the origin of the place's frame. When given, it
        // must be exactly two numbers; the second is z, stored as the vector's second component.
        if (const engine::JsonValue* pad = engine::Json::Find(row, "Pad")) {
            if (!pad->is_array() || pad->size() != 2 || !(*pad)[0].is_number() ||
                !(*pad)[1].is_number()) {
                *error = at + ".Pad must be a point [x, z]";
                return false;
            }
            building.Pad = engine::Vec2((*pad)[0].get<float>(), (*pad)[1].get<float>());
        }
        if (!ReadUnlockLevels(engine::Json::Find(row, "Levels"), at + ".Levels", building.Levels,
                              error)) {
            return false;
        }
        balance.Buildings.push_back(std::move(building));
    }
    return true;
}

// Cinema levels at `where`: unlock levels, each with "Tickets", a non-empty list of ticket prices
// of at least 1, and an optional "TipCount" of at least 1.
bool ReadCinemaLevels(const engine::JsonValue* rows, const std::string& where,
                      std::vector<Balance::CinemaUpgrade>& out, std::string* error) {
    // Read into a list of its own first, because the shared reader knows nothing of tickets. Its
    // success also proves that `rows` is a non-empty array of objects with one entry in `levels`
    // per row, which the loop below relies on when it indexes both with i.
    std::vector<game::UnlockPointLevelInfo> levels;
    if (!ReadUnlockLevels(rows, where, levels, error))
        return false;
    for (size_t i = 0; i < levels.size(); ++i) {
        const std::string at = where + "[" + std::to_string(i) + "].Tickets";
        const engine::JsonValue* tickets = engine::Json::Find((*rows)[i], "Tickets");
        // TipCount is left at its default 0, which keeps the road's tip ceiling unless the row
        // sets one.
        Balance::CinemaUpgrade upgrade{levels[i], {}};
        // Compared in 64 bits before the price is narrowed to 32, so a price of 3000000000 is
        // refused instead of wrapping. Fractions such as 2.5 fail the integer test.
        const auto whole = [](const engine::JsonValue& price) {
            return price.is_number_integer() && price.get<std::int64_t>() >= 1 &&
                   price.get<std::int64_t>() <= std::numeric_limits<std::int32_t>::max();
        };
        const bool sound = tickets && tickets->is_array() && !tickets->empty() &&
                           std::all_of(tickets->begin(), tickets->end(), whole);
        if (!sound) {
            *error = at + " must be a non-empty list of whole prices of at least 1";
            return false;
        }
        for (const engine::JsonValue& price : *tickets)
            upgrade.Tickets.push_back(price.get<std::int32_t>());
        // Only a present "TipCount" is checked, and then from 1 up: a written 0 is an error,
        // although leaving the member out gives 0.
        if (engine::Json::Find((*rows)[i], "TipCount") &&
            !ReadInt((*rows)[i], "TipCount", where + "[" + std::to_string(i) + "].TipCount", 1,
                     &upgrade.TipCount, error)) {
            return false;
        }
        out.push_back(std::move(upgrade));
    }
    return true;
}

// The optional "CinemaUpgrades" of the first area.
bool ReadCinemaUpgrades(const engine::JsonValue* rows, Balance& balance, std::string* error) {
    // Leaving the member out is fine, but an empty list is not: ReadCinemaLevels needs at least
    // one row once the member exists.
    return !rows || ReadCinemaLevels(rows, "Unlocks.CinemaUpgrades", balance.CinemaUpgrades, error);
}

// The optional "CinemaAreas": the later areas, each naming its "Place", with its cinema
// "Levels" (the build first) and the unlock levels of its "Spaces" past the first.
bool ReadLaterCinemaAreas(const engine::JsonValue* rows, Balance& balance, std::string* error) {
    if (!rows)
        return true;
    // An empty list passes and gives no later areas; a listed area must be complete.
    if (!rows->is_array()) {
        *error = "Unlocks.CinemaAreas must be a list of cinema areas";
        return false;
    }
    for (size_t i = 0; i < rows->size(); ++i) {
        const engine::JsonValue& row = (*rows)[i];
        const std::string at = "Unlocks.CinemaAreas[" + std::to_string(i) + "]";
        Balance::LaterCinemaArea area;
        // The same guard as for buildings: a row that is not an object ends up with an empty Place
        // and goes no further.
        area.Place = row.is_object() ? engine::Json::GetString(row, "Place", "") : "";
        if (area.Place.empty()) {
            *error = at + ".Place must name a cinema area of the site";
            return false;
        }
        // Both lists are required and non-empty, since the readers refuse null as well as empty
        // rows. An area therefore always has a level to build it and at least one space to sell.
        if (!ReadCinemaLevels(engine::Json::Find(row, "Levels"), at + ".Levels", area.Levels,
                              error) ||
            !ReadUnlockLevels(engine::Json::Find(row, "Spaces"), at + ".Spaces", area.SpaceLevels,
                              error)) {
            return false;
        }
        balance.LaterCinemaAreas.push_back(std::move(area));
    }
    return true;
}

// Rows of "Value" (a number, never below the row before) and "Price" (at least 0).
bool ReadUpgrade(const engine::JsonValue& upgrades, std::string_view name,
                 std::vector<game::UpgradeableValueLevelInfo>& table, std::string* error) {
    const std::string where = "Unlocks.Upgrades." + std::string(name);
    const engine::JsonValue* rows = engine::Json::Find(upgrades, name);
    if (!rows || !rows->is_array() || rows->empty()) {
        *error = where + " must be a non-empty list of levels";
        return false;
    }
    for (size_t i = 0; i < rows->size(); ++i) {
        const engine::JsonValue& row = (*rows)[i];
        const std::string at = where + "[" + std::to_string(i) + "]";
        // Null for a row that is not an object too, so one message covers both that and a missing
        // "Value".
        const engine::JsonValue* value =
            row.is_object() ? engine::Json::Find(row, "Value") : nullptr;
        game::UpgradeableValueLevelInfo level;
        if (!value || !value->is_number()) {
            *error = at + ".Value must be a number";
            return false;
        }
        level.Value = value->get<float>();
        // Equal neighbours are allowed, only a drop is refused: 3, 3, 4 passes, while 3, 4, 3.5
        // fails at row 2. The first row has nothing to compare with. This relies on `table` being
        // empty when the reader starts.
        if (!table.empty() && level.Value < table.back().Value) {
            *error = at + ".Value must not be below the level before";
            return false;
        }
        if (!ReadInt(row, "Price", at + ".Price", 0, &level.Price, error))
            return false;
        table.push_back(level);
    }
    return true;
}

// The rows of one worker: unlock levels that each also hold a positive number `speed`.
bool ReadWorker(const engine::JsonValue& workers, std::string_view name, std::string_view speed,
                Balance::Worker& worker, std::string* error) {
    const std::string where = "Unlocks.Workers." + std::string(name);
    const engine::JsonValue* rows = engine::Json::Find(workers, name);
    // Once this passes, `rows` is a non-null array of objects, so the loop can dereference it
    // without further tests.
    if (!ReadUnlockLevels(rows, where, worker.Levels, error))
        return false;
    for (size_t i = 0; i < rows->size(); ++i) {
        const engine::JsonValue* value = engine::Json::Find((*rows)[i], speed);
        // The test is made on the value as a float, the form in which it is stored. Zero is
        // refused along with negatives.
        if (!value || !value->is_number() || !(value->get<float>() > 0.0f)) {
            *error = where + "[" + std::to_string(i) + "]." + std::string(speed) +
                     " must be a positive number";
            return false;
        }
        // One speed is added per row, so Speeds[i] belongs to Levels[i]. Both lists have to grow
        // together if rows are ever skipped or filtered.
        worker.Speeds.push_back(value->get<float>());
    }
    return true;
}

// The optional "Workers" table of "Unlocks".
bool ReadWorkers(const engine::JsonValue& unlocks, Balance& balance, std::string* error) {
    const engine::JsonValue* workers = engine::Json::Find(unlocks, "Workers");
    if (!workers)
        return true;
    if (!workers->is_object()) {
        *error = "Unlocks.Workers must be an object";
        return false;
    }
    // Once the table exists, all three workers are needed, because a missing one reaches
    // ReadUnlockLevels as null rows. The speed member differs per worker: a higher MoveSpeed is
    // faster, but ClearSpeed and Duration are seconds, so there a lower number is faster.
    return ReadWorker(*workers, "Cleaner", "ClearSpeed", balance.Cleaner, error) &&
           ReadWorker(*workers, "Waiter", "MoveSpeed", balance.Waiter, error) &&
           ReadWorker(*workers, "Cashier", "Duration", balance.Cashier, error);
}

// The optional "Unlocks" table; when present, every part of it must be sound.
bool ReadUnlocks(const engine::JsonValue& json, Balance& balance, std::string* error) {
    const engine::JsonValue* unlocks = engine::Json::Find(json, "Unlocks");
    // Absence is a success that leaves the defaults: no start money on the ground and nothing to
    // build or buy.
    if (!unlocks)
        return true;
    if (!unlocks->is_object()) {
        *error = "Unlocks must be an object";
        return false;
    }
    // These two are fetched ahead of the chain because it dereferences them; both must be proven
    // objects first.
    const engine::JsonValue* grid = engine::Json::Find(*unlocks, "StartGrid");
    const engine::JsonValue* upgrades = engine::Json::Find(*unlocks, "Upgrades");
    if (!grid || !grid->is_object() || !upgrades || !upgrades->is_object()) {
        *error = "Unlocks.StartGrid and Unlocks.Upgrades must be objects";
        return false;
    }
    // Runs left to right and stops at the first failure, so the reason kept is that of the first
    // bad part. Spaces, Buildings and both upgrade tables are required here; CinemaUpgrades,
    // CinemaAreas and Workers accept being absent.
    return ReadInt(*grid, "Money", "Unlocks.StartGrid.Money", 0, &balance.StartGridMoney, error) &&
           ReadInt(*grid, "Pieces", "Unlocks.StartGrid.Pieces", 0, &balance.StartGridPieces,
                   error) &&
           ReadUnlockLevels(engine::Json::Find(*unlocks, "Spaces"), "Unlocks.Spaces",
                            balance.SpaceLevels, error) &&
           ReadBuildings(engine::Json::Find(*unlocks, "Buildings"), balance, error) &&
           ReadCinemaUpgrades(engine::Json::Find(*unlocks, "CinemaUpgrades"), balance, error) &&
           ReadLaterCinemaAreas(engine::Json::Find(*unlocks, "CinemaAreas"), balance, error) &&
           ReadUpgrade(*upgrades, "Speed", balance.SpeedUpgrade, error) &&
           ReadUpgrade(*upgrades, "Capacity", balance.CapacityUpgrade, error) &&
           ReadWorkers(*unlocks, balance, error);
}

// A float member of at least 0 into *out when present.
bool ReadDelay(const engine::JsonValue& row, std::string_view member, const std::string& where,
               float* out, std::string* error) {
    const engine::JsonValue* value = engine::Json::Find(row, member);
    // Keeps whatever *out already holds, so the defaults of Balance::Mission apply: 0 for
    // StartFocusDelay and 1 for SpaceFocusDelay.
    if (!value)
        return true;
    if (!value->is_number() || value->get<float>() < 0.0f) {
        *error = where + "." + std::string(member) + " must be a number of at least 0";
        return false;
    }
    *out = value->get<float>();
    return true;
}

// Called for UnlockPointsMission alone. An empty list is refused, as the mission would name no
// unlock point to reach.
bool ReadMissionPoints(const engine::JsonValue& row, const std::string& where,
                       Balance::Mission& mission, std::string* error) {
    const engine::JsonValue* points = engine::Json::Find(row, "UnlockPointInfos");
    if (!points || !points->is_array() || points->empty()) {
        *error = where + ".UnlockPointInfos must be a non-empty list of points";
        return false;
    }
    for (size_t i = 0; i < points->size(); ++i) {
        const engine::JsonValue& info = (*points)[i];
        const std::string at = where + ".UnlockPointInfos[" + std::to_string(i) + "]";
        Balance::Mission::Point point;
        point.Key = info.is_object() ? engine::Json::GetString(info, "Key", "") : "";
        if (point.Key.empty()) {
            *error = at + ".Key must name an unlock point";
            return false;
        }
        // TargetLevel must be written out for each point; the default of 1 in Point is not a
        // fallback for the file.
        if (!ReadInt(info, "TargetLevel", at + ".TargetLevel", 1, &point.TargetLevel, error))
            return false;
        mission.UnlockPointInfos.push_back(std::move(point));
    }
    return true;
}

// The text field a kind needs into mission; false with *error when it is empty.
bool ReadMissionTarget(const engine::JsonValue& row, const std::string& where,
                       const Balance::MissionKind& kind, Balance::Mission& mission,
                       std::string* error) {
    // kind.Field is a pointer to a member, so this picks the text field of this very mission that
    // belongs to its kind. For "StoreMission" it is mission.StorePath, read from the member
    // "StorePath".
    std::string& target = mission.*kind.Field;
    target = engine::Json::GetString(row, kind.FieldName, "");
    if (target.empty()) {
        *error = where + "." + kind.FieldName + " must be a non-empty text";
        return false;
    }
    return true;
}

// Reads the settings shared by all kinds, then only what the mission's own kind needs. Members
// that belong to another kind are not looked at and cause no error.
bool ReadMission(const engine::JsonValue& row, const std::string& where, Balance::Mission& mission,
                 std::string* error) {
    mission.Kind = row.is_object() ? engine::Json::GetString(row, "Kind", "") : "";
    // Points into the static kMissionKinds table, so it stays valid after the loop. Still null
    // afterwards means the name is unknown, or the row was not an object and gave an empty Kind.
    const Balance::MissionKind* kind = nullptr;
    for (const Balance::MissionKind& known : Balance::kMissionKinds) {
        if (mission.Kind == known.Kind)
            kind = &known;
    }
    if (!kind) {
        *error = where + ".Kind must name a mission kind";
        return false;
    }
    mission.EnableFocus = engine::Json::GetBool(row, "EnableFocus", true);
    mission.EnableArrow3D = engine::Json::GetBool(row, "EnableArrow3D", true);
    if (!ReadDelay(row, "StartFocusDelay", where, &mission.StartFocusDelay, error) ||
        !ReadDelay(row, "SpaceFocusDelay", where, &mission.SpaceFocusDelay, error)) {
        return false;
    }
    // Kinds with a text field are finished here. ClearCarAreaMission and UnlockPointsMission have
    // a null Field, and a null member pointer must not be applied to a mission.
    if (kind->Field)
        return ReadMissionTarget(row, where, *kind, mission, error);
    // Only UnlockPointsMission goes on to read its points; for ClearCarAreaMission the left side
    // is already true and nothing more is needed. A new kind without a text field would pass here
    // unchecked.
    return mission.Kind != "UnlockPointsMission" || ReadMissionPoints(row, where, mission, error);
}

// The optional "Missions" list.
bool ReadMissions(const engine::JsonValue& json, Balance& balance, std::string* error) {
    const engine::JsonValue* rows = engine::Json::Find(json, "Missions");
    if (!rows)
        return true;
    if (!rows->is_array()) {
        *error = "Missions must be a list of missions";
        return false;
    }
    for (size_t i = 0; i < rows->size(); ++i) {
        Balance::Mission mission;
        if (!ReadMission((*rows)[i], "Missions[" + std::to_string(i) + "]", mission, error))
            return false;
        balance.Missions.push_back(std::move(mission));
    }
    return true;
}

// The optional "GameSpeeds" list: positive time scales in cycling order.
bool ReadGameSpeeds(const engine::JsonValue& json, Balance& balance, std::string* error) {
    const engine::JsonValue* speeds = engine::Json::Find(json, "GameSpeeds");
    if (!speeds)
        return true;
    const auto positive = [](const engine::JsonValue& speed) {
        return speed.is_number() && speed.get<float>() > 0.0f;
    };
    // The whole list is checked before anything is replaced, so on failure the default speed list
    // is still whole.
    if (!speeds->is_array() || speeds->empty() ||
        !std::all_of(speeds->begin(), speeds->end(), positive)) {
        *error = "GameSpeeds must be a non-empty list of positive numbers";
        return false;
    }
    // The default list holds 1.0 for files without the member. It has to go first, or a file's [2,
    // 3] would become 1, 2, 3 and the game would start at the wrong speed.
    balance.GameSpeeds.clear();
    for (const engine::JsonValue& speed : *speeds)
        balance.GameSpeeds.push_back(speed.get<float>());
    return true;
}

}  // namespace

// Gives either complete tables or none. `error` may be null when the caller does not want the
// reason.
std::optional<Balance> Balance::Parse(std::string_view text, std::string* error) {
    std::string reason;
    // The readers write to their error pointer without testing it, so they get the address of this
    // local text rather than the caller's pointer.
    std::optional<engine::JsonValue> json = engine::Json::Parse(text, &reason);
    Balance balance;
    const bool ok =
        json && json->is_object() &&
        ReadInt(*json, "StartMoney", "StartMoney", 0, &balance.StartMoney, &reason) &&
        ReadInt(*json, "ItemPoolSize", "ItemPoolSize", 0, &balance.ItemPoolSize, &reason) &&
        ReadItemKinds(*json, balance, &reason) && ReadLevels(*json, balance, &reason) &&
        ReadUnlocks(*json, balance, &reason) && ReadMissions(*json, balance, &reason) &&
        ReadGameSpeeds(*json, balance, &reason);
    if (ok)
        return balance;
    // A root that is valid JSON but not an object, such as a list, stops the chain before any
    // reader runs and leaves `reason` unset, hence the fixed text. In the other cases the parser
    // or a reader supplied the reason.
    if (error)
        *error = json && !json->is_object() ? "the file must hold one JSON object" : reason;
    return std::nullopt;
}

const Balance& Balance::Current() {
    // A function-local static is initialised once, on the first call, even when several threads
    // arrive together. The text is therefore parsed once and a broken file is reported once; later
    // calls return the same object.
    static const Balance current = [] {
        std::string error;
        if (std::optional<Balance> parsed = Parse(EmbeddedText(), &error))
            return *parsed;
        std::fprintf(stderr, "error: content/data/balance.json: %s; running with default tables\n",
                     error.c_str());
        // A plain Balance rather than the half-read one, so the fallback does not depend on where
        // reading stopped.
        return Balance{};
    }();
    return current;
}

}  // namespace content
