#pragma once
// The stock of a venue that the avatar supplies (a snack store, the car wash): the saved count
// of units held, the units still flying in, and the label that shows the count over the
// capacity. Both venues receive items the same way; this is that shared part.
//
// The count lives in the world record under the venue's key, fetched once on the first Bind;
// a scene without a world record keeps it in the stock alone (not saved).
#include <cstdint>
#include <string_view>

#include "game/data/IntData.h"

namespace engine {
class Image;
}

namespace game {

class ItemDisplay;
class ItemObject;

class VenueStock {
public:
    // Arc height of the items that fly in.
    static constexpr float kReceiveLerpJump = 1.25f;

    VenueStock() = default;
    // The stock points into itself when it has no world record.
    VenueStock(const VenueStock&) = delete;
    VenueStock& operator=(const VenueStock&) = delete;

    // Fetches the record under `key` unless one is bound already.
    void Bind(std::string_view key);
    // The bound record, or null before the first Bind.
    IntData* Data() const { return data; }
    void SetData(IntData* record) { data = record; }
    // Units held; 0 before the first Bind.
    std::int32_t Count() const { return data ? data->Value : 0; }
    // Units in flight to the venue.
    std::int32_t IncomingItems() const { return incomingItems; }

    // Units still wanted to fill `capacity`, in-flight ones counted as held.
    std::int32_t RequirementItemCount(std::int32_t capacity) const;
    // A flight starts: its units are reserved; the item arcs in and goes back to its pool on
    // arrival.
    void OnItemReceivedStart(ItemObject& item);
    // A flight lands: its units are booked (binding `key` if nothing is bound yet, so no unit
    // is lost).
    void OnItemReceivedEnd(ItemObject& item, std::string_view key);

    // Shows `emptyImage` exactly while the count is 0 and the count over `capacity` on
    // `display` ("{0}/{1}"); either may be unset.
    void UpdateUI(engine::Image* emptyImage, ItemDisplay* display, std::int32_t capacity) const;

private:
    IntData* data = nullptr;
    IntData unsavedData;
    std::int32_t incomingItems = 0;
};

}  // namespace game
