// Upgradeable values bought from their display: texts per level, a purchase, too little money,
// the last level, and the stored level reaching the avatar before its first frame.
#include "game/unlock/UpgradeableValueDisplay.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/audio/Audio.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/SilentAudioBackend.h"
#include "engine/services/HapticsBackend.h"
#include "engine/ui/Text.h"
#include "game/data/IntData.h"
#include "game/upgrade/UpgradeableValueType.h"
#include "tests/game/unlock/UnlockTestKit.h"

namespace game {
namespace {

// The record and the display must use the same key, or the display would not see the level a test
// has stored.
constexpr const char* kKey = "Speed Level";
constexpr const char* kClipName = "upgrade";

// The audio source keeps a pointer to the clip, so it is a function-local static that outlives
// each scene. Its 220 samples are silence; only the number of plays matters.
const engine::AudioClip& UpgradeClip() {
    static const engine::AudioClip clip(kClipName, std::vector<int16_t>(220, 0));
    return clip;
}

class UpgradeableValueDisplayTest : public testing::UnlockSiteTest {
protected:
    // The silent backend replaces the current one for the length of a test, and the one it
    // replaces is kept for the destructor.
    UpgradeableValueDisplayTest() : previousAudio(engine::Audio::Install(&audioBackend)) {
        // Each row holds a value and the price of reaching it. At level 0 the display therefore
        // asks for 100, the price in row 1, and at level 1 for 250.
        speed.Values = {{1.0f, 0}, {1.5f, 100}, {2.0f, 250}};
        speed.OnUpdate.Add([this](const IntData& level) { updates.push_back(level.Value); });
    }
    // The site goes first: the avatar and the display hold on to the value asset and the sound.
    ~UpgradeableValueDisplayTest() override {
        // The step after LoadScene lets the change of scene take place. Only then may the backend
        // be put back and the members destroyed, since the site's objects still point to them.
        engine::SceneManager::LoadScene("Empty");
        world.Step();
        engine::Audio::Install(previousAudio);
    }

    // The site with the display and the avatar's speed upgrade, the stored level and money.
    void LoadDisplay(int storedLevel, std::int32_t money) {
        // Stored before BuildSite is replaced and the site loaded, because the level is read from
        // the record during the load.
        StoreWorld(
            [storedLevel](WorldData& world) { world.GetIntValueData(kKey).Value = storedLevel; });
        // The managers are built before this runs, so the avatar can be found. It gets its upgrade
        // here, ahead of its first frame, which is how a saved level can apply from the start.
        BuildSite = [this](engine::Node&) {
            engine::SceneObject::Find("Avatar")
                ->GetComponent<CharacterController>()
                ->moveSpeedValue = &speed;
            engine::SceneObject& object = engine::SceneObject::Create("Speed Display");
            display = &object.AddComponent<UpgradeableValueDisplay>();
            display->key = kKey;
            display->upgradeableValueType = &speed;
            display->maxLevel = &engine::SceneObject::Create("Max", &object.GetNode());
            display->upgradeButton = &engine::SceneObject::Create("Button", &object.GetNode());
            display->upgradeSound = &object.AddComponent<engine::AudioSource>();
            display->upgradeSound->Clip = &UpgradeClip();
            display->priceText = &engine::SceneObject::Create("Price", &object.GetNode())
                                      .AddComponent<engine::Text>();
            display->valueText = &engine::SceneObject::Create("Value", &object.GetNode())
                                      .AddComponent<engine::Text>();
        };
        LoadSite();
        world.Step();  // the display starts before its first frame
        // Money is set in the running bag, not in a stored record, and after the display has
        // started, so each test begins from an exact amount.
        Money().SetItemCount(money);
    }

    static ItemData& Money() {
        return GameDataController::Instance()->Data().BagData.GetItem(ItemType::kMoney);
    }
    // Reads the record in memory, not the store; what has really been written is read through
    // StoredWorld.
    static int StoredLevel() { return World().GetIntValueData(kKey).Value; }
    std::string Price() const { return display->priceText->GetText(); }
    std::string Value() const { return display->valueText->GetText(); }
    int Plays() const { return audioBackend.PlayCount(kClipName); }

    UpgradeableValueType speed;
    UpgradeableValueDisplay* display = nullptr;
    std::vector<int> updates;
    // Must stay declared above previousAudio: members are initialised in the order of declaration,
    // and the initialiser of previousAudio already hands this backend to the audio system.
    engine::SilentAudioBackend audioBackend;
    engine::AudioBackend* previousAudio;
};

// From 120 the price of 100 leaves 20, and the level goes from 0 to 1.
TEST_F(UpgradeableValueDisplayTest, APurchaseTakesThePriceRaisesTheLevelAndRedraws) {
    LoadDisplay(0, 120);
    EXPECT_EQ(updates, std::vector<int>{0}) << "the stored level is announced at start";
    EXPECT_EQ(Price(), "100");
    // The gain in brackets is the next row's value less the current one: 1.5 - 1 = 0.5.
    EXPECT_EQ(Value(), "1<color=yellow> +(0.5)");
    EXPECT_TRUE(display->upgradeButton->ActiveSelf());
    EXPECT_FALSE(display->maxLevel->ActiveSelf());
    // Drops pulses from the time of loading, so that the count below belongs to the purchase
    // alone.
    services.haptics.Clear();

    display->Upgrade();
    EXPECT_EQ(Money().ItemCount(), 20);
    EXPECT_EQ(StoredLevel(), 1);
    EXPECT_EQ(updates, (std::vector<int>{0, 1}));
    EXPECT_EQ(Avatar().MoveSpeed, 1.5f);
    EXPECT_EQ(Plays(), 1);
    EXPECT_EQ(services.haptics.Count(engine::HapticImpulse::Success), 1u);
    // The texts already show the next offer, with no frame run since the purchase, so Upgrade
    // redraws the display itself.
    EXPECT_EQ(Price(), "250");
    EXPECT_EQ(Value(), "1.5<color=yellow> +(0.5)");
}

TEST_F(UpgradeableValueDisplayTest, APurchaseIsWrittenToTheStoreAtTheEndOfItsFrame) {
    LoadDisplay(0, 120);
    display->Upgrade();
    // One frame is enough for both records to be written. They are separate entries in the store,
    // the level in the world's and the money in the game's, so both are checked.
    world.Step();
    EXPECT_EQ(StoredWorld().GetIntValueData(kKey).Value, 1);
    const GameData stored = StoredGame();
    const ItemData* money = stored.BagData.FindItem(ItemType::kMoney);
    ASSERT_NE(money, nullptr);
    EXPECT_EQ(money->ItemCount(), 20) << "the price is gone from the stored bag too";
}

TEST_F(UpgradeableValueDisplayTest, TooLittleMoneyChangesNothing) {
    // At level 1 the next price is 250, far above the 20 in the bag.
    LoadDisplay(1, 20);
    EXPECT_EQ(Avatar().MoveSpeed, 1.5f) << "a saved upgrade applies at start";
    services.haptics.Clear();
    display->Upgrade();
    EXPECT_EQ(Money().ItemCount(), 20);
    EXPECT_EQ(StoredLevel(), 1);
    // The single entry is the announcement at start; a refused purchase adds none.
    EXPECT_EQ(updates, std::vector<int>{1});
    EXPECT_EQ(Plays(), 0);
    EXPECT_EQ(services.haptics.Impulses().size(), 0u);
    EXPECT_EQ(Price(), "250");
}

TEST_F(UpgradeableValueDisplayTest, AtTheLastLevelOnlyTheValueShowsAndNothingIsBought) {
    // 1000 would pay for any row, so it is the missing next row, not the money, that stops the
    // purchase.
    LoadDisplay(2, 1000);
    EXPECT_TRUE(display->IsMaxLevel());
    EXPECT_FALSE(display->upgradeButton->ActiveSelf());
    EXPECT_TRUE(display->maxLevel->ActiveSelf());
    // With no next row there is no gain to add, and the colour tag is left out with it.
    EXPECT_EQ(Value(), "2");
    display->Upgrade();
    EXPECT_EQ(Money().ItemCount(), 1000);
    EXPECT_EQ(StoredLevel(), 2);
    EXPECT_EQ(updates, std::vector<int>{2});
}

TEST_F(UpgradeableValueDisplayTest, AStoredLevelOutsideTheTableIsReadAsTheNearestRow) {
    ::testing::internal::CaptureStderr();
    // The capture has to begin before this call, since the message is written while the record is
    // read.
    LoadDisplay(-3, 0);
    // The world record's reader holds it at 0, naming the member.
    EXPECT_NE(::testing::internal::GetCapturedStderr().find(
                  "IntValues[0].Value -3 is out of range; using 0"),
              std::string::npos);
    EXPECT_EQ(StoredLevel(), 0);
    EXPECT_EQ(Value(), "1<color=yellow> +(0.5)");

    // A level of 7 is past the last index, 2, so the value of row 2 applies both on the display
    // and to the avatar.
    LoadDisplay(7, 0);
    EXPECT_TRUE(display->IsMaxLevel());
    EXPECT_EQ(Value(), "2") << "a table shortened since the save keeps its last row";
    EXPECT_EQ(Avatar().MoveSpeed, 2.0f);
}

TEST(UpgradeableValueDisplayTextTest, ValuesAreWrittenInGeneralFormWithSevenDigitsAtMost) {
    struct Case {
        float value;
        const char* text;
    };
    // Two cases pin the number of digits. 1.1f - 1.0f is about 0.10000002, which an eighth digit
    // would expose, while 1234567 with only six digits would turn into exponent form.
    for (const Case& c :
         {Case{1.5f, "1.5"}, Case{2.0f, "2"}, Case{0.1f, "0.1"}, Case{1.1f - 1.0f, "0.1"},
          Case{12.25f, "12.25"}, Case{1234567.0f, "1234567"}, Case{-0.5f, "-0.5"}}) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(UpgradeableValueDisplay::ValueText(c.value), c.text);
    }
}

TEST(UpgradeableValueDisplayTextTest, GainsAreRoundedToTheDecimalsOfTheirValues) {
    struct Case {
        float value;
        float next;
        const char* gain;
    };
    // 4.6f - 4.0f is about 0.5999999, so seven digits alone would not give 0.6; rounding to the
    // one decimal of 4.6 does. From 1.25 to 1.5 two decimals are needed for 0.25, a whole gain is
    // written without a point, and a falling value keeps its minus sign.
    for (const Case& c : {Case{4.0f, 4.6f, "0.6"}, Case{5.8f, 6.4f, "0.6"}, Case{1.0f, 1.5f, "0.5"},
                          Case{4.0f, 6.0f, "2"}, Case{0.1f, 0.3f, "0.2"}, Case{1.25f, 1.5f, "0.25"},
                          Case{2.5f, 2.0f, "-0.5"}}) {
        SCOPED_TRACE(::testing::Message() << c.value << " -> " << c.next);
        EXPECT_EQ(UpgradeableValueDisplay::GainText(c.value, c.next), c.gain);
    }
}

}  // namespace
}  // namespace game
