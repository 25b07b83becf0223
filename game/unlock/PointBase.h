#pragma once
// A point on the site that something outside it (a mission, a scene event) can switch on.
#include "engine/scene/Component.h"

namespace game {

class PointBase : public engine::Component {
public:
    virtual void SetActive() = 0;
};

}  // namespace game
