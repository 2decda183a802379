/*
 * Tests the side bar menu twice: alone on a plain scene, with a recording handler as its owner,
 * and as the pair of bars beside an open class book. Taps land on the items' sprites, so they
 * travel through the bar to its owner as a user's would. The checks then read the open sub-menu,
 * the items' state and the book view. In the book both bars must agree, whichever was tapped.
 */
#include "features/ebook/scene/CSideBarMenu.h"
#include "features/ebook/tools/CClassBookToolLayer.h"
#include "features/ebook/view/CBookView.h"
#include "runtime/vqScreenStateServices.h"
#include "tests/features/ebook/EbookFixture.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

namespace {

using ebooktest::Pages;

constexpr int kContents = 1, kPlayback = 2, kRepeat = 21, kSegment = 22, kExit = 3;

// The items a bar chose, in order; those in `take` are answered as handled.
class Chosen : public cocos2d::CCObject {
public:
    // The return value is the owner's answer: true tells the bar that the tap is dealt with, and
    // an item with a sub-menu then does not open it. The event id is checked first because p1 is
    // read as an item only for this event.
    bool On(int id, void* p1, void*, void*) {
        if (id != CBarMenu::kEventChosen)
            return false;
        const int item = static_cast<CBarMenuItemInfo*>(p1)->id;
        ids.push_back(item);
        return take.count(item) != 0;
    }
    std::vector<int> ids;
    std::set<int> take;
};

class BarMenus : public ebooktest::EbookScreen {
protected:
    void SetUp() override {
        ebooktest::EbookScreen::SetUp();
        screen = runScene();
    }
    // Contents, playback (repeat and segment under it) and exit, on a running scene.
    CSideBarMenu* bar(float height, bool mirrored) {
        CSideBarMenu* made = CSideBarMenu::create();
        // Null means the bar could not be set up from its image; callers assert on it before they
        // use the bar.
        if (!made->InitWithImage(height, "ui/teachtool/sidebg.png", mirrored))
            return nullptr;
        made->AddMenuItem("cbdir", kContents, 1, 0);
        made->AddMenuItem("cbclickread", kPlayback, 1, CBarMenuItemInfo::kSubMenu);
        made->AddSubItem(kPlayback, "cbrepeat", kRepeat, 1, CBarMenuItemInfo::kToggle);
        made->AddSubItem(kPlayback, "cbsegment", kSegment, 1, 0);
        made->AddMenuItem("cbexit", kExit, 1, 0);
        // Layout runs once the items are in, since where the column stands depends on how many
        // there are and how high they are.
        made->Layout();
        made->SetHandler(&chosen, event_selector(Chosen::On), nullptr);
        // The mirrored bar stands away from the left edge because its sub-menu opens to the left
        // and needs room there to be tapped.
        made->setPosition(ccp(mirrored ? 600 : 0, 0));
        screen->addChild(made);
        harness.step();
        return made;
    }
    void tapItem(CBarMenu* menu, int id) {
        CBarMenuItemInfo* item = menu->FindItem(id);
        ASSERT_NE(nullptr, item) << id;
        tap(item->sprite);
    }
    // A sprite's position is its centre by cocos2d's default anchor, so half the height leads to
    // an edge. The result is in the bar's coordinates, measured up from its foot.
    static float Bottom(CBarMenuItemInfo* item) {
        return item->sprite->getPositionY() - item->sprite->getContentSize().height / 2;
    }
    static float Top(CBarMenuItemInfo* item) {
        return item->sprite->getPositionY() + item->sprite->getContentSize().height / 2;
    }

    Chosen chosen;
    cocos2d::CCScene* screen = nullptr;
};

TEST_F(BarMenus, ASubMenuOpensAfterAskingItsOwnerAndATapElsewhereOnTheBarOnlyClosesIt) {
    CSideBarMenu* menu = bar(900, false);
    ASSERT_NE(nullptr, menu);
    chosen.take = {kPlayback};
    tapItem(menu, kPlayback);
    EXPECT_EQ(nullptr, menu->GetOpenSubMenu()) << "the owner took the tap";
    // The same tap with nothing taken now opens the sub-menu. The owner was asked both times, so
    // the id is recorded twice.
    chosen.take.clear();
    tapItem(menu, kPlayback);
    CBarMenu* sub = menu->GetOpenSubMenu();
    ASSERT_NE(nullptr, sub);
    EXPECT_EQ((std::vector<int>{kPlayback, kPlayback}), chosen.ids);

    // A toggle keeps its sub-menu out and shows that it is on.
    tapItem(sub, kRepeat);
    EXPECT_EQ(sub, menu->GetOpenSubMenu());
    EXPECT_TRUE(menu->IsItemToggled(kRepeat));
    EXPECT_EQ("ui/teachtool/cbrepeat_on.png", sub->FindItem(kRepeat)->imagePath);
    EXPECT_EQ(kRepeat, chosen.ids.back());

    // Emptied so that the next check proves the tap on the contents item never reached the owner;
    // only the second tap, with no sub-menu open, chooses it.
    chosen.ids.clear();
    tapItem(menu, kContents);
    EXPECT_EQ(nullptr, menu->GetOpenSubMenu());
    EXPECT_TRUE(chosen.ids.empty()) << "the tap only put the sub-menu away";
    tapItem(menu, kContents);
    EXPECT_EQ((std::vector<int>{kContents}), chosen.ids);

    tapItem(menu, kPlayback);
    ASSERT_NE(nullptr, menu->GetOpenSubMenu());
    // Segment is a plain item: choosing it closes the sub-menu, where the toggle above left it
    // open.
    tapItem(menu->GetOpenSubMenu(), kSegment);
    EXPECT_EQ(nullptr, menu->GetOpenSubMenu());
    EXPECT_EQ(kSegment, chosen.ids.back());
}

TEST_F(BarMenus, TheColumnStandsAboveATwoWidthMarginOrFillsABarTooLowForIt) {
    const float gap = 10 * GetScreenStateServices().GetDesignScale();
    CSideBarMenu* tall = bar(900, false);
    ASSERT_NE(nullptr, tall);
    const float width = tall->getContentSize().width;
    EXPECT_FLOAT_EQ(900, tall->getContentSize().height);
    // Exit is the last item and so the lowest; with a bar 60 wide its lower edge would stand 120
    // above the foot.
    EXPECT_FLOAT_EQ(2 * width, Bottom(tall->FindItem(kExit)));
    EXPECT_FLOAT_EQ(Bottom(tall->FindItem(kPlayback)) - gap, Top(tall->FindItem(kExit)));
    EXPECT_FLOAT_EQ(width / 2, tall->FindItem(kContents)->sprite->getPositionX());

    // Three items, not five: repeat and segment belong to the sub-menu and take no room in the
    // column.
    const float items = 3 * tall->FindItem(kContents)->sprite->getContentSize().height;
    // This bar has room for the items and one gap, too little for two gaps and the margin. The
    // column must then reach from top to foot, its two spaces sharing that one gap.
    CSideBarMenu* low = bar(items + gap, false);
    ASSERT_NE(nullptr, low);
    EXPECT_FLOAT_EQ(items + gap, Top(low->FindItem(kContents)));
    // The float comparison allows only a few rounding steps, which is next to nothing around zero,
    // so an absolute tolerance is used here.
    EXPECT_NEAR(0, Bottom(low->FindItem(kExit)), 0.01);
}

TEST_F(BarMenus, AMirroredBarOpensItsSubMenuToItsLeftLevelWithTheItem) {
    for (bool mirrored : {false, true}) {
        CSideBarMenu* menu = bar(900, mirrored);
        ASSERT_NE(nullptr, menu);
        tapItem(menu, kPlayback);
        CBarMenu* sub = menu->GetOpenSubMenu();
        ASSERT_NE(nullptr, sub) << mirrored;
        // The sub-menu's position is relative to the bar: x = 0 is the bar's left edge and x =
        // width its right edge, wherever the bar itself stands.
        const float left = sub->getPositionX();
        const float width = menu->getContentSize().width;
        if (mirrored)
            EXPECT_FLOAT_EQ(0, left + sub->getContentSize().width) << "its right edge on the bar's left";
        else
            EXPECT_FLOAT_EQ(width, left);
        EXPECT_FLOAT_EQ(Top(menu->FindItem(kPlayback)), sub->getPositionY() + sub->getContentSize().height)
            << mirrored;
        // The item was added with kSubMenu alone, so a kMirrored flag found here was set by the
        // bar.
        EXPECT_EQ(mirrored, (menu->FindItem(kPlayback)->flags & CBarMenuItemInfo::kMirrored) != 0)
            << "the more mark faces the sub-menu";
    }
}

// A fixture of its own, without the plain scene that BarMenus runs in its SetUp; here the opened
// book brings the scene.
class ClassBookBars : public ebooktest::EbookScreen {};

TEST_F(ClassBookBars, TwoBarsFrameTheBookAndAToggleInOneShowsInTheOther) {
    CClassBookScene* scene = open(book(Pages(4)));
    ASSERT_NE(nullptr, scene);
    CSideBarMenu* left = scene->GetSideBar(false);
    CSideBarMenu* right = scene->GetSideBar(true);
    ASSERT_NE(nullptr, left);
    ASSERT_NE(nullptr, right);
    CBookView* view = scene->GetBookView();
    // The view gets the width that two equal bars leave, and the next two checks place it edge to
    // edge between them.
    EXPECT_FLOAT_EQ(scene->mainSize.width - 2 * left->getContentSize().width, view->getContentSize().width);
    EXPECT_FLOAT_EQ(left->getPositionX() + left->getContentSize().width, view->getPositionX());
    EXPECT_FLOAT_EQ(view->getPositionX() + view->getContentSize().width, right->getPositionX());
    // Layout and board items come in pairs of which one shows at a time: the item offered is the
    // one that leads away from the present view.
    for (CSideBarMenu* bar : {left, right}) {
        EXPECT_TRUE(bar->IsItemVisible(CClassBookScene::kLayout));
        EXPECT_FALSE(bar->IsItemVisible(CClassBookScene::kLayoutToo));
        EXPECT_TRUE(bar->IsItemVisible(CClassBookScene::kBoard));
        EXPECT_FALSE(bar->IsItemVisible(CClassBookScene::kBook));
    }

    tap(left->FindItem(CClassBookScene::kClickRead)->sprite);
    CBarMenu* options = left->GetOpenSubMenu();
    ASSERT_NE(nullptr, options);
    tap(options->FindItem(CClassBookScene::kRepeat)->sprite);
    EXPECT_TRUE(scene->GetBookView()->IsRepeat());
    // The toggle leaves the sub-menu open, so the same pointer serves for the second tap, which
    // turns repeat off in the view and in both bars.
    EXPECT_EQ(options, left->GetOpenSubMenu());
    EXPECT_TRUE(right->IsItemToggled(CClassBookScene::kRepeat));
    tap(options->FindItem(CClassBookScene::kRepeat)->sprite);
    EXPECT_FALSE(scene->GetBookView()->IsRepeat());
    EXPECT_FALSE(right->IsItemToggled(CClassBookScene::kRepeat));
}

TEST_F(ClassBookBars, TheBoardItemShowsABlankBoardWithThePenAndTheBookItemBringsTheBookBack) {
    CClassBookScene* scene = open(book(Pages(4)));
    ASSERT_NE(nullptr, scene);
    CBookView* paged = scene->GetBookView();
    // A page other than the first, so that coming back from the board can be seen to keep the
    // place.
    paged->GoToPage(2);
    CSideBarMenu* right = scene->GetSideBar(true);
    tap(right->FindItem(CClassBookScene::kBoard)->sprite);
    ASSERT_TRUE(scene->IsBoardShown());
    // GetBookView now gives the board's own view. The paged view is kept meanwhile, and the book
    // item must bring back that same object, still on page index 2.
    CBookView* board = scene->GetBookView();
    EXPECT_EQ(CBookView::kOnePage, board->GetLayoutMode());
    EXPECT_EQ(10u, board->GetBook()->GetPages().size());
    EXPECT_TRUE(board->GetBook()->GetPages()[0]->img.empty());
    EXPECT_NE(nullptr, scene->GetToolLayer()) << "the board comes with the pen";
    for (bool side : {false, true}) {
        EXPECT_FALSE(scene->GetSideBar(side)->IsItemVisible(CClassBookScene::kBoard));
        EXPECT_TRUE(scene->GetSideBar(side)->IsItemVisible(CClassBookScene::kBook));
    }
    // The layout command is accepted on the board but must not replace its view.
    EXPECT_TRUE(scene->DoCommand(CClassBookScene::kLayout));
    EXPECT_EQ(board, scene->GetBookView()) << "the board has one layout";

    tap(right->FindItem(CClassBookScene::kBook)->sprite);
    EXPECT_EQ(paged, scene->GetBookView());
    EXPECT_EQ(2, paged->CurrentPageIndex());
    EXPECT_FALSE(scene->IsBoardShown());
    EXPECT_TRUE(right->IsItemVisible(CClassBookScene::kBoard));
}

// The item's pressed look follows the clip and not the finger: it stays after the tap is over and
// goes when the clip does, even though the ending press lands on the bar and not on the item.
TEST_F(ClassBookBars, EnlargeStaysPressedUntilItsClipEnds) {
    CClassBookScene* scene = open(book(Pages(4)));
    ASSERT_NE(nullptr, scene);
    CSideBarMenu* left = scene->GetSideBar(false);
    tap(left->FindItem(CClassBookScene::kFocus)->sprite);
    ASSERT_NE(nullptr, scene->GetBookView()->GetClipView());
    EXPECT_EQ(CBarMenuItemInfo::kPressed, left->FindItem(CClassBookScene::kFocus)->state);
    // A press beside the book ends the clip.
    harness.tap(left->convertToWorldSpace(ccp(left->getContentSize().width / 2, 4)));
    harness.step();
    EXPECT_EQ(nullptr, scene->GetBookView()->GetClipView());
    EXPECT_EQ(CBarMenuItemInfo::kNormal, left->FindItem(CClassBookScene::kFocus)->state);
}

}  // namespace
