#include "ui/widgets/content/CLCMultiEdit.h"

#include "engine/core/CCArray.h"
#include "engine/core/CCLabelTTF.h"
#include "testing/FakeScreenApp.h"
#include "tests/ui/UiTestScene.h"
#include "ui/widgets/content/CFrameRichEdit.h"
#include "ui/widgets/richtext/CRECIBase.h"
#include "ui/widgets/richtext/CRichEditLine.h"
#include "tests/ui/widgets/richtext/RichEditTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using cocos2d::CCNode;
using cocos2d::CCPoint;

namespace {

class MultiEditTest : public UiSceneTest {
protected:
    void SetUp() override {
        UiSceneTest::SetUp();
        UseTextTables(R"({"RscStrings":{"name_title":"Name","name_hint":"Ann"}})");
    }
    void TearDown() override {
        // A field holding the keyboard lets it go as it leaves.
        scene->removeAllChildren();
        UiSceneTest::TearDown();
    }
    CLCMultiEdit* Make(const std::vector<const char*>& texts, float width = 200) {
        CLCMultiEdit* form = CLCMultiEdit::create();
        form->gap = 40;
        form->lrBorderGap = form->tbBorderGap = 0;
        form->fontSize = 30;
        form->SetLayoutWidth(500);
        for (const char* text : texts)
            form->AddItem(nullptr, text, width);
        scene->addChild(form);
        return form;
    }
    // The field nodes in the order they were added.
    static std::vector<CCNode*> Fields(CLCMultiEdit* form) {
        std::vector<CCNode*> nodes;
        for (unsigned i = 0; i < form->contentNode->getChildrenCount(); ++i)
            nodes.push_back(static_cast<CCNode*>(form->contentNode->getChildren()->objectAtIndex(i)));
        return nodes;
    }

    vqtest::FakeScreenApp app;
};

TEST_F(MultiEditTest, FieldsFlowInLinesWithinTheWidth) {
    CLCMultiEdit* form = Make({"a", "b", "c"});
    ASSERT_TRUE(form->Build());
    std::vector<CCNode*> fields = Fields(form);
    ASSERT_EQ(fields.size(), 3u);
    EXPECT_FLOAT_EQ(fields[0]->getPositionX(), 0);
    EXPECT_FLOAT_EQ(fields[1]->getPositionX(), 240);
    EXPECT_FLOAT_EQ(fields[2]->getPositionX(), 0);
    EXPECT_FLOAT_EQ(fields[0]->getPositionY(), fields[1]->getPositionY());
    const float lineHeight = fields[0]->getContentSize().height;
    EXPECT_FLOAT_EQ(fields[0]->getPositionY() - fields[2]->getPositionY(), lineHeight + 40);
    // The first line sits at the top of the content.
    EXPECT_FLOAT_EQ(fields[0]->getPositionY() + lineHeight, form->contentNode->getContentSize().height);
    EXPECT_FLOAT_EQ(form->usedWidth, 440);
}

TEST_F(MultiEditTest, TextsAreReadAndSetByIndexBuiltOrNot) {
    CLCMultiEdit* form = Make({"one", "@name_hint"});
    form->AddItem("@name_title", "", 300);
    struct Case {
        int index;
        bool set;
    } cases[] = {{-1, false}, {3, false}, {0, true}, {2, true}};
    for (const Case& c : cases)
        EXPECT_EQ(form->SetItemText(c.index, "new"), c.set) << c.index;
    EXPECT_EQ(form->GetItemText(-1), "");
    EXPECT_EQ(form->GetItemText(3), "");
    EXPECT_EQ(form->GetItemText(1), "Ann");
    EXPECT_EQ(form->GetItemText(0), "new");
    EXPECT_EQ(form->GetItemInfo(2)->title, "Name");

    ASSERT_TRUE(form->Build());
    ASSERT_NE(form->GetItemInfo(0)->editor, nullptr);
    EXPECT_EQ(form->GetItemInfo(0)->editor->GetPlainText(), "new");
    EXPECT_EQ(form->GetItemInfo(0)->editor->maxItems, 30);
    EXPECT_TRUE(form->SetItemText(1, "Bea"));
    EXPECT_EQ(form->GetItemText(1), "Bea");
    // What a field shows survives the control letting its content go.
    form->Clear();
    EXPECT_EQ(form->GetItemInfo(1)->editor, nullptr);
    EXPECT_EQ(form->GetItemText(1), "Bea");
}

TEST_F(MultiEditTest, TheFormIsEmptyWhileAnyFieldIs) {
    struct Case {
        std::vector<const char*> texts;
        bool empty;
    } cases[] = {{{}, true}, {{"a", ""}, true}, {{"a", "b"}, false}};
    for (const Case& c : cases) {
        CLCMultiEdit* form = Make(c.texts);
        EXPECT_EQ(form->IsEmpty(), c.empty) << c.texts.size();
        ASSERT_TRUE(form->Build());
        EXPECT_EQ(form->IsEmpty(), c.empty) << c.texts.size() << " built";
        form->removeFromParent();
    }
}

TEST_F(MultiEditTest, AFieldShowsAWholeLineOfItsTextInsideItsFrame) {
    struct Case {
        float fontSize;
        float designScale;
        bool fullMargin;
    } cases[] = {{200, 1, true}, {30, 1, false}, {18, 1, false}, {18, 2, false}};
    for (const Case& c : cases) {
        CLCMultiEdit* form = Make({"12"});
        form->designScale = c.designScale;
        form->fontSize = c.fontSize;
        form->ResetBeforeInit();
        form->AddItem(nullptr, "12", 200);
        ASSERT_TRUE(form->Build()) << c.fontSize;
        CFrameRichEdit* frame = form->GetItemInfo(0)->frame;
        CRichEdit* editor = form->GetItemInfo(0)->editor;
        ASSERT_NE(frame, nullptr);
        ASSERT_NE(editor, nullptr);
        EXPECT_FLOAT_EQ(frame->getContentSize().height, 1.4f * c.fontSize) << c.fontSize;
        ASSERT_GT(editor->GetLineCount(), 0);
        CRichEditLine* line = editor->GetLine(0);
        ASSERT_TRUE(line && line->count() == 2) << c.fontSize;
        for (unsigned i = 0; i < line->count(); ++i)
            EXPECT_GE(editor->getViewSize().height + 0.01f, line->Item(i)->size.height)
                << c.fontSize << " at " << c.designScale << ": the digit is cut";
        if (c.fullMargin) {
            EXPECT_FLOAT_EQ(editor->getPositionX(), 12 * c.designScale) << c.fontSize;
        }
        form->removeFromParent();
    }
}

TEST_F(MultiEditTest, TabMovesTheKeyboardToTheNextFieldAndFromTheLastToTheFirst) {
    CLCMultiEdit* form = Make({"a", "b", "c"});
    ASSERT_TRUE(form->Build());
    harness.step();
    CRichEdit* first = form->GetItemInfo(0)->editor;
    CRichEdit* second = form->GetItemInfo(1)->editor;
    CRichEdit* last = form->GetItemInfo(2)->editor;
    first->attachWithIME();
    harness.typeText("\t");
    EXPECT_TRUE(HasKeyboard(second));
    last->attachWithIME();
    harness.typeText("\t");
    EXPECT_TRUE(HasKeyboard(first));
    EXPECT_FALSE(HasKeyboard(last));
    EXPECT_EQ(last->GetPlainText(), "c") << "the Tab is a key, not a character";
}

}  // namespace
