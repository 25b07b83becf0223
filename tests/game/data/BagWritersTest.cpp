// Every game writer of the bag, driven end to end at the edges of the count's range: the money
// stops at 0 and at BagData::kMaxCount and never wraps, whatever the writer adds or takes.
#include <cstdint>
#include <limits>
#include <string>

#include <gtest/gtest.h>

#include "engine/physics/BoxCollider.h"
#include "engine/scene/SceneObject.h"
#include "game/character/CharacterItemCollector.h"
#include "game/data/BagData.h"
#include "game/data/GameDataController.h"
#include "game/data/WorldDataController.h"
#include "game/interaction/PayInteractionAbility.h"
#include "game/points/StopPoint.h"
#include "game/unlock/UpgradeableValueDisplay.h"
#include "game/upgrade/UpgradeableValueType.h"
#include "testkit/game/ItemTestKit.h"

namespace game {
namespace {

using testing::Money;

constexpr std::int32_t kMax = BagData::kMaxCount;
constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();
constexpr const char* kPadName = "pay";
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
    void OnItemReceivedStart(ItemObject& item) override {
        need -= item.Count;
        item.AutoRemove = true;
    }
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
    return "";
}

class BagWritersTest : public testing::ItemSceneTest {
protected:
    BagWritersTest() {
        upgrade.Values = {{1.0f, 0}, {2.0f, 0}};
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
        pay->pointName = kPadName;
    }

    static ItemData& MoneyEntry() {
        return GameDataController::Instance()->Data().BagData.GetItem(ItemType::kMoney);
    }

    void Write(Writer writer, std::int32_t amount) {
        switch (writer) {
            case Writer::AddMoney:
                Game().AddMoney(amount);
                break;
            case Writer::PickUp: {
                ItemObject* piece = Spawn(Money(), amount);
                ASSERT_NE(piece, nullptr);
                piece->AutoRemove = true;
                piece->Send(*collector);
                world.Run(kSettleTime);
                break;
            }
            case Writer::Upgrade:
                WorldDataController::Instance()->Data().GetIntValueData(kUpgradeKey).Value = 0;
                upgrade.Values[1].Price = amount;
                display->Upgrade();
                break;
            case Writer::Pay:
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
        MoneyEntry().SetItemCount(c.start);
        Write(c.writer, c.amount);
        EXPECT_EQ(MoneyEntry().ItemCount(), c.want);
    }
}

}  // namespace
}  // namespace game
