#pragma once
// The HUD's level bar: the shown level as a badge (counted from 1) and the shown stars against
// the shown level's requirement, as "stars/requirement" and as the share of a bar. It shows the
// display path of the star awards (WorldLeveData's shown level and stars), which the game
// controller redraws as the stars land.
#include "engine/math/Types.h"
#include "engine/scene/Component.h"

namespace engine {
class Scrollbar;
}

namespace game {

class TextDisplay;

class LevelDisplay : public engine::Component {
public:
    static constexpr const char* kProggressFormat = "{0}/{1}";

    // Scene data.
    TextDisplay* levelText = nullptr;
    TextDisplay* proggressText = nullptr;
    // Its handle's size is the share of the requirement reached.
    engine::Scrollbar* proggressBar = nullptr;

    // Draws the level, then the stars.
    void Init();
    void UpdatelevelUI();
    // Without a level table the stars show alone and the bar stays empty.
    void UpdateProggressUI();

    // Where the landing stars fly to: the bar's world position (this object's without a bar).
    engine::Vec3 ProggressBarPosition() const;
};

}  // namespace game
