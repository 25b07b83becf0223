/*
 * Keeps a list of items and derives each one's height from those below it. Receiving appends an
 * item and gives it a target, while both pops erase one and run UpdatePositions over the rest.
 * CalculateTargetPosition and UpdatePositions share BottomPlace and PlaceAbove, so a landing item
 * and a later layout agree on the same place.
 */
#include "game/item/VerticalItemStack.h"

#include "engine/render/MeshRenderer.h"
#include "engine/scene/Node.h"
#include "game/data/ItemType.h"
#include "game/item/ItemObject.h"

namespace game {

namespace {

// Items a column holds without growing its list; carried stacks stay well below.
constexpr std::size_t kReservedItems = 32;

}  // namespace

void VerticalItemStack::OnCreate() {
    items.reserve(kReservedItems);
}

// Only the carrier's own local scale counts, not that of nodes above it: a mesh 0.5 high on a
// carrier scaled by 2 in y gives 1.0.
float VerticalItemStack::GetScaledMeshHeight(const ItemObject& item) {
    const engine::Mesh* mesh = item.ItemType ? item.ItemType->Mesh.get() : nullptr;
    if (!mesh)
        return 0.0f;
    const engine::MeshRenderer* shown = item.GetComponentInChildren<engine::MeshRenderer>(true);
    const engine::Node& carrier = shown ? shown->GetNode() : item.GetNode();
    return mesh->LocalBounds().Size().y * carrier.LocalScale().y;
}

void VerticalItemStack::OnItemReceivedStart(ItemObject& item) {
    item.GetNode().SetParent(&GetNode(), true);
    // Must precede the place calculation: BottomPlace reads the front item, which for an empty
    // column is this very one.
    items.push_back(&item);
    item.TargetPositionOffset = CalculateTargetPosition(items.size() - 1);
    // Upright in the column, turned as the carrier is.
    item.TargetLocalRotation = engine::Quat(1.0f, 0.0f, 0.0f, 0.0f);
    item.AutoRemove = false;
    OnChangedItems();
}

void VerticalItemStack::OnItemReceivedEnd(ItemObject& /*item*/) {
    // The item stays where it landed, as a child of the column.
}

ItemObject* VerticalItemStack::Pop() {
    if (items.empty())
        return nullptr;
    ItemObject* top = items.back();
    items.pop_back();
    UpdatePositions();
    OnChangedItems();
    return top;
}

ItemObject* VerticalItemStack::PopByName(std::string_view itemName) {
    for (std::size_t i = items.size(); i-- > 0;) {
        ItemObject* item = items[i];
        if (item->IsLerping() || !item->ItemType || item->ItemType->ItemName != itemName)
            continue;
        items.erase(items.begin() + static_cast<std::ptrdiff_t>(i));
        // The hook runs before the items are laid out again here, whereas Pop lays them out first,
        // so an override must not rely on final places.
        OnChangedItems();
        UpdatePositions();
        return item;
    }
    return nullptr;
}

void VerticalItemStack::Clear() {
    for (ItemObject* item : items) item->ReturnPool();
    items.clear();
}

void VerticalItemStack::UpdatePositions() {
    // BottomPlace reads the front item, so an empty column has to stop here.
    if (items.empty())
        return;
    float y = BottomPlace();
    for (ItemObject* item : items) {
        const engine::Vec3 place(0.0f, y, 0.0f);
        if (item->IsLerping())
            item->TargetPositionOffset = place;
        else
            item->GetNode().SetLocalPosition(place);
        y = PlaceAbove(y, *item);
    }
}

engine::Vec3 VerticalItemStack::CalculateTargetPosition(std::size_t index) const {
    float y = BottomPlace();
    // With Space 0.1 and heights 0.4 and 0.6, index 0 gives 0.25, index 1 gives 0.75 and index 2
    // gives 1.45.
    for (std::size_t i = 0; i < index; ++i) y = PlaceAbove(y, *items[i]);
    return {0.0f, y, 0.0f};
}

float VerticalItemStack::BottomPlace() const {
    return (GetScaledMeshHeight(*items.front()) + Space) * 0.5f;
}

float VerticalItemStack::PlaceAbove(float y, const ItemObject& item) const {
    return y + GetScaledMeshHeight(item) + Space;
}

}  // namespace game
