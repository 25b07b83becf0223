#pragma once
// One open-air screen with its row of parking spaces and the snack stores that serve it. An
// unlockable object builds and upgrades it; each variant carries the film (a CinemaScene) and
// the types the player chooses from, whose value is the ticket price.
//
// The ticket price follows the variant and the chosen type: a new variant applies the stored
// type index (type 0 when the new variant has fewer types), and once a type is applied through
// the variant's select-type event (at start, and when the player chooses one after an upgrade)
// that type's value; a type previewed while the player chooses changes nothing that is charged.
// A car already sent off has paid the price of its sale.
//
// Every live area is listed in CinemaAreas, in creation order; box offices search it in that
// order. The cars visiting it reach it only as an ICinemaArea.
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/event/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "game/car/ICinemaArea.h"
#include "game/unlock/UnlockableObjectVariantWithSelectableType.h"

namespace engine {
class Node;
}

namespace game {

class CarArea;
class CinemaScene;
class ItemType;
class StoreController;
class UnlockableObject;
class UnlockableObjectVariant;

class CinemaArea : public engine::Component, public ICinemaArea {
public:
    // Every live area, in creation order.
    static const std::vector<CinemaArea*>& CinemaAreas() { return cinemaAreas; }
    // The first live area whose scene object is named `name` (exactly), or null.
    static CinemaArea* GetCinemaArea(std::string_view name);

    // Scene data.
    // The film length in seconds; the first-sale mission shortens it while it runs.
    float MovieDuration = 0.0f;
    game::UnlockableObject* UnlockableObject = nullptr;
    // The parking spaces, in the order they are offered.
    std::vector<CarArea*> CarAreas;
    std::vector<StoreController*> Stores;
    // Money paid per car at the box office; set from the variant and the chosen type.
    std::int32_t TicketPrice = 0;
    // The film of the current variant.
    CinemaScene* CurrentCinemaScene = nullptr;
    // Where cars drive in, and where they leave.
    engine::Node* EnterPoint = nullptr;
    engine::Node* LeavePoint = nullptr;

    // The area is built. An area without an unlockable object is never built.
    bool IsAvailable() const;
    // The first space in CarAreas that is available and not reserved: true and that space, or
    // false and null.
    bool GetAvailableCarArea(CarArea*& area) const;
    // The first built store in Stores, or null: cars parked here order only when there is one.
    StoreController* GetAvailableStore() const;

    // ICinemaArea: EnterPoint, LeavePoint, whether there is an available store and its snack,
    // and the current film's TipCount.
    const engine::Node* CarEntryPoint() const override { return EnterPoint; }
    const engine::Node* CarLeavePoint() const override { return LeavePoint; }
    bool TakesOrders() const override { return GetAvailableStore() != nullptr; }
    const ItemType* OrderItem() const override;
    std::int32_t TipCount() const override;

    // Wired to the unlockable object's changed-variant event: takes the variant's film and
    // ticket price, and follows the types applied through that variant from now on.
    void OnChangedVariant(UnlockableObjectVariant& variant);

protected:
    void OnCreate() override;
    void OnDestroyed() override;

private:
    // The stored choice of the unlockable object; 0 for an object that offers no choice.
    int StoredTypeIndex() const;
    // Sets the ticket price to the value of type `index` of the current variant; an index past
    // its types falls back to type 0, and a variant without types leaves the price alone. While
    // the player is choosing a type, the types shown are previews and change no price.
    void ApplyType(int index);
    void FollowTypes(UnlockableObjectVariantWithSelectableType* variant);

    static inline std::vector<CinemaArea*> cinemaAreas;

    engine::Handle<UnlockableObjectVariantWithSelectableType> selectableVariant;
    engine::ListenerId selectTypeListener;
};

}  // namespace game
