/*
 * Makes pieces and sends them as a timed series. Send turns the receiver into a handle and the
 * counts into a split, then starts SendSeries, which wraps Spawn and the caller's callback as the
 * piece maker. SendPieces runs the loop and asks the maker for each piece; it uses no member, so
 * another component can run it with a maker of its own.
 */
#include "game/item/ItemPieces.h"

#include <cassert>
#include <cstdio>
#include <utility>

#include "corelib/pooling/SceneObjectPool.h"
#include "engine/routine/Waits.h"
#include "engine/scene/Node.h"
#include "engine/scene/SceneObject.h"
#include "game/item/IItemReceiver.h"
#include "game/item/ItemObject.h"

namespace game {

void ItemPieces::OnCreate() {
    instance = this;
}

void ItemPieces::OnDestroyed() {
    // A later owner may have taken over; an earlier one that goes must not clear its entry.
    if (instance == this)
        instance = nullptr;
}

ItemObject* ItemPieces::Spawn(const engine::Vec3& position, std::string_view itemName,
                              std::int32_t count) {
    assert(itemPool && "ItemPieces::Spawn needs the itemPool set in the scene data");
    corelib::PoolObject* taken = itemPool ? itemPool->Take(itemName) : nullptr;
    if (!taken)
        return nullptr;
    ItemObject* piece = taken->GetComponent<ItemObject>();
    if (!piece) {
        std::fprintf(stderr, "warning: pool \"%.*s\" gives objects without an ItemObject\n",
                     static_cast<int>(itemName.size()), itemName.data());
        // Already taken from the pool, so it must go back or nobody would hold it.
        taken->Return();
        return nullptr;
    }
    piece->Count = count;
    piece->GetNode().SetPosition(position);
    return piece;
}

void ItemPieces::Send(const engine::Vec3& spawnPosition, IItemReceiver& receiver,
                      std::string itemName, std::int32_t itemCount, std::int32_t maxPieces,
                      OnSpawnItem onSpawnItem) {
    const ItemPieceSplit split(itemCount, maxPieces);
    if (split.Pieces() <= 0)
        return;
    StartRoutine(SendSeries(ItemReceiverHandle(&receiver), std::move(itemName), split,
                            spawnPosition, std::move(onSpawnItem)));
}

engine::Routine ItemPieces::SendSeries(ItemReceiverHandle receiver, std::string itemName,
                                       ItemPieceSplit split, engine::Vec3 spawnPosition,
                                       OnSpawnItem onSpawnItem) {
    // The piece maker lives in this routine's frame and the sending loop reaches it through a
    // reference, which std::function keeps in its small buffer: a maker holding the caller's
    // callback by value would not fit there and would cost a heap block per series.
    auto takePiece = [this, &spawnPosition, &onSpawnItem](std::string_view name,
                                                          std::int32_t size) {
        ItemObject* piece = Spawn(spawnPosition, name, size);
        if (piece && onSpawnItem)
            onSpawnItem(*piece);
        return piece;
    };
    // Awaiting here keeps this frame alive, and with it takePiece and the position and callback it
    // refers to, until the loop ends.
    co_await SendPieces(std::move(receiver), std::move(itemName), split, std::ref(takePiece));
}

engine::Routine ItemPieces::SendPieces(ItemReceiverHandle receiver, std::string itemName,
                                       ItemPieceSplit split, TakePiece takePiece) {
    for (std::int32_t i = 0; i < split.Pieces(); ++i) {
        const std::int32_t size = split.SizeOf(i);
        // Asked again for each piece, since the receiver may be destroyed during the wait.
        IItemReceiver* target = receiver.Get();
        if (size == 0 || !target)
            co_return;
        if (ItemObject* piece = takePiece(itemName, size))
            piece->Send(*target);
        // Also reached when no piece was had: a series of 3 lasts 0.6 s either way.
        co_await engine::Wait(kPieceInterval);
    }
}

}  // namespace game
