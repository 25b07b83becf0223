#pragma once
// The balance tables of the game: the numbers designers tune, kept in content/data/balance.json
// and embedded into the program when it is built (so the executable carries them wherever it
// runs). Parse checks the whole file; a bad file is a build of broken data, reported in one line.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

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

    // The tables in text; empty with *error set to one line when the text is not a sound
    // balance file (not JSON, a missing or ill-typed table, no "money", a requirement below 1,
    // a negative amount, a reward of an unknown kind).
    static std::optional<Balance> Parse(std::string_view text, std::string* error = nullptr);

    // The embedded file, parsed on first use. A broken file logs one line and gives the
    // default tables (only "money", no levels), with which the game still runs.
    static const Balance& Current();

    // The embedded text of content/data/balance.json.
    static std::string_view EmbeddedText();
};

}  // namespace content
