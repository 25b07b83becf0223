#pragma once
// A notice on the screen that says why a box office's car line is not moving. A head car that has
// waited kShowDelay game seconds for a parking space shows the reason: litter lying on a built
// space ("clean it"), or every built space taken by a car. It hides as soon as a space is found,
// so a line that moves never shows it. It
// sits on the screen rather than over the booth, so the player reads it wherever the avatar is.
//
// The message is worked out from the box office's state and the spaces each frame; the text and
// the board change only when the message does.
#include "corelib/time/Delay.h"
#include "engine/scene/Component.h"

namespace engine {
class SceneObject;
class Text;
}  // namespace engine

namespace game {

class CarBoxOffice;

class BoxOfficeNotice : public engine::Component {
public:
    enum class Message { None, CleanSpace, LotFull };

    // How long a head car waits for a space before the sign explains it: long enough that
    // the ordinary search between two cars never flashes it.
    static constexpr float kShowDelay = 1.5f;
    static constexpr const char* kCleanSpaceText = "Clean the litter to let cars in!";
    static constexpr const char* kLotFullText = "Every space is taken: build more!";

    // Scene data: the box office read, the board shown while there is a message, its text.
    CarBoxOffice* boxOffice = nullptr;
    engine::SceneObject* board = nullptr;
    engine::Text* text = nullptr;

    Message Shown() const { return shown; }

protected:
    void OnStart() override;
    void OnFrame() override;

private:
    Message Current();
    void Show(Message message);

    corelib::Delay waiting;
    Message shown = Message::None;
};

}  // namespace game
