#pragma once
// Writes the build's version into the label on its object when created: "V 1.2.0".
#include "engine/scene/Component.h"

namespace uikit {

class VersionText : public engine::Component {
public:
    void OnCreate() override;
};

}  // namespace uikit
