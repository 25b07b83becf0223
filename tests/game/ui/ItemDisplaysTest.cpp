// The bag counters against a loaded player record: one counter per entry from the start, counts
// that follow the bag's change event, entries the bag gains later, and clean destruction.
#include "game/ui/ItemDisplays.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/scene/Node.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/data/GameDataController.h"
#include "game/data/ItemList.h"
#include "game/ui/ItemDisplay.h"
#include "testkit/TestWorld.h"
#include "testkit/game/ScopedServices.h"

namespace game {
namespace {

// A counter as the HUD builds one: the display on the root (which pops), icon and label below.
engine::ObjectTemplate CounterTemplate() {
    return {
        "Counter", [](engine::SceneObject& root) {
            auto& display = root.AddComponent<ItemDisplay>();
            display.body = &root.GetNode();
            display.iconImage =
                &engine::SceneObject::Create("Icon", &root.GetNode()).AddComponent<engine::Image>();
            display.text =
                &engine::SceneObject::Create("Count", &root.GetNode()).AddComponent<engine::Text>();
        }};
}

class ItemDisplaysTest : public ::testing::Test {
protected:
    // The scene holds the player's record (new game: 1500 money and an empty corn entry) and
    // the counters, made in that order as the game scene makes them.
    ItemDisplaysTest() {
        // The catalogue holds the addresses of these members, so the kinds belong to the fixture
        // and are not copied into the list.
        money.ItemName = "money";
        corn.ItemName = "corn";
        popcorn.ItemName = "popcorn";
        catalogue.Items = {&money, &corn, &popcorn};
        // Registering only stores this builder; it runs when Load() loads the scene. A test can
        // therefore put a stored record in place first, as the one with the ticket entry does.
        engine::SceneManager::RegisterScene("Game", [this](engine::Scene&) {
            auto& data =
                engine::SceneObject::Create("Game Data").AddComponent<GameDataController>();
            // The name is also the key under which the tests store a saved record in the prefs, so
            // the two strings must stay equal.
            data.SetDataName("GameData");
            data.ItemList = &catalogue;
            data.Data().BagData.GetItem("money").SetItemCount(1500);
            // Called for its side effect: asking for an entry the bag lacks creates it, with a
            // count of zero. Money is asked for first, which sets the bag order the tests expect.
            data.Data().BagData.GetItem("corn");
            engine::SceneObject::Create("Item Displays")
                .AddComponent<ItemDisplays>()
                .displayTemplate = CounterTemplate();
        });
    }

    // Each test calls this itself, after any change to the prefs. It returns void because a fatal
    // gtest assertion can only be used in a function without a result; on failure it leaves only
    // this function, not the test.
    void Load() {
        engine::SceneManager::LoadScene("Game");
        world.Step();
        displays = engine::SceneObject::Find("Item Displays")->GetComponent<ItemDisplays>();
        ASSERT_NE(displays, nullptr);
    }

    // Needs the game data to be alive: Instance() is null once its object has been destroyed.
    static BagData& Bag() { return GameDataController::Instance()->Data().BagData; }

    // The text of the entry's counter, or "<none>".
    std::string Shown(const char* itemName) const {
        const ItemDisplay* display = displays->FindDisplay(itemName);
        return display ? display->text->GetText() : "<none>";
    }

    // The counters below the displays' node, in sibling order.
    std::vector<ItemDisplay*> Rows() const {
        // Reads the node's children instead of asking the displays, so a duplicate or stray
        // counter shows up as an extra row. A child without an ItemDisplay would appear as a null
        // pointer.
        std::vector<ItemDisplay*> rows;
        for (engine::Node* child : displays->GetNode().Children())
            rows.push_back(child->Object().GetComponent<ItemDisplay>());
        return rows;
    }

    testing::ScopedServices services;
    engine::testing::TestWorld world{false};
    ItemType money;
    ItemType corn;
    ItemType popcorn;
    ItemList catalogue;
    ItemDisplays* displays = nullptr;
};

TEST_F(ItemDisplaysTest, EveryBagEntryHasItsCounterFromTheStartInBagOrder) {
    Load();
    EXPECT_EQ(Shown("money"), "1.5K");
    EXPECT_EQ(Shown("corn"), "0") << "an empty entry is shown too";
    // Compares the pointers in order, which checks the number of rows, their order and that
    // FindDisplay returns the same objects as the node's children.
    EXPECT_EQ(Rows(), (std::vector{displays->FindDisplay("money"), displays->FindDisplay("corn")}));
    for (ItemDisplay* row : Rows()) {
        EXPECT_TRUE(row->iconImage->Enabled());
        EXPECT_EQ(row->iconImage->Sprite(), row == Rows()[0] ? "money" : "corn")
            << "a kind's icon is the sprite named after it";
    }
}

TEST_F(ItemDisplaysTest, CountersFollowEverySetOfTheBagAbbreviatedAndPop) {
    Load();
    struct Case {
        int count;
        const char* shown;
    };
    // The cases sit on the edges of the abbreviation: 999 is still written out, 1000 becomes "1K"
    // without decimals, and 25340 / 1000 gives "25.34K". A negative count is shown as "0".
    for (const Case& c : {Case{7, "7"}, Case{999, "999"}, Case{1000, "1K"}, Case{25340, "25.34K"},
                          Case{2000000, "2M"}, Case{-5, "0"}}) {
        // The previous pop has to be over before the next set, otherwise the check after it could
        // be seeing the old pop.
        world.Run(0.2);  // past the last pop
        ASSERT_FALSE(displays->FindDisplay("corn")->IsPopping());
        Bag().GetItem("corn").SetItemCount(c.count);
        EXPECT_EQ(Shown("corn"), c.shown) << c.count;
        EXPECT_TRUE(displays->FindDisplay("corn")->IsPopping()) << c.count;
        EXPECT_FALSE(displays->FindDisplay("money")->IsPopping()) << "only the changed counter";
    }
    world.Run(0.2);
    // The last case left "0" on the counter, so the text can't show that this set arrived; only
    // the pop can.
    Bag().GetItem("corn").SetItemCount(0);
    EXPECT_TRUE(displays->FindDisplay("corn")->IsPopping()) << "a set to the same count pops too";
}

TEST_F(ItemDisplaysTest, AnEntryTheBagGainsLaterGetsItsCounterAtItsFirstChange) {
    Load();
    // GetItem creates the entry without raising the change event, so no counter exists yet. The
    // first SetItemCount raises it, and that is when the counter is built.
    ItemData& entry = Bag().GetItem("popcorn");
    EXPECT_EQ(displays->FindDisplay("popcorn"), nullptr) << "making an entry raises nothing";
    entry.SetItemCount(4);
    EXPECT_EQ(Shown("popcorn"), "4");
    ASSERT_EQ(Rows().size(), 3u);
    EXPECT_EQ(Rows().back(), displays->FindDisplay("popcorn")) << "appended after the others";
    // The second change must find the existing counter. Building one for each event would make a
    // fourth row here.
    entry.SetItemCount(5);
    EXPECT_EQ(Rows().size(), 3u) << "one counter per entry";
    EXPECT_EQ(Shown("popcorn"), "5");
}

TEST_F(ItemDisplaysTest, AStoredEntryOfAKindNoLongerInTheCatalogueShowsItsCountWithoutIcon) {
    // Must be stored before Load(), since the record is read while the scene starts. No ItemType
    // of the catalogue is named "ticket", so that entry has a count but no icon to look up.
    services.prefs.SetString("GameData", R"({"BagData":{"Items":[{"ItemName":"ticket","count":3},)"
                                         R"({"ItemName":"money","count":12}]}})");
    Load();
    // Ticket and money only. If the stored bag were merged into the new-game one, corn would make
    // a third row.
    ASSERT_EQ(Rows().size(), 2u);
    EXPECT_EQ(Shown("ticket"), "3");
    EXPECT_FALSE(displays->FindDisplay("ticket")->iconImage->Enabled());
    EXPECT_EQ(Shown("money"), "12");
    EXPECT_EQ(Shown("corn"), "<none>") << "the stored bag replaced the new-game one";
}

TEST_F(ItemDisplaysTest, DestroyedCountersLeaveTheBagsListenersAndLaterChangesAlone) {
    Load();
    // The count is compared with its earlier value, not with zero, so other listeners on the bag
    // don't matter. It drops by one although two counters existed: the displays share a single
    // listener.
    const size_t listeners = Bag().OnChangedItemEvent.ListenerCount();
    engine::SceneObject::Destroy(&displays->Object());
    world.Step();
    EXPECT_EQ(Bag().OnChangedItemEvent.ListenerCount(), listeners - 1);
    // This raises the change event with the counters gone; a listener left behind would be called
    // on a destroyed object.
    Bag().GetItem("money").SetItemCount(1);
    EXPECT_EQ(Bag().GetItem("money").ItemCount(), 1);
}

TEST_F(ItemDisplaysTest, CountersOutlivingTheGameDataAreDestroyedQuietly) {
    Load();
    // The reverse of the previous test's order: the data goes first, so the displays are torn down
    // when there is no instance left through which to reach the bag.
    engine::SceneObject::Destroy(engine::SceneObject::Find("Game Data"));
    world.Step();
    ASSERT_EQ(GameDataController::Instance(), nullptr);
    engine::SceneObject::Destroy(&displays->Object());
    world.Step();
    EXPECT_EQ(engine::SceneObject::Find("Item Displays"), nullptr);
}

}  // namespace
}  // namespace game
