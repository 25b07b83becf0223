/*
 * Keeps a list of named item counts, each entry pointing back to its bag and to its item type.
 * Init sets the type list and binds the entries already present, while GetItem binds those it
 * creates. Expect and Land track units on their way: the first raises only the in-flight number,
 * the second moves units from there into the count.
 */
#include "game/data/BagData.h"

#include <cassert>
#include <string>

#include "game/data/ItemList.h"
#include "game/data/RecordList.h"
#include "game/data/RecordReader.h"
#include "game/data/SaturatingCounter.h"

namespace game {

BagData::BagData(BagData&& other) noexcept
    : Items(std::move(other.Items)),
      OnChangedItemEvent(std::move(other.OnChangedItemEvent)),
      itemList(other.itemList) {
    // Moved entries still point to the old bag, so they are bound to this one; Add and Expect
    // assert that link.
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
        // Without a list, or before Init has supplied one, entries keep their names and counts but
        // have a null type.
        item.SetItemType(itemList ? itemList->GetItemType(item.ItemName) : nullptr);
        item.SetBag(this);
    }
}

ItemData& BagData::GetItem(std::string_view itemName) {
    for (ItemData& item : Items) {
        if (item.ItemName == itemName)
            return item;
    }
    // An unknown name gets a new entry with count 0, so a lookup can lengthen the list; FindItem
    // is the lookup that leaves the bag unchanged.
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
    // The result is held between 0 and kMaxCount: taking 5 from a count of 3 leaves 0.
    entry.SetItemCount(SaturatingCounter::Add(entry.ItemCount(), delta, 0, kMaxCount));
}

void BagData::Expect(ItemData& entry, std::int32_t units) {
    assert(entry.Bag() == this && "BagData::Expect takes an entry of this bag");
    entry.inFlight = SaturatingCounter::Add(entry.inFlight, units, 0, kMaxCount);
}

void BagData::Land(ItemData& entry, std::int32_t units) {
    // Widened before negation, because the lowest 32-bit value has no positive counterpart in 32
    // bits. With 5 in flight, landing 3 leaves 2 and adds 3 to the count.
    entry.inFlight = SaturatingCounter::Add(entry.inFlight, -std::int64_t{units}, 0, kMaxCount);
    Add(entry, units);
}

engine::JsonValue BagData::ToJson() const {
    engine::JsonValue json = engine::JsonValue::object();
    json["Items"] = RecordList::ToJson(Items);
    return json;
}

bool BagData::FromJson(const engine::JsonValue& json) {
    RecordReader reader(json);
    // This reads the entries only; BindEntries, called from Init, gives them their types and bag.
    reader.ReadList("Items", Items);
    return reader.Ok();
}

}  // namespace game
