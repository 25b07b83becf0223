#include "content/wiring/FigureKit.h"

#include <memory>

#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Node.h"
#include "engine/scene/SceneObject.h"

namespace content {

engine::Node& FigureKit::BuildModel(engine::Node& character, const std::string& look,
                                    const engine::Vec4& bodyColor) {
    using engine::SceneObject;
    using engine::Vec3;
    engine::Node& model = SceneObject::Create("Model", &character).GetNode();
    SceneObject& body = SceneObject::Create("Body", &model);
    body.GetNode().SetLocalPosition(Vec3(0.0f, 0.5f * kBodyHeight + 0.05f, 0.0f));
    body.AddComponent<engine::MeshRenderer>(
        engine::Mesh::Capsule(0.5f * kBodyWidth, kBodyHeight, 12),
        std::make_shared<engine::Material>(look + " Body", bodyColor), true);
    SceneObject& head = SceneObject::Create("Head", &model);
    head.GetNode().SetLocalPosition(Vec3(0.0f, kBodyHeight + 0.5f * kHeadSize, 0.0f));
    head.AddComponent<engine::MeshRenderer>(
        engine::Mesh::Sphere(0.5f * kHeadSize, 12),
        std::make_shared<engine::Material>(look + " Head", kHeadColor));
    return model;
}

}  // namespace content
