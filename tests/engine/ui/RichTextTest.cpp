/*
 * Checks that markup becomes displayed text plus a list of styled runs, and that a label keeps
 * both up to date. The first test calls the parser directly over a table of sources; the second
 * goes through a label, where runs without a colour take the label's own.
 */
#include "engine/ui/RichText.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/Text.h"
#include "testkit/UiTestSupport.h"

namespace engine {
namespace {

constexpr Vec4 kYellow{1, 1, 0, 1};
constexpr Vec4 kRed{1, 0, 0, 1};

// A run as the test expects it: its text and its colour (none: the label's own).
struct ExpectedRun {
    std::string text;
    bool hasColor;
    Vec4 color;
    // Defaults to false so that rows without bold text can leave it out.
    bool bold = false;
};

struct ParseCase {
    std::string source;
    std::string displayed;
    std::vector<ExpectedRun> runs;
};

TEST(RichTextTest, ParsesMarkupIntoRuns) {
    // Closing a tag returns to the colour around it, so c is red again after the yellow b. Tag and
    // colour names ignore case, quotes are optional, and eight hex digits carry alpha: 80 is 128
    // of 255. An empty coloured span gives no run.
    const std::vector<ParseCase> cases = {
        {"{0}<color=yellow> +({1})",
         "{0} +({1})",
         {{"{0}", false, {}}, {" +({1})", true, kYellow}}},
        {"12<color=yellow> +(3)", "12 +(3)", {{"12", false, {}}, {" +(3)", true, kYellow}}},
        {"<color=#FF0000>a<color=\"yellow\">b</color>c</color>d",
         "abcd",
         {{"a", true, kRed}, {"b", true, kYellow}, {"c", true, kRed}, {"d", false, {}}}},
        {"<COLOR=Yellow>x</color>", "x", {{"x", true, kYellow}}},
        {"<color=#ff000080>half</color>", "half", {{"half", true, {1, 0, 0, 128.0f / 255.0f}}}},
        {"<b>Level</b> 3", "Level 3", {{"Level", false, {}, true}, {" 3", false, {}}}},
        {"open <color=red>to the end",
         "open to the end",
         {{"open ", false, {}}, {"to the end", true, kRed}}},
        // Not markup: kept as text, nothing lost.
        {"a < b > c", "a < b > c", {{"a < b > c", false, {}}}},
        {"<color=nocolor>x</color>",
         "<color=nocolor>x</color>",
         {{"<color=nocolor>x</color>", false, {}}}},
        {"</color>x<", "</color>x<", {{"</color>x<", false, {}}}},
        {"<color=red></color>", "", {}},
        {"", "", {}},
    };
    // Both outputs are reused for all the cases, so the parser has to replace their contents, not
    // add to them.
    std::string displayed;
    std::vector<TextRun> runs;
    for (const ParseCase& c : cases) {
        SCOPED_TRACE(c.source);
        RichText::Parse(c.source, displayed, runs);
        EXPECT_EQ(displayed, c.displayed);
        // Stops the test on a mismatch, since the loop indexes both lists with one counter.
        ASSERT_EQ(runs.size(), c.runs.size());
        for (size_t i = 0; i < runs.size(); ++i) {
            // Start and length count in the displayed text, not the source: in the bold case, " 3"
            // starts at 5, though it is at 12 in the source.
            EXPECT_EQ(displayed.substr(runs[i].start, runs[i].length), c.runs[i].text);
            EXPECT_EQ(runs[i].hasColor, c.runs[i].hasColor);
            if (c.runs[i].hasColor) {
                EXPECT_EQ(runs[i].color, c.runs[i].color);
            }
            EXPECT_EQ(runs[i].bold, c.runs[i].bold);
        }
    }
}

TEST(RichTextTest, LabelParsesOnChangeAndCanShowMarkup) {
    testing::TestWorld world;
    Text& label = SceneObject::Create("Label").AddComponent<Text>("5<color=yellow> +(2)");
    label.SetColor(Vec4(0, 0, 0, 1));
    ASSERT_EQ(label.Runs().size(), 2u);
    EXPECT_EQ(label.RunColor(label.Runs()[0]), Vec4(0, 0, 0, 1));
    EXPECT_EQ(label.RunColor(label.Runs()[1]), kYellow);

    // Turning markup off has to rebuild the runs even though the text itself did not change.
    label.SetRichText(false);
    EXPECT_EQ(label.DisplayedText(), "5<color=yellow> +(2)");
    ASSERT_EQ(label.Runs().size(), 1u);
    EXPECT_FALSE(label.Runs()[0].hasColor);
}

}  // namespace
}  // namespace engine
