#pragma once
// A page of a ScrollableMenu: told when the menu turns to it and when it turns away.
#include "engine/event/Event.h"
#include "engine/scene/Component.h"

namespace uikit {

class ScrollableMenuPage : public engine::Component {
public:
    engine::Event<>& OnOpen() { return onOpen; }
    engine::Event<>& OnClose() { return onClose; }

private:
    engine::Event<> onOpen;
    engine::Event<> onClose;
};

}  // namespace uikit
