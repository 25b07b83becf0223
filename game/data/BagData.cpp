#include "game/data/BagData.h"

#include <algorithm>
#include <cassert>
#include <string>

#include "game/data/ItemList.h"
#include "game/data/RecordList.h"
#include "game/data/RecordReader.h"

namespace game {

BagData::BagData(BagData&& other) noexcept
    : Items(std::move(other.Items)),
      OnChangedItemEvent(std::move(other.OnChangedItemEvent)),
      itemList(other.itemList) {
    for (ItemData& item : Items) item.SetBag(this);
}

BagData& BagData::operator=(BagData&& other) noexcept {
    if (this == &other)
        return *this;
    Items = std::move(other.Items);
    OnChangedItemEvent = std::move(other.OnChangedItemEvent);
    itemList = other.itemList;
    for (ItemData& item : Items) item.SetBag(this);
    return *this;
}

void BagData::Init(const ItemList* list) {
    itemList = list;
    BindEntries();
}

void BagData::BindEntries() {
    for (ItemData& item : Items) {
        item.SetItemType(itemList ? itemList->GetItemType(item.ItemName) : nullptr);
        item.SetBag(this);
    }
}

ItemData& BagData::GetItem(std::string_view itemName) {
    for (ItemData& item : Items) {
        if (item.ItemName == itemName)
            return item;
    }
    ItemData& item = Items.emplace_back(std::string(itemName), 0);
    item.SetItemType(itemList ? itemList->GetItemType(itemName) : nullptr);
    item.SetBag(this);
    return item;
}

const ItemData* BagData::FindItem(std::string_view itemName) const {
    for (const ItemData& item : Items) {
        if (item.ItemName == itemName)
            return &item;
    }
    return nullptr;
}

void BagData::Add(ItemData& entry, std::int64_t delta) {
    assert(entry.Bag() == this && "BagData::Add takes an entry of this bag");
    constexpr std::int64_t top = kMaxCount;
    // The count is within 0 ... top, so with delta held within -top ... top the sum is exact.
    const std::int64_t sum = entry.ItemCount() + std::clamp(delta, -top, top);
    entry.SetItemCount(static_cast<std::int32_t>(std::clamp<std::int64_t>(sum, 0, top)));
}

engine::JsonValue BagData::ToJson() const {
    engine::JsonValue json = engine::JsonValue::object();
    json["Items"] = RecordList::ToJson(Items);
    return json;
}

bool BagData::FromJson(const engine::JsonValue& json) {
    RecordReader reader(json);
    reader.ReadList("Items", Items);
    return reader.Ok();
}

}  // namespace game
