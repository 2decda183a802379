/*
 * Tests the pop-up menus built on the bottom sheet: a button bar with a confirmed delete, a
 * one-line text edit, a menu of tappable rows and a list of labels. The fixture installs a small
 * text table, finds buttons and boxes by type and taps them through real touch positions. Choices
 * come back through Events, whose handled flag is the owner's reply. Much of the care here is
 * about lifetime, because a tap can remove the very sheet, bar or menu under test. Sheets that are
 * inspected after closing are therefore retained first.
 */
#include "ui/widgets/popups/CBottomPopBase.h"
#include "ui/widgets/popups/CBottomPopEdit.h"
#include "ui/widgets/popups/CEasyBottomPopLayer.h"
#include "ui/widgets/popups/CLabelTextList.h"

#include "base/vqEdition.h"
#include "engine/core/CCArray.h"
#include "engine/core/CCLayerColor.h"
#include "engine/core/ui/Button.h"
#include "runtime/vqTextTables.h"
#include "testing/FakeScreenApp.h"
#include "tests/ui/widgets/popups/PopupTestScene.h"
#include "ui/layers/CTouchClearMsg.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/content/CLCEdit.h"
#include "tests/ui/widgets/richtext/RichEditTestSupport.h"
#include "ui/widgets/controls/CLCMultiNodeButton.h"
#include "ui/widgets/popups/CBottomListView.h"
#include "ui/widgets/popups/CLabelSelect.h"

#include <gtest/gtest.h>
#include <rapidjson/document.h>

#include <cstdint>
#include <memory>
#include <vector>

using cocos2d::CCLayerColor;
using cocos2d::CCNode;
using cocos2d::CCPoint;

namespace {

// Ids travel to handlers inside a pointer parameter; going through intptr_t keeps the conversion
// valid where pointers are wider than int.
int IdOf(void* param) {
    return static_cast<int>(reinterpret_cast<intptr_t>(param));
}

// Common base for the menu tests. A text beginning with "@" is looked up in the installed table,
// so "@choice" is shown as "Chosen text".
class BottomMenuTest : public popupstest::PopupScene {
protected:
    BottomMenuTest() {
        auto tables = std::make_unique<rapidjson::Document>();
        tables->Parse(R"({"RscStrings":{"btntxt_ok":"OK","btntxt_cancel":"Cancel","btntxt_delete":"Delete",
                          "btntxt_close":"Close","choice":"Chosen text","hint_name":"Your name"},"MsgStrings":{}})");
        vqSetTextTables(std::move(tables));
    }
    // Drops the table so that its texts do not carry over into later tests.
    ~BottomMenuTest() override { vqSetTextTables(nullptr); }

    // The bar sits among other footer nodes, so it is found by its type. A sheet shown without
    // buttons has none and gives nullptr.
    static CLCMultiNodeButton* Bar(CBottomListView* sheet) {
        cocos2d::CCArray* footer = sheet->bottomItems;
        for (unsigned i = 0; i < footer->count(); ++i) {
            if (auto* bar = dynamic_cast<CLCMultiNodeButton*>(footer->objectAtIndex(i)))
                return bar;
        }
        return nullptr;
    }
    // Ids in the bar's own order, which lets a test check the arrangement as well as the set.
    static std::vector<int> Buttons(CLCMultiNodeButton* bar) {
        std::vector<int> ids;
        for (int i = 0; i < bar->GetItemCount(); ++i)
            ids.push_back(bar->GetItemValue(i));
        return ids;
    }
    // Steps a frame first so that positions are up to date, then taps the node's centre converted
    // to world coordinates. The node must still be in the scene.
    void TapNode(CCNode* node) {
        harness.step();
        const cocos2d::CCSize size = node->getContentSize();
        Tap(node->convertToWorldSpace(ccp(size.width / 2, size.height / 2)));
    }
    // Looks the button up by its id, not its place in the bar. An unknown id is recorded as a
    // failure instead of passing silently.
    void TapButton(CBottomListView* sheet, int id) {
        CLCMultiNodeButton* bar = Bar(sheet);
        for (int i = 0; i < bar->GetItemCount(); ++i) {
            if (bar->GetItemValue(i) == id) {
                TapNode(bar->GetItem(i));  // the bar may be gone now
                return;
            }
        }
        ADD_FAILURE() << "no button " << id;
    }
    // The confirmation box is a direct child of the scene, so no deeper search is needed; nullptr
    // means no box is open.
    CTouchClearMsg* Box() {
        for (unsigned i = 0; i < scene->getChildrenCount(); ++i) {
            if (auto* box = dynamic_cast<CTouchClearMsg*>(scene->getChildren()->objectAtIndex(i)))
                return box;
        }
        return nullptr;
    }
    static CCLayerColor* Row() { return CCLayerColor::create(cocos2d::ccc4(220, 220, 220, 255), 1080, 120); }

    vqtest::FakeScreenApp app;
};

TEST_F(BottomMenuTest, ButtonBarShowsOkDeleteCancelAndReportsTheChoice) {
    // The flags are bits that match the button ids: 7 = 1 + 2 + 4 shows all three, 3 = 1 + 2
    // leaves out delete. The bar's order is 1, 4, 2, not numeric. Tapping 4 fires nothing yet,
    // since delete asks first.
    struct Case {
        int flags;
        std::vector<int> buttons;
        int tapped;
        std::vector<int> fired;
    } cases[] = {
        {7, {1, 4, 2}, 1, {1}},
        {7, {1, 4, 2}, 2, {2}},
        {3, {1, 2}, 2, {2}},
        {4, {4}, 4, {}},
    };
    for (const Case& c : cases) {
        events->ids.clear();
        CBottomPopBase* pop = CBottomPopBase::create();
        pop->SetHandler(events, event_selector(popupstest::Events::OnEvent), nullptr);
        ASSERT_TRUE(pop->Show(c.flags));
        CBottomListView* sheet = pop->GetListView();
        // The tap below closes the sheet, and its parent is read after that.
        sheet->retain();
        EXPECT_EQ(Buttons(Bar(sheet)), c.buttons) << c.flags;
        TapButton(sheet, c.tapped);
        EXPECT_EQ(events->ids, c.fired) << c.flags << " " << c.tapped;
        EXPECT_EQ(sheet->getParent(), nullptr) << "the sheet closes at once";
        sheet->release();
        // The delete case leaves its confirmation box open; it is removed so that it cannot cover
        // the next round's sheet.
        if (CTouchClearMsg* box = Box())
            box->removeFromParent();
    }
}

TEST_F(BottomMenuTest, DeleteFiresOnlyAfterTheConfirmation) {
    for (bool confirm : {false, true}) {
        events->ids.clear();
        CBottomPopBase* pop = CBottomPopBase::create();
        // Without this hold the pop would belong to the box alone once its sheet has closed, and a
        // confirmed delete would report nothing, as the next test shows.
        pop->retain();  // as its screen does
        pop->SetHandler(events, event_selector(popupstest::Events::OnEvent), nullptr);
        ASSERT_TRUE(pop->Show(7));
        TapButton(pop->GetListView(), CBottomPopBase::kDelete);
        // The tap on delete alone has closed the sheet and opened the box, but no id may be
        // reported before the box is answered.
        EXPECT_TRUE(events->ids.empty());
        CTouchClearMsg* box = Box();
        ASSERT_NE(box, nullptr);
        TapNode(box->GetButton(confirm ? CTouchClearMsg::kOk : CTouchClearMsg::kCancel));
        EXPECT_EQ(events->ids, confirm ? std::vector<int>{CBottomPopBase::kDelete} : std::vector<int>{});
        EXPECT_EQ(Box(), nullptr);
        pop->release();
    }
}

// The same steps as above without the retain. The box still opens and accepts the tap, yet the
// owner hears nothing because it no longer holds the pop.
TEST_F(BottomMenuTest, ConfirmationForAPopItsScreenDroppedReportsNothing) {
    CBottomPopBase* pop = CBottomPopBase::create();
    pop->SetHandler(events, event_selector(popupstest::Events::OnEvent), nullptr);
    ASSERT_TRUE(pop->Show(CBottomPopBase::kDeleteFlag));
    TapButton(pop->GetListView(), CBottomPopBase::kDelete);
    harness.step();  // the screen's hold is gone; only the box keeps the pop
    ASSERT_NE(Box(), nullptr);
    TapNode(Box()->GetButton(CTouchClearMsg::kOk));
    EXPECT_TRUE(events->ids.empty());
}

// Records the text an edit pop-up reports with its OK.
class EditAnswers : public popupstest::Events {
public:
    bool OnEvent(int id, void* p1, void* p2, void* data) override {
        // The text arrives as a bare character pointer, so it is copied here and can be compared
        // after the callback. A null pointer is stored as an empty string, which keeps one entry
        // per event.
        texts.push_back(p2 ? static_cast<const char*>(p2) : "");
        return Events::OnEvent(id, p1, p2, data);
    }
    std::vector<std::string> texts;
};

class BottomEditTest : public BottomMenuTest {
protected:
    // Makes the fixture use the recording subclass, which is what the cast in Answers relies on.
    popupstest::Events* MakeEvents() override { return new EditAnswers(); }
    EditAnswers* Answers() { return static_cast<EditAnswers*>(events); }
    // Opens an edit with OK and Cancel and runs one frame so that it is ready for input. Returns
    // nullptr when ShowEdit refuses.
    CBottomPopEdit* Edit(const char* hint, const char* text) {
        CBottomPopEdit* pop = CBottomPopEdit::create();
        pop->SetHandler(events, event_selector(popupstest::Events::OnEvent), nullptr);
        if (!pop->ShowEdit(hint, text, CBottomPopBase::kOkFlag | CBottomPopBase::kCancelFlag))
            return nullptr;
        harness.step();
        return pop;
    }
};

TEST_F(BottomEditTest, OkReportsTheTrimmedTextAndAnEmptyTextKeepsItOpen) {
    // Spaces and a tab trim down to nothing, so OK reports no id and the sheet stays in the scene.
    CBottomPopEdit* pop = Edit("@hint_name", " \t ");
    ASSERT_NE(pop, nullptr);
    CBottomListView* sheet = pop->GetListView();
    sheet->retain();
    EXPECT_EQ(pop->GetEdit()->placeholder, "Your name");
    TapButton(sheet, CBottomPopBase::kOk);
    EXPECT_TRUE(events->ids.empty());
    EXPECT_EQ(sheet->getParent(), scene);

    // The outer spaces are dropped and the one inside the text is kept.
    pop->GetEdit()->SetText("  Li Lei  ");
    TapButton(sheet, CBottomPopBase::kOk);
    EXPECT_EQ(events->ids, std::vector<int>{CBottomPopBase::kOk});
    EXPECT_EQ(Answers()->texts, std::vector<std::string>{"Li Lei"});
    EXPECT_EQ(sheet->getParent(), nullptr);
    sheet->release();
}

TEST_F(BottomEditTest, EnterActsAsOkAndClosesOnTheNextFrame) {
    CBottomPopEdit* pop = Edit(nullptr, "@choice");
    ASSERT_NE(pop, nullptr);
    CBottomListView* sheet = pop->GetListView();
    sheet->retain();
    ASSERT_TRUE(HasKeyboard(pop->GetEdit()->GetEditor()));
    EXPECT_STREQ(pop->GetEdit()->GetText(), "Chosen text");
    // The newline runs the handler at once, during the key input, while the sheet itself is still
    // in the scene; it goes with the following step.
    harness.typeText("\n");
    EXPECT_EQ(Answers()->texts, std::vector<std::string>{"Chosen text"});
    EXPECT_EQ(sheet->getParent(), scene);
    harness.step();
    EXPECT_EQ(sheet->getParent(), nullptr);
    harness.step();
    sheet->release();
}

// The height comes from the font: 1.5 * 35 = 52.5. Hint and text may both be null, and the length
// limit is passed on as given, 0 included.
TEST_F(BottomEditTest, InputEditIsOneLineAtOneAndAHalfTimesTheFont) {
    CLCEdit* edit = CreateInputEdit("@hint_name", "abc", 600, 12);
    EXPECT_EQ(edit->fontSize, 1.5f * 35);
    EXPECT_EQ(edit->maxLines, 1);
    EXPECT_EQ(edit->maxLength, 12);
    EXPECT_EQ(edit->placeholder, "Your name");
    EXPECT_EQ(CreateInputEdit(nullptr, nullptr, 600, 0)->maxLength, 0);
}

// Builds menus whose rows have known ids. The row pointers are not retained, so they are usable
// only while the menu keeps the rows alive.
class EasyMenuTest : public BottomMenuTest {
protected:
    // A menu of three rows: ids 7, 0 and 9; the menu holds itself while open.
    CEasyBottomPopLayer* Menu(const char* title, int flags) {
        CEasyBottomPopLayer* menu = CEasyBottomPopLayer::create();
        menu->title = title;
        // Replaces the rows of an earlier menu, so a test opening several menus sees those of the
        // latest.
        rows = {Row(), Row(), Row()};
        menu->AddNode(rows[0], 7, true);
        menu->AddNode(rows[1], 0, false);
        menu->AddNode(rows[2], 9, true);
        menu->SetHandler(events, event_selector(popupstest::Events::OnEvent), nullptr);
        if (!menu->Show(flags))
            return nullptr;
        harness.step();
        return menu;
    }
    std::vector<CCNode*> rows;
};

TEST_F(EasyMenuTest, WithoutTitleTheListStartsWithTheFirstRow) {
    CEasyBottomPopLayer* menu = Menu("", 0);
    ASSERT_NE(menu, nullptr);
    // The outer GetListView gives the sheet, the inner one the scrolling list inside it. Without a
    // title the first row is node 0; a title puts another node there.
    EXPECT_EQ(menu->GetListView()->GetListView()->GetNodeAt(0), rows[0]);
    EXPECT_EQ(Bar(menu->GetListView()), nullptr);
    menu->GetListView()->removeFromParent();

    CEasyBottomPopLayer* titled = Menu("Pick one", 0);
    EXPECT_NE(titled->GetListView()->GetListView()->GetNodeAt(0), rows[0]);
    titled->GetListView()->removeFromParent();
    harness.step();
}

TEST_F(EasyMenuTest, TappedRowReportsItsIdAndClosesWhenHandled) {
    CEasyBottomPopLayer* menu = Menu("", 0);
    ASSERT_NE(menu, nullptr);
    CBottomListView* sheet = menu->GetListView();
    sheet->retain();

    // A row with id 0 takes the tap but reports nothing and leaves the menu open.
    TapNode(rows[1]);  // id 0: not a choice
    EXPECT_TRUE(events->ids.empty());

    // The reply works the other way round from an outside tap on the sheet: here handling the
    // event closes the menu, and leaving it unhandled keeps it open.
    events->handled = false;
    TapNode(rows[2]);
    ASSERT_EQ(events->ids, std::vector<int>{CEasyBottomPopLayer::kRowTapped});
    // Index 0 is the row with id 9, because the tap on the row with id 0 left no entry. The first
    // parameter carries the row's id and the second the menu.
    EXPECT_EQ(IdOf(events->firsts[0]), 9);
    EXPECT_EQ(events->seconds[0], menu);
    EXPECT_EQ(sheet->getParent(), scene) << "an unhandled tap keeps it open";

    events->handled = true;
    TapNode(rows[0]);
    EXPECT_EQ(IdOf(events->firsts.back()), 7);
    EXPECT_EQ(sheet->getParent(), nullptr);
    EXPECT_EQ(below->touches, 0);
    harness.step();
    sheet->release();
}

TEST_F(EasyMenuTest, ButtonsReportTheirIdsAndClosingWithoutChoiceReports3002) {
    CEasyBottomPopLayer* menu = Menu("Title", CEasyBottomPopLayer::kOkFlag | CEasyBottomPopLayer::kCloseFlag);
    ASSERT_NE(menu, nullptr);
    // Id 4 is the close button here, while CBottomPopBase uses 4 for delete.
    EXPECT_EQ(Buttons(Bar(menu->GetListView())), (std::vector<int>{1, 4}));
    TapButton(menu->GetListView(), CEasyBottomPopLayer::kClose);
    // Buttons share the one event kButtonChosen, with the button's id as first parameter. The
    // exact match also shows that closing by a button is not reported a second time as closing
    // without a choice.
    ASSERT_EQ(events->ids, std::vector<int>{CEasyBottomPopLayer::kButtonChosen});
    EXPECT_EQ(IdOf(events->firsts[0]), 4);
    harness.step();

    events->ids.clear();
    CEasyBottomPopLayer* other = Menu("", CEasyBottomPopLayer::kCancelFlag);
    ASSERT_NE(other, nullptr);
    // A tap outside and the back key further down both end as kClosedWithoutChoice, with the menu
    // as second parameter.
    Tap(ccp(540, 1850));  // the dimmed screen above the sheet
    EXPECT_EQ(events->ids, std::vector<int>{CEasyBottomPopLayer::kClosedWithoutChoice});
    EXPECT_EQ(events->seconds.back(), other);
    harness.step();

    events->ids.clear();
    CEasyBottomPopLayer* third = Menu("", 0);
    ASSERT_NE(third, nullptr);
    EXPECT_TRUE(harness.backKey());
    EXPECT_EQ(events->ids, std::vector<int>{CEasyBottomPopLayer::kClosedWithoutChoice});
    harness.step();
}

// The menu holds itself while open, so its sheet can be removed from outside at any moment. That
// is not a choice by the user, so even kClosedWithoutChoice must not be reported in the frames
// that follow.
TEST_F(EasyMenuTest, MenuTakenAwayByItsScreenGoesQuietly) {
    CEasyBottomPopLayer* menu = Menu("", 0);
    ASSERT_NE(menu, nullptr);
    EXPECT_TRUE(menu->IsHeld());
    menu->GetListView()->removeFromParent();
    harness.step();
    harness.step();
    EXPECT_TRUE(events->ids.empty());
}

// The parent program shows every such pop-up in its own colours, whatever the caller gives.
TEST_F(BottomMenuTest, TheParentProgramsLabelPopUpHasFixedColours) {
    // Switches the edition while this object lives, so the colours checked below belong to that
    // edition alone.
    const vqEdition::ScopedForTest parent(Edition::Parent);
    CLabelTextList* empty = CLabelTextList::create();
    EXPECT_EQ(empty->ShowSelect(nullptr, events, event_selector(popupstest::Events::OnEvent), nullptr,
                                nullptr, {255, 255, 255}, {0, 0, 0}, {200, 200, 200}, 0),
              nullptr);
    CLabelTextList* list = CLabelTextList::create();
    list->AddItem("One", 1);
    list->AddItem("Two", 2);
    // The colours and the size 77 are chosen to differ from the fixed ones, so values taken from
    // the caller would show up in the checks.
    CLabelSelect* select =
        list->ShowSelect(nullptr, events, event_selector(popupstest::Events::OnEvent), nullptr, nullptr,
                         {255, 255, 255}, {1, 2, 3}, {200, 200, 200}, 77);
    ASSERT_NE(select, nullptr);
    EXPECT_NE(select->fontSize, 77) << "the caller's size is not taken";
    EXPECT_EQ(select->GetList()->getTouchPriority(), CLabelTextList::kInnerListTouchPriority);
    // Finds a node's background as its first colour layer child. A node without children can
    // return a null array, hence the test on children in the loop.
    auto colourOf = [](CCNode* node) -> cocos2d::CCLayerColor* {
        cocos2d::CCArray* children = node->getChildren();
        for (unsigned i = 0; children && i < children->count(); ++i)
            if (auto* layer =
                    dynamic_cast<cocos2d::CCLayerColor*>(static_cast<CCNode*>(children->objectAtIndex(i))))
                return layer;
        return nullptr;
    };
    cocos2d::CCLayerColor* popup = colourOf(select);
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->getColor().r, 15);
    EXPECT_EQ(popup->getColor().g, 132);
    EXPECT_EQ(popup->getColor().b, 126);
    // Each row has an opaque background of its own, and it must match the row's size or the
    // pop-up's different colour would show around it.
    for (int i = 0; i < select->GetNodeCount(); ++i) {
        cocos2d::CCLayerColor* row = colourOf(select->GetNode(i));
        ASSERT_NE(row, nullptr) << i;
        EXPECT_EQ(row->getColor().r, 3);
        EXPECT_EQ(row->getColor().g, 157);
        EXPECT_EQ(row->getColor().b, 149);
        EXPECT_EQ(row->getOpacity(), 255);
        EXPECT_EQ(row->getContentSize(), select->GetNode(i)->getContentSize());
    }
    select->removeFromParent();
}

TEST_F(BottomMenuTest, LabelTextListShowsItsChoicesOrNothing) {
    CLabelTextList* empty = CLabelTextList::create();
    EXPECT_EQ(empty->ShowSelect(nullptr, events, event_selector(popupstest::Events::OnEvent), nullptr, nullptr,
                                {255, 255, 255}, {0, 0, 0}, {200, 200, 200}, 0),
              nullptr);
    // An empty list must return nullptr and also add nothing; the one child is what the scene held
    // before.
    EXPECT_EQ(scene->getChildrenCount(), 1u);

    CLabelTextList* list = CLabelTextList::create();
    list->AddItem("@choice", 5);
    list->AddItem("Other", 6);
    // The "@" text is looked up when the item is added, before anything is shown.
    EXPECT_EQ(list->GetItems()[0].text, "Chosen text");
    // The position is handed over by pointer; the test above passes nullptr instead, so it is
    // optional.
    const CCPoint at(100, 900);
    CLabelSelect* select = list->ShowSelect(nullptr, events, event_selector(popupstest::Events::OnEvent),
                                            nullptr, &at, {255, 255, 255}, {0, 0, 0}, {200, 200, 200}, 0);
    ASSERT_NE(select, nullptr);
    // Keeps the pop-up readable after the tap, which may take it out of the scene.
    select->retain();
    EXPECT_EQ(select->getParent(), scene);
    EXPECT_EQ(select->GetList()->getTouchPriority(), CLabelTextList::kInnerListTouchPriority);
    EXPECT_EQ(select->GetNodeCount(), 2);
    TapNode(select->GetNode(1));
    EXPECT_EQ(events->ids, std::vector<int>{CNodeSelect::kChosen});
    // The selection is the row's index, 1 for the second item, not the value 6 it was added with.
    EXPECT_EQ(select->GetSelectedIndex(), 1);
    select->release();
}

}  // namespace
