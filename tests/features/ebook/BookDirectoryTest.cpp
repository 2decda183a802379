/*
 * Opens class books with and without a chapter tree and tests the panel that lists the chapters:
 * its rows, the page a tapped row leads to, and the ways it closes. The book view owns the answer
 * throughout, since GetPanel is null whenever no panel is open. Rows are looked up by page number,
 * while the view counts pages from zero.
 */
#include "features/ebook/scene/CBookSideBar.h"
#include "features/ebook/view/CBookSidePanel.h"
#include "features/ebook/view/CBookView.h"
#include "tests/features/ebook/EbookFixture.h"
#include "ui/widgets/controls/CLCText.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using ebooktest::Page;

// Builds the JSON array of a book's pages, numbered from 1 without gaps, so page number n has
// index n - 1.
std::string Pages(int count) {
    std::string pages = "[";
    for (int i = 1; i <= count; ++i)
        pages += (i > 1 ? "," : "") + Page(i, "");
    return pages + "]";
}

// Two units, the first with two lessons; the appendix has no page label, so it is listed but not tapped.
constexpr const char* kChapters = R"([
    {"index_id":1,"name":"Unit 1","page":"1","sub":[
        {"index_id":11,"name":"Lesson 1","page":"2"},
        {"index_id":12,"name":"Lesson 2","page":"4"}]},
    {"index_id":2,"name":"Unit 2","page":"5"},
    {"index_id":3,"name":"Appendix"}])";

class BookDirectory : public ebooktest::EbookScreen {
protected:
    // Waits slightly longer than the slide, so the rows have reached their final places before a
    // test taps them.
    CBookSidePanel* openDirectory(CClassBookScene* scene) {
        EXPECT_TRUE(scene->DoCommand(CClassBookScene::kDirectory));
        harness.advance(CBottomListView::kSlideSeconds + 0.1f);
        return scene->GetBookView()->GetPanel();
    }
};

TEST_F(BookDirectory, ListsTheChaptersInTreeOrderAndATappedOneShowsItsFirstPage) {
    CClassBookScene* scene = open(book(Pages(6), kChapters));
    ASSERT_NE(nullptr, scene);
    // Starts on the last page, so ending at index 3 shows that the tap moved the book.
    scene->GetBookView()->GoToPage(5);
    CBookSidePanel* panel = openDirectory(scene);
    ASSERT_NE(nullptr, panel);
    // The values are the chapters' page numbers in tree order, with lessons 2 and 4 between units
    // 1 and 5.
    EXPECT_EQ((std::vector<int>{1, 2, 4, 5}), panel->RowValues()) << "the appendix has no page to go to";
    ASSERT_NE(nullptr, panel->RowOf(4));
    EXPECT_EQ("  Lesson 2", panel->RowOf(4)->text);
    EXPECT_LT(panel->RowOf(4)->fontSize, panel->RowOf(5)->fontSize) << "lessons are smaller than units";

    tap(panel->RowOf(4));
    EXPECT_EQ(nullptr, scene->GetBookView()->GetPanel());
    EXPECT_EQ(3, scene->GetBookView()->CurrentPageIndex()) << "page number 4 is the fourth page";
}

TEST_F(BookDirectory, AChapterWhosePageTheBookLacksKeepsThePanelAndThePage) {
    CClassBookScene* scene = open(book(Pages(3), kChapters));
    ASSERT_NE(nullptr, scene);
    scene->GetBookView()->GoToPage(1);
    CBookSidePanel* panel = openDirectory(scene);
    ASSERT_NE(nullptr, panel);
    // Row 5 is Unit 2, but this book ends at page 3, so the tap has nowhere to go and must change
    // nothing.
    tap(panel->RowOf(5));
    EXPECT_EQ(panel, scene->GetBookView()->GetPanel());
    EXPECT_EQ(1, scene->GetBookView()->CurrentPageIndex());
}

TEST_F(BookDirectory, IsRefusedWithoutChaptersOrWhileOpenAndClosesByItsRowOrATapBeside) {
    CClassBookScene* plain = open(book(Pages(2)));
    ASSERT_NE(nullptr, plain);
    EXPECT_FALSE(plain->GetBookView()->ShowDirectory());
    EXPECT_EQ(nullptr, plain->GetBookView()->GetPanel());

    CClassBookScene* scene = open(book(Pages(6), kChapters));
    ASSERT_NE(nullptr, scene);
    CBookSidePanel* panel = openDirectory(scene);
    ASSERT_NE(nullptr, panel);
    EXPECT_FALSE(scene->GetBookView()->ShowDirectory()) << "one panel at a time";
    ASSERT_NE(nullptr, panel->GetCloseIcon());
    tap(panel->GetCloseIcon());
    EXPECT_EQ(nullptr, scene->GetBookView()->GetPanel());

    panel = openDirectory(scene);
    ASSERT_NE(nullptr, panel);
    const cocos2d::CCSize win = harness.director().getWinSize();
    // Four fifths across the window lies to the side of the panel, so this tap hits none of its
    // rows.
    harness.tap(cocos2d::CCPoint(win.width * 0.8f, win.height / 2));
    harness.step();
    EXPECT_EQ(nullptr, scene->GetBookView()->GetPanel()) << "a tap beside the panel closes it";
    EXPECT_TRUE(scene->GetBookView()->ShowDirectory()) << "and it opens again";
}

TEST_F(BookDirectory, TheSideBarOffersTheContents) {
    CClassBookScene* scene = open(book(Pages(6), kChapters));
    ASSERT_NE(nullptr, scene);
    // The button is asserted before its use as a tap target; it must open the same panel as the
    // command does.
    ASSERT_NE(nullptr, scene->GetSideBar()->ButtonOf(CClassBookScene::kDirectory));
    tap(scene->GetSideBar()->ButtonOf(CClassBookScene::kDirectory));
    EXPECT_NE(nullptr, scene->GetBookView()->GetPanel());
}

}  // namespace
