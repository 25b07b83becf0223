#pragma once
// The level-up window: the level just reached and the reward of the level just completed, with
// a reward button. The button closes the window, which counts one level-up of the game
// controller as seen (HasLevelUp), and hands the reward to the avatar, whose pieces fly in and
// land in the bag. A button pressed again while the window closes pays nothing more.
//
// Needs a UIPanel on its own object (its show and hide); levelUpSound is only held here.
#include "engine/scene/Component.h"

namespace engine {
class AudioSource;
class Text;
}  // namespace engine
namespace uikit {
class UIPanel;
}

namespace game {

class IRewardCollector;
class ItemDisplay;

class LevelUpPanel : public engine::Component {
public:
    // Scene data.
    engine::Text* levelText = nullptr;
    ItemDisplay* rewardItemDisplay = nullptr;
    engine::AudioSource* levelUpSound = nullptr;
    // Takes the reward: the avatar's item collector.
    IRewardCollector* itemCollector = nullptr;

    // Fills the window from the shown level and opens it.
    void Open();
    // The reward button: closes the window and pays the reward of the level just completed.
    void GetRewardButton();
    // Counts the level-up as seen and closes the window.
    void Close();

    bool IsOpen() const;

protected:
    void OnCreate() override;

private:
    uikit::UIPanel* panel = nullptr;
};

}  // namespace game
