#pragma once
// One kind of item: the catalogue entry that bag entries, item pools and grids refer to by name.
// Its picture and model arrive with rendering; the name is the key everywhere.
#include <string>
#include <string_view>

namespace game {

class ItemType {
public:
    // The one kind named in code: the player's money, in the bag and as pieces in the world.
    static constexpr std::string_view kMoney = "money";

    std::string ItemName;
};

}  // namespace game
