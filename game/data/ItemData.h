#pragma once
// One entry of the bag: how many of one item kind the player holds. Only the name and the count
// are stored; the kind and the bag are bound when the entry is made or the bag is loaded.
#include <cstdint>
#include <string>

#include "engine/storage/Json.h"

namespace game {

class BagData;
class ItemType;

class ItemData {
public:
    ItemData() = default;
    ItemData(std::string itemName, std::int32_t itemCount);

    std::string ItemName;

    std::int32_t ItemCount() const { return count; }
    // Stores value, or 0 for a negative one, then tells the bag's listeners, even when the
    // count did not change. Game code changes counts through BagData::Add, which cannot wrap;
    // this plain setter is for records being made (a new game's start money).
    void SetItemCount(std::int32_t value);

    // The catalogue entry of the same name; null when the catalogue has none.
    const game::ItemType* ItemType() const { return itemType; }
    void SetItemType(const game::ItemType* type) { itemType = type; }

    // Units picked up and still flying into the bag. They are stored with the count, so a save
    // taken while they fly (and a run that ends before they land) keeps them.
    std::int32_t InFlight() const { return inFlight; }

    BagData* Bag() const { return bagData; }
    void SetBag(BagData* bag) { bagData = bag; }

    engine::JsonValue ToJson() const;
    // A stored count below 0 reads as 0, the least the bag ever holds (with a warning).
    bool FromJson(const engine::JsonValue& json);

private:
    friend class BagData;  // books flights through Expect and Land

    std::int32_t count = 0;
    std::int32_t inFlight = 0;
    const game::ItemType* itemType = nullptr;
    BagData* bagData = nullptr;
};

}  // namespace game
