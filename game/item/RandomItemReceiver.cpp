/*
 * Fixes an item's aim when its flight starts: the start callback writes its target offset and
 * rotation, so the end callback has nothing left to do.
 */
#include "game/item/RandomItemReceiver.h"

#include "engine/math/Math.h"
#include "engine/random/Random.h"
#include "engine/scene/Node.h"
#include "game/item/ItemObject.h"
#include "game/markers/AreaMarker.h"

namespace game {

engine::Node& RandomItemReceiver::ItemReceiverTransform() {
    return AreaMarker ? AreaMarker->GetNode() : GetNode();
}

void RandomItemReceiver::OnItemReceivedStart(ItemObject& item) {
    // Zero matches the fallback in ItemReceiverTransform, which then hands out the receiver's own
    // node.
    item.TargetPositionOffset =
        AreaMarker ? AreaMarker->GetRandomLocalPosition() : engine::Vec3(0.0f);
    const int heading = engine::Random::Range(0, kHeadingSteps);
    item.TargetLocalRotation =
        engine::Math::AngleAxis(static_cast<float>(heading), engine::kWorldUp);
}

void RandomItemReceiver::OnItemReceivedEnd(ItemObject& /*item*/) {}

}  // namespace game
