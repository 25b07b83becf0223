#include "game/ui/GameSpeedButton.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/SceneObject.h"
#include "engine/time/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/points/TimeProggressPoint.h"
#include "testkit/TestWorld.h"
#include "testkit/game/ScopedServices.h"

namespace game {
namespace {

class GameSpeedButtonTest : public ::testing::Test {
protected:
    // Levels are scene data, set before the button is created.
    GameSpeedButton& MakeButton(std::vector<GameSpeedButton::Level> levels) {
        engine::SceneObject& object = engine::SceneObject::Create("Game Speed Button");
        object.SetActive(false);
        auto& button = object.AddComponent<GameSpeedButton>();
        button.Background = &object.AddComponent<engine::Image>();
        button.Text =
            &engine::SceneObject::Create("Text", &object.GetNode()).AddComponent<engine::Text>();
        button.Levels = std::move(levels);
        object.SetActive(true);
        return button;
    }

    game::testing::ScopedServices services;
    engine::testing::TestWorld world;
};

TEST_F(GameSpeedButtonTest, PressesCycleThroughTheLevelsSettingTimeScalePictureAndLabel) {
    engine::Time::SetTimeScale(3.0f);
    GameSpeedButton& button = MakeButton({{"Slow", 1.0f}, {"Fast", 2.0f}, {"Faster", 3.0f}});
    struct Step {
        const char* label;
        float scale;
        const char* sprite;
    };
    // Creation, then four presses.
    const Step steps[] = {{"1x", 1.0f, "Slow"},
                          {"2x", 2.0f, "Fast"},
                          {"3x", 3.0f, "Faster"},
                          {"1x", 1.0f, "Slow"},
                          {"2x", 2.0f, "Fast"}};
    for (int i = 0; i < static_cast<int>(std::size(steps)); ++i) {
        SCOPED_TRACE(i);
        if (i > 0)
            button.OnClick();
        EXPECT_EQ(button.Text->GetText(), steps[i].label);
        EXPECT_EQ(engine::Time::TimeScale(), steps[i].scale);
        EXPECT_EQ(button.Background->Sprite(), steps[i].sprite);
        EXPECT_EQ(button.CurrentIndex(), (i == 0 ? 0 : (i % 3)));
    }
    button.Levels.push_back({"Fastest", 1.5f});
    button.SetLevel(3);
    EXPECT_EQ(button.Text->GetText(), "1.5x");
    button.SetLevel(7);
    EXPECT_EQ(button.CurrentIndex(), 3) << "an index outside the list changes nothing";
}

// Works at the ticket counter once a frame, as the cashier does, and keeps the real seconds
// each sale took.
class Seller final : public engine::Component {
public:
    explicit Seller(TimeProggressPoint& point) : point(point) {}

    void OnFrame() override {
        if (!point.IsCompletted() && point.Fill(kSaleSeconds, false))
            sales.push_back(engine::Time::RealTime() - start);
    }
    // Starts the next sale.
    void Next() {
        point.ResetProggress();
        start = engine::Time::RealTime();
    }

    static constexpr float kSaleSeconds = 2.0f;
    TimeProggressPoint& point;
    double start = 0.0;
    std::vector<double> sales;
};

TEST_F(GameSpeedButtonTest, TwiceTheSpeedHalvesTheRealTimeOfATicketSale) {
    GameSpeedButton& button = MakeButton({{"", 1.0f}, {"", 2.0f}, {"", 3.0f}});
    engine::SceneObject& counter = engine::SceneObject::Create("Ticket Counter");
    engine::SceneObject& ring = engine::SceneObject::Create("Ring", &counter.GetNode());
    auto& point = counter.AddComponent<TimeProggressPoint>();
    point.ProggressTransform = &ring.GetNode();
    auto& seller = counter.AddComponent<Seller>(point);
    for (int sale = 0; sale < 3; ++sale) {
        seller.Next();
        world.Run(5.0);  // longer than any sale
        button.OnClick();
    }
    // 2 s of game time at 1x, 2x and 3x; each sale ends in the frame whose summed game time
    // reaches 2 s, within a frame (1/60 s) or so of the exact time.
    constexpr double kFrame = 1.0 / 60;
    ASSERT_EQ(seller.sales.size(), 3u);
    EXPECT_NEAR(seller.sales[0], 2.0, 1.5 * kFrame);
    EXPECT_NEAR(seller.sales[1], 1.0, 1.5 * kFrame);
    EXPECT_NEAR(seller.sales[2], 2.0 / 3, 1.5 * kFrame);
}

}  // namespace
}  // namespace game
