/*
 * Keeps an entry's count at 0 or more whether it is constructed, set or read, and reports a set
 * count through the bag's event.
 */
#include "game/data/ItemData.h"

#include <algorithm>
#include <utility>

#include "game/data/BagData.h"
#include "game/data/RecordReader.h"
#include "game/data/SaturatingCounter.h"

namespace game {

ItemData::ItemData(std::string itemName, std::int32_t itemCount)
    : ItemName(std::move(itemName)), count(std::max(itemCount, 0)) {}

void ItemData::SetItemCount(std::int32_t value) {
    count = std::max(value, 0);
    if (bagData)
        bagData->OnChangedItemEvent.Invoke(*this);
}

engine::JsonValue ItemData::ToJson() const {
    engine::JsonValue json = engine::JsonValue::object();
    json["ItemName"] = ItemName;
    // Units in flight are written as if landed: 5 counted and 3 flying are stored as 8, stopping
    // at kMaxCount.
    json["count"] = SaturatingCounter::Add(count, inFlight, 0, BagData::kMaxCount);
    return json;
}

bool ItemData::FromJson(const engine::JsonValue& json) {
    return RecordReader(json).Read("ItemName", ItemName).Read("count", count, 0).Ok();
}

}  // namespace game
