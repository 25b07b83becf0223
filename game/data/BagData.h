#pragma once
// The player's stored holding: one entry per item kind with a count, in the order the entries
// were first made. Entries are only made by GetItem, which finds before it creates, so no two
// share a name; entries are never removed.
//
// Game code changes counts only through Add, which holds every count within 0 ... kMaxCount.
//
// Other objects keep references to entries for the whole run, so the entries live in a deque
// (appending never moves them) and a moved bag re-points its entries at itself.
#include <cstdint>
#include <deque>
#include <limits>
#include <string_view>

#include "engine/event/Event.h"
#include "engine/storage/Json.h"
#include "game/data/ItemData.h"

namespace game {

class ItemList;

class BagData {
public:
    BagData() = default;
    BagData(BagData&& other) noexcept;
    BagData& operator=(BagData&& other) noexcept;
    BagData(const BagData&) = delete;
    BagData& operator=(const BagData&) = delete;

    // The most of one kind the bag holds.
    static constexpr std::int32_t kMaxCount = std::numeric_limits<std::int32_t>::max();

    std::deque<ItemData> Items;
    // Raised after any entry's count is set.
    engine::Event<ItemData&> OnChangedItemEvent;

    // Remembers the catalogue and binds every entry to its kind and to this bag; raises nothing.
    // Called once, right after the record is loaded.
    void Init(const ItemList* itemList);
    // The entry named itemName, made (count 0, bound, appended, no event) when there is none.
    ItemData& GetItem(std::string_view itemName);
    // The entry named itemName without making one; null when there is none.
    const ItemData* FindItem(std::string_view itemName) const;
    // Adds delta to entry, an entry of this bag (a negative delta takes away), saturating: the
    // count stops at 0 and at kMaxCount instead of wrapping. Then tells the listeners, even when
    // the count did not change (ItemData::SetItemCount).
    void Add(ItemData& entry, std::int64_t delta);

    // Books `units` on their way into entry: they are stored at once (ItemData::InFlight) and
    // counted when they land. Land adds units to the count, taking them off the booked ones.
    void Expect(ItemData& entry, std::int32_t units);
    void Land(ItemData& entry, std::int32_t units);

    engine::JsonValue ToJson() const;
    bool FromJson(const engine::JsonValue& json);

private:
    void BindEntries();

    const ItemList* itemList = nullptr;
};

}  // namespace game
