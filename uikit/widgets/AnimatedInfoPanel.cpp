/*
 * Files floating messages in lists by name, with the oldest in front. A message leaves its list
 * when the cap pushes it out or when its clip routine calls EndInfo, and both ways finish in
 * DestroyInfo.
 */
#include "uikit/widgets/AnimatedInfoPanel.h"

#include <algorithm>

#include "engine/scene/ObjectTemplate.h"
#include "engine/scene/SceneObject.h"
#include "uikit/widgets/AnimatedInfo.h"

namespace uikit {

namespace {

// Stopped first, so its clip routine cannot report an end it no longer has.
void DestroyInfo(AnimatedInfo& info) {
    info.StopAllRoutines();
    engine::SceneObject::Destroy(&info.Object());
}

}  // namespace

AnimatedInfo* AnimatedInfoPanel::InstantiateInfo(const engine::ObjectTemplate& source,
                                                 std::int32_t maxCount) {
    engine::SceneObject& copy = source.Instantiate(&GetNode());
    AnimatedInfo* info = copy.GetComponent<AnimatedInfo>();
    if (!info) {
        engine::SceneObject::Destroy(&copy);
        return nullptr;
    }
    info->Play(*this);
    std::vector<AnimatedInfo*>& infos = groups[info->InfoName()].infos;
    // The new message is not in the list yet: with a maxCount of 3, a group of 3 loses its oldest
    // and ends at 3 again. The empty check keeps front() valid when the cap is zero or negative.
    if (!infos.empty() && static_cast<std::int64_t>(infos.size()) >= maxCount) {
        DestroyInfo(*infos.front());
        infos.erase(infos.begin());
    }
    infos.push_back(info);
    return info;
}

void AnimatedInfoPanel::EndInfo(AnimatedInfo* info) {
    const auto group = groups.find(info->InfoName());
    if (group != groups.end())
        std::erase(group->second.infos, info);
    DestroyInfo(*info);
}

const std::vector<AnimatedInfo*>& AnimatedInfoPanel::Infos(const std::string& infoName) const {
    static const std::vector<AnimatedInfo*> kNone;
    const auto group = groups.find(infoName);
    return group == groups.end() ? kNone : group->second.infos;
}

}  // namespace uikit
