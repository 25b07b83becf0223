#pragma once
// Where everything of the drive-in stands: the "Site" table of content/data/balance.json, read
// into plain values. Every position is a point on the ground, [x, z] in world units (+x east,
// +z north); a heading is the direction a place's front faces, in degrees about +y from north
// towards east (0 faces +z, 90 faces +x, 180 faces -z). Designers move places in the file;
// the site builders only read these values.
//
// Parse checks the whole table; a bad table is one line naming the member, and Current() then
// gives an empty layout (no places), on which the builders lay only the ground and the camera.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Types.h"

namespace content {

class SiteLayout {
public:
    struct Place {
        engine::Vec2 Position{0.0f};
        float Heading = 0.0f;

        engine::Vec3 World() const { return {Position.x, 0.0f, Position.y}; }
        engine::Quat Rotation() const;
        // A point given in the place's own frame ([x right, z front]) on the ground.
        engine::Vec3 ToWorld(engine::Vec2 local) const;
    };
    // Places in a row: the head, then Count - 1 more, each Step further on.
    struct Row {
        engine::Vec2 Head{0.0f};
        engine::Vec2 Step{0.0f};
        std::int32_t Count = 0;

        engine::Vec2 At(int index) const { return Head + Step * static_cast<float>(index); }
    };
    struct Rect {
        engine::Vec2 Min{0.0f};
        engine::Vec2 Max{0.0f};

        engine::Vec2 Center() const { return (Min + Max) * 0.5f; }
        engine::Vec2 Size() const { return Max - Min; }
        bool Contains(engine::Vec2 point) const {
            return point.x >= Min.x && point.x <= Max.x && point.y >= Min.y && point.y <= Max.y;
        }
    };
    struct RoadSegment {
        engine::Vec2 From{0.0f};
        engine::Vec2 To{0.0f};
        float Width = 0.0f;
    };
    struct Road {
        std::vector<RoadSegment> Segments;
        engine::Vec2 Spawner{0.0f};
        engine::Vec2 Exit{0.0f};
    };
    struct BoxOffice {
        Place Booth;
        engine::Vec2 Barrier{0.0f};
        engine::Vec2 SellPoint{0.0f};
        engine::Vec2 MoneyGrid{0.0f};
        Row Line;
    };
    // Its Place is the middle of its row of spaces, which face its heading (the screen's way).
    // Cars drive in through Entry, along the aisle behind the row, and leave the way the spaces
    // face, along the lane ahead of the row to Leave: the two ways never meet head on.
    struct CinemaArea {
        Place Center;
        std::int32_t Spaces = 0;
        engine::Vec2 Entry{0.0f};
        engine::Vec2 UpgradePoint{0.0f};
        engine::Vec2 Leave{0.0f};
    };
    struct Store {
        std::string Product;
        Place Counter;
    };
    struct CarWash {
        Place Tunnel;
        engine::Vec2 SupplyPoint{0.0f};
        engine::Vec2 MoneyGrid{0.0f};
        Row Line;
        // The way to the line's tail, passed in order by a car joining the line.
        std::vector<engine::Vec2> Approach;
    };
    struct Supply {
        std::string Item;
        // "Crates", "Barrels" or "Shelf".
        std::string Look;
        Place Stand;
    };
    struct Worker {
        std::string Name;
        engine::Vec2 Position{0.0f};
    };
    struct CameraRig {
        float Tilt = 45.0f;
        float Heading = 45.0f;
        float FieldOfView = 55.0f;
        float Distance = 24.0f;
        // How fast the camera's followed point moves: the rate a second at which it closes its
        // gap to the avatar, and the units a second it glides at to each goal a new mission
        // shows (the avatar is held still while it flies).
        float Speed = 20.0f;
    };
    // Trees spread evenly from one end to the other; a row of bushes has low round shrubs
    // instead, a quarter of a tree's height.
    struct TreeRow {
        engine::Vec2 From{0.0f};
        engine::Vec2 To{0.0f};
        std::int32_t Count = 0;
        bool Bushes = false;
    };
    struct Trees {
        std::uint32_t Seed = 1;
        // Largest shift of a tree off its row, and the range of heights.
        float Jitter = 0.0f;
        engine::Vec2 Height{4.0f, 4.0f};
        std::vector<TreeRow> Rows;
    };

    // Every named place lies inside these bounds.
    Rect Bounds;
    float GroundSize = 0.0f;
    // Asphalt where cars park and drive; paved yards where the avatar works.
    Rect Lot;
    std::vector<Rect> Paving;
    // Width and depth of one parking space.
    engine::Vec2 SpaceSize{3.0f, 6.0f};
    // Where a space's money lands, in the space's frame.
    engine::Vec2 SpaceMoneyGrid{0.0f};
    // A screen: its picture's width and height, its lower edge above the ground, and how far
    // ahead of its area's spaces it stands.
    engine::Vec2 ScreenSize{12.0f, 6.0f};
    float ScreenLift = 2.0f;
    float ScreenDistance = 10.0f;
    // How fast the film's colours roll up the screens, in repeats per second.
    float ScreenScroll = 0.0f;
    // Where a store takes its supply and gives its product, in the store's frame.
    engine::Vec2 StoreInput{0.0f};
    engine::Vec2 StoreOutput{0.0f};

    Road Roads;
    // The drive-in's name on a tall sign by the entry.
    Place EntranceSign;
    BoxOffice Office;
    std::vector<CinemaArea> CinemaAreas;
    std::vector<Store> Stores;
    CarWash Wash;
    std::vector<Supply> Supplies;
    Place WorkersHut;
    std::vector<Worker> Workers;
    Place Bin;
    Place UpgradeBoard;
    Place PlayerStart;
    Place StartMoney;
    CameraRig Camera;
    Trees Woods;
    std::vector<engine::Vec2> Lamps;
    // Tables with benches and a sunshade, where the plaza invites a snack.
    std::vector<Place> PicnicTables;

    // False for the empty layout of a broken table.
    bool HasPlaces() const { return !CinemaAreas.empty(); }
    // A table always has a wash; a layout laid in code may leave it out by giving it no line.
    bool HasCarWash() const { return Wash.Line.Count > 0; }

    // The "Site" table of a balance file's text; empty with *error set to one line when the
    // text holds no sound table (a missing or ill-typed member, a count below 1, a size not
    // above 0, an unknown supply look, a place outside the bounds).
    static std::optional<SiteLayout> Parse(std::string_view text, std::string* error = nullptr);

    // The table of the embedded balance file, parsed on first use; the empty layout after one
    // log line when it is broken.
    static const SiteLayout& Current();
};

}  // namespace content
