#pragma once
// The node under which floating messages appear. InstantiateInfo copies a message template
// under it, plays it and files it in the group of its InfoName; with a cap, a message that would
// make its group larger than `maxCount` first pushes the group's oldest message out (destroyed
// at once, no longer counted). Groups of other names are not touched. A message whose clip has
// ended leaves its group and is destroyed. Groups stay in the map, possibly empty.
#include <cstdint>
#include <limits>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/scene/Component.h"

namespace engine {
class ObjectTemplate;
}

namespace uikit {

class AnimatedInfo;

class AnimatedInfoPanel : public engine::Component {
public:
    struct InfoGroup {
        std::string InfoName;              // not filled in: the map's key names the group
        std::vector<AnimatedInfo*> infos;  // live messages, oldest first
    };

    static constexpr std::int32_t kNoCap = std::numeric_limits<std::int32_t>::max();

    // The new message, for the caller to fill in (its text); null (and no copy) when the
    // template's root has no AnimatedInfo.
    AnimatedInfo* InstantiateInfo(const engine::ObjectTemplate& source,
                                  std::int32_t maxCount = kNoCap);
    // Removes a message from its group and destroys it (the message's own call at its end).
    void EndInfo(AnimatedInfo* info);

    // The live messages of a name (empty for a name never shown).
    const std::vector<AnimatedInfo*>& Infos(const std::string& infoName) const;

private:
    std::unordered_map<std::string, InfoGroup> groups;
};

}  // namespace uikit
