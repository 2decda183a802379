/*
 * Checks the menu that offers kinds of content to insert, from the bit mask that picks its rows to
 * the events its owner receives. MenuLog plays the owner: it records events and can answer one of
 * them as handled, which changes what the menu does next. Tests tap rows, the add icon or the link
 * box's buttons, run a step and then compare the log with the menu's state.
 */
#include "ui/widgets/content/CLCContentGapMenu.h"

#include "engine/core/CCLayer.h"
#include "ui/widgets/content/CLCEdit.h"
#include "ui/widgets/controls/CLCMultiNodeButton.h"
#include "ui/widgets/popups/CBottomListView.h"
#include "ui/widgets/popups/CMsgBox.h"
#include "tests/ui/UiTestScene.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

using cocos2d::CCNode;
using cocos2d::CCPoint;

namespace {

class MenuLog : public cocos2d::CCObject {
public:
    // Built events are left out of the log so that they don't clutter the expected lists. For a
    // web address the first argument is a C string, copied here; otherwise it is a number carried
    // in the pointer, so casting it by the wrong event would give nonsense.
    bool OnEvent(int id, void* p1, void*, void*) {
        if (id == CLCBase::kEventBuilt)
            return false;
        ids.push_back(id);
        if (id == CLCContentGapMenu::kEventWebAddress)
            address = static_cast<const char*>(p1);
        else
            values.push_back(static_cast<int>(reinterpret_cast<intptr_t>(p1)));
        return answer == id;
    }
    std::vector<int> ids, values;
    std::string address;
    int answer = 0;  // the one event answered as handled
};

class GapMenuTest : public UiSceneTest {
protected:
    void SetUp() override {
        UiSceneTest::SetUp();
        UseTextTables(R"({"RscStrings":{"btntxt_ok":"OK","btntxt_cancel":"Cancel","hints_fetch_url":"Address"},
                          "MsgStrings":{"invalid_edit_url":"Not an address"}})");
        for (const char* icon : {"gaptext", "gapimage", "gapvoice", "gapvideo", "gapdoc", "gapvote", "gapline"})
            SavePicture(std::string("images/multicontent/") + icon + ".png", 80, 80);
        SavePicture("images/ico/link.png", 64, 64);
        SavePicture("images/multicontent/add.png", 48, 48);
        SavePicture("images/btn/300_3.png", 300, 90);
    }
    // The handler is set before SetUp and Build so that events sent while they run reach the log,
    // and so that an answer chosen beforehand can take effect.
    CLCContentGapMenu* Menu(int mask, bool open) {
        CLCContentGapMenu* menu = CLCContentGapMenu::create();
        menu->event.SetHandler(&log, event_selector(MenuLog::OnEvent), nullptr);
        EXPECT_TRUE(menu->SetUp(mask, open, 1000));
        menu->Build();
        scene->addChild(menu);
        return menu;
    }
    static std::vector<int> RowTypes(CLCContentGapMenu* menu) {
        std::vector<int> types;
        for (int i = 0; i < menu->GetItemCount(); ++i)
            types.push_back(static_cast<int>(reinterpret_cast<intptr_t>(menu->GetItemData(i))));
        return types;
    }
    void TapRow(CLCContentGapMenu* menu, int index) {
        harness.tap(menu->GetItem(index)->node->convertToWorldSpace(CCPoint(20, 20)));
        harness.step();
    }
    // The first bottom item is the bar of buttons. The point (150, 45) is the middle of the 300 x
    // 90 button picture; index 0 confirms and 1 cancels.
    void TapButton(CBottomListView* box, int index) {
        auto* bar = static_cast<CLCMultiNodeButton*>(box->bottomItems->objectAtIndex(0));
        harness.tap(bar->GetItem(index)->convertToWorldSpace(CCPoint(150, 45)));
        harness.step();
    }
    // The add icon of a closed menu: the last child of its content.
    static CCNode* AddIcon(CLCGapMenu* menu) {
        auto* children = menu->contentNode->getChildren();
        return static_cast<CCNode*>(children->objectAtIndex(children->count() - 1));
    }

    MenuLog log;
};

TEST_F(GapMenuTest, TheMaskChoosesTheRowsInTheirFixedOrder) {
    struct Case {
        // Bits 0 to 6 stand for the seven content kinds and bit 7 for the link row, whose type is
        // -1. So 127 gives seven rows, 0xFF eight, 0x7E drops the first, and higher bits such as
        // 0x100 add nothing.
        int mask;
        std::vector<int> types;
    } const cases[] = {
        {127, {10, 23, 22, 30, 51, 53, 55}},
        {0xFF, {10, 23, 22, 30, 51, 53, 55, -1}},
        {2147483647, {10, 23, 22, 30, 51, 53, 55, -1}},
        {0x7E, {23, 22, 30, 51, 53, 55}},
        {0x100 | 0x1 | 0x40, {10, 55}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(RowTypes(Menu(c.mask, true)), c.types) << c.mask;
    log.answer = CLCContentGapMenu::kEventFillRows;
    EXPECT_TRUE(Menu(127, true)->GetItemCount() == 0) << "the owner filled the row";
}

TEST_F(GapMenuTest, AChosenKindIsReportedWithItsContentType) {
    CLCContentGapMenu* menu = Menu(0x7E, true);
    harness.step();
    EXPECT_EQ(log.ids, (std::vector<int>{4001, CLCGapMenu::kEventEntered}));
    // Drops the events of opening, so that only the two taps below are compared.
    log.ids.clear();
    log.values.clear();
    log.answer = CLCContentGapMenu::kEventKindChosen;
    // Without bit 0 the rows start at type 23, so rows 0 and 5 are types 23 and 55.
    TapRow(menu, 0);
    TapRow(menu, 5);
    EXPECT_EQ(log.ids, (std::vector<int>{4003, 4003})) << "a handled choice is no plain row tap";
    EXPECT_EQ(log.values, (std::vector<int>{23, 55}));
}

TEST_F(GapMenuTest, AClosedMenuOpensOnItsAddIconUnlessTheOwnerKeepsItClosed) {
    CLCContentGapMenu* menu = Menu(127, false);
    harness.step();
    ASSERT_NE(menu->contentNode, nullptr);
    // The height of the add picture: a closed menu is no taller than its icon.
    EXPECT_FLOAT_EQ(menu->contentNode->getContentSize().height, 48);
    log.ids.clear();
    // The owner answers the first tap as handled, which keeps the menu closed; the second goes
    // unanswered and opens it. The log thus shows 3003 for both taps and 3001 once, after the
    // second.
    log.answer = CLCGapMenu::kEventAddTapped;
    harness.tap(AddIcon(menu)->convertToWorldSpace(CCPoint(24, 24)));
    harness.step();
    EXPECT_FALSE(menu->IsOpen());
    log.answer = 0;
    harness.tap(AddIcon(menu)->convertToWorldSpace(CCPoint(24, 24)));
    harness.step();
    EXPECT_TRUE(menu->IsOpen());
    EXPECT_EQ(log.ids, (std::vector<int>{3003, 3003, 3001}));
    EXPECT_EQ(menu->GetItemCount(), 7) << "the rows stay for the open state";
    EXPECT_EQ(menu->getColor().r, 243);
}

TEST_F(GapMenuTest, TheLinkBoxTakesOnlyAddressesOfTheKnownSchemes) {
    CLCContentGapMenu* menu = Menu(0xFF, true);
    TapRow(menu, 7);
    CBottomListView* box = menu->GetLinkBox();
    ASSERT_NE(box, nullptr);
    ASSERT_NE(box->getParent(), nullptr);
    // Keeps the box alive after the menu lets go of it, so that its parent can still be checked
    // once it has closed. The release at the end balances this.
    box->retain();
    for (const char* refused : {"ftp://example.org/a", "javascript:alert(1)", "example.org", ""}) {
        menu->GetLinkEdit()->SetText(refused);
        TapButton(box, 0);
        ASSERT_EQ(GetOpenMsgBoxCount(), 1) << refused;
        EXPECT_EQ(CMsgBox::GetOpenBoxes()[0]->message, "Not an address");
        EXPECT_EQ(menu->GetLinkBox(), box) << "the box stays open";
        CMsgBox::GetOpenBoxes()[0]->Close();
        // Gives the closed message box time to go, since the next round expects exactly one open
        // box.
        harness.advance(0.2f);
    }
    // The scheme matches in capitals too, and the address is passed on as typed.
    menu->GetLinkEdit()->SetText("HTTPS://example.org/page?id=1");
    TapButton(box, 0);
    EXPECT_EQ(menu->GetLinkBox(), nullptr);
    EXPECT_EQ(box->getParent(), nullptr);
    EXPECT_EQ(log.address, "HTTPS://example.org/page?id=1");
    EXPECT_EQ(log.ids.back(), CLCContentGapMenu::kEventWebAddress);
    box->release();
}

TEST_F(GapMenuTest, CancellingTheLinkBoxSendsNoAddress) {
    CLCContentGapMenu* menu = Menu(0xFF, true);
    TapRow(menu, 7);
    CBottomListView* box = menu->GetLinkBox();
    ASSERT_NE(box, nullptr);
    // A valid address, so that the empty log can only be due to the cancel button.
    menu->GetLinkEdit()->SetText("https://example.org/");
    TapButton(box, 1);
    EXPECT_EQ(menu->GetLinkBox(), nullptr);
    EXPECT_TRUE(log.address.empty());
}

}  // namespace
