/*
 * Reads the "Site" object of the balance file into a SiteLayout and checks it. Each section has
 * its own function that fills its part of the layout and reports problems to one shared
 * SiteLayoutReader, then carries on, so a failure doesn't stop the sections after it. Read runs
 * them all and then checks the places against the bounds, and Parse hands the layout out only if
 * the reader is still Ok. Current does this once for the embedded table and keeps the result for
 * the rest of the run.
 */
#include "content/site/SiteLayout.h"

#include <cstdio>
#include <utility>

#include "content/site/SiteLayoutReader.h"
#include "content/tables/Balance.h"
#include "engine/math/Math.h"
#include "engine/storage/Json.h"

namespace content {

namespace {

using engine::JsonValue;
using engine::Vec2;

// The accepted values of a supply's "Look". The message in ReadSupplies spells them out again, so
// a new look has to be added in both places.
constexpr const char* kSupplyLooks[] = {"Crates", "Barrels", "Shelf"};

// Builds the path of a list element for messages: "Site.Stores" with index 2 becomes
// "Site.Stores[2]", counting from 0 as the table's list does.
std::string Indexed(const std::string& where, size_t index) {
    return where + "[" + std::to_string(index) + "]";
}

// Heading falls back to 0, which faces north, while Position has no fallback. `where` is the path
// of `object` itself, and the reader gets it along with the member's name.
SiteLayout::Place ReadPlace(SiteLayoutReader& in, const JsonValue& object,
                            const std::string& where) {
    return {in.Point(object, "Position", where), in.Number(object, "Heading", where, 0.0f)};
}

// Without an object to read, the result is a default Place, so the caller can go on reading the
// other members.
SiteLayout::Place ReadPlaceMember(SiteLayoutReader& in, const JsonValue& parent,
                                  std::string_view member, const std::string& where) {
    const JsonValue* object = in.Object(parent, member, where);
    return object ? ReadPlace(in, *object, where + "." + std::string(member)) : SiteLayout::Place{};
}

SiteLayout::Rect ReadRect(SiteLayoutReader& in, const JsonValue& object, const std::string& where) {
    SiteLayout::Rect rect{in.Point(object, "Min", where), in.Point(object, "Max", where)};
    // Both axes must have a real extent: a Min of (0, 0) with a Max of (10, 0) is refused because
    // it has no depth. Equal corners fail for the same reason.
    if (rect.Max.x <= rect.Min.x || rect.Max.y <= rect.Min.y)
        in.Fail(where + ".Max must lie north-east of its Min");
    return rect;
}

SiteLayout::Rect ReadRectMember(SiteLayoutReader& in, const JsonValue& parent,
                                std::string_view member, const std::string& where) {
    const JsonValue* object = in.Object(parent, member, where);
    return object ? ReadRect(in, *object, where + "." + std::string(member)) : SiteLayout::Rect{};
}

// Step is the offset between neighbouring places from the head backwards, and SiteKit::Line relies
// on that direction to turn the places towards the head.
SiteLayout::Row ReadRow(SiteLayoutReader& in, const JsonValue& parent, std::string_view member,
                        const std::string& where) {
    const JsonValue* object = in.Object(parent, member, where);
    if (!object)
        return {};
    const std::string path = where + "." + std::string(member);
    return {in.Point(*object, "Head", path), in.Point(*object, "Step", path),
            in.Count(*object, "Count", path)};
}

// Road segments and cinema areas need at least one entry; the other lists here may be empty.
enum class Entries { Any, AtLeastOne };

// Calls read(element, where) for each element of the list member. An element of the wrong kind
// fails in `read`, on its first member.
template <typename Read>
void ReadEach(SiteLayoutReader& in, const JsonValue& parent, std::string_view member,
              const std::string& where, Entries entries, Read&& read) {
    // With no list to walk, `read` is never called and the target vector stays as it was.
    const JsonValue* list = in.List(parent, member, where);
    if (!list)
        return;
    const std::string path = where + "." + std::string(member);
    if (list->empty() && entries == Entries::AtLeastOne)
        in.Fail(path + " must not be empty");
    for (size_t i = 0; i < list->size(); ++i) read((*list)[i], Indexed(path, i));
}

void ReadRoad(SiteLayoutReader& in, const JsonValue& site, SiteLayout& layout) {
    const JsonValue* road = in.Object(site, "Road", "Site");
    if (!road)
        return;
    const std::string where = "Site.Road";
    // The road's width is the fallback for its segments, so it has to be read before them.
    const float width = in.Positive(*road, "Width", where);
    ReadEach(in, *road, "Segments", where, Entries::AtLeastOne,
             [&](const JsonValue& segment, const std::string& at) {
                 // A segment may override the width: on a road of Width 6, a segment without its
                 // own gets 6 and one with 4 keeps 4. The check for a value above 0 is made here
                 // because Number, unlike Positive, is called for its fallback.
                 const float own = in.Number(segment, "Width", at, width);
                 if (own <= 0.0f)
                     in.Fail(at + ".Width must be a number above 0");
                 // The segment is stored even after a failure. That does no harm, since Parse
                 // drops the whole layout once the reader is no longer Ok.
                 layout.Roads.Segments.push_back(
                     {in.Point(segment, "From", at), in.Point(segment, "To", at), own});
             });
    layout.Roads.Spawner = in.Point(*road, "Spawner", where);
    layout.Roads.Exit = in.Point(*road, "Exit", where);
}

void ReadBoxOffice(SiteLayoutReader& in, const JsonValue& site, SiteLayout& layout) {
    const JsonValue* office = in.Object(site, "BoxOffice", "Site");
    if (!office)
        return;
    const std::string where = "Site.BoxOffice";
    // The booth's Position and Heading are members of "BoxOffice" itself, not of a nested object,
    // so the section's own path is passed on. The car wash, the cinema areas, the stores and the
    // supplies are read the same way.
    layout.Office.Booth = ReadPlace(in, *office, where);
    layout.Office.Barrier = in.Point(*office, "Barrier", where);
    layout.Office.SellPoint = in.Point(*office, "SellPoint", where);
    layout.Office.MoneyGrid = in.Point(*office, "MoneyGrid", where);
    layout.Office.Line = ReadRow(in, *office, "Line", where);
}

void ReadCinemaAreas(SiteLayoutReader& in, const JsonValue& site, SiteLayout& layout) {
    ReadEach(
        in, site, "CinemaAreas", "Site", Entries::AtLeastOne,
        [&](const JsonValue& area, const std::string& at) {
            // The braces fill CinemaArea by position, and Entry, UpgradePoint and Leave have the
            // same type. Exchanging two of them would compile and send cars or the player to the
            // wrong point, so keep the order of the struct.
            layout.CinemaAreas.push_back(
                {ReadPlace(in, area, at), in.Count(area, "Spaces", at), in.Point(area, "Entry", at),
                 in.Point(area, "UpgradePoint", at), in.Point(area, "Leave", at)});
        });
}

void ReadStores(SiteLayoutReader& in, const JsonValue& site, SiteLayout& layout) {
    ReadEach(in, site, "Stores", "Site", Entries::Any,
             [&](const JsonValue& store, const std::string& at) {
                 layout.Stores.push_back({in.Name(store, "Product", at), ReadPlace(in, store, at)});
             });
    // One pair of input and output points serves all stores, which is why it is read once beside
    // the list and not per store.
    if (const JsonValue* points = in.Object(site, "StorePoints", "Site")) {
        layout.StoreInput = in.Point(*points, "Input", "Site.StorePoints");
        layout.StoreOutput = in.Point(*points, "Output", "Site.StorePoints");
    }
}

void ReadCarWash(SiteLayoutReader& in, const JsonValue& site, SiteLayout& layout) {
    const JsonValue* wash = in.Object(site, "CarWash", "Site");
    if (!wash)
        return;
    const std::string where = "Site.CarWash";
    layout.Wash.Tunnel = ReadPlace(in, *wash, where);
    layout.Wash.SupplyPoint = in.Point(*wash, "SupplyPoint", where);
    layout.Wash.MoneyGrid = in.Point(*wash, "MoneyGrid", where);
    layout.Wash.Line = ReadRow(in, *wash, "Line", where);
    // The elements of Approach are bare points, not objects with a "Position", so PointValue reads
    // the element itself. Their order in the table is kept.
    ReadEach(in, *wash, "Approach", where, Entries::Any,
             [&](const JsonValue& point, const std::string& at) {
                 layout.Wash.Approach.push_back(in.PointValue(point, at));
             });
}

// Compares the text exactly, including upper and lower case, so "crates" is not accepted for
// "Crates".
bool IsSupplyLook(const std::string& look) {
    for (const char* known : kSupplyLooks) {
        if (look == known)
            return true;
    }
    return false;
}

void ReadSupplies(SiteLayoutReader& in, const JsonValue& site, SiteLayout& layout) {
    ReadEach(in, site, "Supplies", "Site", Entries::Any,
             [&](const JsonValue& supply, const std::string& at) {
                 SiteLayout::Supply read{in.Name(supply, "Item", at), in.Name(supply, "Look", at),
                                         ReadPlace(in, supply, at)};
                 // Only a look that has text is matched against the list here. The test has to
                 // come before the push, which moves the strings out of `read`.
                 if (!read.Look.empty() && !IsSupplyLook(read.Look))
                     in.Fail(at + ".Look must be \"Crates\", \"Barrels\" or \"Shelf\"");
                 layout.Supplies.push_back(std::move(read));
             });
}

void ReadWorkers(SiteLayoutReader& in, const JsonValue& site, SiteLayout& layout) {
    const JsonValue* workers = in.Object(site, "Workers", "Site");
    if (!workers)
        return;
    const std::string where = "Site.Workers";
    layout.WorkersHut = ReadPlaceMember(in, *workers, "Hut", where);
    ReadEach(
        in, *workers, "Places", where, Entries::Any,
        [&](const JsonValue& place, const std::string& at) {
            // A worker's place has a name and a point but no heading, unlike the hut, which is
            // read as a full Place.
            layout.Workers.push_back({in.Name(place, "Name", at), in.Point(place, "Position", at)});
        });
}

void ReadCamera(SiteLayoutReader& in, const JsonValue& site, SiteLayout& layout) {
    const JsonValue* camera = in.Object(site, "Camera", "Site");
    if (!camera)
        return;
    const std::string where = "Site.Camera";
    // Tilt and Heading fall back to 45 degrees. The field of view, distance and speed have no
    // fallback and must be above 0. The values fill CameraRig by position, and all are plain
    // numbers, so the order matters.
    layout.Camera = {in.Number(*camera, "Tilt", where, 45.0f),
                     in.Number(*camera, "Heading", where, 45.0f),
                     in.Positive(*camera, "FieldOfView", where),
                     in.Positive(*camera, "Distance", where), in.Positive(*camera, "Speed", where)};
}

void ReadTrees(SiteLayoutReader& in, const JsonValue& site, SiteLayout& layout) {
    const JsonValue* trees = in.Object(site, "Trees", "Site");
    if (!trees)
        return;
    const std::string where = "Site.Trees";
    SiteLayout::Trees& woods = layout.Woods;
    // The seed is read as a count, so it follows the reader's rules for counts before it is turned
    // into an unsigned number.
    woods.Seed = static_cast<std::uint32_t>(in.Count(*trees, "Seed", where));
    woods.Jitter = in.Number(*trees, "Jitter", where, 0.0f);
    woods.Height = in.Size(*trees, "Height", where);
    ReadEach(in, *trees, "Rows", where, Entries::Any,
             [&](const JsonValue& row, const std::string& at) {
                 // "Bushes" is optional and means false when left out.
                 woods.Rows.push_back({in.Point(row, "From", at), in.Point(row, "To", at),
                                       in.Count(row, "Count", at),
                                       engine::Json::GetBool(row, "Bushes", false)});
             });
}

void ReadLamps(SiteLayoutReader& in, const JsonValue& site, SiteLayout& layout) {
    ReadEach(in, site, "Lamps", "Site", Entries::Any,
             [&](const JsonValue& lamp, const std::string& at) {
                 layout.Lamps.push_back(in.PointValue(lamp, at));
             });
}

void ReadPicnicTables(SiteLayoutReader& in, const JsonValue& site, SiteLayout& layout) {
    ReadEach(in, site, "PicnicTables", "Site", Entries::Any,
             [&](const JsonValue& table, const std::string& at) {
                 layout.PicnicTables.push_back(ReadPlace(in, table, at));
             });
}

// These are the measures the rest of the site is judged by: CheckBounds needs Bounds, and
// NamedPoints needs SpaceSize to work out how far a cinema area's row reaches.
void ReadSizes(SiteLayoutReader& in, const JsonValue& site, SiteLayout& layout) {
    layout.Bounds = ReadRectMember(in, site, "Bounds", "Site");
    layout.GroundSize = in.Positive(site, "GroundSize", "Site");
    layout.Lot = ReadRectMember(in, site, "Lot", "Site");
    ReadEach(in, site, "Paving", "Site", Entries::Any,
             [&](const JsonValue& rect, const std::string& at) {
                 layout.Paving.push_back(ReadRect(in, rect, at));
             });
    layout.SpaceSize = in.Size(site, "SpaceSize", "Site");
    layout.SpaceMoneyGrid = in.Point(site, "SpaceMoneyGrid", "Site");
    if (const JsonValue* screen = in.Object(site, "Screen", "Site")) {
        layout.ScreenSize = in.Size(*screen, "Size", "Site.Screen");
        layout.ScreenLift = in.Positive(*screen, "Lift", "Site.Screen");
        layout.ScreenDistance = in.Positive(*screen, "Distance", "Site.Screen");
        layout.ScreenScroll = in.Number(*screen, "Scroll", "Site.Screen", 0.0f);
    }
}

// The named places with their table paths, for the bounds check.
std::vector<std::pair<std::string, Vec2>> NamedPoints(const SiteLayout& layout) {
    // Paths are written without the leading "Site.", which CheckBounds adds. A place is checked
    // against the bounds only if it is entered here, so a new one needs an entry; lamps, picnic
    // tables and tree rows are not listed.
    std::vector<std::pair<std::string, Vec2>> points{
        {"Road.Spawner", layout.Roads.Spawner},
        {"Road.Exit", layout.Roads.Exit},
        {"BoxOffice.Position", layout.Office.Booth.Position},
        {"BoxOffice.Barrier", layout.Office.Barrier},
        {"BoxOffice.SellPoint", layout.Office.SellPoint},
        {"BoxOffice.MoneyGrid", layout.Office.MoneyGrid},
        {"CarWash.Position", layout.Wash.Tunnel.Position},
        {"CarWash.SupplyPoint", layout.Wash.SupplyPoint},
        {"CarWash.MoneyGrid", layout.Wash.MoneyGrid},
        {"EntranceSign.Position", layout.EntranceSign.Position},
        {"Workers.Hut.Position", layout.WorkersHut.Position},
        {"Bin.Position", layout.Bin.Position},
        {"UpgradeBoard.Position", layout.UpgradeBoard.Position},
        {"PlayerStart.Position", layout.PlayerStart.Position},
        {"StartMoney.Position", layout.StartMoney.Position},
    };
    const std::pair<const char*, const SiteLayout::Row*> lines[] = {
        {"BoxOffice.Line", &layout.Office.Line}, {"CarWash.Line", &layout.Wash.Line}};
    // Each waiting place is checked, not just the head, because a line that starts inside can run
    // out of the bounds at its tail. A Count of 0 adds nothing.
    for (const auto& [name, line] : lines) {
        for (int i = 0; i < line->Count; ++i)
            points.emplace_back(Indexed(name, static_cast<size_t>(i)), line->At(i));
    }
    for (size_t i = 0; i < layout.CinemaAreas.size(); ++i) {
        const SiteLayout::CinemaArea& area = layout.CinemaAreas[i];
        const std::string at = Indexed("CinemaAreas", i);
        // A row is centred on its area, so it reaches half its length to each side: 6 spaces of
        // width 4 give 12, and the ends are (-12, 0) and (12, 0) in the area's frame. Bounds is a
        // rectangle, so if both ends are inside, the middle of the row is too.
        const float halfRow = 0.5f * layout.SpaceSize.x * static_cast<float>(area.Spaces);
        for (const float end : {-halfRow, halfRow}) {
            // ToWorld applies the area's heading, so a row turned by 90 degrees is measured along
            // z. The ground point is then taken from x and z of the result.
            const engine::Vec3 world = area.Center.ToWorld({end, 0.0f});
            points.emplace_back(at + " (end of its row)", Vec2(world.x, world.z));
        }
        points.emplace_back(at + ".Entry", area.Entry);
        points.emplace_back(at + ".Leave", area.Leave);
        points.emplace_back(at + ".UpgradePoint", area.UpgradePoint);
    }
    for (size_t i = 0; i < layout.Wash.Approach.size(); ++i)
        points.emplace_back(Indexed("CarWash.Approach", i), layout.Wash.Approach[i]);
    for (size_t i = 0; i < layout.Stores.size(); ++i)
        points.emplace_back(Indexed("Stores", i), layout.Stores[i].Counter.Position);
    for (size_t i = 0; i < layout.Supplies.size(); ++i)
        points.emplace_back(Indexed("Supplies", i), layout.Supplies[i].Stand.Position);
    for (size_t i = 0; i < layout.Workers.size(); ++i)
        points.emplace_back(Indexed("Workers.Places", i), layout.Workers[i].Position);
    return points;
}

// Goes through all the points without stopping at the first one outside, and names each by its
// path in the table.
void CheckBounds(SiteLayoutReader& in, const SiteLayout& layout) {
    for (const auto& [path, point] : NamedPoints(layout)) {
        if (!layout.Bounds.Contains(point))
            in.Fail("Site." + path + " lies outside Site.Bounds");
    }
}

SiteLayout Read(SiteLayoutReader& in, const JsonValue& site) {
    SiteLayout layout;
    ReadSizes(in, site, layout);
    ReadRoad(in, site, layout);
    layout.EntranceSign = ReadPlaceMember(in, site, "EntranceSign", "Site");
    ReadBoxOffice(in, site, layout);
    ReadCinemaAreas(in, site, layout);
    ReadStores(in, site, layout);
    ReadCarWash(in, site, layout);
    ReadSupplies(in, site, layout);
    ReadWorkers(in, site, layout);
    layout.Bin = ReadPlaceMember(in, site, "Bin", "Site");
    layout.UpgradeBoard = ReadPlaceMember(in, site, "UpgradeBoard", "Site");
    layout.PlayerStart = ReadPlaceMember(in, site, "PlayerStart", "Site");
    layout.StartMoney = ReadPlaceMember(in, site, "StartMoney", "Site");
    ReadCamera(in, site, layout);
    ReadTrees(in, site, layout);
    ReadLamps(in, site, layout);
    ReadPicnicTables(in, site, layout);
    // The check has to come last, when Bounds and all the places are filled in. After a failed
    // read some of them may still hold defaults, and comparing those would only add misleading
    // messages.
    if (in.Ok())
        CheckBounds(in, layout);
    return layout;
}

}  // namespace

engine::Quat SiteLayout::Place::Rotation() const {
    return engine::Math::Euler(0.0f, Heading, 0.0f);
}

// Turns the local point first and then moves it, with its second number becoming z. For a place at
// (10, 5) with heading 90, the local point (0, 2) lies two units along +x, at x 12 and z 5.
engine::Vec3 SiteLayout::Place::ToWorld(engine::Vec2 local) const {
    return World() + Rotation() * engine::Vec3(local.x, 0.0f, local.y);
}

// All failures, from broken JSON to a place out of bounds, go through the reader and end at the
// same exit, which gives nullopt. `error` may be null; it is written only on failure, so after a
// success it keeps its old content.
std::optional<SiteLayout> SiteLayout::Parse(std::string_view text, std::string* error) {
    std::string reason;
    const std::optional<JsonValue> json = engine::Json::Parse(text, &reason);
    SiteLayoutReader in;
    if (!json) {
        in.Fail(reason);
    } else if (!json->is_object()) {
        in.Fail("the file must hold one JSON object");
    } else if (const JsonValue* site = engine::Json::Find(*json, "Site");
               !site || !site->is_object()) {
        in.Fail("the file must hold the \"Site\" object");
    } else {
        SiteLayout layout = Read(in, *site);
        // If anything failed, the partly filled layout is dropped here and control falls through
        // to the error exit below, so callers never see half a site.
        if (in.Ok())
            return layout;
    }
    if (error)
        *error = in.Error();
    return std::nullopt;
}

// The table is parsed on the first call, and C++ guarantees that a static local is initialised
// once even if several threads arrive together. Later calls return the same object, so the
// reference stays good until the program ends.
const SiteLayout& SiteLayout::Current() {
    static const SiteLayout current = [] {
        std::string error;
        if (std::optional<SiteLayout> parsed = Parse(Balance::EmbeddedText(), &error))
            return *parsed;
        // A table that can't be read doesn't stop the program: the reason goes to stderr once, and
        // a default layout is kept and returned from then on.
        std::fprintf(stderr, "error: content/data/balance.json: %s; laying out an empty site\n",
                     error.c_str());
        return SiteLayout{};
    }();
    return current;
}

}  // namespace content
