#pragma once
// An unlockable object whose upgrades from the second paid level on let the player choose one
// of the types of the new variant. The choice (TypeData) is stored as JSON text in the point's
// record, {"TypeIndex":2}, and applied at every start through the current variant's
// OnSelectTypeEvent.
//
// After such an upgrade the show does not end by itself: it opens the type-select panel and
// waits (avatar frozen, camera on the object, point processing) until SelectType; only then
// does the point complete and award the stars. A show that cannot offer a choice (no panel in
// the scene, or a new variant without types) ends as after the first level, keeping the stored
// choice.
#include <cstdint>

#include "engine/storage/Json.h"
#include "game/unlock/UnlockableObject.h"

namespace game {

class UnlockableObjectVariantWithSelectableType;

class UnlockableObjectWithSelectableType : public UnlockableObject {
public:
    // The stored choice.
    struct TypeData {
        std::int32_t TypeIndex = 0;

        engine::JsonValue ToJson() const;
        bool FromJson(const engine::JsonValue& json);
    };

    // The panel's title, filled with the level number being bought.
    static constexpr const char* kUpgradeHeaderFormat = "Upgrade Level {0}";
    // The first stored level index whose show asks for a choice.
    static constexpr int kFirstSelectingLevelIndex = 2;

    const TypeData& Data() const { return data; }
    // A choice is asked for and not made yet.
    bool IsWaitingForType() const { return isWaitingForType; }

    // Reads the stored choice (type 0 when none), binds as the base does, and when built lets
    // the current variant apply the stored choice.
    void Init(game::UnlockPoint& unlockPoint) override;
    // Stores the choice, has the current variant raise it once more (now applied, no longer a
    // preview) and ends the waiting show. Ignored unless a choice is asked for, so a second
    // press cannot complete the level twice.
    void SelectType(int index);

    // The current variant when it offers types; null otherwise.
    UnlockableObjectVariantWithSelectableType* CurrentSelectableVariant() const;

protected:
    engine::Routine IEndUnlock() override;

private:
    // Opens the selection; false when there is nothing to choose from or nowhere to choose.
    bool OpenSelection();

    TypeData data;
    bool isWaitingForType = false;
};

}  // namespace game
