/*
 * Checks how a dividing line is read from JSON, saved again and drawn from a picture chosen by its
 * kind. The tests read a line at a width of 800, then look at its fields, its saved text or the
 * node it builds. Pictures exist only if a test saves them first, which is how the missing picture
 * is produced.
 */
#include "ui/widgets/content/CLCGapLine.h"

#include "base/vqJson.h"
#include "engine/core/CCArray.h"
#include "engine/core/CCSprite.h"
#include "testing/FakeScreenApp.h"
#include "tests/ui/UiTestScene.h"

#include <gtest/gtest.h>

#include <string>

namespace {

class GapLineTest : public UiSceneTest {
protected:
    // The reading result goes out through the flag because a refused line is still returned, and
    // its fields are worth checking.
    CLCGapLine* Read(const char* text, bool* taken) {
        vqJson item;
        EXPECT_TRUE(item.parse(text));
        CLCGapLine* line = CLCGapLine::create();
        *taken = line->InitFromJson(&item, 800);
        scene->addChild(line);
        return line;
    }
    static std::string Saved(CLCGapLine* line) {
        vqJson saved;
        EXPECT_TRUE(line->SaveToJson(&saved, nullptr));
        std::string text;
        saved.toString(&text);
        return text;
    }

    vqtest::FakeScreenApp app;
};

TEST_F(GapLineTest, EveryKindHasItsPictureAndUnknownKindsTakeTheRoundLine) {
    struct Case {
        // Kinds 1 to 10 have pictures; 0 and 11 lie just outside and fall back to the picture of
        // kind 9.
        int kind;
        const char* path;
    } const cases[] = {{1, "images/multicontent/line/xin3.png"},  {9, "images/multicontent/line/yuan3.png"},
                       {10, "images/multicontent/line/hua3.png"}, {0, "images/multicontent/line/yuan3.png"},
                       {11, "images/multicontent/line/yuan3.png"}};
    for (const Case& c : cases)
        EXPECT_EQ(GetGapLineImagePath(c.kind, 3), c.path) << c.kind;
    EXPECT_EQ(GetGapLineImagePath(2, 1), "images/multicontent/line/cao1.png");
}

TEST_F(GapLineTest, AnUnknownKindIsRefusedButKeepsItsColourAndTheOldTypeIsWrittenAsTheNew) {
    bool taken = true;
    CLCGapLine* refused = Read(R"({"type":54,"linetype":11,"cr":"10,20,30"})", &taken);
    EXPECT_FALSE(taken);
    // 11 is replaced by 9, the round line, while the colour is still read although InitFromJson
    // returns false.
    EXPECT_EQ(refused->lineType, 9);
    EXPECT_EQ(refused->lineColor.g, 20);

    CLCGapLine* plain = Read(R"({"type":54,"linetype":6})", &taken);
    EXPECT_TRUE(taken);
    EXPECT_EQ(plain->lineColor.r, 68) << "no colour keeps the default";
    // Type 54 is accepted on reading but saved as 55, and the default colour is written out in
    // full.
    EXPECT_EQ(Saved(plain), R"({"type":55,"linetype":6,"cr":"68,68,68"})");
    EXPECT_FALSE(plain->IsEmpty());
}

TEST_F(GapLineTest, TheLineIsStretchedToTheWidthAndTintedAndAMissingPictureBuildsNothing) {
    SavePicture("images/multicontent/line/xu3.png", 200, 10);
    bool taken = false;
    CLCGapLine* line = Read(R"({"type":55,"linetype":7,"cr":"200,0,0"})", &taken);
    ASSERT_TRUE(taken);
    ASSERT_TRUE(line->Build());
    auto* picture = static_cast<cocos2d::CCSprite*>(line->contentNode->getChildren()->objectAtIndex(0));
    // The picture is 200 wide, so filling 800 takes a scale of 800 / 200 = 4, which also raises
    // the height from 10 to 40.
    EXPECT_FLOAT_EQ(picture->getScale(), 4);
    EXPECT_EQ(picture->getColor().r, 200);
    EXPECT_FLOAT_EQ(line->contentNode->getContentSize().width, 800);
    EXPECT_FLOAT_EQ(line->contentNode->getContentSize().height, 40);

    // No picture was saved for kind 3, so reading works but Build fails and leaves no content
    // node.
    CLCGapLine* missing = Read(R"({"type":55,"linetype":3})", &taken);
    EXPECT_FALSE(missing->Build());
    EXPECT_EQ(missing->contentNode, nullptr);
}

}  // namespace
