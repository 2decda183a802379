/*
 * Checks how CTouchSelectButton selects items, opens its CLabelSelect list and reports a choice.
 * Most tests take a three-item button from Button(), open the list with a tap on the label through
 * Open(), and compare the recorded events with the button's selection. Selecting by code stays
 * silent, while choosing a different item in the list fires kChanged. The layout test builds its
 * own buttons, and the last test runs without the fixture because it needs the pictures to be
 * missing.
 */
#include "ui/widgets/popups/CTouchSelectButton.h"

#include "engine/core/CCFileUtils.h"
#include "engine/core/CCLabelTTF.h"
#include "runtime/vqTextTables.h"
#include "testing/FakeScreenApp.h"
#include "tests/ui/widgets/popups/PopupTestScene.h"
#include "ui/widgets/popups/CLabelSelect.h"

#include <gtest/gtest.h>
#include <rapidjson/document.h>

#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

using cocos2d::CCNode;

namespace {

// Fixture whose text table resolves "@term_all" to "All terms". The base class adds the search
// path for the arrow picture, without which no button can be created.
class SelectButtonTest : public popupstest::PopupScene {
protected:
    SelectButtonTest() {
        auto tables = std::make_unique<rapidjson::Document>();
        tables->Parse(R"({"RscStrings":{"term_all":"All terms"},"MsgStrings":{}})");
        vqSetTextTables(std::move(tables));
    }
    ~SelectButtonTest() override { vqSetTextTables(nullptr); }

    // A button of three items on the screen: "All terms" (1), "Spring" (2), "Autumn" (2, with user data).
    CTouchSelectButton* Button() {
        CTouchSelectButton* button = CTouchSelectButton::create();
        button->setContentSize({300, 80});
        button->SetText("   ");  // placed for the control's size
        button->setPosition(ccp(100, 1000));
        // Lower priorities receive touches first, so the button comes before the recording screen
        // below, which has 0.
        button->EnsureTouchPriority(-10);
        button->AddItem("@term_all", 1, nullptr);
        button->AddItem("Spring", 2, nullptr);
        // Shares id 2 with "Spring" and differs by its user data, which lets the tests tell apart
        // selection by id and by index.
        button->AddItem("Autumn", 2, &marker);
        button->SetHandler(events, event_selector(popupstest::Events::OnEvent), nullptr);
        scene->addChild(button);
        harness.step();
        return button;
    }
    void TapNode(CCNode* node) {
        const cocos2d::CCSize size = node->getContentSize();
        Tap(node->convertToWorldSpace(ccp(size.width / 2, size.height / 2)));
    }
    // Returns null when the tap opened no list, which is what the test of the disabled button
    // relies on.
    CLabelSelect* Open(CTouchSelectButton* button) {
        TapNode(button->GetLabel());
        return button->GetOpenSelect();
    }

    vqtest::FakeScreenApp app;
    // Only its address matters, as user data that can be recognised again.
    int marker = 0;
};

TEST_F(SelectButtonTest, SelectsByIndexOrByIdOfItemsWithoutData) {
    CTouchSelectButton* button = Button();
    EXPECT_EQ(button->GetSelectedId(), 0);
    EXPECT_EQ(button->GetSelectedData(), nullptr);
    // With three items the valid indexes are 0 to 2, so 3 is the first one past the end. A refused
    // index returns false.
    EXPECT_FALSE(button->SelectIndex(3));
    EXPECT_FALSE(button->SelectIndex(-1));
    EXPECT_TRUE(button->SelectIndex(2));
    EXPECT_EQ(button->GetSelectedData(), &marker);
    EXPECT_EQ(std::string(button->GetLabel()->getString()), "Autumn");

    // Index 2 is selected and also has id 2, yet the search moves the selection to index 1, the
    // item without data.
    EXPECT_TRUE(button->SelectById(2));
    EXPECT_EQ(button->GetSelectedIndex(), 1) << "the item with user data is skipped";
    EXPECT_FALSE(button->SelectById(7));
    EXPECT_TRUE(button->SelectById(1));
    EXPECT_EQ(std::string(button->GetLabel()->getString()), "All terms");
    // None of the selections made by code above has fired an event.
    EXPECT_TRUE(events->ids.empty());
}

TEST_F(SelectButtonTest, ChoosingAnotherItemFiresAndTheCurrentOneDoesNot) {
    CTouchSelectButton* button = Button();
    button->SelectIndex(0);
    CLabelSelect* select = Open(button);
    ASSERT_NE(select, nullptr);
    ASSERT_EQ(select->GetNodeCount(), 3);
    // Item 0 is already selected, so this tap closes the list and reports nothing.
    TapNode(select->GetNode(0));
    EXPECT_TRUE(events->ids.empty());
    EXPECT_EQ(button->GetOpenSelect(), nullptr);

    select = Open(button);
    ASSERT_NE(select, nullptr);
    TapNode(select->GetNode(1));
    ASSERT_EQ(events->ids, std::vector<int>{CTouchSelectButton::kChanged});
    // The event's first parameter is the chosen item's info record.
    EXPECT_EQ(static_cast<CTouchSelectItemInfo*>(events->firsts[0])->text, "Spring");
    EXPECT_EQ(button->GetSelectedIndex(), 1);
    // Every tap was taken by the button or its list, and none fell through to the screen below.
    EXPECT_EQ(below->touches, 0);
}

TEST_F(SelectButtonTest, TheTextAndItsArrowStayInsideTheButtonWhenItIsSizedAfterTheText) {
    for (const char* text : {"Spring", "A choice whose words are far too long for the button"}) {
        SCOPED_TRACE(text);
        CTouchSelectButton* button = CTouchSelectButton::create();
        button->AddItem(text, 2, nullptr);
        button->SelectIndex(0);
        // The size comes after the text, so the button has to place its label and arrow again when
        // it is resized. The long text must also be made to fit.
        button->setContentSize({300, 80});
        scene->addChild(button);
        const cocos2d::CCPoint origin = button->convertToWorldSpace(cocos2d::CCPointZero);
        for (cocos2d::CCNode* part :
             std::initializer_list<cocos2d::CCNode*>{button->GetLabel(), button->GetArrow()}) {
            // boundingBox() is given in the parent's space, so the corners are converted through
            // the parent and not through the part itself.
            const cocos2d::CCRect box = part->boundingBox();
            const cocos2d::CCPoint low = part->getParent()->convertToWorldSpace(box.origin);
            const cocos2d::CCPoint high =
                part->getParent()->convertToWorldSpace(cocos2d::CCPoint(box.getMaxX(), box.getMaxY()));
            // Half a unit of tolerance on each side of the 300 x 80 area absorbs rounding.
            EXPECT_GE(low.x, origin.x - 0.5f);
            EXPECT_GE(low.y, origin.y - 0.5f);
            EXPECT_LE(high.x, origin.x + 300.5f);
            EXPECT_LE(high.y, origin.y + 80.5f);
        }
    }
}

TEST_F(SelectButtonTest, DisabledButtonOpensNothing) {
    CTouchSelectButton* button = Button();
    button->enabled = false;
    EXPECT_EQ(Open(button), nullptr);
}

TEST_F(SelectButtonTest, LeavingTheScreenClosesThePopUpQuietly) {
    CTouchSelectButton* button = Button();
    CLabelSelect* select = Open(button);
    ASSERT_NE(select, nullptr);
    // Keeps the list readable after the button has gone, whoever else lets go of it.
    select->retain();
    button->removeFromParent();
    harness.step();
    EXPECT_EQ(select->getParent(), nullptr);
    EXPECT_TRUE(events->ids.empty());
    select->release();
}

TEST(SelectButtonPicture, InitFailsWithoutTheArrow) {
    vqtest::EngineHarness harness;
    // Dropping the shared file utilities also drops their search paths, so the arrow picture
    // cannot be found. Init then fails and create() returns null.
    vqtest::EngineHarness::purgeFileUtils();
    EXPECT_EQ(CTouchSelectButton::create(), nullptr);
}

}  // namespace
