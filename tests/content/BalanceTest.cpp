/*
 * Checks how balance text becomes a Balance: the embedded text must parse and carry its expected
 * opening values, and a broken text must be refused with an error that names the failing place.
 * The broken texts sit in tables and are largely made by joining a short JSON piece to a valid
 * opening, so that one spot is wrong at a time. Parse returns an empty optional on refusal and
 * writes the reason through the error pointer, which the tests search for the expected path.
 */
#include "content/tables/Balance.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "content/tables/ItemCatalog.h"

namespace content {
namespace {

TEST(BalanceTest, TheEmbeddedFileIsSoundAndHoldsTheFirstDraftNumbers) {
    std::string error;
    std::optional<Balance> balance = Balance::Parse(Balance::EmbeddedText(), &error);
    // An assertion and not an expectation, since the lines below dereference the optional; the
    // size check that follows guards the indexing in the same way.
    ASSERT_TRUE(balance) << error;
    ASSERT_GE(balance->Levels.size(), 5u);
    EXPECT_EQ(balance->Levels[0].RequirementStar, 10);
    EXPECT_EQ(balance->Levels[0].RewardType, "money");
    EXPECT_EQ(balance->Levels[0].RewardCount, 60);
    EXPECT_GT(balance->ItemPoolSize, 0);
    EXPECT_EQ(balance->GameSpeeds, (std::vector<float>{1.0f, 2.0f, 3.0f}));
    // The mission chain opens with the first space, the first sale and its money.
    ASSERT_GE(balance->Missions.size(), 3u);
    EXPECT_EQ(balance->Missions[0].Kind, "ClearCarAreaMission");
    EXPECT_EQ(balance->Missions[1].BoxOfficeName, "Box Office");
    EXPECT_EQ(balance->Missions[2].Key, "Box Office Money");
    // The catalogue is built from it: "money" first, every reward a known kind.
    EXPECT_NE(ItemCatalog::Current().Get("money"), nullptr);
    // The catalogue is reached through its shared instance, so the levels come from the shared
    // balance too and not from the copy parsed above.
    for (const Balance::Level& level : Balance::Current().Levels) {
        EXPECT_NE(ItemCatalog::Current().Get(level.RewardType), nullptr) << level.RewardType;
    }
}

TEST(BalanceTest, BrokenFilesAreRefusedWithALineThatSaysWhere) {
    const std::string levels =
        R"("Levels":[{"RequirementStar":10,"RewardType":"money","RewardCount":30}])";
    // Ends in a comma with the object still open: a case has to add "Levels" and the closing
    // brace. The smallest sound text is therefore head + levels + "}", which is parsed at the end
    // of the test.
    const std::string head = R"({"StartMoney":0,"ItemPoolSize":5,"ItemKinds":["money"],)";
    struct Case {
        std::string text;
        // Only a part of the message, so the wording around it can change without breaking the
        // case.
        const char* says;
    };
    // Paths count list entries from zero, so the first level is Levels[0]. A count written as the
    // string "1" is refused although it reads as a number, and one zero among the speeds spoils
    // the whole list.
    const Case cases[] = {
        {"{\"StartMoney\":", "unexpected end"},
        {"[]", "one JSON object"},
        {R"({"StartMoney":-1,"ItemPoolSize":5,"ItemKinds":["money"],)" + levels + "}",
         "StartMoney"},
        {R"({"StartMoney":0,"ItemPoolSize":5,"ItemKinds":["corn"],)" + levels + "}", "\"money\""},
        {head + R"("Levels":[]})", "Levels"},
        {head + R"("Levels":[{"RequirementStar":0,"RewardType":"money","RewardCount":1}]})",
         "Levels[0].RequirementStar"},
        {head + R"("Levels":[{"RequirementStar":5,"RewardType":"gold","RewardCount":1}]})",
         "Levels[0].RewardType"},
        {head + R"("Levels":[{"RequirementStar":5,"RewardType":"money","RewardCount":"1"}]})",
         "Levels[0].RewardCount"},
        {head + levels + R"(,"Missions":[{"Kind":"FlyMission"}]})", "Missions[0].Kind"},
        {head + levels + R"(,"Missions":[{"Kind":"StoreMission","StorePath":""}]})",
         "Missions[0].StorePath"},
        {head + levels + R"(,"Missions":[{"Kind":"UnlockPointsMission","UnlockPointInfos":[]}]})",
         "Missions[0].UnlockPointInfos"},
        {head + levels +
             R"(,"Missions":[{"Kind":"UnlockPointsMission",)"
             R"("UnlockPointInfos":[{"Key":"Store 1","TargetLevel":0}]}]})",
         "Missions[0].UnlockPointInfos[0].TargetLevel"},
        {head + levels + R"(,"Missions":[{"Kind":"ClearCarAreaMission","SpaceFocusDelay":-1}]})",
         "Missions[0].SpaceFocusDelay"},
        {head + levels + R"(,"GameSpeeds":[1,0]})", "GameSpeeds"},
        {head + levels + R"(,"GameSpeeds":[]})", "GameSpeeds"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        std::string error;
        EXPECT_FALSE(Balance::Parse(c.text, &error));
        EXPECT_NE(error.find(c.says), std::string::npos) << error;
    }
    // Leaving "GameSpeeds" out differs from giving an empty list: the first yields the single
    // speed 1, the second is refused above.
    const std::optional<Balance> least = Balance::Parse(head + levels + "}");
    ASSERT_TRUE(least);
    EXPECT_EQ(least->GameSpeeds, std::vector<float>{1.0f}) << "without the list: normal speed";
}

TEST(BalanceTest, WorkerTablesNeedAPositiveSpeedOnEveryLevel) {
    // Leaves two objects open, the outer one and "Unlocks". Adding "Workers" therefore takes three
    // closing braces, and going without it takes two.
    const std::string head =
        R"({"StartMoney":0,"ItemPoolSize":5,"ItemKinds":["money"],)"
        R"("Levels":[{"RequirementStar":10,"RewardType":"money","RewardCount":30}],)"
        R"("Unlocks":{"StartGrid":{"Money":0,"Pieces":0},"Spaces":[{"Price":1}],"Buildings":[],)"
        R"("Upgrades":{"Speed":[{"Value":4,"Price":0}],"Capacity":[{"Value":4,"Price":0}]})";
    const std::string waiter = R"("Waiter":[{"Price":3,"MoveSpeed":3.5}])";
    const std::string cashier = R"("Cashier":[{"Price":4,"Duration":2}])";
    struct Case {
        std::string workers;
        const char* says;  // null: sound
    };
    // The sound row slows from 4 to 3, so a later level need not be faster, only above zero. A
    // speed left out is refused like a zero one, under its own index, and a missing list is named
    // as a whole.
    const Case cases[] = {
        {R"("Cleaner":[{"Price":2,"ClearSpeed":4},{"Price":5,"ClearSpeed":3}],)" + waiter + "," +
             cashier,
         nullptr},
        {R"("Cleaner":[{"Price":2,"ClearSpeed":0}],)" + waiter + "," + cashier,
         "Unlocks.Workers.Cleaner[0].ClearSpeed"},
        {R"("Cleaner":[{"Price":2,"ClearSpeed":4},{"Price":5}],)" + waiter + "," + cashier,
         "Unlocks.Workers.Cleaner[1].ClearSpeed"},
        {R"("Cleaner":[{"Price":2,"ClearSpeed":4}],)" + cashier, "Unlocks.Workers.Waiter"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.workers);
        std::string error;
        const std::optional<Balance> balance =
            Balance::Parse(head + R"(,"Workers":{)" + c.workers + "}}}", &error);
        // Has to come before the search below, because std::string::find must not be given a null
        // pointer.
        if (!c.says) {
            ASSERT_TRUE(balance) << error;
            EXPECT_EQ(balance->Cleaner.Speeds, (std::vector<float>{4.0f, 3.0f}));
            EXPECT_EQ(balance->Cleaner.Levels[1].RequiredPrice, 5);
            continue;
        }
        EXPECT_FALSE(balance);
        EXPECT_NE(error.find(c.says), std::string::npos) << error;
    }
    EXPECT_TRUE(Balance::Parse(head + "}}")) << "without the table nobody can be hired";
}

}  // namespace
}  // namespace content
