/*
 * Opens books through the shared ebook fixture, drives the scene with commands, keys and points,
 * and reads back which view shows, which page it calls current and what the side bars and the menu
 * offer. The two layouts are separate view objects that the scene swaps, so a case has to ask the
 * scene for its view again after a layout command. Helpers that read the side bars use the scene
 * kept in the fixture, which must be opened first. The current page must survive each swap and
 * also reach the stored settings.
 */
#include "app/public/vqAppSettings.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCEGLView.h"
#include "features/ebook/scene/CSideBarMenu.h"
#include "features/ebook/view/CBookView.h"
#include "features/ebook/view/CLCBookPage.h"
#include "testing/RecordingTeachToolMenu.h"
#include "tests/features/ebook/EbookFixture.h"
#include "ui/widgets/CListView.h"

#include <gtest/gtest.h>

namespace {

using ebooktest::Chant;
using ebooktest::Pages;

// The values are those of Windows: 256 is WM_KEYDOWN and the others are virtual key codes.
constexpr int kKeyDown = 256;
constexpr int kPageDown = 34, kEnd = 35, kUp = 38, kRight = 39;

class ScrollLayout : public ebooktest::EbookScreen {
protected:
    // The scene showing the book in the scrolling column.
    CBookView* openColumn(CBookInfo* shown) {
        // Kept in the member, not just in a local, because layoutButton and the cases go on using
        // it. A failed open gives null, which each caller asserts on before it goes further.
        scene = open(shown);
        if (!scene)
            return nullptr;
        // This reaches the column only because a book opens in two pages, which the first case
        // checks.
        scene->DoCommand(CClassBookScene::kLayout);
        return scene->GetBookView();
    }
    // The layout both side bars offer: the column's button or the two pages' one.
    std::string layoutButton() {
        // Empty until the first bar has been read, so only the second bar is compared with an
        // earlier answer.
        std::string shown;
        for (bool right : {false, true}) {
            CSideBarMenu* bar = scene->GetSideBar(right);
            // Just one of the two items may show on a bar. Equal flags mean both or neither, and
            // the text returned then matches no expected value, so the failing case prints what
            // was wrong.
            const bool column = bar->IsItemVisible(CClassBookScene::kLayout);
            if (column == bar->IsItemVisible(CClassBookScene::kLayoutToo))
                return "both or neither";
            const std::string item = column ? "column" : "two pages";
            if (!shown.empty() && shown != item)
                return "the bars differ";
            shown = item;
        }
        return shown;
    }
    int storedPage() {
        // The result is -1 both when nothing is stored under curpage and when that object has no
        // b77 entry. Page indexes start at 0, so -1 cannot pass for a page.
        vqJson* memory = vqApp::GetShareSettings()->getObject("curpage", false);
        return memory ? memory->getInt("b77", -1) : -1;
    }

    CClassBookScene* scene = nullptr;
};

TEST_F(ScrollLayout, TheLayoutCommandSwitchesBetweenTwoPagesAndTheColumnAtTheSamePage) {
    scene = open(book(Pages(6)));
    ASSERT_NE(nullptr, scene);
    // Held to the end of the case: the return to two pages is checked by comparing pointers, so a
    // newly made view in the same mode would fail.
    CBookView* paged = scene->GetBookView();
    EXPECT_EQ(CBookView::kTwoPages, paged->GetLayoutMode());
    EXPECT_EQ("column", layoutButton());
    // A page other than the first, since a column that simply opened at its start would otherwise
    // pass the check below.
    paged->GoToPage(2);
    ASSERT_EQ(2, paged->CurrentPageIndex());

    scene->DoCommand(CClassBookScene::kLayout);
    CBookView* column = scene->GetBookView();
    ASSERT_NE(paged, column);
    EXPECT_EQ(CBookView::kScroll, column->GetLayoutMode());
    EXPECT_EQ("two pages", layoutButton());
    // The view has left the scene tree but must stay alive, because the same object is shown again
    // later.
    EXPECT_EQ(nullptr, paged->getParent()) << "one view shows at a time";
    ASSERT_NE(nullptr, column->GetPageList());
    EXPECT_EQ(2, column->CurrentPageIndex());
    // Each page is as high as its 600 x 800 picture needs at the column's width.
    const float width = column->getContentSize().width;
    ASSERT_NE(nullptr, column->PageControlAt(5));
    // At a column width of 300 the page must be 400 high. The width is a float, so nothing is lost
    // to integer division.
    EXPECT_FLOAT_EQ(width * 800 / 600, column->PageControlAt(5)->getContentSize().height);

    // Page 5 lies three pages past the current one, so its picture should not have been asked for
    // yet. The cast gives null if the page holds another kind of node.
    auto* picture = dynamic_cast<vqtest::FakeDownloadImageNode*>(column->PageControlAt(5)->GetPicture());
    ASSERT_NE(nullptr, picture);
    EXPECT_TRUE(picture->deferred) << "a page of the column fetches its picture once it is on screen";

    column->GoToPage(4);
    harness.step();
    EXPECT_EQ(4, column->CurrentPageIndex());
    EXPECT_TRUE(column->IsPageVisible(4));
    EXPECT_FALSE(column->IsPageVisible(1));
    EXPECT_EQ(4, storedPage());
    // Scrolled by the list itself, as a drag or the wheel does, the column still tells its page.
    column->GetPageList()->ScrollNodeToTop(column->PageControlAt(1));
    harness.step();
    EXPECT_EQ(1, column->CurrentPageIndex());
    EXPECT_EQ(1, storedPage());
    // The two-page view was left at page 2, so finding it at 4 after the switch proves that the
    // column's page was handed over.
    column->GoToPage(4);

    scene->DoCommand(CClassBookScene::kLayoutToo);
    EXPECT_EQ(paged, scene->GetBookView()) << "the two-page view is kept for the return";
    EXPECT_EQ(4, paged->CurrentPageIndex());
    scene->DoCommand(CClassBookScene::kLayout);
    EXPECT_EQ(column, scene->GetBookView());
}

TEST_F(ScrollLayout, TheTeachingToolMenuOffersTheLayoutTheBookIsNotIn) {
    // Made before the book opens, since the states recorded during opening are the first ones
    // checked.
    vqtest::RecordingTeachToolMenu menu;
    scene = open(book(Pages(3)));
    ASSERT_NE(nullptr, scene);
    const int shown = 1, hidden = 4;
    EXPECT_EQ(shown, menu.states[CClassBookScene::kLayout]);
    EXPECT_EQ(hidden, menu.states[CClassBookScene::kLayoutToo]);
    scene->DoCommand(CClassBookScene::kLayout);
    EXPECT_EQ(hidden, menu.states[CClassBookScene::kLayout]);
    EXPECT_EQ(shown, menu.states[CClassBookScene::kLayoutToo]);
    scene->DoCommand(CClassBookScene::kLayoutToo);
    EXPECT_EQ(CBookView::kTwoPages, scene->GetBookView()->GetLayoutMode());
    EXPECT_EQ(shown, menu.states[CClassBookScene::kLayout]);
}

TEST_F(ScrollLayout, TheColumnTakesThePageKeysItselfAndATool) {
    CBookView* column = openColumn(book(Pages(5)));
    ASSERT_NE(nullptr, column);
    // Page 1 has neighbours on both sides, so a turn in either direction would change the index
    // checked after the loop.
    column->GoToPage(1);
    // False means that the scene did not handle the key itself, while the End key below is handled
    // and brings the last page into view.
    for (int key : {kPageDown, kRight, kUp})
        EXPECT_FALSE(scene->OnKey(kKeyDown, key)) << key;
    EXPECT_EQ(1, column->CurrentPageIndex());
    EXPECT_TRUE(scene->OnKey(kKeyDown, kEnd));
    EXPECT_TRUE(column->IsPageVisible(4));

    scene->SetToolMask(4351);
    EXPECT_FALSE(column->GetPageList()->isTouchEnabled()) << "a tool holds the column where it is";
    // Closing the tool must give touch back, or the column could no longer be dragged.
    scene->CloseTool();
    EXPECT_TRUE(column->GetPageList()->isTouchEnabled());
}

TEST_F(ScrollLayout, TheColumnScrollsToAHighlightOutOfView) {
    using ebooktest::Page;
    // Only the fourth page carries a chant, so the book's first chant lies on page index 3.
    CBookInfo* shown = book("[" + Page(1, "") + "," + Page(2, "") + "," + Page(3, "") + "," +
                            Page(4, Chant(8000, "a.mp3", 0, 1000)) + "]");
    CBookView* column = openColumn(shown);
    ASSERT_NE(nullptr, column);
    column->GoToPage(0);
    harness.step();
    // Without this the case could pass with no scrolling at all.
    ASSERT_FALSE(column->IsPageVisible(3));
    column->ShowFixRscHighlight(chants(shown)[0]);
    harness.step();
    EXPECT_TRUE(column->IsPageVisible(3));
    cocos2d::CCNode* node = column->GetHighlightNode();
    ASSERT_NE(nullptr, node);
    // The box is in the coordinates of the node's parent, so its lower corner goes through world
    // space into the list's space before it is compared with the visible height.
    const cocos2d::CCRect box = node->boundingBox();
    const float bottom =
        column->GetPageList()
            ->convertToNodeSpace(node->getParent()->convertToWorldSpace(ccp(box.getMinX(), box.getMinY())))
            .y;
    // Both edges are checked, so the whole highlight must stand in the view. The half point allows
    // for rounding.
    EXPECT_GE(bottom, -0.5f);
    EXPECT_LE(bottom + box.size.height, column->GetPageList()->getViewSize().height + 0.5f);
}

TEST_F(ScrollLayout, TheColumnsPagesShowTheirAreasAndFindTheAreaUnderTheMouseOrAClick) {
    CBookInfo* shown = book(Pages(3, Chant(1000, "a.mp3", 0, 1000)));
    CBookView* column = openColumn(shown);
    ASSERT_NE(nullptr, column);
    column->GoToPage(0);
    harness.step();
    CLCBookPage* page = column->PageControlAt(0);
    ASSERT_NE(nullptr, page);
    // Areas are absent until the command turns them on, so the count of 1 below comes from the
    // command.
    EXPECT_TRUE(page->GetChantAreas().empty());
    scene->DoCommand(CClassBookScene::kRect);
    EXPECT_EQ(1u, page->GetChantAreas().size()) << "the areas' tints reach every page of the column";

    const cocos2d::CCSize size = page->getContentSize();
    // Areas are measured from the top but nodes from the bottom, so 0.14 down the page becomes
    // 0.86 of its height.
    const cocos2d::CCPoint inside(0.5f * size.width, (1 - 0.14f) * size.height);
    // Hovering takes a world point, while the click further down takes the point in the page's own
    // space.
    column->HoverAt(page->convertToWorldSpace(inside));
    EXPECT_EQ(chants(shown)[0], column->GetHovered());
    // A point below the column's view is no page's, even where a page lies in the list.
    column->HoverAt(column->convertToWorldSpace(ccp(size.width / 2, -10)));
    EXPECT_EQ(nullptr, column->GetHovered());

    EXPECT_TRUE(column->OnPageClick(page, false, inside));
    EXPECT_EQ(1u, column->GetPlaylist().Items().size());
}

}  // namespace
