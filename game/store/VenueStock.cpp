/*
 * Follows items from takeoff to landing: a starting flight reserves its units in incomingItems,
 * and the landing moves them into the record's Value. The reservation is held in this object, not
 * in the record.
 */
#include "game/store/VenueStock.h"

#include <fmt/format.h>

#include <iterator>
#include <string>

#include "engine/ui/Image.h"
#include "game/data/SaturatingCounter.h"
#include "game/data/WorldDataController.h"
#include "game/item/ItemObject.h"
#include "game/ui/ItemDisplay.h"

namespace game {

void VenueStock::Bind(std::string_view key) {
    // The first record stays, including one given through SetData.
    if (data)
        return;
    if (WorldDataController* world = WorldDataController::Instance()) {
        data = &world->Data().GetIntValueData(key);
        return;
    }
    unsavedData.Key = std::string(key);
    data = &unsavedData;
}

std::int32_t VenueStock::RequirementItemCount(std::int32_t capacity) const {
    // With a capacity of 10, 4 held and 2 in flight, 4 are wanted. The result is negative when
    // held and incoming units together exceed the capacity.
    return capacity - Count() - incomingItems;
}

void VenueStock::OnItemReceivedStart(ItemObject& item) {
    incomingItems += item.Count;
    item.LerpJump = kReceiveLerpJump;
    item.AutoRemove = true;
}

void VenueStock::OnItemReceivedEnd(ItemObject& item, std::string_view key) {
    Bind(key);
    // Takes off what the start added, so item.Count must not change during the flight.
    incomingItems -= item.Count;
    data->Value = SaturatingCounter::Add(data->Value, item.Count);
}

void VenueStock::UpdateUI(engine::Image* emptyImage, ItemDisplay* display,
                          std::int32_t capacity) const {
    const std::int32_t count = Count();
    if (emptyImage)
        emptyImage->SetEnabled(count == 0);
    if (!display)
        return;
    // Two 11-character numbers and the slash fit; the label changes only on deliveries.
    char text[32];
    // format_to_n writes no terminator, so the text's length is taken from the returned end.
    const auto end = fmt::format_to_n(text, std::size(text), "{0}/{1}", count, capacity).out;
    display->Set(std::string_view(text, static_cast<size_t>(end - text)));
}

}  // namespace game
