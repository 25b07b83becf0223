#pragma once
// The HUD's "+N" counters of items just picked up, one per item kind, made from a template as
// children of this object (whose layout arranges them) at the first pick-up of the kind and
// kept for the rest of the scene.
#include <cstdint>
#include <map>
#include <string>
#include <string_view>

#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/scene/ObjectTemplate.h"

namespace game {

class CollectedItemDisplay;
class ItemType;

class CollectedItemDisplayController : public engine::Component {
public:
    // Scene data: builds one counter; its root object carries the CollectedItemDisplay.
    engine::ObjectTemplate displayTemplate;

    // Counts `count` picked-up items of itemType in that kind's counter.
    void Add(const ItemType& itemType, std::int32_t count);

    // The counter of the kind named itemName; null before its first pick-up.
    CollectedItemDisplay* FindDisplay(std::string_view itemName) const;

private:
    CollectedItemDisplay* MakeDisplay(const ItemType& itemType);

    std::map<std::string, engine::Handle<CollectedItemDisplay>, std::less<>> displays;
};

}  // namespace game
