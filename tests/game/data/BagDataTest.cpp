/*
 * Checks a bag of named item counts on its own and as part of the saved record. Some tests drive
 * the bag directly for clamping, saturating sums, lookup and change events; others send JSON text
 * through GameData and back. The fixture's catalogue knows just money and corn, so a name such as
 * "gold" makes an entry without a kind. Init hands the bag that catalogue, and tests that look at
 * kinds call it first.
 */
#include "game/data/BagData.h"

#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/storage/Json.h"
#include "game/data/GameData.h"
#include "game/data/ItemList.h"

namespace game {
namespace {

class BagDataTest : public ::testing::Test {
protected:
    // The catalogue keeps the addresses of the two members, so a test can tell a kind by identity,
    // as in ItemType() == &money.
    BagDataTest() {
        money.ItemName = "money";
        corn.ItemName = "corn";
        catalogue.Items = {&money, &corn};
    }

    // Gives no record both when the text does not parse and when FromJson refuses the parsed
    // value.
    static std::optional<GameData> Read(const std::string& text) {
        std::optional<engine::JsonValue> json = engine::Json::Parse(text);
        if (!json)
            return std::nullopt;
        GameData record;
        if (!record.FromJson(*json))
            return std::nullopt;
        return record;
    }

    // Declared before the catalogue that points at them, so they are destroyed after it.
    ItemType money;
    ItemType corn;
    ItemList catalogue;
};

TEST_F(BagDataTest, OneEntryBagIsWrittenAsExactCompactJson) {
    GameData record;
    record.BagData.GetItem("money").SetItemCount(120);
    EXPECT_EQ(engine::Json::Dump(record.ToJson()),
              R"({"BagData":{"Items":[{"ItemName":"money","count":120}]}})");
    EXPECT_EQ(engine::Json::Dump(GameData().ToJson()), R"({"BagData":{"Items":[]}})");
}

TEST_F(BagDataTest, CountClampsAtZeroAndEverySetRaisesTheBagEvent) {
    BagData bag;
    bag.Init(&catalogue);
    std::vector<std::string> heard;
    // The listener reads the entry itself, so the text shows the count already stored: setting -5
    // is heard as "money=0".
    bag.OnChangedItemEvent.Add([&heard](ItemData& item) {
        heard.push_back(item.ItemName + "=" + std::to_string(item.ItemCount()));
    });
    ItemData& entry = bag.GetItem("money");
    EXPECT_TRUE(heard.empty()) << "making an entry raises nothing";

    struct Case {
        int set;
        int stored;
    };
    // The two sets of 0 after -5 leave the count as it was and must still be heard, so four sets
    // give four events.
    for (const Case& c : {Case{7, 7}, Case{-5, 0}, Case{0, 0}, Case{0, 0}}) {
        entry.SetItemCount(c.set);
        EXPECT_EQ(entry.ItemCount(), c.stored) << "set " << c.set;
    }
    EXPECT_EQ(heard, (std::vector<std::string>{"money=7", "money=0", "money=0", "money=0"}));
}

TEST_F(BagDataTest, AddSaturatesAtTheTopClampsAtZeroAndAlwaysRaisesTheBagEvent) {
    constexpr std::int32_t kMax = BagData::kMaxCount;
    // Added to 7 this would overflow even a plain 64-bit sum, so Add has to limit the delta before
    // or while summing. The last case uses -kWide - 1, the lowest 64-bit value.
    constexpr std::int64_t kWide = std::numeric_limits<std::int64_t>::max();
    struct Case {
        std::int32_t start;
        std::int64_t delta;
        std::int32_t stored;
    };
    const Case cases[] = {
        {0, 0, 0},
        {5, 3, 8},
        {5, -5, 0},
        {5, -6, 0},
        {kMax - 1, 1, kMax},
        {kMax - 1, 2, kMax},
        {kMax, kMax, kMax},
        {kMax, std::numeric_limits<std::int32_t>::min(), 0},
        {3, -std::int64_t{std::numeric_limits<std::int32_t>::min()}, kMax},
        {7, kWide, kMax},
        {kMax, -kWide - 1, 0},
    };
    BagData bag;
    int heard = 0;
    bag.OnChangedItemEvent.Add([&heard](ItemData&) { ++heard; });
    ItemData& entry = bag.GetItem("money");
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.start << " + " << c.delta);
        entry.SetItemCount(c.start);
        // Setting the start raises the event as well. Zeroing here leaves just what Add raises,
        // which is one event even for 0 + 0.
        heard = 0;
        bag.Add(entry, c.delta);
        EXPECT_EQ(entry.ItemCount(), c.stored);
        EXPECT_EQ(heard, 1);
    }
}

TEST_F(BagDataTest, GetItemFindsBeforeItCreatesAndBindsNewEntries) {
    BagData bag;
    bag.Init(&catalogue);
    ItemData& first = bag.GetItem("money");
    ItemData& again = bag.GetItem("money");
    EXPECT_EQ(&first, &again);
    ASSERT_EQ(bag.Items.size(), 1u);
    EXPECT_EQ(first.ItemCount(), 0);
    EXPECT_EQ(first.ItemType(), &money);
    EXPECT_EQ(first.Bag(), &bag);

    // Names are exact: "Money" is another entry, with no kind in the catalogue.
    EXPECT_EQ(bag.GetItem("Money").ItemType(), nullptr);
    EXPECT_EQ(bag.Items.size(), 2u);
    EXPECT_EQ(catalogue.GetItemType("gold"), nullptr);
    EXPECT_EQ(bag.FindItem("gold"), nullptr);
    EXPECT_EQ(bag.Items.size(), 2u) << "FindItem makes nothing";
}

TEST_F(BagDataTest, LoadedEntriesAreBoundByInitAndUnknownKindsKeepTheirCounts) {
    std::optional<GameData> record = Read(
        R"({"BagData":{"Items":[{"ItemName":"money","count":5},{"ItemName":"gold","count":3}]}})");
    ASSERT_TRUE(record);
    BagData& bag = record->BagData;
    // The entries were read before any catalogue was known; Init binds those already in the bag,
    // not just later ones.
    bag.Init(&catalogue);
    ASSERT_EQ(bag.Items.size(), 2u);
    EXPECT_EQ(bag.Items[0].ItemType(), &money);
    EXPECT_EQ(bag.Items[1].ItemType(), nullptr);
    EXPECT_EQ(bag.Items[1].ItemCount(), 3);
    EXPECT_EQ(bag.Items[1].Bag(), &bag);
    // Writing back yields the text that was read, so a kind the catalogue lacks is not dropped on
    // the next save.
    EXPECT_EQ(
        engine::Json::Dump(record->ToJson()),
        R"({"BagData":{"Items":[{"ItemName":"money","count":5},{"ItemName":"gold","count":3}]}})");
}

TEST_F(BagDataTest, StoredTextsReadAsTheRecordOrNotAtAll) {
    struct Case {
        const char* text;
        std::optional<int> money;  // the money count read, or none for an unreadable record
    };
    const Case cases[] = {
        {R"({})", std::nullopt},  // readable, with an empty bag
        {R"({"BagData":{}})", std::nullopt},
        {R"({"BagData":{"Items":[{"ItemName":"money","count":-4}]}})", 0},
        {R"({"BagData":{"Items":[{"ItemName":"money","count":9,"Shiny":true}]},"Extra":1})", 9},
        {R"({"BagData":{"Items":[{"ItemName":"money"}]}})", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        std::optional<GameData> record = Read(c.text);
        ASSERT_TRUE(record);
        const ItemData* entry = record->BagData.FindItem("money");
        // A missing entry becomes nullopt while an entry without a count becomes 0, which keeps an
        // empty bag apart from {"ItemName":"money"}.
        EXPECT_EQ(entry ? std::optional<int>(entry->ItemCount()) : std::nullopt, c.money);
    }
    // Bad members cost only themselves (SavedRecordControllersTest has the table); only a value
    // that is not an object is not the record.
    for (const char* unreadable : {R"([])", R"("bag")", "9"}) {
        EXPECT_FALSE(Read(unreadable)) << unreadable;
    }
}

TEST_F(BagDataTest, EntriesKeepTheirPlaceWhenTheBagGrowsOrTheRecordMoves) {
    GameData record;
    // This reference is held across a hundred insertions and a move of the whole record, so
    // entries must not change address when Items grows.
    ItemData& money = record.BagData.GetItem("money");
    for (int i = 0; i < 100; ++i) record.BagData.GetItem("kind " + std::to_string(i));
    GameData moved = std::move(record);
    EXPECT_EQ(&moved.BagData.Items.front(), &money);
    // The entry's link to its bag has to follow the move; left on the old bag, the set below would
    // not reach the listener added to the new one.
    EXPECT_EQ(money.Bag(), &moved.BagData);
    int heard = 0;
    moved.BagData.OnChangedItemEvent.Add([&heard](ItemData&) { ++heard; });
    money.SetItemCount(3);
    EXPECT_EQ(heard, 1);
}

}  // namespace
}  // namespace game
