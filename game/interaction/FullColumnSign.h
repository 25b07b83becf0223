#pragma once
// The "MAX" over a full column: while the column of a take ability holds as many items as the
// ability may take (flying ones count), the sign is shown just above the column's top, so the
// player sees why a take pad gives nothing more; it hides as soon as there is room again.
//
// The sign's height follows the column as it will rest (its items' stacking heights and
// gaps), so it does not jump with the item still flying onto it.
#include "engine/scene/Component.h"

namespace engine {
class Node;
}

namespace game {

class PortableItemReceiverAbility;

class FullColumnSign : public engine::Component {
public:
    // Scene data: the take ability whose column and capacity are watched (it must outlive
    // this), the sign (hidden at the start) and how far above the column's top it floats.
    PortableItemReceiverAbility* Receiver = nullptr;
    engine::Node* Sign = nullptr;
    float Lift = 0.0f;

    // True while the column is full.
    bool IsFull() const;

protected:
    void OnStart() override;
    // After the column has been laid out and carried along for the frame.
    void OnLateFrame() override;

private:
    void Show(bool shown);
    float ColumnHeight() const;
};

}  // namespace game
