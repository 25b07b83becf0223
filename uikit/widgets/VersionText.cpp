/*
 * Sets the label once, at creation; an object without a text component is left alone.
 */
#include "uikit/widgets/VersionText.h"

#include <string>

#include "engine/services/Application.h"
#include "engine/ui/Text.h"

namespace uikit {

void VersionText::OnCreate() {
    if (engine::Text* label = GetComponent<engine::Text>())
        label->SetText("V " + engine::Application::Version());
}

}  // namespace uikit
