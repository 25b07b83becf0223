/*
 * Checks each late frame whether the watched column has reached its capacity, switches the sign to
 * match, and places it above the column's resting top while it shows.
 */
#include "game/interaction/FullColumnSign.h"

#include "engine/scene/Node.h"
#include "engine/scene/SceneObject.h"
#include "game/interaction/PortableItemReceiverAbility.h"
#include "game/item/ItemObject.h"
#include "game/item/VerticalItemStack.h"

namespace game {

bool FullColumnSign::IsFull() const {
    // Without the test for a capacity above 0, an empty column with capacity 0 would count as full
    // (0 >= 0).
    return Receiver && Receiver->ItemStack && Receiver->Capacity > 0 &&
           Receiver->ItemStack->Count() >= Receiver->Capacity;
}

void FullColumnSign::OnStart() {
    Show(false);
}

void FullColumnSign::OnLateFrame() {
    const bool full = IsFull();
    Show(full);
    if (!full || !Sign)
        return;
    // IsFull() has already established that Receiver and its ItemStack are set, which
    // ColumnHeight() relies on too.
    const engine::Node& column = Receiver->ItemStack->GetNode();
    Sign->SetPosition(column.Position() + column.Up() * (ColumnHeight() + Lift));
}

void FullColumnSign::Show(bool shown) {
    // Touches the object only when its state differs, since this runs every frame.
    if (Sign && Sign->Object().ActiveSelf() != shown)
        Sign->Object().SetActive(shown);
}

float FullColumnSign::ColumnHeight() const {
    const VerticalItemStack& column = *Receiver->ItemStack;
    float height = 0.0f;
    // One gap is added per item, the top one included: three items of height 0.4 with Space 0.05
    // give 3 * 0.45 = 1.35, to which the caller adds Lift.
    for (const ItemObject* item : column.Items())
        height += VerticalItemStack::GetScaledMeshHeight(*item) + column.Space;
    return height;
}

}  // namespace game
