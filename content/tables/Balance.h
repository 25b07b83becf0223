#pragma once
// The balance tables of the game: the numbers designers tune, kept in content/data/balance.json
// and embedded into the program when it is built (so the executable carries them wherever it
// runs). Parse checks the whole file; a bad file is a build of broken data, reported in one line.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Types.h"
#include "game/unlock/UnlockPointLevelInfo.h"
#include "game/upgrade/UpgradeableValueLevelInfo.h"

namespace content {

class Balance {
public:
    struct Level {
        std::int32_t RequirementStar = 0;
        std::string RewardType;
        std::int32_t RewardCount = 0;
    };

    // Money in the bag of a new game.
    std::int32_t StartMoney = 0;
    // Names of the item kinds, in catalogue order; "money" among them.
    std::vector<std::string> ItemKinds{"money"};
    // Copies each item pool makes at start; empty pools make more.
    std::int32_t ItemPoolSize = 0;
    // Row i is level index i.
    std::vector<Level> Levels;

    // What a new game can build and buy on the site: the "Unlocks" table. Without the table the
    // site has nothing to pay for and no start money on the ground.
    struct Building {
        // The named place of the site the point builds; also the point's saved key.
        std::string Place;
        // Where its pad lies, [x, z] in the place's frame.
        engine::Vec2 Pad{0.0f};
        std::vector<game::UnlockPointLevelInfo> Levels;
    };
    // Money lying in the grid at "Start Money" in a new game, and the pieces it is spread over.
    std::int32_t StartGridMoney = 0;
    std::int32_t StartGridPieces = 0;
    // The levels of the parking spaces of Cinema Area 1 behind unlock points, from space 1.2 on;
    // the mission chain switches each on.
    std::vector<game::UnlockPointLevelInfo> SpaceLevels;
    std::vector<Building> Buildings;
    // A worker hired through an unlock point: the point's levels (hiring first) and, for each,
    // the worker's speed at that level.
    struct Worker {
        std::vector<game::UnlockPointLevelInfo> Levels;
        std::vector<float> Speeds;
    };
    // The optional "Workers" table of "Unlocks": the cleaner's ClearSpeed (seconds to clear a
    // space), the waiter's MoveSpeed (units per second), the cashier's Duration (seconds to
    // sell a ticket). Without the table nobody can be hired.
    Worker Cleaner;
    Worker Waiter;
    Worker Cashier;
    // The upgrades of Cinema Area 1 after its free first level, each with the ticket prices of
    // the film types its new screen offers (the first level's one type is the road's ticket
    // price).
    struct CinemaUpgrade {
        game::UnlockPointLevelInfo Level;
        std::vector<std::int32_t> Tickets;
        // The tip ceiling of the films on its screen (the optional "TipCount", at least 1); 0
        // leaves the road's.
        std::int32_t TipCount = 0;
    };
    std::vector<CinemaUpgrade> CinemaUpgrades;
    // A cinema area past the first (the optional "CinemaAreas" table): its point's levels, the
    // build first, each putting up a screen with its film types, and the levels of its spaces
    // from the first on, each sold by a point of its own.
    struct LaterCinemaArea {
        // The named area of the site; also its point's saved key.
        std::string Place;
        std::vector<CinemaUpgrade> Levels;
        std::vector<game::UnlockPointLevelInfo> SpaceLevels;
    };
    std::vector<LaterCinemaArea> LaterCinemaAreas;
    // The avatar's speed and carrying capacity per upgrade level, level 0 first.
    std::vector<game::UpgradeableValueLevelInfo> SpeedUpgrade;
    std::vector<game::UpgradeableValueLevelInfo> CapacityUpgrade;

    // One task of the mission chain: the "Missions" list, in chain order. Kind is the mission's
    // class name; each kind reads only its own fields (the grid's Key, BoxOfficeName, Path,
    // StorePath, or EnableArrow3D and UnlockPointInfos).
    struct Mission {
        struct Point {
            std::string Key;
            std::int32_t TargetLevel = 1;
        };
        std::string Kind;
        bool EnableFocus = true;
        float StartFocusDelay = 0.0f;
        float SpaceFocusDelay = 1.0f;
        std::string Key;
        std::string BoxOfficeName;
        std::string Path;
        std::string StorePath;
        bool EnableArrow3D = true;
        std::vector<Point> UnlockPointInfos;
    };
    // Without the list the game has no missions.
    std::vector<Mission> Missions;

    // The speeds of the HUD's speed button, in cycling order (the game starts at the first);
    // the optional "GameSpeeds" list, without which the game runs at normal speed only.
    std::vector<float> GameSpeeds{1.0f};

    // The mission kinds the "Missions" list may name, with the text field each one needs (none
    // for ClearCarAreaMission; UnlockPointsMission needs a non-empty UnlockPointInfos instead).
    struct MissionKind {
        const char* Kind;
        const char* FieldName;
        std::string Mission::*Field;
    };
    static constexpr MissionKind kMissionKinds[] = {
        {"ClearCarAreaMission", nullptr, nullptr},
        {"CollectItemGridMission", "Key", &Mission::Key},
        {"SellTicketMission", "BoxOfficeName", &Mission::BoxOfficeName},
        {"StorangeMission", "Path", &Mission::Path},
        {"StoreMission", "StorePath", &Mission::StorePath},
        {"UnlockPointsMission", nullptr, nullptr},
    };

    // The tables in text; empty with *error set to one line when the text is not a sound
    // balance file (not JSON, a missing or ill-typed table, no "money", a requirement below 1,
    // a negative amount, a reward of an unknown kind,
    // an unlock level with a negative star award or a required level below 1, a cinema
    // level without ticket prices or with one below 1, a later cinema area without its place,
    // levels or spaces, an upgrade table that is empty or
    // whose value falls, a worker level without a positive speed, a mission of an unknown kind
    // or without the field its kind needs, a negative focus delay, a target level below 1, a
    // game speed that is not a positive number).
    static std::optional<Balance> Parse(std::string_view text, std::string* error = nullptr);

    // The embedded file, parsed on first use. A broken file logs one line and gives the
    // default tables (only "money", no levels), with which the game still runs.
    static const Balance& Current();

    // The embedded text of content/data/balance.json.
    static std::string_view EmbeddedText();
};

}  // namespace content
