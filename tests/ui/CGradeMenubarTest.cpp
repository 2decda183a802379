/*
 * Builds a filter bar in a real scene, taps its items and follows the drop-down lists through
 * opening, picking and closing. An open list lives in an overlay scene that replaces the running
 * one, so comparing the running scene with the test's own tells whether a list is up. The owner
 * object plays the bar's client: it notes each created item and each pick it is asked about, and
 * its answer decides whether the pick counts. Lists slide, so time has to be advanced after a tap
 * before the outcome can be read.
 */
#include "ui/widgets/popups/CGradeMenubar.h"

#include "engine/core/CCDirector.h"
#include "engine/core/CCScene.h"
#include "testing/EngineHarness.h"
#include "testing/ScopedSourceResources.h"
#include "ui/layers/LCSlideLayer.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/content/CLCListView.h"
#include "ui/widgets/controls/CLCCheckButton.h"
#include "ui/widgets/controls/CLCText.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace cocos2d;

namespace {

// The owner of a bar: records the picks it is asked about and answers as told.
class FilterOwner : public CCObject {
public:
    // The return value is the verdict: false makes the bar keep its old selection.
    bool OnChosen(int option, int extra) {
        asked.push_back(option);
        extras.push_back(extra);
        return accept;
    }
    // For a created item the first pointer carries the index itself, not an address, and the
    // second the control.
    bool OnBarEvent(int id, void* p1, void* p2, void*) {
        if (id == CGradeMenubar::kEventItemCreated) {
            created.push_back(static_cast<int>(reinterpret_cast<intptr_t>(p1)));
            // Before the bar sets the item up, its marker still shows as the layout has it.
            auto* control = static_cast<CLCBase*>(p2);
            CLCBase* marker = control->FindByName("Panel_55");
            markerShownWhenCreated.push_back(marker && marker->isVisible());
        }
        return true;
    }
    std::vector<int> asked, extras, created;
    std::vector<bool> markerShownWhenCreated;
    bool accept = true;
};

std::vector<std::string> Options(int count) {
    std::vector<std::string> options;
    for (int i = 0; i < count; ++i)
        options.push_back("option " + std::to_string(i));
    return options;
}

// Offers each test a running empty scene, an owner and helpers that tap by node instead of by
// coordinates.
class GradeMenubar : public ::testing::Test {
protected:
    void SetUp() override {
        screen = CCScene::create();
        harness.director().runWithScene(screen);
        harness.step();
    }

    // Mode, handler and frame are set before the item count, because setting the count creates the
    // items: it reports each to the handler and places it by width and mode.
    CGradeMenubar* MakeBar(float width, int items, int mode = CGradeMenubar::kSpread) {
        CGradeMenubar* bar = CGradeMenubar::create(width);
        // A function that returns a value cannot use the fatal assertions, so failure is noted
        // here and null handed to the caller to assert on.
        EXPECT_NE(bar, nullptr);
        if (!bar)
            return nullptr;
        bar->layoutMode = mode;
        bar->event.SetHandler(&owner, event_selector(FilterOwner::OnBarEvent), nullptr);
        // The drop rectangle reaches from 700 up to 1700, the lower edge of the bar, so a list has
        // 1000 units of height at most.
        bar->SetFrame(CCPoint(0, 1700), CCSize(width, 110), CCRect(0, 700, 1080, 1000));
        bar->SetItemCount(items);
        screen->addChild(bar);
        harness.step();
        return bar;
    }
    static CCPoint CentreOf(CCNode* node) {
        const CCSize size = node->getContentSize();
        return node->convertToWorldSpace(CCPoint(size.width / 2, size.height / 2));
    }
    int ControlChildren(CGradeMenubar* bar) {
        int count = 0;
        // A node that never had children has no array at all, hence the check before the count.
        // Children that are not check buttons are left out.
        for (unsigned i = 0; bar->getChildren() && i < bar->getChildren()->count(); ++i)
            count += dynamic_cast<CLCCheckButton*>(static_cast<CCNode*>(bar->getChildren()->objectAtIndex(i))) ? 1 : 0;
        return count;
    }
    // Taps the item and lets its list slide in.
    void OpenItem(CGradeMenubar* bar, int index) {
        harness.tap(CentreOf(bar->GetItem(index)->control));
        // Half a second covers the slide, so the list is at rest when a test taps into it.
        harness.advance(0.5f);
    }
    CCNode* OptionRow(CGradeMenubar* bar, int row) {
        return bar->GetOpenList() ? bar->GetOpenList()->GetItemAt(row) : nullptr;
    }

    // Declared before the harness so that the resources are in place when the engine starts and
    // outlast it.
    vqtest::ScopedSourceResources resources;
    vqtest::EngineHarness harness{CCSize(1080, 1920), 160};
    CCScene* screen = nullptr;
    FilterOwner owner;
};

// The wide bar uses 3 x 240 + 2 x 100 = 920 of its 1600 and centres the rest, starting at 340. At
// 1080, below the limit of 1120, the free 360 is split into four gaps of 90.
TEST_F(GradeMenubar, ItemsSpreadWithBoundedGapsOrPackFromTheLeft) {
    const float w = 240;  // the layout's item width
    struct Case {
        float width;
        int mode;
        std::vector<float> xs;
    } cases[] = {
        // 1600 > 3w + 400: centred, gaps of exactly 100
        {1600, CGradeMenubar::kSpread, {340, 340 + w + 100, 340 + 2 * (w + 100)}},
        // narrow: equal gaps, the first one gap in
        {1080, CGradeMenubar::kSpread, {90, 90 + w + 90, 90 + 2 * (w + 90)}},
        {1080, CGradeMenubar::kPacked, {0, w, 2 * w}},
    };
    for (const Case& c : cases) {
        CGradeMenubar* bar = MakeBar(c.width, 3, c.mode);
        ASSERT_NE(bar, nullptr);
        ASSERT_EQ(bar->GetItemCount(), 3);
        for (int i = 0; i < 3; ++i)
            EXPECT_FLOAT_EQ(bar->GetItem(i)->control->getPositionX(), c.xs[i]) << c.width << " item " << i;
        // Takes the bar away before the next case puts its own in the same place.
        bar->removeFromParent();
    }
}

TEST_F(GradeMenubar, ItemsAreCreatedOneToOneAndSettersRefuseOtherIndices) {
    CGradeMenubar* bar = MakeBar(1080, 3);
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(owner.created, (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(owner.markerShownWhenCreated, (std::vector<bool>{true, true, true}));
    // The marker was visible while the owner was told of the item; the bar hides it afterwards.
    EXPECT_FALSE(bar->GetItem(0)->marker->isVisible());

    bar->SetItemCount(5);
    EXPECT_EQ(bar->GetItemCount(), 3) << "more than four adds nothing";
    bar->SetItemCount(4);
    EXPECT_EQ(bar->GetItemCount(), 4);
    bar->SetItemText(1, "old caption");
    // Lowering the count builds the items anew, so even the caption of an item that remains is
    // lost.
    bar->SetItemCount(2);
    EXPECT_EQ(bar->GetItemCount(), 2);
    EXPECT_EQ(ControlChildren(bar), 2) << "the old controls leave with their records";
    EXPECT_EQ(bar->GetItemText(1), "");
    bar->ClearItems();
    EXPECT_EQ(ControlChildren(bar), 0);

    bar->SetItemCount(2);
    // One below and one above the valid range of 0 to 1; every setter refuses by its result and
    // changes nothing.
    for (int index : {-1, 2}) {
        EXPECT_FALSE(bar->SetItemText(index, "x"));
        EXPECT_FALSE(bar->SetItemOptions(index, Options(2), 0));
        EXPECT_FALSE(bar->SetItemGridOptions(index, Options(2), 0));
        EXPECT_FALSE(bar->SetItemHandler(index, &owner, gradechosen_selector(FilterOwner::OnChosen), 0));
    }
    // A grid holds up to 30 options, six rows of five. One more is refused as a whole, leaving the
    // item without kind or options.
    EXPECT_TRUE(bar->SetItemGridOptions(0, Options(30), 0));
    EXPECT_FALSE(bar->SetItemGridOptions(1, Options(31), 0));
    EXPECT_EQ(bar->GetItem(1)->kind, 0);
    EXPECT_TRUE(bar->GetItemOptions(1).empty());
}

// Forty rows would need 4000 units and are cut to 1000, two rows take only the 200 they need, and
// seven grid options make a full row and one with two cells.
TEST_F(GradeMenubar, PlainListsAreCutToTheDropRectangleAndGridsFillRowsOfFive) {
    CGradeMenubar* bar = MakeBar(1080, 3);
    ASSERT_NE(bar, nullptr);
    bar->ShowItemOptions(0, Options(40), 0);
    bar->ShowItemOptions(1, Options(2), 0);
    bar->SetItemGridOptions(2, Options(7), 0);

    OpenItem(bar, 0);
    ASSERT_NE(bar->GetOpenList(), nullptr);
    EXPECT_FLOAT_EQ(bar->GetOpenList()->GetViewSize().height, 1000) << "cut to the drop rectangle";
    EXPECT_GT(bar->GetOpenList()->listView->getContainer()->getContentSize().height, 1000) << "and scrolls";
    bar->ClearItems();
    harness.step();
    // Clearing also dropped the items and their options, so each round sets up again what it
    // needs.
    bar->SetItemCount(3);
    bar->ShowItemOptions(1, Options(2), 0);
    bar->SetItemGridOptions(2, Options(7), 0);

    OpenItem(bar, 1);
    ASSERT_NE(bar->GetOpenList(), nullptr);
    EXPECT_FLOAT_EQ(bar->GetOpenList()->GetViewSize().height, 200) << "two rows of 100 keep their size";
    bar->ClearItems();
    harness.step();
    bar->SetItemCount(3);
    bar->SetItemGridOptions(2, Options(7), 0);

    OpenItem(bar, 2);
    CLCListView* grid = bar->GetOpenList();
    ASSERT_NE(grid, nullptr);
    ASSERT_EQ(grid->GetCellCount(), 2);
    const std::vector<bool> shown[] = {{true, true, true, true, true}, {true, true, false, false, false}};
    for (int row = 0; row < 2; ++row) {
        auto* cells = dynamic_cast<CLCBase*>(OptionRow(bar, row));
        ASSERT_NE(cells, nullptr);
        for (int c = 0; c < 5; ++c) {
            CLCBase* cell = cells->FindByName(("CheckBox_" + std::to_string(c + 1)).c_str());
            ASSERT_NE(cell, nullptr);
            // Cells without an option stay in the row but are hidden.
            EXPECT_EQ(cell->isVisible(), shown[row][c]) << "row " << row << " cell " << c;
        }
    }
    // A grid starts on its first option: that cell alone takes the selected colour.
    auto* first = FindChildAs<CLCText>(dynamic_cast<CLCBase*>(OptionRow(bar, 0))->FindByName("CheckBox_1"), "Label_33");
    auto* second = FindChildAs<CLCText>(dynamic_cast<CLCBase*>(OptionRow(bar, 0))->FindByName("CheckBox_2"), "Label_33");
    ASSERT_TRUE(first && second);
    // The green channel is enough to tell the selected colour from the normal one.
    EXPECT_EQ(first->textColor.g, 158);
    EXPECT_EQ(second->textColor.g, 51);
    EXPECT_EQ(first->text, "option 0");
    bar->ClearItems();
    harness.step();
    EXPECT_EQ(harness.director().getRunningScene(), screen) << "clearing the items takes the open list away";
}

// A pick closes the list in any case. Caption and index move only when the option is a new one and
// the owner accepts it.
TEST_F(GradeMenubar, APickAsksTheOwnerWhoMayRefuseIt) {
    CGradeMenubar* bar = MakeBar(1080, 1);
    ASSERT_NE(bar, nullptr);
    bar->ShowItemOptions(0, {"All", "Maths", "Music"}, 0);
    bar->SetItemHandler(0, &owner, gradechosen_selector(FilterOwner::OnChosen), 7);
    EXPECT_EQ(bar->GetItemText(0), "All");

    OpenItem(bar, 0);
    ASSERT_NE(bar->GetOpenLayer(), nullptr);
    EXPECT_NE(harness.director().getRunningScene(), screen) << "the list drops in an overlay";
    // This row is already selected, so the tap closes the list without a question.
    harness.tap(CentreOf(OptionRow(bar, 0)));
    harness.advance(0.5f);
    EXPECT_TRUE(owner.asked.empty()) << "the selected option asks nobody";
    EXPECT_EQ(harness.director().getRunningScene(), screen) << "the overlay is gone";

    OpenItem(bar, 0);
    harness.tap(CentreOf(OptionRow(bar, 2)));
    harness.advance(0.5f);
    EXPECT_EQ(owner.asked, (std::vector<int>{2}));
    EXPECT_EQ(owner.extras, (std::vector<int>{0}));
    EXPECT_EQ(bar->GetItemText(0), "Music");
    EXPECT_EQ(bar->GetSelectedIndex(0), 2);

    // The owner is still asked from here on but turns everything down.
    owner.accept = false;
    OpenItem(bar, 0);
    harness.tap(CentreOf(OptionRow(bar, 1)));
    harness.advance(0.5f);
    EXPECT_EQ(owner.asked, (std::vector<int>{2, 1}));
    EXPECT_EQ(bar->GetItemText(0), "Music") << "refused: caption and index stay";
    EXPECT_EQ(bar->GetSelectedIndex(0), 2);
    EXPECT_EQ(bar->GetOpenIndex(), -1) << "although the list has closed";
}

// An item that repeats picks asks its owner for the selected option too; its neighbour still does not.
TEST_F(GradeMenubar, AnItemThatRepeatsPicksAsksAgainForTheSelectedOption) {
    CGradeMenubar* bar = MakeBar(1080, 2);
    ASSERT_NE(bar, nullptr);
    bar->ShowItemOptions(0, {"All", "Mine"}, 0);
    bar->ShowItemOptions(1, {"Newest", "Oldest"}, 0);
    bar->SetItemHandler(0, &owner, gradechosen_selector(FilterOwner::OnChosen), 0);
    bar->SetItemHandler(1, &owner, gradechosen_selector(FilterOwner::OnChosen), 0);
    EXPECT_TRUE(bar->SetItemRepeatsPick(0, true));
    EXPECT_FALSE(bar->SetItemRepeatsPick(2, true));

    // Selecting by call follows the same rules as a tap and returns whether the pick took effect.
    // The neighbour returns false here without asking.
    EXPECT_TRUE(bar->SelectOption(0, 0));
    EXPECT_FALSE(bar->SelectOption(1, 0));
    EXPECT_EQ(owner.asked, (std::vector<int>{0}));
    EXPECT_EQ(bar->GetItemText(0), "All");
    EXPECT_EQ(bar->GetSelectedIndex(0), 0);

    owner.accept = false;
    EXPECT_FALSE(bar->SelectOption(0, 0)) << "the owner may still refuse";
    EXPECT_EQ(owner.asked, (std::vector<int>{0, 0}));
}

// A list counts as open until its slide has ended, so that a second touch in between can neither
// reopen nor disturb it.
TEST_F(GradeMenubar, ListsCloseByTheItemOrOutsideAndStayOpenUntilTheyHaveSlidOut) {
    CGradeMenubar* bar = MakeBar(1080, 2);
    ASSERT_NE(bar, nullptr);
    bar->ShowItemOptions(0, {"All", "Maths"}, 0);
    bar->ShowItemOptions(1, {"Newest", "Oldest"}, 0);

    OpenItem(bar, 0);
    ASSERT_EQ(bar->GetOpenIndex(), 0);
    // Far below the two rows hanging from the bar.
    harness.tap(CCPoint(540, 300));
    harness.step();
    harness.step();
    EXPECT_EQ(bar->GetOpenIndex(), 0) << "still sliding out";
    harness.tap(CCPoint(540, 300));  // a second touch while it slides out does not bring it back
    harness.advance(0.5f);
    EXPECT_EQ(bar->GetOpenIndex(), -1);
    EXPECT_EQ(bar->GetOpenLayer(), nullptr);
    EXPECT_EQ(harness.director().getRunningScene(), screen);

    OpenItem(bar, 1);
    ASSERT_EQ(bar->GetOpenIndex(), 1);
    // Delivers the click straight to the bar, with the item's index as the last argument.
    bar->OnItemEvent(CLCCheckButton::kEventClicked, nullptr, nullptr, reinterpret_cast<void*>(1));
    harness.advance(0.5f);
    EXPECT_EQ(bar->GetOpenIndex(), -1) << "the open item's own tap closes it";
    EXPECT_TRUE(bar->GetItem(1)->control->FindByName("Image_34")->isVisible());

    OpenItem(bar, 1);
    bar->GetOpenList()->event.Fire(CListView::kEmptyTapped, nullptr, nullptr);
    harness.advance(0.5f);
    EXPECT_EQ(bar->GetOpenIndex(), -1) << "a tap on the list's empty part closes it";
}

// The overlay is a scene of its own and would not vanish with the bar's node; the bar has to take
// it down when it leaves.
TEST_F(GradeMenubar, ABarThatGoesWhileOpenTakesItsOverlayWithIt) {
    CGradeMenubar* bar = MakeBar(1080, 1);
    ASSERT_NE(bar, nullptr);
    bar->ShowItemOptions(0, {"All", "Maths"}, 0);
    OpenItem(bar, 0);
    ASSERT_NE(harness.director().getRunningScene(), screen);
    bar->removeFromParent();
    harness.advance(0.5f);
    EXPECT_EQ(harness.director().getRunningScene(), screen);
}

}  // namespace
