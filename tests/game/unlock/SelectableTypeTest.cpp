// Unlockable objects with selectable types: the stored choice applied at start, the selection
// that holds the upgrade show open from the second paid level on, and the panel's entries.
#include "game/unlock/UnlockableObjectWithSelectableType.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/scene/Handle.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/cinema/CinemaArea.h"
#include "game/unlock/CinemaTypeSelectDisplay.h"
#include "game/unlock/TypeSelectPanel.h"
#include "game/unlock/UnlockableObjectVariantWithSelectableType.h"
#include "tests/game/unlock/UnlockTestKit.h"
#include "uikit/panel/UIPanel.h"

namespace game {
namespace {

using Variant = UnlockableObjectVariantWithSelectableType;

// Plays a three-level cinema site from a stored record through payment, the upgrade show and the
// choice of a type. StoreCinema prepares the record and must come before LoadCinema, which builds
// the site from it; PayTheRest then completes a level and stops where the show ends or waits. The
// variants' type events go to a shared log, while the record's Data string shows what was really
// stored. Comparing the two separates a preview, which only raises the event, from a selection,
// which also stores the index, sets the ticket price and ends the show.
constexpr std::int32_t kStars = 6;

// A cinema area's entry template: a picture and a value label under the root.
engine::ObjectTemplate EntryTemplate() {
    // The builder wires icon and moneyText to children of the root it is given, so each entry
    // shows its own picture and value.
    return engine::ObjectTemplate("Type Entry", [](engine::SceneObject& root) {
        auto& entry = root.AddComponent<CinemaTypeSelectDisplay>();
        entry.icon =
            &engine::SceneObject::Create("Icon", &root.GetNode()).AddComponent<engine::Image>();
        entry.moneyText =
            &engine::SceneObject::Create("Money", &root.GetNode()).AddComponent<engine::Text>();
    });
}

class SelectableTypeTest : public testing::UnlockSiteTest {
protected:
    // A point "Cinema" with three levels and its object with three selectable variants (1, 2
    // and 3 types), the HUD's type-select panel, and a log of the variants' type events.
    void LoadCinema() {
        // LoadSite runs this builder, and a later LoadSite runs it again. Every pointer to the
        // scene is therefore assigned inside it, so that the tests see the new objects after a
        // reload.
        BuildSite = [this](engine::Node& root) {
            point = &testing::AddUnlockPoint(
                root, "Cinema", {{100, kStars, 1}, {100, kStars, 1}, {100, kStars, 1}});
            object = &testing::AddUnlockableObject<UnlockableObjectWithSelectableType, Variant>(
                root, *point, 3);
            for (int v = 0; v < 3; ++v) {
                auto* variant = static_cast<Variant*>(object->Variants[static_cast<size_t>(v)]);
                // Variant v gets types 0 to v, with values rising by 5 from 10. Variant 2, for
                // example, has screen 0 at 10, screen 1 at 15 and screen 2 at 20, so a text or
                // price shows which type was used.
                for (int t = 0; t <= v; ++t)
                    variant->Types.push_back({"screen " + std::to_string(t), 10 + 5 * t});
                // Captures v by value because the event fires long after the loop has ended.
                variant->OnSelectTypeEvent.Add([this, v](int type) {
                    log.push_back("variant " + std::to_string(v) + " type " + std::to_string(type));
                });
            }
            area = &object->Object().AddComponent<CinemaArea>();
            area->UnlockableObject = object;
            // The area learns of a new variant only through this link; the ticket price checks
            // depend on it.
            object->OnChangedVariant.Add(
                [this](UnlockableObjectVariant& variant) { area->OnChangedVariant(variant); });
            engine::SceneObject& hud = engine::SceneObject::Create("Type Select Panel");
            hud.AddComponent<engine::CanvasGroup>();
            window = &hud.AddComponent<uikit::UIPanel>();
            panel = &hud.AddComponent<TypeSelectPanel>();
            panel->headerText = &engine::SceneObject::Create("Header", &hud.GetNode())
                                     .AddComponent<engine::Text>("Choose");
            panel->layout = &engine::SceneObject::Create("Layout", &hud.GetNode()).GetNode();
            panel->typeSelectDisplayPrefab = EntryTemplate();
        };
        LoadSite();
    }

    // The point stored with `paid` levels paid, 10 money short of the next, and data.
    void StoreCinema(int paid, std::string data = "") {
        StoreWorld([paid, data](WorldData& world) {
            UnlockPointData& record = world.GetUnlockPointData("Cinema");
            record.LevelIndex = paid;
            record.IsActive = true;
            // Leaves 10 of the price of 100, which is the default amount of PayTheRest.
            record.CollectedPrice = 90;
            record.Data = data;
        });
    }

    // Pays `rest` and runs until the show has ended or waits for a choice.
    void PayTheRest(std::int32_t rest = 10) {
        Pay(*point, rest);
        Land();
        ASSERT_TRUE(point->IsProcessing());
        // The result of the run is not checked here, and the ASSERT above leaves only this helper.
        // Callers must therefore assert the state they expect before going on.
        RunUntil([&] { return !point->IsProcessing() || object->IsWaitingForType(); });
    }

    std::vector<std::string> EntryTexts() const {
        std::vector<std::string> texts;
        for (const TypeSelectDisplayBase* entry : panel->Displays())
            texts.push_back(entry->icon->Sprite() + " " + entry->moneyText->GetText());
        return texts;
    }

    UnlockPointData& Data() { return Record("Cinema"); }

    UnlockPoint* point = nullptr;
    UnlockableObjectWithSelectableType* object = nullptr;
    TypeSelectPanel* panel = nullptr;
    uikit::UIPanel* window = nullptr;
    // The venue that charges the chosen type's value.
    CinemaArea* area = nullptr;
    std::vector<std::string> log;
};

TEST_F(SelectableTypeTest, AtStartTheCurrentVariantAppliesTheStoredChoice) {
    struct Case {
        const char* name;
        int paid;
        const char* data;
        std::vector<std::string> events;
    };
    // The current variant is the one before the number of paid levels: 2 paid gives variant 1, 3
    // paid gives variant 2. Missing or unreadable data falls back to type 0, and with nothing paid
    // there is no variant to raise an event.
    const Case cases[] = {
        {"stored choice", 2, R"({"TypeIndex":1})", {"variant 1 type 1"}},
        {"no data", 3, "", {"variant 2 type 0"}},
        {"unreadable data", 2, "{TypeIndex", {"variant 1 type 0"}},
        {"not built", 0, R"({"TypeIndex":1})", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StoreCinema(c.paid, c.data);
        // Cleared before the load so that the log holds just the events of this case's start.
        log.clear();
        ::testing::internal::CaptureStderr();
        LoadCinema();
        const std::string warnings = ::testing::internal::GetCapturedStderr();
        EXPECT_EQ(log, c.events);
        // Compares two conditions, so the warning must appear for unreadable data and must be
        // absent in the other cases, empty data included.
        EXPECT_EQ(warnings.find("\"Cinema\"") != std::string::npos,
                  std::string(c.name) == "unreadable data")
            << warnings;
    }
}

TEST_F(SelectableTypeTest, TheFirstPaidLevelEndsItsShowWithoutAChoice) {
    LoadCinema();
    // Nothing is stored in this test, so the full price of 100 is due.
    Pay(*point, 100);
    Land();
    ASSERT_TRUE(RunUntil([&] { return !point->IsProcessing(); }));
    EXPECT_FALSE(object->IsWaitingForType());
    EXPECT_TRUE(panel->Displays().empty());
    EXPECT_EQ(panel->headerText->GetText(), "Choose");
    EXPECT_EQ(World().LevelData.Stars, kStars);
    EXPECT_EQ(Data().Data, "") << "the first level keeps type 0 without storing it";
}

TEST_F(SelectableTypeTest, TheSecondPaidLevelWaitsForTheChoiceAndStoresIt) {
    // With one level already paid, the remaining 10 completes the second. The level index becomes
    // 2, which shows variant 1 with its two types and the header number 2 + 1 = 3.
    StoreCinema(1);
    LoadCinema();
    PayTheRest();
    ASSERT_TRUE(object->IsWaitingForType());
    EXPECT_TRUE(window->IsOpen()) << "the panel opens through its UIPanel";
    EXPECT_EQ(area->TicketPrice, 10) << "the new screen's type of the stored index";
    EXPECT_EQ(panel->headerText->GetText(), "Upgrade Level 3");
    EXPECT_EQ(EntryTexts(), (std::vector<std::string>{"screen 0 10$", "screen 1 15$"}));
    EXPECT_EQ(panel->Displays()[1]->Index(), 1);
    EXPECT_EQ(panel->Displays()[1]->UnlockableObjectVariant(), object->Variants[1]);

    // Runs well past the point where the show began to wait, to prove that time alone does not end
    // it.
    world.Run(5.0);
    EXPECT_TRUE(point->IsProcessing()) << "the show stays open until a type is chosen";
    EXPECT_TRUE(Avatar().IsMoveDisabled());
    EXPECT_EQ(World().LevelData.Stars, 0);

    log.clear();
    panel->Displays()[0]->PrevievClick();
    EXPECT_EQ(log, std::vector<std::string>{"variant 1 type 0"});
    // Previews the type worth 15 while the stored one is worth 10, so a preview that charged would
    // change the ticket price.
    panel->Displays()[1]->PrevievClick();
    EXPECT_EQ(Data().Data, "") << "a preview stores nothing";
    EXPECT_EQ(area->TicketPrice, 10) << "and charges nothing new";
    EXPECT_TRUE(object->IsWaitingForType());

    panel->Displays()[1]->SelectClick();
    EXPECT_EQ(log.back(), "variant 1 type 1");
    EXPECT_EQ(Data().Data, R"({"TypeIndex":1})");
    EXPECT_EQ(object->Data().TypeIndex, 1);
    EXPECT_EQ(area->TicketPrice, 15) << "the chosen type sets the ticket price";
    EXPECT_FALSE(window->IsOpen()) << "and closes the panel";
    // The stars are there as soon as the click returns, but the point is still processing until
    // the rest of the show has run, hence the wait that follows.
    EXPECT_EQ(World().LevelData.Stars, kStars) << "the choice ends the show";
    ASSERT_TRUE(RunUntil([&] { return !point->IsProcessing(); }));
    EXPECT_FALSE(Avatar().IsMoveDisabled());

    // Calls the panel directly, as the closed window offers no regular click. Stars added twice or
    // an overwritten index would show here.
    panel->Select(0);
    EXPECT_EQ(World().LevelData.Stars, kStars) << "a late second choice completes nothing";
    EXPECT_EQ(Data().Data, R"({"TypeIndex":1})");
}

TEST_F(SelectableTypeTest, ANewSelectionReplacesTheEntriesOfTheLastOne) {
    StoreCinema(1);
    LoadCinema();
    PayTheRest();
    panel->Select(1);
    ASSERT_TRUE(RunUntil([&] { return !point->IsProcessing(); }));
    // A handle reads as null once its object is destroyed, where a plain pointer would dangle and
    // could not be tested.
    const engine::Handle<engine::SceneObject> oldEntry = &panel->Displays()[0]->Object();

    // Completing a level switches the point off and resets the collected price, so it has to be
    // switched on again and paid the full 100.
    point->SetActive();
    PayTheRest(100);
    ASSERT_TRUE(object->IsWaitingForType());
    EXPECT_EQ(panel->headerText->GetText(), "Upgrade Level 4");
    EXPECT_EQ(EntryTexts(),
              (std::vector<std::string>{"screen 0 10$", "screen 1 15$", "screen 2 20$"}));
    // Lets a frame pass so that the destruction of the old entries has taken effect. The layout
    // then holds 3 children, not the 2 old and 3 new ones together.
    world.Step();
    EXPECT_EQ(oldEntry.Get(), nullptr) << "the old entries are destroyed";
    EXPECT_EQ(panel->layout->Children().size(), 3u);
}

TEST_F(SelectableTypeTest, ClosingTheGameAtTheSelectionKeepsTheOldChoiceAndLosesTheStars) {
    StoreCinema(1, R"({"TypeIndex":0})");
    LoadCinema();
    PayTheRest();
    ASSERT_TRUE(object->IsWaitingForType());
    // Previews the other type before the reload, so that a preview leaking into the record would
    // bring back type 1.
    panel->Displays()[1]->PrevievClick();

    log.clear();
    LoadSite();
    // The level was recorded when the price was filled, so it survives the reload. The stars are
    // awarded at the end of the show, which was never reached.
    EXPECT_EQ(Data().LevelIndex, 2);
    EXPECT_EQ(Data().Data, R"({"TypeIndex":0})");
    EXPECT_EQ(log, std::vector<std::string>{"variant 1 type 0"});
    EXPECT_EQ(World().LevelData.Stars, 0);
    EXPECT_FALSE(object->IsWaitingForType());
}

TEST_F(SelectableTypeTest, WithoutAPanelTheUpgradeEndsAndKeepsTheStoredChoice) {
    StoreCinema(1, R"({"TypeIndex":0})");
    LoadCinema();
    // The window sits on the same object, so neither panel nor window may be used after this. The
    // step completes the removal before the payment starts the show.
    engine::SceneObject::Destroy(&panel->Object());
    world.Step();
    ::testing::internal::CaptureStderr();
    PayTheRest();
    const std::string warnings = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(warnings.find("type-select panel"), std::string::npos) << warnings;
    // PayTheRest also stops at a waiting selection, so this check is what proves that the show
    // ended by itself.
    EXPECT_FALSE(point->IsProcessing());
    EXPECT_EQ(World().LevelData.Stars, kStars);
    EXPECT_EQ(Data().Data, R"({"TypeIndex":0})");
}

}  // namespace
}  // namespace game
