#pragma once
// What a cleaner does: it waits at its base, walks to the nearest dirty space of its list,
// stands there with its brush working the space's cleaning point until the litter is gone, and
// walks back. It keeps looking for dirty spaces on its way back, and turns back home when the
// space it walks to is cleared by someone else.
//
// The state is meant to run every frame, also while the cleaner walks (on a layer of its own
// beside the walking state's layer 0). Nothing is reserved: two cleaners may work one space.
#include <vector>

#include "corelib/state_machine/State.h"
#include "corelib/time/Delay.h"
#include "engine/math/Types.h"

namespace engine {
class SceneObject;
}

namespace game {

class Character;
class CharacterSimpleAgent;
class ClearableArea;

class CleanerState : public corelib::State {
public:
    enum class Status {
        FindArea = 0,   // looking for a dirty space
        GoArea = 1,     // walking to the chosen space
        ClearArea = 2,  // cleaning
        GoBase = 3,     // walking back to the base while looking for a dirty space
    };

    // Game seconds after entering the state before the first search.
    static constexpr float kFindDelay = 1.0f;
    // The animation bool that shows the cleaning pose.
    static constexpr const char* kClearingParameter = "IsClearing";

    // Scene data.
    // Standing time that fills a cleaning point from empty, in game seconds.
    float ClearSpeed = 4.0f;
    // Shown only while cleaning; hidden when the state is created.
    engine::SceneObject* Brush = nullptr;
    // The spaces this cleaner looks after.
    std::vector<game::ClearableArea*> ClearableAreas;

    Status CurrentStatus() const { return currentStatus; }
    // The space being worked on or walked to; null while none is.
    game::ClearableArea* CurrentArea() const { return currentArea; }

    // Of the dirty spaces of the list, the nearest to this state's node in a straight line
    // (the earlier listed on equal distances); null when none is dirty.
    game::ClearableArea* GetAvailableClearableArea() const;

    void OnEnter(corelib::StateMachine& stateMachine, std::int32_t layer) override;
    void OnUpdate(corelib::StateMachine& stateMachine, std::int32_t layer) override;

protected:
    void OnCreate() override;

private:
    void FindArea();
    void WalkToArea();
    void WorkArea();
    void GoBackToBase();
    // The brush and the cleaning pose.
    void ShowClearing(bool clearing);

    Status currentStatus = Status::FindArea;
    CharacterSimpleAgent* agent = nullptr;
    game::ClearableArea* currentArea = nullptr;
    Character* character = nullptr;
    corelib::Delay delay;
    engine::Vec3 basePosition{0.0f};
};

}  // namespace game
