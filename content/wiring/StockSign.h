#pragma once
// The sign floating over a store or the car wash that tells the player how much it holds: the
// kind's icon and "count/capacity" on a dark pill, upright for the camera. While the stock is
// empty the pill turns red (the venue's empty image), so a line that waits for supplies says
// why at a glance. It shows from the venue's first built level on.
#include "engine/math/Types.h"

namespace engine {
class Image;
class SceneObject;
}  // namespace engine

namespace game {
class ItemDisplay;
class ItemType;
class UnlockableObject;
}  // namespace game

namespace content {

class StockSign {
public:
    struct Parts {
        engine::SceneObject& Sign;
        game::ItemDisplay& Display;
        engine::Image& EmptyImage;
    };

    // A sign at `local` under `parent`, showing the icon of `item`; hidden until `builder`
    // builds its first level.
    static Parts Build(engine::SceneObject& parent, engine::Vec3 local, const game::ItemType* item,
                       game::UnlockableObject& builder);
};

}  // namespace content
