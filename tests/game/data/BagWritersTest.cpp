// Every game writer of the bag, driven end to end at the edges of the count's range: the money
// stops at 0 and at BagData::kMaxCount and never wraps, whatever the writer adds or takes. Then
// the writers of the other 32-bit counters of the game (stars and levels on both paths, the price
// collected by an unlock point, a grid's units, a venue's stock, an upgrade level) at the same
// edges.
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/physics/BoxCollider.h"
#include "engine/scene/SceneObject.h"
#include "game/character/CharacterItemCollector.h"
#include "game/data/BagData.h"
#include "game/data/GameDataController.h"
#include "game/data/WorldDataController.h"
#include "game/interaction/PayInteractionAbility.h"
#include "game/item/ItemStackGrid.h"
#include "game/points/StopPoint.h"
#include "game/store/VenueStock.h"
#include "game/unlock/UnlockPoint.h"
#include "game/unlock/UpgradeableValueDisplay.h"
#include "game/upgrade/UpgradeableValueType.h"
#include "game/world/WorldController.h"
#include "testkit/game/ItemTestKit.h"

namespace game {
namespace {

using testing::Money;

constexpr std::int32_t kMax = BagData::kMaxCount;
// Its negation does not fit in 32 bits, so a writer that turns a price into a change of the count
// needs a wider type: a price of kMin paid from 3 must end at kMax.
constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();
constexpr const char* kPadName = "pay";
// Names the level record in the world data. The display buys under this key, and the tests reset
// and read the level through it.
constexpr const char* kUpgradeKey = "Upgrade";
// Long enough for a pay stay to pay off any need (about ten pieces, 0.1 s apart) and for every
// piece sent to land.
constexpr double kSettleTime = 3.0;

// A pay pad's receiver wanting need units in all; pieces in flight count against it.
class PadReceiver final : public engine::Component, public IItemReceiver {
public:
    std::int32_t need = 0;

    std::int32_t RequirementItemCount() const override { return need; }
    const ItemType* RequirementItemType() const override { return nullptr; }
    bool IsItemReceiverAvailable() const override { return true; }
    engine::Node& ItemReceiverTransform() override { return GetNode(); }
    // The need falls when a piece sets off, not when it lands, so the ability sees the smaller
    // need while earlier pieces are still flying and does not send too many.
    void OnItemReceivedStart(ItemObject& item) override {
        need -= item.Count;
        item.AutoRemove = true;
    }
    // Nothing is left to subtract here; taking the count again would charge the piece twice.
    void OnItemReceivedEnd(ItemObject& /*item*/) override {}
};

enum class Writer { AddMoney, PickUp, Upgrade, Pay };

std::string NameOf(Writer writer) {
    switch (writer) {
        case Writer::AddMoney: return "GameController::AddMoney(amount)";
        case Writer::PickUp: return "the collector picks up a piece of amount units";
        case Writer::Upgrade: return "an upgrade bought for a price of amount";
        case Writer::Pay: return "the pay ability pays a pad that needs amount";
    }
    // The switch has no default, so a compiler can warn when a new writer has no name. This line
    // is reached just for a value outside the enum.
    return "";
}

// Puts one of each bag writer in a scene and drives it through Write, which returns once the
// change has reached the bag. The pointers to the scene's components are null until LoadItemScene
// has been called.
class BagWritersTest : public testing::ItemSceneTest {
protected:
    BagWritersTest() {
        // Two levels, so there is exactly one purchase to make, from level 0 to level 1. Write
        // puts the case's amount in as the price of the second row.
        upgrade.Values = {{1.0f, 0}, {2.0f, 0}};
        // The builder is stored here, not run. A derived fixture can therefore wrap it before the
        // scene is loaded.
        BuildScene = [this] {
            engine::SceneObject::Create("Game Data")
                .AddComponent<GameDataController>()
                .SetDataName("GameData");
            collector =
                &engine::SceneObject::Create("Avatar").AddComponent<CharacterItemCollector>();
            BuildUpgradeDisplay();
            BuildPayPad();
        };
    }

    void BuildUpgradeDisplay() {
        display =
            &engine::SceneObject::Create("Upgrade").AddComponent<UpgradeableValueDisplay>();
        display->key = kUpgradeKey;
        // The display points at the fixture's own table, so a price changed later in Write counts
        // for the next purchase.
        display->upgradeableValueType = &upgrade;
    }

    void BuildPayPad() {
        engine::SceneObject& pad = engine::SceneObject::Create("Pay Pad");
        pad.SetTag(StopPoint::kTag);
        padCollider = &pad.AddComponent<engine::BoxCollider>();
        padCollider->SetIsTrigger(true);
        pad.AddComponent<StopPoint>().PointName = kPadName;
        padReceiver = &pad.AddComponent<PadReceiver>();
        pay = &engine::SceneObject::Create("Pay").AddComponent<PayInteractionAbility>();
        // The ability is told the pad's name alone; the pad itself comes in through the collider
        // given to OnEnterInteract.
        pay->pointName = kPadName;
    }

    // Looks the entry up anew on each call, and GetItem makes it when the bag has none, so the
    // first case needs no setup.
    static ItemData& MoneyEntry() {
        return GameDataController::Instance()->Data().BagData.GetItem(ItemType::kMoney);
    }

    // Carries out one write and waits for it to finish. A piece still in flight on return would
    // land in the next case and spoil its count.
    void Write(Writer writer, std::int32_t amount) {
        switch (writer) {
            case Writer::AddMoney:
                Game().AddMoney(amount);
                break;
            case Writer::PickUp: {
                ItemObject* piece = Spawn(Money(), amount);
                // A failed ASSERT leaves Write alone; the calling test goes on to compare the
                // count.
                ASSERT_NE(piece, nullptr);
                piece->AutoRemove = true;
                piece->Send(*collector);
                world.Run(kSettleTime);
                break;
            }
            case Writer::Upgrade:
                // A purchase raises the level to the table's last one. Without going back to 0,
                // the next upgrade case would find nothing to buy and its money would stay put.
                WorldDataController::Instance()->Data().GetIntValueData(kUpgradeKey).Value = 0;
                upgrade.Values[1].Price = amount;
                display->Upgrade();
                break;
            case Writer::Pay:
                // The need has to be set before entering, since the stay starts paying towards it.
                // Leaving afterwards ends the stay, so the next case enters afresh.
                padReceiver->need = amount;
                pay->OnEnterInteract(*padCollider);
                world.Run(kSettleTime);
                pay->OnExitInteract(*padCollider);
                break;
        }
    }

    UpgradeableValueType upgrade;
    CharacterItemCollector* collector = nullptr;
    UpgradeableValueDisplay* display = nullptr;
    engine::BoxCollider* padCollider = nullptr;
    PadReceiver* padReceiver = nullptr;
    PayInteractionAbility* pay = nullptr;
};

TEST_F(BagWritersTest, EveryWriterSaturatesAtTheTopAndClampsAtZero) {
    struct Case {
        Writer writer;
        std::int32_t start;
        std::int32_t amount;
        std::int32_t want;
    };
    // The adding writers share the same eight rows, because a piece picked up must count just like
    // a direct award. For a purchase, 5 against a price of 6 buys nothing and stays 5, while a
    // price of -2 from kMax - 1 would give kMax + 1 and stops at kMax. A pad needing -1 or kMin is
    // paid nothing, so 5 stays 5.
    const Case cases[] = {
        // Writers that add: a negative amount takes away.
        {Writer::AddMoney, 0, 0, 0},
        {Writer::AddMoney, 5, -1, 4},
        {Writer::AddMoney, 5, -6, 0},
        {Writer::AddMoney, kMax - 1, 1, kMax},
        {Writer::AddMoney, kMax - 1, 2, kMax},
        {Writer::AddMoney, kMax, kMax, kMax},
        {Writer::AddMoney, 0, kMin, 0},
        {Writer::AddMoney, kMax, kMin, 0},
        {Writer::PickUp, 0, 0, 0},
        {Writer::PickUp, 5, -1, 4},
        {Writer::PickUp, 5, -6, 0},
        {Writer::PickUp, kMax - 1, 1, kMax},
        {Writer::PickUp, kMax - 1, 2, kMax},
        {Writer::PickUp, kMax, kMax, kMax},
        {Writer::PickUp, 0, kMin, 0},
        {Writer::PickUp, kMax, kMin, 0},
        // Writers that take: a purchase needs the whole price, a negative price gives.
        {Writer::Upgrade, 0, 0, 0},
        {Writer::Upgrade, 5, 5, 0},
        {Writer::Upgrade, 5, 6, 5},
        {Writer::Upgrade, kMax, kMax, 0},
        {Writer::Upgrade, kMax - 1, -2, kMax},
        {Writer::Upgrade, kMax, kMin, kMax},
        {Writer::Upgrade, 3, kMin, kMax},
        // The pay ability pays what is needed or what is held, whichever is less.
        {Writer::Pay, 0, 1, 0},
        {Writer::Pay, 5, 3, 2},
        {Writer::Pay, 5, 6, 0},
        {Writer::Pay, 5, -1, 5},
        {Writer::Pay, 5, kMin, 5},
        {Writer::Pay, kMax, 1, kMax - 1},
        {Writer::Pay, kMax, kMax, 0},
    };
    LoadItemScene();
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message()
                     << NameOf(c.writer) << ", from " << c.start << ", amount " << c.amount);
        // All cases share one loaded scene, so each one sets its own start instead of relying on
        // what the last one left.
        MoneyEntry().SetItemCount(c.start);
        Write(c.writer, c.amount);
        EXPECT_EQ(MoneyEntry().ItemCount(), c.want);
    }
}

// Stars and levels appear twice because the game keeps a stored value and a shown one, each raised
// by its own call. The cases check both, since one could wrap while the other stops.
enum class Counter {
    StoredStars,
    ShownStars,
    StoredLevel,
    ShownLevel,
    CollectedPrice,
    GridUnits,
    Stock,
    UpgradeLevel
};

std::string NameOf(Counter counter) {
    switch (counter) {
        case Counter::StoredStars:
            return "stored stars, awarded amount (data path)";
        case Counter::ShownStars:
            return "shown stars, amount stars landing";
        case Counter::StoredLevel:
            return "stored level index, levelled up amount times";
        case Counter::ShownLevel:
            return "shown level index, levelled up amount times";
        case Counter::CollectedPrice:
            return "an unlock point's collected price, paid amount";
        case Counter::GridUnits:
            return "a grid's units, a piece of amount flying in";
        case Counter::Stock:
            return "a venue's stock, a piece of amount landing";
        case Counter::UpgradeLevel:
            return "an upgrade level, bought amount times";
    }
    return "";
}

// Levels have a limit of their own, separate from kMax.
constexpr std::int32_t kMaxLevel = WorldLeveData::kMaxLevelIndex;
// The one row of the level table.
constexpr std::int32_t kRequirement = 10;
constexpr const char* kPointKey = "Point";
constexpr const char* kGridKey = "Grid";
constexpr const char* kStockKey = "Stock";

// Reuses the bag fixture for its scene, its data controllers and its upgrade display, then drives
// each counter as Set, Write, Get. Set and Get go around the game's writers, so just the step in
// Write is under test.
class CounterWritersTest : public BagWritersTest {
protected:
    CounterWritersTest() {
        // The init-capture copies the base builder before the assignment replaces it. Calling
        // this->BuildScene from inside the new builder would call itself without end.
        BuildScene = [this, bag = BuildScene] {
            bag();
            engine::SceneObject::Create("World").AddComponent<WorldController>().Levels = {
                {kRequirement, nullptr, 0}};
            // No levels: the point takes money without ever completing.
            point = &engine::SceneObject::Create("Point").AddComponent<UnlockPoint>();
            point->Key = kPointKey;
            // No slots: every piece's units stay and the piece goes home.
            grid = &engine::SceneObject::Create("Grid").AddComponent<ItemStackGrid>();
            grid->Key = kGridKey;
            grid->ItemType = &testing::Money();
        };
    }

    static WorldLeveData& Level() { return WorldDataController::Instance()->Data().LevelData; }
    static IntData& Record(const char* key) {
        return WorldDataController::Instance()->Data().GetIntValueData(key);
    }

    // Returns a reference, so Set and Get work on the very field the writer changes. The default
    // serves UpgradeLevel; the two shown counters are handled by Set and Get before they come
    // here.
    std::int32_t& Stored(Counter counter) {
        switch (counter) {
            case Counter::StoredStars:
                return Level().Stars;
            case Counter::StoredLevel:
                return Level().LevelIndex;
            case Counter::CollectedPrice:
                return point->PointData().CollectedPrice;
            case Counter::GridUnits:
                return grid->Data().ItemCount;
            case Counter::Stock:
                return Record(kStockKey).Value;
            default:
                return Record(kUpgradeKey).Value;
        }
    }

    // Clears the level and stars left by earlier cases before setting the start, as stars left
    // over could add a level-up to the next award. The start comes after Init, and a stored one is
    // assigned straight to the field, so a start of kMax stars sets off no level-up by itself.
    void Set(Counter counter, std::int32_t start) {
        Level().LevelIndex = 0;
        Level().Stars = 0;
        Level().Init();
        if (counter == Counter::ShownStars)
            Level().SetCurrentStars(start);
        else if (counter == Counter::ShownLevel)
            Level().SetCurrentLevelIndex(start);
        else
            Stored(counter) = start;
    }

    std::int32_t Get(Counter counter) {
        if (counter == Counter::ShownStars)
            return Level().CurrentStars();
        if (counter == Counter::ShownLevel)
            return Level().CurrentLevelIndex();
        return Stored(counter);
    }

    void Write(Counter counter, std::int32_t amount) {
        switch (counter) {
            case Counter::StoredStars:
                // A single award of the whole amount, unlike the level cases, which repeat an
                // award of one requirement.
                Game().AddStarsForData(amount);
                break;
            case Counter::ShownStars:
                Game().AddStarsForDisplays(amount);
                break;
            case Counter::StoredLevel:
            case Counter::ShownLevel:
                for (std::int32_t i = 0; i < amount; ++i) LevelUp(counter);
                break;
            case Counter::CollectedPrice: {
                // Start and end are called by hand on the same piece, in the order of a real
                // delivery, so no flight has to be waited for.
                ItemObject& piece = Piece(amount);
                point->OnItemReceivedStart(piece);
                point->OnItemReceivedEnd(piece);
                break;
            }
            case Counter::GridUnits:
                // Just the start is called: the grid counts a piece's units as it sets off,
                // whereas the stock below counts them on landing.
                grid->OnItemReceivedStart(Piece(amount));
                break;
            case Counter::Stock:
                // A temporary is enough, because the result is read back from the world data under
                // kStockKey and not from this object.
                VenueStock().OnItemReceivedEnd(Piece(amount), kStockKey);
                break;
            case Counter::UpgradeLevel:
                // Both prices are still 0 here, so buying depends on the level alone and not on
                // the money held.
                for (std::int32_t i = 0; i < amount; ++i) display->Upgrade();
                break;
        }
    }

    // One award of just the stars the level table's row asks for.
    void LevelUp(Counter counter) {
        // Starting from 0 stars, an award of 10 meets the row's requirement of 10 once, so one
        // call is one level. The single row has to serve higher levels too: two calls from
        // kMaxLevel - 1 reach kMaxLevel and then stay there.
        if (counter == Counter::StoredLevel) {
            Level().Stars = 0;
            Game().AddStarsForData(kRequirement);
        } else {
            Level().SetCurrentStars(0);
            Game().AddStarsForDisplays(kRequirement);
        }
    }

    // A money piece standing for count units; it goes back to its pool at once, its count read.
    ItemObject& Piece(std::int32_t count) {
        ItemObject* piece = Spawn(testing::Money(), count);
        EXPECT_NE(piece, nullptr);
        pieces.push_back(piece);
        return *piece;
    }

    UnlockPoint* point = nullptr;
    ItemStackGrid* grid = nullptr;
    // The pieces spawned during the current case, kept until its result has been checked.
    std::vector<ItemObject*> pieces;
};

TEST_F(CounterWritersTest, EveryCounterWriterSaturatesInsteadOfWrapping) {
    struct Case {
        Counter counter;
        std::int32_t start;
        std::int32_t amount;
        std::int32_t want;
    };
    // For stored stars, kMax - 2 plus 5 stops at kMax - 1, and the level-up then takes 10, leaving
    // kMax - 11. An upgrade level of kMax lies far beyond the table; buying must neither raise it
    // nor pull it back to 1.
    const Case cases[] = {
        {Counter::StoredStars, 0, 3, 3},
        // The stars stop one short of kMax (a site without a level table never levels up),
        // and reaching the row's requirement then levels up.
        {Counter::StoredStars, kMax - 2, 5, kMax - 1 - kRequirement},
        {Counter::StoredStars, kMax, kMax, kMax - 1 - kRequirement},
        {Counter::ShownStars, 0, 3, 3},
        {Counter::ShownStars, kMax, 1, kMax - 1 - kRequirement},
        {Counter::StoredLevel, 0, 2, 2},
        {Counter::StoredLevel, kMaxLevel - 1, 2, kMaxLevel},
        {Counter::ShownLevel, 0, 2, 2},
        {Counter::ShownLevel, kMaxLevel - 1, 2, kMaxLevel},
        {Counter::CollectedPrice, 0, 5, 5},
        {Counter::CollectedPrice, kMax - 1, 2, kMax},
        {Counter::CollectedPrice, kMax, kMax, kMax},
        {Counter::GridUnits, 0, 5, 5},
        {Counter::GridUnits, kMax - 1, 2, kMax},
        {Counter::GridUnits, kMax, kMax, kMax},
        {Counter::Stock, 0, 5, 5},
        {Counter::Stock, kMax - 1, 2, kMax},
        {Counter::Stock, kMax, kMax, kMax},
        // The table has levels 0 and 1: buying stops at the last.
        {Counter::UpgradeLevel, 0, 1, 1},
        {Counter::UpgradeLevel, 0, 3, 1},
        {Counter::UpgradeLevel, kMax, 1, kMax},
    };
    LoadItemScene();
    world.Step();  // the upgrade display starts
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message()
                     << NameOf(c.counter) << ", from " << c.start << ", amount " << c.amount);
        Set(c.counter, c.start);
        Write(c.counter, c.amount);
        EXPECT_EQ(Get(c.counter), c.want);
        // Handing the pieces back after each case lets later cases spawn from the pool again. The
        // list is then emptied so that no piece is returned twice.
        for (ItemObject* piece : pieces) piece->ReturnPool();
        pieces.clear();
    }
}

}  // namespace
}  // namespace game
