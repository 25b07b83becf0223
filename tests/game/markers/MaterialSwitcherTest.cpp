/*
 * Checks how MaterialSwitcher puts one material out of a list on a group of renderers, both when
 * it is built with a stored index and when Switch is called later. The fixture makes renderers
 * that start on a separate original material, then builds the switcher through an object template
 * so that its fields are filled in as scene data would be. Out-of-range indices are clamped,
 * absent renderers are passed over, and an empty material list changes nothing.
 */
#include "game/markers/MaterialSwitcher.h"

#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/ObjectTemplate.h"
#include "engine/scene/SceneObject.h"
#include "testkit/TestWorld.h"

namespace game {
namespace {

using MaterialPtr = std::shared_ptr<engine::Material>;

class MaterialSwitcherTest : public ::testing::Test {
protected:
    MaterialSwitcherTest() {
        for (const char* name : {"Red", "Green", "Blue"})
            materials.push_back(std::make_shared<engine::Material>(name));
    }

    engine::MeshRenderer& MakeRenderer(const char* name) {
        // Each renderer starts on `original`, which is not in `materials`, so an untouched
        // renderer can be told from a switched one.
        return engine::SceneObject::Create(name).AddComponent<engine::MeshRenderer>(nullptr,
                                                                                    original);
    }
    // A switcher over `renderers` and the three materials, built with `index` as scene data.
    MaterialSwitcher& MakeSwitcher(std::vector<engine::Handle<engine::MeshRenderer>> renderers,
                                   int index) {
        // The lambda captures the parameters by reference, which holds because the template is
        // instantiated before this function returns.
        const engine::ObjectTemplate sign("Sign", [&](engine::SceneObject& root) {
            auto& switcher = root.AddComponent<MaterialSwitcher>();
            switcher.SetIndex(index);  // set before the lists, as a scene builder may
            switcher.MeshRenderers = renderers;
            switcher.Materials = materials;
        });
        return *sign.Instantiate().GetComponent<MaterialSwitcher>();
    }

    engine::testing::TestWorld world;
    MaterialPtr original = std::make_shared<engine::Material>("Original");
    std::vector<MaterialPtr> materials;
};

TEST_F(MaterialSwitcherTest, SwitchClampsIntoTheListAndSkipsMissingRenderers) {
    engine::MeshRenderer& left = MakeRenderer("Left");
    engine::MeshRenderer& right = MakeRenderer("Right");
    engine::MeshRenderer& gone = MakeRenderer("Gone");
    // `right` comes after both the null entry and the renderer destroyed below, so it changes only
    // if the loop carries on past them.
    MaterialSwitcher& switcher = MakeSwitcher({&left, nullptr, &gone, &right}, 0);
    engine::SceneObject::Destroy(&gone.Object());
    world.Step();

    struct Case {
        int materialIndex;
        int want;
    };
    // With three materials, 7 becomes 2 and -1 becomes 0. Each case wants a different material
    // from the one before, so a call that did nothing would be noticed.
    const Case cases[] = {{7, 2}, {-1, 0}, {1, 1}, {2, 2}, {0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.materialIndex);
        switcher.Switch(c.materialIndex);
        EXPECT_EQ(left.SharedMaterial(), materials[static_cast<std::size_t>(c.want)]);
        EXPECT_EQ(right.SharedMaterial(), materials[static_cast<std::size_t>(c.want)]);
    }
    EXPECT_EQ(switcher.Index(), 0);  // switching leaves the scene-set index alone
}

TEST_F(MaterialSwitcherTest, TheSceneSetIndexIsClampedAndAppliedWhenBuilt) {
    struct Case {
        int index;
        int want;
    };
    for (const Case& c : {Case{1, 1}, Case{9, 2}, Case{-4, 0}}) {
        SCOPED_TRACE(c.index);
        engine::MeshRenderer& renderer = MakeRenderer("Screen");
        const MaterialSwitcher& switcher = MakeSwitcher({&renderer}, c.index);
        // Unlike Switch, building stores the clamped value itself: 9 reads back as 2, and -4 as 0.
        EXPECT_EQ(switcher.Index(), c.want);
        EXPECT_EQ(renderer.SharedMaterial(), materials[static_cast<std::size_t>(c.want)]);
    }
}

TEST_F(MaterialSwitcherTest, WithoutMaterialsTheRenderersKeepTheirs) {
    engine::MeshRenderer& renderer = MakeRenderer("Screen");
    // Must come before MakeSwitcher, which assigns the current contents of `materials` to the
    // switcher.
    materials.clear();
    MaterialSwitcher& switcher = MakeSwitcher({&renderer}, 2);
    switcher.Switch(0);
    EXPECT_EQ(renderer.SharedMaterial(), original);
    EXPECT_EQ(switcher.Index(), 2);  // kept until there is a list to clamp it into
}

}  // namespace
}  // namespace game
