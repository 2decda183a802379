#include "ui/widgets/popups/CPopEdit.h"

#include "engine/core/CCArray.h"
#include "engine/core/CCLabelTTF.h"
#include "engine/core/CCLayerColor.h"
#include "tests/ui/widgets/popups/PopNodeTestSupport.h"
#include "ui/widgets/content/CLCEdit.h"
#include "tests/ui/widgets/richtext/RichEditTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using cocos2d::CCPoint;
using cocos2d::CCSize;

namespace {

std::vector<cocos2d::CCNode*> ChildrenOf(cocos2d::CCNode* node) {
    std::vector<cocos2d::CCNode*> children;
    cocos2d::CCArray* array = node->getChildren();
    for (unsigned i = 0; array && i < array->count(); ++i)
        children.push_back(static_cast<cocos2d::CCNode*>(array->objectAtIndex(i)));
    return children;
}

// Reads the typed text in the handler of 2001, as callers of the input box do.
class InputAnswers : public popnodetest::PopupAnswers {
public:
    bool OnInput(int id, void* p1, void* p2, void* userData) {
        if (id == CPopNode::kButtonEvent)
            typed = static_cast<CPopEdit*>(static_cast<cocos2d::CCObject*>(p2))->edit->GetText();
        return OnEvent(id, p1, p2, userData);
    }
    std::string typed;
};

class InputBox : public popnodetest::PopupTest {
protected:
    void SetUp() override {
        PopupTest::SetUp();
        input = new InputAnswers();
    }
    void TearDown() override {
        scene->removeAllChildren();
        input->release();
        PopupTest::TearDown();
    }
    CPopEdit* Shown(const char* caption, const char* text, int lines, bool multiLineStyle = false) {
        CPopEdit* box = CPopEdit::create();
        box->InitInputBox(caption, text, nullptr, 80, lines);
        box->multiLineStyle = multiLineStyle;
        box->event.SetHandler(input, event_selector(InputAnswers::OnInput), nullptr);
        EXPECT_TRUE(box->Show());
        harness.step();
        return box;
    }

    InputAnswers* input = nullptr;
};

TEST_F(InputBox, IsAsHighAsItsLinesAndTakesLineBreaksOnlyWithSeveral) {
    struct Case {
        int lines;
        bool multiLineStyle;
        float heightInFontSizes;
        int flags;
    };
    const Case cases[] = {
        {1, false, 2, 0x41},
        {1, true, 2, 0x51},
        {3, false, 3, 0x20},
        {3, true, 3, 0x30},
    };
    for (const Case& c : cases) {
        CPopEdit* box = Shown(nullptr, "", c.lines, c.multiLineStyle);
        ASSERT_NE(box->edit, nullptr);
        CRichEdit* editor = box->edit->GetEditor();
        ASSERT_NE(editor, nullptr);
        EXPECT_FLOAT_EQ(editor->getViewSize().height, c.heightInFontSizes * box->fontSize) << c.lines;
        EXPECT_EQ(box->edit->editFlags, c.flags) << c.lines << " " << c.multiLineStyle;
        EXPECT_FLOAT_EQ(box->edit->layoutWidth, 0.8f * 1080);
        box->Close();
        harness.advance(0.2f);
    }
}

TEST_F(InputBox, TheCaptionStandsOnItsOwnLineAboveTheText) {
    CPopEdit* box = Shown("Your name", "", 1);
    ASSERT_NE(box->edit->captionLabel, nullptr);
    EXPECT_EQ(box->edit->captionLabel->getString(), std::string("Your name"));
    EXPECT_EQ(box->edit->captionLabel->getColor(), box->captionColor);
    const float captionBottom = box->edit->captionNode->convertToWorldSpace(CCPoint(0, 0)).y;
    CRichEdit* editor = box->edit->GetEditor();
    const float editorTop = editor->convertToWorldSpace(CCPoint(0, editor->getViewSize().height)).y;
    EXPECT_GT(captionBottom, editorTop);
    int separators = 0;
    for (cocos2d::CCNode* child : ChildrenOf(box->edit)) {
        auto* bar = dynamic_cast<cocos2d::CCLayerColor*>(child);
        if (!bar || bar->getContentSize().height != box->edit->sepBarHeight || bar->getContentSize().height <= 0)
            continue;
        const float y = bar->convertToWorldSpace(CCPoint(0, 0)).y;
        EXPECT_GT(y, editorTop);
        EXPECT_LT(y, captionBottom);
        EXPECT_FLOAT_EQ(bar->getContentSize().width, box->edit->layoutWidth);
        ++separators;
    }
    EXPECT_EQ(separators, 1) << "a separator line under the caption";

    CPopEdit* plain = Shown(nullptr, "", 1);
    EXPECT_EQ(plain->edit->captionLabel, nullptr);
}

TEST_F(InputBox, TakesTheKeyboardAtOnceAndTheHandlerReadsTheTypedText) {
    CPopEdit* box = Shown(nullptr, "Ann", 1);
    CRichEdit* editor = box->edit->GetEditor();
    EXPECT_EQ(editor->getTouchPriority(), CPopNode::kContentPriority);
    EXPECT_TRUE(HasKeyboard(editor));
    EXPECT_EQ(box->edit->textColor, box->textColor);
    harness.typeText("e Lee");
    TapAt(ButtonCentre(box, 0));
    ASSERT_EQ(input->Ids(), std::vector<int>{CPopNode::kButtonEvent});
    EXPECT_EQ(input->heard[0].p1, CPopNode::kButtonOk);
    EXPECT_EQ(input->typed, "Anne Lee");
    EXPECT_TRUE(box->IsClosed()) << "a button closes the box";
}

TEST_F(InputBox, OffersOkThenCancel) {
    CPopEdit* box = CPopEdit::create();
    EXPECT_TRUE(box->InitInputBox("c", "t", "ignored", 50, 2));
    std::vector<int> ids;
    for (CPopNodeButtonInfo* button : box->GetButtons())
        ids.push_back(button->id);
    EXPECT_EQ(ids, (std::vector<int>{1000, 1001}));
    EXPECT_FALSE(box->multiLineStyle);
    EXPECT_EQ(box->text, "t");
}

}  // namespace
