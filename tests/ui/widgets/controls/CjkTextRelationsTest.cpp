// Content texts with the real CJK font the program maps its font names to: only relations (wraps, fits,
// no overlap), never pixel positions.
#include "base/vqJson.h"
#include "engine/core/CCLabelTTF.h"
#include "engine/core/text/FreeTypeFontProvider.h"
#include "testing/FakeScreenApp.h"
#include "tests/ui/UiTestScene.h"
#include "ui/widgets/controls/CLCText.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

using cocos2d::CCNode;
using cocos2d::CCPoint;
using cocos2d::CCRect;
using cocos2d::CCSize;

namespace {

// Fixture that lays out Chinese texts with a FreeType font provider and compares the resulting
// boxes in the space of the control under test.
class CjkTextTest : public UiSceneTest {
protected:
    void SetUp() override {
        UiSceneTest::SetUp();
        const char* source = std::getenv("VQ_SOURCE_DIR");
        ASSERT_NE(source, nullptr);
        // The provider has to be in place before a control creates its labels, because their
        // sizes, and so the wrapping, come from the font.
        cocos2d::text::setFontProvider(
            std::make_shared<cocos2d::text::FreeTypeFontProvider>(std::string(source) + "/res/fonts.conf"));
    }
    // The node's box in the control's space.
    static CCRect BoxIn(CCNode* node, CCNode* control) {
        // Point (0, 0) in node space is the bottom left corner whatever the anchor, and going
        // through world space works at any depth of nesting.
        const CCPoint bottomLeft = control->convertToNodeSpace(node->convertToWorldSpace(CCPoint(0, 0)));
        const CCSize size = node->getContentSize();
        // Only the node's own scale is counted, so the size is right as long as the nodes between
        // it and the control are unscaled.
        return CCRect(bottomLeft.x, bottomLeft.y, size.width * node->getScaleX(),
                      size.height * node->getScaleY());
    }

    vqtest::FakeScreenApp app;
};

TEST_F(CjkTextTest, ACaptionedTextWrapsInsideItsContentWidthAndNothingOverlaps) {
    vqJson item;
    ASSERT_TRUE(
        item.parse(R"({"type":1,"text":"今天的作业是阅读第三章，并写下三个新学的词语，明天上课前交给老师。",)"
                   R"("name":{"text":"语文作业","sepline":1},"d":1500})"));
    auto* control = dynamic_cast<CLCText*>(CLCBase::CreateFromJson(&item, 600));
    ASSERT_NE(control, nullptr);
    scene->addChild(control);
    ASSERT_TRUE(control->Build());
    auto* label = static_cast<cocos2d::CCLabelTTF*>(control->contentNode->getChildren()->lastObject());
    // The half unit allows for rounding in the measured width.
    EXPECT_LE(label->getContentSize().width, control->contentWidth + 0.5f);
    EXPECT_GT(label->getContentSize().height, 1.5f * control->fontSize);  // more than one line
    const CCRect caption = BoxIn(control->captionNode, control);
    const CCRect content = BoxIn(control->contentNode, control);
    // The y axis points up, so the caption lies above the content when its lower edge is not below
    // the content's upper edge.
    EXPECT_GE(caption.getMinY(), content.getMaxY());
    EXPECT_LE(caption.getMaxY(), control->getContentSize().height);
    EXPECT_GE(content.getMinY(), 0);
}

TEST_F(CjkTextTest, ALimitedCjkTextFitsItsBoxAndPairsDoNotOverlap) {
    CLCText* limited = CLCText::create();
    // The box and the ellipsis are set before SetText, and the label is examined straight after it
    // without a call to Build.
    limited->setContentSize(CCSize(160, 50));
    scene->addChild(limited);
    limited->fontSize = 24;
    limited->SetOverflowEllipsis(true, "..");
    limited->SetText("班级通知：下周一全校举行运动会，请同学们准时到校");
    const std::string shown = limited->GetLabel()->getString();
    EXPECT_LE(limited->GetLabel()->getContentSize().width, 160);
    // Compares the last two bytes, which suits the ASCII dots even after multi-byte characters. A
    // text shorter than two bytes would make substr throw.
    EXPECT_EQ(shown.substr(shown.size() - 2), "..");

    CLCText* pairs = CLCText::create();
    pairs->layoutWidth = 600;
    pairs->pairDirection = 0;
    pairs->text = "成绩";
    pairs->AddTextPair("语文", "九十五分", false);
    pairs->AddTextPair("数学", "一百分", true);
    scene->addChild(pairs);
    ASSERT_TRUE(pairs->Build());
    cocos2d::CCArray* labels = pairs->contentNode->getChildren();
    ASSERT_EQ(labels->count(), 5u);  // four pair labels, then the text
    // Compares neighbours 0-1, 1-2 and 2-3, which also proves that the pair labels run from left
    // to right. The text at index 4 is left out.
    for (unsigned i = 1; i < 4; ++i) {
        const CCRect before = BoxIn(static_cast<CCNode*>(labels->objectAtIndex(i - 1)), pairs);
        const CCRect after = BoxIn(static_cast<CCNode*>(labels->objectAtIndex(i)), pairs);
        EXPECT_LE(before.getMaxX(), after.getMinX()) << i;
    }
}

}  // namespace
