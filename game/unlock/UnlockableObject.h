#pragma once
// An unlockable object with a body, variants per level, objects shown while built
// (ActiveObjects) or while not built (PassiveObjects, placeholders) and sub-objects revealed
// after the first level.
//
// Its visible state is derived from the point's stored level index at every start (Init): not
// built, or built with the variant of the current level. The show runs only in the run in which
// a level is paid, as three routines in turn on this component: IBeginUnlock (the camera flies
// to FocusPoint), IUnlock (body, variant pop-in, active objects, sub-objects after the first
// level) and IEndUnlock (a pause, then EndUnlock). All its waits are on scaled game time.
#include <vector>

#include "engine/event/Event.h"
#include "engine/routine/Routine.h"
#include "game/unlock/UnlockableObjectBase.h"

namespace engine {
class Node;
class SceneObject;
}  // namespace engine

namespace game {

class SubUnlockableObject;
class UnlockableObjectVariant;

class UnlockableObject : public UnlockableObjectBase {
public:
    // Game seconds of a variant's pop-in.
    static constexpr float kPopDuration = 0.25f;
    // Pause before the sub-objects of the first level, and before the show ends.
    static constexpr double kSubObjectsDelay = 0.5;
    static constexpr double kEndDelay = 0.5;

    // Scene data.
    // Hidden until the first level's show reveals it.
    engine::SceneObject* Body = nullptr;
    // Where the camera looks during the show.
    engine::Node* FocusPoint = nullptr;
    std::vector<engine::SceneObject*> ActiveObjects;
    std::vector<engine::SceneObject*> PassiveObjects;
    std::vector<SubUnlockableObject*> SubUnlocableObjects;
    // All variants up to the current one stay shown, instead of replacing each other.
    bool StackVariants = false;
    std::vector<UnlockableObjectVariant*> Variants;
    engine::Event<> OnUnlockEvent;
    // Raised with the current variant whenever it is (re)selected.
    engine::Event<UnlockableObjectVariant&> OnChangedVariant;

    // The variant of the current level; null before the first selection, and kept when the
    // level passes the last variant.
    UnlockableObjectVariant* CurrentVariant() const { return currentVariant; }
    // The point has at least one paid level; false before Init.
    bool IsUnlock() const;

    // Binds the point and shows the built or the not-built state, then binds the sub-objects.
    void Init(game::UnlockPoint& unlockPoint) override;
    // Shows the object (its body hidden on the first level) and starts the show.
    void OnBeginUnlock() override;
    // ActiveObjects get active = value, then PassiveObjects active = !value.
    void SetActiveAndPassiveObjects(bool value);
    // Selects the variant of the point's stored level index L: variant L - 1 becomes current,
    // is shown at scale 1 and raised in OnChangedVariant; the others are hidden, or with
    // StackVariants those up to it shown.
    void UpdateVariant();

protected:
    virtual engine::Routine IBeginUnlock();
    virtual engine::Routine IUnlock();
    virtual engine::Routine IEndUnlock();

    // The point's stored level index; 0 before Init.
    int PointLevelIndex() const;

private:
    engine::Routine IPlayUnlock();
    engine::Routine PopInCurrentVariant();
    engine::Routine RevealSubObjects();

    UnlockableObjectVariant* currentVariant = nullptr;
};

}  // namespace game
