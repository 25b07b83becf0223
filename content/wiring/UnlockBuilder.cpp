#include "content/wiring/UnlockBuilder.h"

#include <algorithm>
#include <iterator>
#include <ranges>
#include <string>
#include <vector>

#include "content/hud/HudClips.h"
#include "content/hud/HudKit.h"
#include "content/site/SitePlaces.h"
#include "content/tables/Balance.h"
#include "content/wiring/PadKit.h"
#include "content/wiring/RoadBalance.h"
#include "content/wiring/SoundBank.h"
#include "content/wiring/UnlockPointKit.h"
#include "content/wiring/UpgradeTables.h"
#include "engine/nav/NavObstacle.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ProceduralTexture.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/scene/Node.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectNode.h"
#include "engine/ui/Text.h"
#include "game/cinema/CinemaScene.h"
#include "game/data/WorldDataController.h"
#include "game/points/StopPoint.h"
#include "game/ui/RequiredLevelInfoPopup.h"
#include "game/unlock/UnlockPoint.h"
#include "game/unlock/UnlockableObject.h"
#include "game/unlock/UnlockableObjectVariantWithSelectableType.h"
#include "game/unlock/UnlockableObjectWithSelectableType.h"
#include "game/unlock/UpgradeableValueDisplay.h"
#include "game/upgrade/UpgradeableValueType.h"

namespace content {

namespace {

using engine::SceneObject;
using engine::Vec2;
using engine::Vec3;
using Kit = UnlockPointKit;
// The kit's parts, under the names this builder calls them by.
constexpr auto& AddPoint = UnlockPointKit::AddPoint;
constexpr auto& MakeUnlockable = UnlockPointKit::MakeUnlockable;

const engine::Vec4 kUpgradeColor{0.35f, 0.7f, 1.0f, 1.0f};
// A building blocks the way by its footprint once built.
const Vec3 kBuildingFootprint{4.0f, 1.0f, 3.0f};
// The upgrade pads beside the board, on its north side, towards the plaza.
const Vec2 kSpeedPad{1.3f, -2.2f};
const Vec2 kCapacityPad{-1.3f, -2.2f};
// The required-level sign: its height over the ground and its size in canvas units.
constexpr float kPopupHeight = 3.0f;
const Vec2 kPopupSize{520.0f, 180.0f};
constexpr int kPopupLevelFont = 80;
const engine::Vec4 kDarkText{0.25f, 0.12f, 0.02f, 1.0f};
// The level a new game starts with paid.
constexpr game::UnlockPointLevelInfo kFreeLevel{.RequiredPrice = 0, .Stars = 0};

// The new-game world record holds the one free level of the point `key` as paid, so its place
// is built from the first frame without a show. A saved record made before the place had a
// point lacks it; there the free level completes as soon as the point starts (with its show),
// so an old game gets the place too.
void MarkPaid(const std::string& key) {
    if (auto* object = SceneObject::Find(UnlockBuilder::kWorldDataName)) {
        if (auto* record = object->GetComponent<game::WorldDataController>())
            record->Data().GetUnlockPointData(key).LevelIndex = 1;
    }
}

// A place a new game starts with: its point's one level is free and paid (MarkPaid). Its
// point's key is the place's name.
void BuildStartingPlace(engine::Node& world, const SitePlaces::Space& place) {
    const std::string& key = place.Root->Name();
    game::UnlockPoint& point =
        AddPoint(world, key, place.Root->GetNode().Position(), {kFreeLevel}, true);
    MakeUnlockable(*place.Root, point, &place.Looks);
    MarkPaid(key);
}

// The pictures of the film types a cinema's screens offer, type i showing "Film i + 1".
std::string FilmIcon(size_t type) {
    return "Film " + std::to_string(type + 1);
}

// The colour of film type i, the top of its icon.
engine::Vec4 FilmColor(size_t type) {
    constexpr engine::Vec4 kFilmColors[] = {{0.95f, 0.45f, 0.2f, 1.0f},
                                            {0.35f, 0.75f, 1.0f, 1.0f},
                                            {0.9f, 0.3f, 0.65f, 1.0f},
                                            {0.5f, 0.9f, 0.4f, 1.0f}};
    return kFilmColors[type % std::size(kFilmColors)];
}

void RegisterFilmIcons(size_t types) {
    constexpr int kIconHeight = 32;
    const engine::Vec4 kNight{0.08f, 0.06f, 0.2f, 1.0f};
    for (size_t i = 0; i < types; ++i) {
        engine::SpriteLibrary::Register(FilmIcon(i), engine::ProceduralTexture::VerticalGradient(
                                                         kIconHeight, kNight, FilmColor(i)));
    }
}

// The screen's picture in the light of the film shown (or previewed): the film's colour, half
// washed out, so the dusk bands still roll through it.
void ShowFilm(engine::Material& picture, int type) {
    constexpr float kWash = 0.5f;
    const engine::Vec4 tint = FilmColor(static_cast<size_t>(std::max(type, 0)));
    picture.SetColor(glm::mix(tint, engine::Vec4(1.0f), kWash));
}

// One screen of the cinema: a variant offering film types at its level's ticket prices, in the
// look of its level, showing films with its level's tip ceiling (the road's unless it sets one);
// the area's picture shows the type chosen or previewed.
void AddScreen(game::UnlockableObject& cinema, const SitePlaces::CinemaArea& area,
               const Balance::CinemaUpgrade& level) {
    SceneObject& object = Kit::VariantObject(cinema.Object(), cinema.Variants.size(), &area.Looks);
    auto& screen = object.AddComponent<game::UnlockableObjectVariantWithSelectableType>();
    const std::vector<std::int32_t>& tickets = level.Tickets;
    for (size_t i = 0; i < tickets.size(); ++i) screen.Types.push_back({FilmIcon(i), tickets[i]});
    if (engine::Material* picture = area.Picture)
        screen.OnSelectTypeEvent.Add([picture](int type) { ShowFilm(*picture, type); });
    object.AddComponent<game::CinemaScene>().TipCount =
        level.TipCount > 0 ? level.TipCount : RoadBalance::Current().TipCount;
    cinema.Variants.push_back(&screen);
}

// A cinema area's point, at its upgrade spot (its key the area's name), and the screen each
// level puts up, whose film types the player chooses from at these ticket prices, the choice
// setting the ticket price.
game::UnlockPoint& BuildCinemaPoint(engine::Node& world,
                                    const std::vector<Balance::CinemaUpgrade>& screens,
                                    const SitePlaces::CinemaArea& area, bool defaultActive) {
    SceneObject& place = *area.Root;
    std::vector<game::UnlockPointLevelInfo> levels;
    for (const Balance::CinemaUpgrade& screen : screens)
        levels.push_back(screen.Level);
    const SceneObject& spot = area.UpgradePoint ? *area.UpgradePoint : place;
    game::UnlockPoint& point = AddPoint(world, place.Name(), spot.GetNode().Position(),
                                        std::move(levels), defaultActive);
    auto& cinema = place.AddComponent<game::UnlockableObjectWithSelectableType>();
    cinema.FocusPoint = &place.GetNode();
    for (const Balance::CinemaUpgrade& screen : screens) AddScreen(cinema, area, screen);
    Kit::UseLooks(cinema, area.Looks);
    Kit::AddBuildEffect(cinema);
    point.UnlockableObject = &cinema;
    return point;
}

// The spaces of `area` from its space `first` (from 0) on, one point each with its level of
// `levels`; the mission chain switches each on.
void BuildSpaces(engine::Node& world, const std::vector<game::UnlockPointLevelInfo>& levels,
                 const SitePlaces::CinemaArea& area, size_t first) {
    for (size_t i = 0; i < levels.size() && first + i < area.Spaces.size(); ++i) {
        const SitePlaces::Space& space = area.Spaces[first + i];
        game::UnlockPoint& point = AddPoint(world, space.Root->Name(),
                                            space.Root->GetNode().Position(), {levels[i]}, false);
        MakeUnlockable(*space.Root, point, &space.Looks);
    }
}

// Cinema Area 1 is built in a new game (its free first level, one film at the road's ticket
// price) and upgraded at its upgrade spot, which the mission chain switches on. Its point starts
// on only for a record without it, so that an old save gets its free level; a paid level hides
// the point until the chain switches it on again.
void BuildFirstArea(engine::Node& world, const Balance& balance,
                    const SitePlaces::CinemaArea& area) {
    std::vector<Balance::CinemaUpgrade> screens{{kFreeLevel, {RoadBalance::Current().TicketPrice}}};
    screens.insert(screens.end(), balance.CinemaUpgrades.begin(), balance.CinemaUpgrades.end());
    BuildCinemaPoint(world, screens, area, true);
    MarkPaid(area.Root->Name());
    if (area.Spaces.empty())
        return;
    BuildStartingPlace(world, area.Spaces.front());
    // The table starts at the second space.
    BuildSpaces(world, balance.SpaceLevels, area, 1);
}

// The later areas the table sells: each built by its point's first level, which the mission
// chain switches on like its upgrades, and every space of it behind a point of its own.
void BuildLaterAreas(engine::Node& world, const Balance& balance, const SitePlaces& places) {
    for (const Balance::LaterCinemaArea& sold : balance.LaterCinemaAreas) {
        const auto area = std::find_if(
            places.CinemaAreas.begin(), places.CinemaAreas.end(),
            [&](const auto& place) { return place.Root->Name() == sold.Place; });
        if (area == places.CinemaAreas.end())
            continue;
        BuildCinemaPoint(world, sold.Levels, *area, false);
        BuildSpaces(world, sold.SpaceLevels, *area, 0);
    }
}

// The most film types any screen offers.
size_t FilmTypes(const Balance& balance) {
    size_t types = 1;
    for (const Balance::CinemaUpgrade& upgrade : balance.CinemaUpgrades)
        types = std::max(types, upgrade.Tickets.size());
    for (const Balance::LaterCinemaArea& area : balance.LaterCinemaAreas) {
        for (const Balance::CinemaUpgrade& level : area.Levels)
            types = std::max(types, level.Tickets.size());
    }
    return types;
}

void BuildBuildings(engine::Node& world, const Balance& balance, const SitePlaces& places) {
    for (const Balance::Building& building : balance.Buildings) {
        SceneObject* place = places.Building(building.Place);
        if (!place)
            continue;
        const engine::Node& node = place->GetNode();
        const Vec3 pad = node.TransformPoint(Vec3(building.Pad.x, 0.0f, building.Pad.y));
        // The mission chain switches the point on, level by level.
        game::UnlockPoint& point =
            AddPoint(world, building.Place, Vec3(pad.x, 0.0f, pad.z), building.Levels, false);
        MakeUnlockable(*place, point, places.LooksOf(*place));
        // Cars drive through the car wash, into its tunnel and out of the far end.
        if (place != places.Wash.Root)
            place->AddComponent<engine::NavObstacle>(
                engine::NavShape::Box(Vec3(0.0f), kBuildingFootprint));
    }
}

// The stores and cinema areas the unlock table sells nothing for (nothing builds them) stand
// unbuilt: hidden, with only their placeholders on the ground.
void HideUnsold(const SitePlaces& places) {
    const auto hide = [](SceneObject& place) {
        if (!place.GetComponent<game::UnlockableObject>())
            place.SetActive(false);
    };
    for (const SitePlaces::Store& store : places.Stores)
        hide(*store.Root);
    for (const SitePlaces::CinemaArea& area : places.CinemaAreas)
        hide(*area.Root);
}

// A pad that buys the next level of `value`, with the value and price on a board beside it.
void BuildUpgrade(engine::Node& boardPlace, const char* name, const char* key, Vec2 at,
                  game::UpgradeableValueType& value) {
    game::StopPoint& pad = PadKit::AddPad(std::string(name) + " Pad", boardPlace, at,
                                          PadKit::kUpgradePad, kUpgradeColor);
    SceneObject& board =
        PadKit::Board(std::string(name) + " Display", boardPlace,
                      Vec3(at.x, Kit::kBoardOffset.y, at.y - Kit::kBoardOffset.z), Kit::kBoardSize);
    PadKit::Label(board, "Name", name, Kit::kSmallFont, 55.0f);
    auto& display = board.AddComponent<game::UpgradeableValueDisplay>();
    display.key = key;
    display.upgradeableValueType = &value;
    display.valueText = &PadKit::Label(board, "Value", "", Kit::kSmallFont, 10.0f);
    display.valueText->SetRichText(true);
    display.priceText = &PadKit::Label(board, "Price", "", Kit::kPriceFont, -40.0f);
    display.upgradeButton = &pad.Object();
    display.maxLevel = &PadKit::Label(board, "Max", "MAX", Kit::kPriceFont, -40.0f).Object();
    display.upgradeSound = &SoundBank::AddSound(board, SoundBank::Build());
    pad.OnEnterEvent.Add([&display] { display.Upgrade(); });
}

void BuildUpgrades(SceneObject* board) {
    if (!board)
        return;
    BuildUpgrade(board->GetNode(), "Speed", UpgradeTables::kSpeedKey, kSpeedPad,
                 UpgradeTables::Speed());
    BuildUpgrade(board->GetNode(), "Capacity", UpgradeTables::kCapacityKey, kCapacityPad,
                 UpgradeTables::Capacity());
}

// The sign over a locked point the avatar stands on: it floats at kPopupHeight, faces the
// screen and moves over the point it is shown for.
void BuildRequiredLevelPopup() {
    SceneObject& board = PadKit::FacingBoard(std::string(UnlockBuilder::kRequiredLevelPopupName),
                                             nullptr, Vec3(0.0f, kPopupHeight, 0.0f), kPopupSize);
    SceneObject& sign = board.GetNode().Parent()->Object();
    HudKit::Round(board.AddComponent<engine::Image>(), HudKit::kPanelRadius)
        .SetColor(HudKit::kWindowColor);
    auto& popup = sign.AddComponent<game::RequiredLevelInfoPopup>();
    popup.panel = &HudClips::AddPanel(board, "", false);
    engine::Image& badge = HudKit::Picture("Badge", board.GetNode(),
                                           {.anchor = {0.0f, 0.5f},
                                            .pivot = {0.0f, 0.5f},
                                            .position = {20.0f, 0.0f},
                                            .size = Vec2(kPopupSize.y - 40.0f)},
                                           HudKit::kGold, "Circle");
    popup.levelText = &HudKit::Label("Level", badge.GetNode(), "", kPopupLevelFont, kDarkText);
    engine::RectNode& words =
        HudKit::Rect("Description", board.GetNode(),
                     {.anchor = {1.0f, 0.5f},
                      .pivot = {1.0f, 0.5f},
                      .position = {-20.0f, 0.0f},
                      .size = {kPopupSize.x - kPopupSize.y - 20.0f, kPopupSize.y - 40.0f}});
    popup.descriptionText =
        &HudKit::Label("Text", words.GetNode(), "", Kit::kSmallFont, HudKit::kWhite);
}

}  // namespace

void UnlockBuilder::Build(const Balance& balance, const SitePlaces& places) {
    SceneObject* world = SceneObject::Find(kWorldName);
    if (!world)
        return;
    RegisterFilmIcons(FilmTypes(balance));
    if (places.CinemaAreas.size() >= static_cast<size_t>(kCinemaArea))
        BuildFirstArea(world->GetNode(), balance, places.CinemaAreas[kCinemaArea - 1]);
    BuildLaterAreas(world->GetNode(), balance, places);
    BuildBuildings(world->GetNode(), balance, places);
    HideUnsold(places);
    BuildUpgrades(places.UpgradeBoard);
    BuildRequiredLevelPopup();
}

}  // namespace content
