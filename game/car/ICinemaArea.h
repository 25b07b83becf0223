#pragma once
// A cinema area as a car visiting one of its spaces sees it: the entry it drives in through and
// the point it leaves by, whether a parked car may order a snack and which, and the tip ceiling of the film
// showing. The cinema areas implement it; the car's visit holds its area only through it.
#include <cstdint>

namespace engine {
class Node;
}

namespace game {

class ItemType;

class ICinemaArea {
public:
    // Where cars drive in; null lets them drive straight to their spaces.
    virtual const engine::Node* CarEntryPoint() const = 0;
    // Where cars leave the area, at the end of the lane ahead of its spaces; null lets them
    // drive on from that lane at once.
    virtual const engine::Node* CarLeavePoint() const = 0;
    // A parked car may order: the area has a built store to serve it.
    virtual bool TakesOrders() const = 0;
    // What a parked car orders: the snack of the store that serves the area; null without one.
    virtual const ItemType* OrderItem() const = 0;
    // The tip ceiling of the film now showing (the tip is drawn below it); 0 without a film.
    virtual std::int32_t TipCount() const = 0;

protected:
    ~ICinemaArea() = default;
};

}  // namespace game
