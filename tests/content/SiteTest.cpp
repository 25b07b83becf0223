// The drive-in site of the scene "Game", built headless as the app loads it: every place the
// game's components attach to is there under its name, inside the site, where the layout puts
// it; the layout table itself is checked, and broken tables are named in one line.
#include <cmath>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "content/scenes/SceneCatalog.h"
#include "content/site/SiteBuilder.h"
#include "content/site/SiteLayout.h"
#include "content/site/SitePlaces.h"
#include "content/site/StoreBuilder.h"
#include "content/tables/Balance.h"
#include "engine/render/Camera.h"
#include "engine/render/Frustum.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderQueue.h"
#include "engine/render/RenderRegistry.h"
#include "engine/render/RenderSettings.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/storage/Json.h"
#include "game/unlock/UnlockableObject.h"
#include "testkit/TestWorld.h"
#include "testkit/game/ScopedServices.h"

namespace content {
namespace {

using engine::Vec2;
using engine::Vec3;

// Places sit below turned and moved parents, so their world positions carry small rounding errors
// and are not compared exactly.
constexpr float kTolerance = 1e-3f;

// Drops the height: the world's z becomes the `y` of the flat point. That is why later checks
// compare `expected.y` with `world.z`.
Vec2 Ground(const Vec3& world) {
    return {world.x, world.z};
}

// The node at "Root/Child/..." in the active scene, or null.
// A place at `path` from the scene's roots; in the scene "Game" the stations stand below
// "World", where the missions find them.
engine::Node* FindPlace(std::string_view path) {
    // Splits at the first slash only: "Box Office/Line/Place 1" gives the root "Box Office" and
    // the rest "Line/Place 1". Without a slash, `substr(0, npos)` takes the whole path as the
    // root's name.
    const size_t slash = path.find('/');
    const engine::Scene& scene = *engine::SceneManager::ActiveScene();
    engine::SceneObject* root = scene.FindRoot(path.substr(0, slash));
    if (!root) {
        // Real roots win; "World" is searched only when no root has the name. A missing "World" or
        // a missing child leaves `root` null.
        engine::SceneObject* world = scene.FindRoot("World");
        engine::Node* below = world ? world->GetNode().Find(path.substr(0, slash)) : nullptr;
        root = below ? &below->Object() : nullptr;
    }
    if (!root)
        return nullptr;
    return slash == std::string_view::npos ? &root->GetNode()
                                           : root->GetNode().Find(path.substr(slash + 1));
}

// Takes an index from 0 and names from 1, so index 0 on "Box Office/Line" gives "Box
// Office/Line/Place 1".
std::string Place(const std::string& parent, int index) {
    return parent + "/Place " + std::to_string(index + 1);
}

// Both numbers count from 1, unlike the index of `Place`: area 3 and space 6 give "Cinema Area
// 3/Spaces/Space 3.6".
std::string SpacePath(int area, int space) {
    return "Cinema Area " + std::to_string(area) + "/Spaces/Space " + std::to_string(area) + "." +
           std::to_string(space);
}

// Every place, with where the layout puts it on the ground.
std::vector<std::pair<std::string, Vec2>> ExpectedPlaces(const SiteLayout& layout) {
    // The positions are worked out here from the layout alone, without asking the builder, so a
    // mistake in the builder shows as a difference. The car wash and its wash point share the
    // tunnel's position on purpose of the table: both entries read the same field.
    std::vector<std::pair<std::string, Vec2>> places{
        {"Spawner", layout.Roads.Spawner},
        {"Exit Point", layout.Roads.Exit},
        {"Entrance Sign", layout.EntranceSign.Position},
        {"Box Office", layout.Office.Booth.Position},
        {"Box Office/Barrier", layout.Office.Barrier},
        {"Box Office/Sell Point", layout.Office.SellPoint},
        {"Box Office/Money Grid", layout.Office.MoneyGrid},
        {"Car Wash", layout.Wash.Tunnel.Position},
        {"Car Wash/Wash Point", layout.Wash.Tunnel.Position},
        {"Car Wash/Supply Point", layout.Wash.SupplyPoint},
        {"Car Wash/Money Grid", layout.Wash.MoneyGrid},
        {"Workers", layout.WorkersHut.Position},
        {"Bin", layout.Bin.Position},
        {"Upgrade Board", layout.UpgradeBoard.Position},
        {"Player Start", layout.PlayerStart.Position},
        {"Start Money", layout.StartMoney.Position},
    };
    for (int i = 0; i < layout.Office.Line.Count; ++i)
        places.emplace_back(Place("Box Office/Line", i), layout.Office.Line.At(i));
    for (int i = 0; i < layout.Wash.Line.Count; ++i)
        places.emplace_back(Place("Car Wash/Line", i), layout.Wash.Line.At(i));
    for (size_t a = 0; a < layout.CinemaAreas.size(); ++a) {
        const SiteLayout::CinemaArea& area = layout.CinemaAreas[a];
        const std::string name = "Cinema Area " + std::to_string(a + 1);
        places.emplace_back(name, area.Center.Position);
        places.emplace_back(name + "/Entry Point", area.Entry);
        places.emplace_back(name + "/Leave Point", area.Leave);
        places.emplace_back(name + "/Upgrade Point", area.UpgradePoint);
        // The screen's offset is given in the area's own frame; `ToWorld` turns it by the area's
        // heading and moves it to the area's centre.
        places.emplace_back(name + "/Screen",
                            Ground(area.Center.ToWorld({0.0f, layout.ScreenDistance})));
        // The row is centred on the area. With six spaces 3 wide, the first centre lies at -0.5 *
        // 3 * 5 = -7.5 and the last at -7.5 + 3 * 5 = 7.5; a single space would lie at 0.
        const float west = -0.5f * layout.SpaceSize.x * static_cast<float>(area.Spaces - 1);
        for (int s = 0; s < area.Spaces; ++s) {
            // The space takes over the area's heading, so that the money grid's offset below is
            // turned the same way as the space itself.
            const SiteLayout::Place space{
                Ground(
                    area.Center.ToWorld({west + layout.SpaceSize.x * static_cast<float>(s), 0.0f})),
                area.Center.Heading};
            const std::string path = SpacePath(static_cast<int>(a) + 1, s + 1);
            places.emplace_back(path, space.Position);
            places.emplace_back(path + "/Money Grid", Ground(space.ToWorld(layout.SpaceMoneyGrid)));
        }
    }
    for (size_t i = 0; i < layout.Stores.size(); ++i) {
        const SiteLayout::Place& counter = layout.Stores[i].Counter;
        // Stores are numbered from 1 by their order in the table, so reordering the table renames
        // them.
        const std::string name = StoreBuilder::StoreName(static_cast<int>(i) + 1);
        places.emplace_back(name, counter.Position);
        places.emplace_back(name + "/Input Point", Ground(counter.ToWorld(layout.StoreInput)));
        places.emplace_back(name + "/Output Point", Ground(counter.ToWorld(layout.StoreOutput)));
    }
    // Supply stands are looked up from the top by their item, while workers are found below the
    // "Workers" place by their own name.
    for (const SiteLayout::Supply& supply : layout.Supplies)
        places.emplace_back(StoreBuilder::SupplyName(supply.Item), supply.Stand.Position);
    for (const SiteLayout::Worker& worker : layout.Workers)
        places.emplace_back("Workers/" + worker.Name, worker.Position);
    return places;
}

// Loads the scene by its constant and runs a single step, so the tests see the site as it stands
// just after loading, before any play has moved things.
class SiteTest : public ::testing::Test {
protected:
    SiteTest() {
        SceneCatalog::RegisterAll();
        engine::SceneManager::LoadScene(SceneCatalog::kGameScene);
        world.Step();
    }

    // Held by reference; the expected values in the tests come from this layout, so they follow
    // the table when it is retuned.
    const SiteLayout& layout = SiteLayout::Current();
    game::testing::ScopedServices services;
    engine::testing::TestWorld world{false};
};

TEST_F(SiteTest, TheNamesOtherPartsOfTheGameLookUpAreThere) {
    // These paths are written out by hand and not derived from the layout: a change in the naming
    // scheme would alter built names and derived ones together, and only a fixed list notices it.
    const char* names[] = {
        "Spawner",
        "Exit Point",
        "Box Office",
        "Box Office/Line/Place 1",
        "Box Office/Barrier/Arm",
        "Cinema Area 1/Spaces/Space 1.1",
        "Cinema Area 3/Spaces/Space 3.6",
        "Cinema Area 2/Screen",
        "Store 1",
        "Store 2",
        "Store 3",
        "Supply Corn",
        "Supply Syrup",
        "Supply Soap",
        "Car Wash",
        "Car Wash/Line/Place 4",
        "Workers/Cleaner",
        "Workers/Waiter",
        "Workers/Cashier",
        "Bin",
        "Upgrade Board",
        "Player Start",
        "Start Money",
        "Main Camera",
    };
    for (const char* name : names) {
        const engine::Node* place = FindPlace(name);
        ASSERT_NE(place, nullptr) << name;
        // A building not yet paid for is hidden by its unlockable object until it is built; one
        // not for sale yet stands hidden, its placeholder on the ground in its stead.
        bool awaitsUnlock = false;
        // Climbs from the place to its root, because a hidden building hides what stands below it:
        // "Car Wash/Line/Place 4" is excused as soon as "Car Wash" has an unlockable object or a
        // "Car Wash Placeholder" exists.
        for (const engine::Node* node = place; node; node = node->Parent()) {
            awaitsUnlock = awaitsUnlock || node->Object().GetComponent<game::UnlockableObject>() ||
                           engine::SceneObject::Find(node->Object().Name() + " Placeholder");
        }
        // An awaited unlock only lifts the demand to be active; it does not demand that the place
        // is hidden.
        EXPECT_TRUE(awaitsUnlock || place->Object().ActiveInHierarchy()) << name;
    }
    // `FindPlace` goes by path and `Find` by bare name, so a second object called "Exit Point"
    // elsewhere in the scene could make the two differ.
    EXPECT_EQ(engine::SceneObject::Find("Exit Point"), &FindPlace("Exit Point")->Object())
        << "the site's exit point is the one a name look-up finds";
}

TEST_F(SiteTest, EveryPlaceIsOnTheGroundInsideTheSiteWhereTheLayoutPutsIt) {
    const std::vector<std::pair<std::string, Vec2>> places = ExpectedPlaces(layout);
    // Keeps the loop from passing on a nearly empty list. With three areas of six spaces and lines
    // of six and four, 77 places are expected before stores, supplies and workers are added.
    ASSERT_GT(places.size(), 60u);
    for (const auto& [path, expected] : places) {
        const engine::Node* place = FindPlace(path);
        ASSERT_NE(place, nullptr) << path;
        const Vec3 world = place->Position();
        // Bounds are checked apart from the position, so a place that sits exactly where the table
        // puts it still fails if the table puts it off the site.
        EXPECT_TRUE(layout.Bounds.Contains(Ground(world)))
            << path << " at " << world.x << ", " << world.z;
        EXPECT_NEAR(world.y, 0.0f, kTolerance) << path;
        EXPECT_NEAR(world.x, expected.x, kTolerance) << path;
        EXPECT_NEAR(world.z, expected.y, kTolerance) << path;
    }
}

TEST_F(SiteTest, SpacesFaceTheirScreenAndLinesFaceTheirHead) {
    for (size_t a = 0; a < layout.CinemaAreas.size(); ++a) {
        const int number = static_cast<int>(a) + 1;
        const Vec3 screen =
            FindPlace("Cinema Area " + std::to_string(number) + "/Screen")->Position();
        for (int s = 1; s <= layout.CinemaAreas[a].Spaces; ++s) {
            const engine::Node* space = FindPlace(SpacePath(number, s));
            const Vec3 toScreen = glm::normalize(screen - space->Position());
            // A dot product of 0.7 allows about 45 degrees off the straight line, because the
            // outer spaces of a row look past the screen's middle: they face the area's way and
            // are not turned one by one.
            EXPECT_GT(glm::dot(space->Forward(), toScreen), 0.7f) << SpacePath(number, s);
        }
    }
    for (const char* line : {"Box Office/Line", "Car Wash/Line"}) {
        const Vec3 head = FindPlace(Place(line, 0))->Position();
        const engine::Node* tail = FindPlace(Place(line, 1));
        // Here the match must be nearly exact: the second place looks straight at the first, where
        // the line's head stands.
        EXPECT_NEAR(glm::dot(tail->Forward(), glm::normalize(head - tail->Position())), 1.0f,
                    kTolerance)
            << line;
    }
}

// The table keeps cars where they can drive: spaces on the lot without overlapping one
// another, the lines on the road.
TEST_F(SiteTest, SpacesLieApartOnTheLotAndLinesOnTheRoad) {
    // A space's footprint with its sides along the world's axes. The size is used as x by z
    // without turning it by the area's heading, so the `y` of these corners is the world's z.
    struct Box {
        Vec2 min, max;
    };
    std::vector<Box> spaces;
    // For spaces of 3 by 6 this is 1.5 by 3, the reach from the centre to each side.
    const Vec2 half = layout.SpaceSize * 0.5f;
    for (size_t a = 0; a < layout.CinemaAreas.size(); ++a) {
        const int number = static_cast<int>(a) + 1;
        for (int s = 1; s <= layout.CinemaAreas[a].Spaces; ++s) {
            const Vec2 centre = Ground(FindPlace(SpacePath(number, s))->Position());
            spaces.push_back({centre - half, centre + half});
            EXPECT_TRUE(layout.Lot.Contains(centre - half) && layout.Lot.Contains(centre + half))
                << SpacePath(number, s) << " reaches off the lot";
        }
    }
    for (size_t i = 0; i < spaces.size(); ++i) {
        // Starting at `i + 1` compares each pair once and keeps a space from being compared with
        // itself.
        for (size_t j = i + 1; j < spaces.size(); ++j) {
            // Two boxes are apart if a gap separates them along either axis. Neighbours may touch:
            // centres at -7.5 and -4.5 with half widths of 1.5 meet at -6, and the tolerance
            // forgives rounding at that shared edge.
            const bool apart = spaces[i].max.x <= spaces[j].min.x + kTolerance ||
                               spaces[j].max.x <= spaces[i].min.x + kTolerance ||
                               spaces[i].max.y <= spaces[j].min.y + kTolerance ||
                               spaces[j].max.y <= spaces[i].min.y + kTolerance;
            EXPECT_TRUE(apart) << "spaces " << i << " and " << j << " overlap";
        }
    }
    // Tells whether a point lies within half a road's width of some segment. One match is enough,
    // so joints and crossings need no special care.
    auto onRoad = [&](Vec2 point) {
        for (const SiteLayout::RoadSegment& segment : layout.Roads.Segments) {
            const Vec2 along = segment.To - segment.From;
            // `t` is how far along the segment the nearest point lies, held to 0..1 so that beyond
            // an end the distance is taken from that end. For a road from (0, 0) to (10, 0), 4
            // wide, the point (12, 0) gives 1.2, held to 1, and its distance of 2 still counts as
            // on the road. The two ends must differ, since the squared length is the divisor.
            const float t = glm::clamp(
                glm::dot(point - segment.From, along) / glm::dot(along, along), 0.f, 1.f);
            if (glm::length(point - (segment.From + along * t)) <= 0.5f * segment.Width)
                return true;
        }
        return false;
    };
    for (const SiteLayout::Row* line : {&layout.Office.Line, &layout.Wash.Line}) {
        for (int i = 0; i < line->Count; ++i)
            EXPECT_TRUE(onRoad(line->At(i))) << "line place " << i << " is off the road";
    }
    EXPECT_TRUE(onRoad(layout.Roads.Spawner));
    EXPECT_TRUE(onRoad(layout.Roads.Exit));
}

TEST_F(SiteTest, TheMainCameraLooksAtThePlayerStartFromTheLayoutsRig) {
    engine::SceneObject* object = engine::SceneObject::Find(SiteBuilder::kCameraName);
    ASSERT_NE(object, nullptr);
    EXPECT_TRUE(object->CompareTag(engine::Camera::kMainCameraTag));
    const engine::Camera* camera = object->GetComponent<engine::Camera>();
    ASSERT_NE(camera, nullptr);
    // Having the tag is not enough: the camera that the engine reports as the main one must be
    // this very component.
    EXPECT_EQ(engine::Camera::Main(), camera);
    EXPECT_FLOAT_EQ(camera->FieldOfView(), layout.Camera.FieldOfView);

    const engine::Node& node = object->GetNode();
    const Vec3 start = layout.PlayerStart.World();
    EXPECT_NEAR(glm::distance(node.Position(), start), layout.Camera.Distance, kTolerance);
    const Vec3 forward = node.Forward();
    // Follows the line of sight down to height 0. Tilted 45 degrees at a distance of 24, the
    // camera is about 16.97 high and `forward.y` is about -0.707, so the factor is 24 and the
    // point hit is the start itself.
    const Vec3 hit = node.Position() + forward * (-node.Position().y / forward.y);
    EXPECT_NEAR(glm::distance(hit, start), 0.0f, 1e-2f) << "the start is in the middle of view";
    // `forward` has unit length, so its downward part is the sine of the tilt: 0.7071 gives back
    // 45 degrees. The tolerance is wider here because the angle passes through several
    // conversions.
    EXPECT_NEAR(glm::degrees(std::asin(-forward.y)), layout.Camera.Tilt, 1e-2f);
}

// The renderer draws one batch per mesh and material pair: the whole site, seen at once, stays
// far below the frame's budget of draw calls.
TEST_F(SiteTest, TheWholeSiteDrawsInAFewBatches) {
    engine::RenderQueue queue;
    // A default frustum is passed in place of the main camera's, so the count is for the whole
    // site and not for what the player sees at one moment.
    queue.Build(engine::RenderRegistry::Instance().MeshRenderers(), engine::Frustum(),
                engine::RenderSettings::Active());
    // The lower limit gives the upper one its meaning: an empty queue would also have few batches.
    // Together they demand more than three parts per batch on average, so new parts should share
    // meshes and materials.
    EXPECT_GT(queue.Instances().size(), 400u) << "the site has its many parts";
    EXPECT_LT(queue.Batches().size(), 120u) << queue.Instances().size() << " parts";
}

// Each screen has a picture of its own, to show its own film, and the shown ones roll.
TEST_F(SiteTest, TheScreensRollTheirFilm) {
    // Hands back the material's address, so comparing two results tells whether the screens share
    // one material object and not whether they look alike.
    const auto picture = [](const char* place) {
        return FindPlace(place)->Object().GetComponent<engine::MeshRenderer>()->GetMaterial();
    };
    const engine::Material* first = picture("Cinema Area 1/Screen/Picture");
    const engine::Material* third = picture("Cinema Area 3/Screen/Picture");
    ASSERT_NE(first, nullptr);
    // The film rolls by moving the material's texture offset, so a shared material would move the
    // picture on both screens at once.
    ASSERT_NE(first, third) << "a picture for every screen";
    const float before = first->MainTextureOffset().y;
    world.Run(2.0);
    const float after = first->MainTextureOffset().y;
    // Only a difference is asked for, not a direction: the offset is held between -1, left out,
    // and 0, so after wrapping round it may lie on either side of the earlier value.
    EXPECT_NE(after, before);
    EXPECT_GT(after, -1.0f);
    EXPECT_LE(after, 0.0f);
}

// Builds straight into the test world's active scene without loading "Game", so the roots are the
// builder's work alone. The comparison covers their order too, and an extra root for a place the
// layout lacks would fail it.
TEST(SiteBuilderTest, ALayoutWithoutPlacesGivesTheGrassAndTheCamera) {
    engine::testing::TestWorld world;
    SiteBuilder::Build(SiteLayout{});
    world.Step();
    std::vector<std::string> roots;
    for (const engine::Node* root : engine::SceneManager::ActiveScene()->Roots())
        roots.push_back(root->Object().Name());
    EXPECT_EQ(roots, (std::vector<std::string>{"Scenery", "Main Camera"}));
    EXPECT_NE(engine::Camera::Main(), nullptr);
}

// The wiring takes the places from what the builder hands on, the rest of the game finds them
// by name: both must be the same objects.
TEST(SiteBuilderTest, ThePlacesItHandsOnAreTheNamedObjects) {
    engine::testing::TestWorld world;
    const SiteLayout& layout = SiteLayout::Current();
    const SitePlaces places = SiteBuilder::Build(layout);
    world.Step();
    // Each handed-on pointer is paired with the path it must be found under; all the pairs are
    // checked in one loop at the end, after the lists below have added theirs.
    std::vector<std::pair<const engine::SceneObject*, std::string>> expected{
        {places.Spawner, "Spawner"},
        {places.Exit, "Exit Point"},
        {places.Office.Root, "Box Office"},
        {places.Office.SellPoint, "Box Office/Sell Point"},
        {places.Office.MoneyGrid, "Box Office/Money Grid"},
        {places.Wash.Root, "Car Wash"},
        {places.Wash.WashPoint, "Car Wash/Wash Point"},
        {places.Wash.SupplyPoint, "Car Wash/Supply Point"},
        {places.Wash.MoneyGrid, "Car Wash/Money Grid"},
        {places.Bin, "Bin"},
        {places.UpgradeBoard, "Upgrade Board"},
        {places.StartMoney, "Start Money"},
        {places.Camera, std::string(SiteBuilder::kCameraName)},
        {places.Building("Store 1"), "Store 1"},
        {places.Building("Car Wash"), "Car Wash"},
    };
    // The sizes are compared before the loop because the loop runs over what was handed on: a
    // place missing from that list would otherwise go unnoticed.
    ASSERT_EQ(places.Office.Line.size(), static_cast<size_t>(layout.Office.Line.Count));
    for (size_t i = 0; i < places.Office.Line.size(); ++i)
        expected.emplace_back(places.Office.Line[i], Place("Box Office/Line", static_cast<int>(i)));
    ASSERT_EQ(places.Wash.Line.size(), static_cast<size_t>(layout.Wash.Line.Count));
    for (size_t i = 0; i < places.Wash.Line.size(); ++i)
        expected.emplace_back(places.Wash.Line[i], Place("Car Wash/Line", static_cast<int>(i)));
    // This has to hold before the loop, which uses the same index for the handed-on areas and for
    // the layout's.
    ASSERT_EQ(places.CinemaAreas.size(), layout.CinemaAreas.size());
    for (size_t a = 0; a < places.CinemaAreas.size(); ++a) {
        const SitePlaces::CinemaArea& area = places.CinemaAreas[a];
        const std::string name = "Cinema Area " + std::to_string(a + 1);
        expected.emplace_back(area.Root, name);
        expected.emplace_back(area.Screen, name + "/Screen");
        expected.emplace_back(area.EntryPoint, name + "/Entry Point");
        expected.emplace_back(area.LeavePoint, name + "/Leave Point");
        ASSERT_EQ(area.Spaces.size(), static_cast<size_t>(layout.CinemaAreas[a].Spaces));
        for (size_t s = 0; s < area.Spaces.size(); ++s) {
            // Indices count from 0 and names from 1, so the first space of the first area is
            // looked up as "Space 1.1".
            const std::string path = SpacePath(static_cast<int>(a) + 1, static_cast<int>(s) + 1);
            expected.emplace_back(area.Spaces[s].Root, path);
            expected.emplace_back(area.Spaces[s].MoneyGrid, path + "/Money Grid");
        }
    }
    ASSERT_EQ(places.Stores.size(), layout.Stores.size());
    for (size_t i = 0; i < places.Stores.size(); ++i) {
        const std::string name = StoreBuilder::StoreName(static_cast<int>(i) + 1);
        expected.emplace_back(places.Stores[i].Root, name);
        expected.emplace_back(places.Stores[i].InputPoint, name + "/Input Point");
        expected.emplace_back(places.Stores[i].OutputPoint, name + "/Output Point");
    }
    ASSERT_EQ(places.Supplies.size(), layout.Supplies.size());
    for (size_t i = 0; i < places.Supplies.size(); ++i) {
        // The item is compared as well as the stand, since the wiring could otherwise get the
        // right object under the wrong item.
        EXPECT_EQ(places.Supplies[i].Item, layout.Supplies[i].Item);
        expected.emplace_back(places.Supplies[i].Stand,
                              StoreBuilder::SupplyName(layout.Supplies[i].Item));
    }
    for (const auto& [object, path] : expected) {
        const engine::Node* named = FindPlace(path);
        ASSERT_NE(named, nullptr) << path;
        // Compares addresses, so an equal-looking copy would not pass. A null handed on fails as
        // well, because `named` is known to exist by now.
        EXPECT_EQ(object, &named->Object()) << path;
    }
    EXPECT_EQ(places.Building("Bin"), nullptr) << "only stores and the car wash are buildings";
}

// What the layout lacks comes back as null or as an empty list, so users of the places have to
// check for both.
TEST(SiteBuilderTest, ALayoutWithoutPlacesHandsOnOnlyTheCamera) {
    engine::testing::TestWorld world;
    const SitePlaces places = SiteBuilder::Build(SiteLayout{});
    EXPECT_NE(places.Camera, nullptr);
    EXPECT_EQ(places.Office.Root, nullptr);
    EXPECT_EQ(places.Wash.Root, nullptr);
    EXPECT_EQ(places.Spawner, nullptr);
    EXPECT_EQ(places.StartMoney, nullptr);
    EXPECT_TRUE(places.CinemaAreas.empty());
    EXPECT_TRUE(places.Stores.empty());
    EXPECT_TRUE(places.Supplies.empty());
}

TEST(SiteLayoutTest, TheEmbeddedTableHoldsTheFirstDraftSite) {
    std::string error;
    // Parses the embedded text directly and not the current layout, so the result does not depend
    // on any other table in use.
    const std::optional<SiteLayout> layout = SiteLayout::Parse(Balance::EmbeddedText(), &error);
    ASSERT_TRUE(layout) << error;
    EXPECT_TRUE(layout->HasPlaces());
    ASSERT_EQ(layout->CinemaAreas.size(), 3u);
    for (const SiteLayout::CinemaArea& area : layout->CinemaAreas) EXPECT_EQ(area.Spaces, 6);
    EXPECT_EQ(layout->Office.Line.Count, 6);
    EXPECT_EQ(layout->Wash.Line.Count, 4);
    // Exact comparison works here, as these whole numbers have exact float values and are read
    // without arithmetic.
    EXPECT_EQ(layout->SpaceSize, Vec2(3.0f, 6.0f));
    EXPECT_EQ(layout->ScreenSize, Vec2(12.0f, 6.0f));
    EXPECT_EQ(layout->Camera.Tilt, 45.0f);
    EXPECT_EQ(layout->Camera.Heading, 45.0f);
    EXPECT_EQ(layout->Camera.Distance, 24.0f);
}

// Each case spoils one thing in an otherwise good table and expects the whole message word for
// word, with the path to the faulty entry; list indices in these paths count from 0.
TEST(SiteLayoutTest, ABrokenTableIsNamedInOneLine) {
    struct Case {
        const char* what;
        // A plain function pointer, which the lambdas below convert to because they capture
        // nothing. It changes the "Site" object in place.
        void (*breakIt)(engine::JsonValue& site);
        const char* message;
    };
    const Case cases[] = {
        {"a point that is not a pair",
         [](engine::JsonValue& site) { site["CinemaAreas"][1]["Position"] = "middle"; },
         "Site.CinemaAreas[1].Position must be a point [x, z]"},
        {"an area without spaces",
         [](engine::JsonValue& site) { site["CinemaAreas"][0]["Spaces"] = 0; },
         "Site.CinemaAreas[0].Spaces must be an integer of at least 1"},
        {"a line of no places",
         [](engine::JsonValue& site) { site["CarWash"]["Line"]["Count"] = -2; },
         "Site.CarWash.Line.Count must be an integer of at least 1"},
        {"a flat screen",
         [](engine::JsonValue& site) {
             // The width stays good, so only the height of 0 can be the reason for the refusal.
             site["Screen"]["Size"] = {12, 0};
         },
         "Site.Screen.Size must be a pair of sizes above 0"},
        {"a heading in words",
         [](engine::JsonValue& site) { site["UpgradeBoard"]["Heading"] = "north"; },
         "Site.UpgradeBoard.Heading must be a number"},
        {"an unknown supply look",
         [](engine::JsonValue& site) { site["Supplies"][2]["Look"] = "Sacks"; },
         "Site.Supplies[2].Look must be \"Crates\", \"Barrels\" or \"Shelf\""},
        {"a supply without an item",
         [](engine::JsonValue& site) { site["Supplies"][0].erase("Item"); },
         "Site.Supplies[0].Item must be a non-empty name"},
        {"no road",
         [](engine::JsonValue& site) { site["Road"]["Segments"] = engine::JsonValue::array(); },
         "Site.Road.Segments must not be empty"},
        {"no stores", [](engine::JsonValue& site) { site.erase("Stores"); },
         "Site.Stores must be a list"},
        {"upside-down bounds",
         [](engine::JsonValue& site) { std::swap(site["Bounds"]["Min"], site["Bounds"]["Max"]); },
         "Site.Bounds.Max must lie north-east of its Min"},
        {"a bin off the site",
         [](engine::JsonValue& site) {
             // A well-formed point, so it passes the check of its shape and fails only at the one
             // against the bounds.
             site["Bin"]["Position"] = {400, 0};
         },
         "Site.Bin.Position lies outside Site.Bounds"},
        {"a line running off the site",
         [](engine::JsonValue& site) {
             // The first place stays where it was and the second lands 40 further along, so index
             // 1 is the first one outside and the one named.
             site["BoxOffice"]["Line"]["Step"] = {0, -40};
         },
         "Site.BoxOffice.Line[1] lies outside Site.Bounds"},
        {"no site at all", [](engine::JsonValue& site) { site = nullptr; },
         "the file must hold the \"Site\" object"},
    };
    const engine::JsonValue sound = *engine::Json::Parse(Balance::EmbeddedText());
    for (const Case& c : cases) {
        // A fresh copy for every case, so the faults do not add up and each message can only come
        // from its own change.
        engine::JsonValue file = sound;
        c.breakIt(file["Site"]);
        std::string error;
        // The changed table is written back to text because `Parse` takes text; the case thus goes
        // the same way as a real file.
        EXPECT_FALSE(SiteLayout::Parse(engine::Json::Dump(file), &error)) << c.what;
        EXPECT_EQ(error, c.message) << c.what;
    }
    std::string error;
    EXPECT_FALSE(SiteLayout::Parse("{ not json", &error));
    // For text that is not JSON only some message is required, not its wording. The list below is
    // valid JSON of the wrong kind and has a fixed message.
    EXPECT_FALSE(error.empty());
    EXPECT_FALSE(SiteLayout::Parse("[1, 2]", &error));
    EXPECT_EQ(error, "the file must hold one JSON object");
}

}  // namespace
}  // namespace content
