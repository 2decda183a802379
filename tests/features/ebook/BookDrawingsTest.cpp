#include "app/public/vqWhiteBoardPageServices.h"
#include "base/vqFileSystem.h"
#include "base/vqJson.h"
#include "engine/core/CCEGLView.h"
#include "engine/core/CCScene.h"
#include "features/ebook/book/CBookInfo.h"
#include "features/ebook/view/CBookTableView.h"
#include "features/ebook/scene/CBarMenuItemInfo.h"
#include "features/ebook/scene/CSideBarMenu.h"
#include "features/ebook/tools/CClassBookToolButton.h"
#include "features/ebook/view/CClipFromView.h"
#include "features/ebook/tools/CClassBookToolLayer.h"
#include "features/ebook/view/CBookView.h"
#include "features/ebook/view/CLCBookPage.h"
#include "features/ebook/view/vqPageDrawings.h"
#include "features/teachtool/board/view/CTTWhiteBoardView.h"
#include "features/teachtool/board/view/vqWhiteBoardPages.h"
#include "testing/RecordingTeachToolMenu.h"
#include "testing/ScopedService.h"
#include "tests/features/ebook/EbookFixture.h"
#include "ui/drawing/board/CDrawLine.h"
#include "ui/drawing/board/CDrawPanel.h"
#include "ui/widgets/CListView.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

namespace {

using ebooktest::Pages;

// A position in the column and where it lies in the page form.
struct Placed {
    float x, y;
    float pageX, pageY;
};

void AddDraws(vqJson* record, const std::vector<Placed>& cases) {
    for (const Placed& c : cases) {
        auto* item = new vqJson();
        item->setFloat("x", c.x);
        item->setFloat("y", c.y);
        record->appendObjectToArray("draws", item, true);
    }
}

// The record's "draws" against the cases' page positions (onPages) or column positions; heights within the
// tolerance when one is given.
void ExpectDraws(vqJson* record, const std::vector<Placed>& cases, bool onPages, float tolerance = 0) {
    std::vector<vqJsonNode*>* draws = record->getArray("draws");
    ASSERT_NE(nullptr, draws);
    ASSERT_EQ(cases.size(), draws->size());
    for (size_t i = 0; i < cases.size(); ++i) {
        vqJson* item = (*draws)[i]->getObject();
        EXPECT_FLOAT_EQ(onPages ? cases[i].pageX : cases[i].x, item->getFloat("x", -1)) << i;
        const float y = onPages ? cases[i].pageY : cases[i].y;
        if (tolerance > 0)
            EXPECT_NEAR(y, item->getFloat("y", -1), tolerance) << i;
        else
            EXPECT_FLOAT_EQ(y, item->getFloat("y", -1)) << i;
    }
}

// Ten pages 800 by 1000 stacked in a column 10,000 high: positions from the column's foot.
TEST(PageDrawings, ColumnPositionsBecomePageColumnsAndComeBack) {
    const vqPageDrawings geometry{800, 1000, 10};
    const std::vector<Placed> cases = {
        {20, 9300, 20, 300},             // on the first page, near its foot
        {20, 9999, 20, 999},             // the first page's top
        {700, 100, 9 * 800 + 700, 100},  // the last page
        {50, 4500, 5 * 800 + 50, 500},   // the sixth
    };
    vqJson record;
    AddDraws(&record, cases);
    geometry.ColumnToPages(&record);
    EXPECT_FLOAT_EQ(800, record.getFloat("pw", 0));
    EXPECT_FLOAT_EQ(1000, record.getFloat("ph", 0));
    ExpectDraws(&record, cases, true);

    // A column twice as wide and half as high reads them scaled by the board from its view size.
    const vqPageDrawings wider{1600, 500, 10};
    wider.PagesToColumn(&record, 1600, 900);
    EXPECT_FLOAT_EQ(1600 * 800.0f / 1600, record.getFloat("vw", 0));
    EXPECT_FLOAT_EQ(900 * 1000.0f / 500, record.getFloat("vh", 0));
    ExpectDraws(&record, cases, false);
}

// Pages 500, 1500 and 1000 high in a column 3,000 high: a position keeps its page and its share of that
// page's height, in units of the common height 1000; a paged record drawn at 400 by 500 comes back by its
// share too.
TEST(PageDrawings, PagesOfDifferentHeightsKeepTheirPositionsAsSharesOfThePage) {
    vqPageDrawings geometry{800, 1000, 3};
    geometry.SetPageHeights({500, 1500, 1000});
    const std::vector<Placed> cases = {
        {20, 2600, 20, 200},                // the first page, a fifth up
        {20, 2999, 20, 998},                // near its top
        {30, 2400, 800 + 30, 2800.0f / 3},  // the second page's top part, beyond the first page's height
        {40, 1300, 800 + 40, 200},          // the second page, a fifth up
        {50, 50, 2 * 800 + 50, 50},         // the last page
    };
    vqJson record;
    AddDraws(&record, cases);
    record.setFloat("oy", 1800);  // the view's top 1,800 down the column: on the second page
    geometry.ColumnToPages(&record);
    EXPECT_FLOAT_EQ(800, record.getFloat("ox", -1));
    ExpectDraws(&record, cases, true, 0.01f);
    geometry.PagesToColumn(&record, 800, 900);
    ExpectDraws(&record, cases, false, 0.01f);

    vqJson paged;
    ASSERT_TRUE(paged.parse(R"({"pw":400,"ph":500,"draws":[{"x":410,"y":250}]})"));
    geometry.PagesToColumn(&paged, 800, 900);
    const float scale = 900 / paged.getFloat("vh", 0);  // what the board multiplies by
    EXPECT_FLOAT_EQ(2, scale);
    EXPECT_FLOAT_EQ(1000 + 750, scale * (*paged.getArray("draws"))[0]->getObject()->getFloat("y", -1))
        << "halfway up the second page";
}

// Pages of one height keep the common formula, even when the heights are given.
TEST(PageDrawings, PagesOfOneHeightReadAsWithoutHeights) {
    vqPageDrawings given{800, 1000, 3};
    given.SetPageHeights({1000, 1000.001f, 1000});
    const vqPageDrawings plain{800, 1000, 3};
    vqJson a, b;
    const char* text = R"({"oy":1500,"draws":[{"x":5,"y":2999},{"x":5,"y":1000},{"x":5,"y":-3}]})";
    ASSERT_TRUE(a.parse(text));
    ASSERT_TRUE(b.parse(text));
    given.ColumnToPages(&a);
    plain.ColumnToPages(&b);
    std::string written, expected;
    ASSERT_TRUE(a.toString(&written));
    ASSERT_TRUE(b.toString(&expected));
    EXPECT_EQ(expected, written);
}

// Positions far outside the book land on its first or last page.
TEST(PageDrawings, PositionsBeyondTheBookStayOnItsPages) {
    const vqPageDrawings geometry{800, 1000, 10};
    vqJson record;
    ASSERT_TRUE(record.parse(R"({"pw":800,"ph":1000,"draws":[{"x":1e30,"y":5},{"x":-1e30,"y":5}]})"));
    geometry.PagesToColumn(&record, 800, 1000);
    std::vector<vqJsonNode*>* draws = record.getArray("draws");
    ASSERT_NE(nullptr, draws);
    EXPECT_FLOAT_EQ(5, (*draws)[0]->getObject()->getFloat("y", -1)) << "the last page, at the column's foot";
    EXPECT_FLOAT_EQ(9 * 1000 + 5, (*draws)[1]->getObject()->getFloat("y", -1)) << "the first page";

    vqJson column;
    ASSERT_TRUE(column.parse(R"({"draws":[{"x":1,"y":-1e30},{"x":1,"y":1e30}]})"));
    geometry.ColumnToPages(&column);
    EXPECT_FLOAT_EQ(9 * 800 + 1, (*column.getArray("draws"))[0]->getObject()->getFloat("x", -1));
    EXPECT_FLOAT_EQ(1, (*column.getArray("draws"))[1]->getObject()->getFloat("x", -1));
}

// The class book over the whiteboard's real page boards.
class BookDrawings : public ebooktest::EbookScreen {
protected:
    CTTWhiteBoardView* board() {
        return dynamic_cast<CTTWhiteBoardView*>(scene->GetBookView()->GetDrawingLayer());
    }
    // The page the strokes' lower-left corners lie on now, -1 for one on no page shown.
    std::vector<int> pagesOfStrokes() {
        std::vector<int> found;
        CTTWhiteBoardView* layer = board();
        if (!layer)
            return found;
        CBookView* view = scene->GetBookView();
        for (CDrawPanel* panel : layer->GetStrokePanels()) {
            const cocos2d::CCPoint world = layer->getContainer()->convertToWorldSpace(panel->getPosition());
            CLCBookPage* under = view->PageControlUnder(world);
            found.push_back(under ? PageOf(view, under) : -1);
        }
        return found;
    }
    // The first stroke's lower-left corner on the page, in shares of the page from its top left.
    cocos2d::CCPoint shareOfFirstStroke(int page) {
        CTTWhiteBoardView* layer = board();
        CLCBookPage* control = scene->GetBookView()->PageControlAt(page);
        if (!layer || !control || layer->GetStrokePanels().empty())
            return cocos2d::CCPoint(-1, -1);
        CDrawPanel* panel = layer->GetStrokePanels()[0];
        const cocos2d::CCPoint local =
            control->convertToNodeSpace(layer->getContainer()->convertToWorldSpace(panel->getPosition()));
        const cocos2d::CCSize size = control->getContentSize();
        return cocos2d::CCPoint(local.x / size.width, 1 - local.y / size.height);
    }
    static int PageOf(CBookView* view, CLCBookPage* control) {
        const auto& pages = view->GetBook()->GetPages();
        for (size_t i = 0; i < pages.size(); ++i) {
            if (pages[i] == control->GetPage())
                return static_cast<int>(i);
        }
        return -1;
    }
    // A stroke across the middle of the page as it shows now.
    void strokeOn(int page) {
        CLCBookPage* control = scene->GetBookView()->PageControlAt(page);
        ASSERT_NE(nullptr, control);
        ASSERT_TRUE(scene->GetBookView()->IsPageVisible(page));
        harness.touchBegin(OnPageInWorld(control, 0.4f, 0.3f));
        harness.step();
        harness.touchMove(OnPageInWorld(control, 0.5f, 0.35f));
        harness.step();
        harness.touchMove(OnPageInWorld(control, 0.6f, 0.4f));
        harness.step();
        harness.touchEnd(OnPageInWorld(control, 0.6f, 0.4f));
        harness.step();
        harness.step();
    }

    vqWhiteBoardPages boards;
    vqtest::ScopedService<vqWhiteBoardPageServices> boardsRegistered{boards};
    CClassBookScene* scene = nullptr;
};

// A stroke drawn in the column stays on its page through the two-page layout and back, and one drawn
// on two pages joins it without the column's being lost.
TEST_F(BookDrawings, StrokesKeepTheirPagesAcrossTheLayouts) {
    scene = open(book(Pages(6)));
    ASSERT_NE(nullptr, scene);
    ASSERT_TRUE(scene->DoCommand(CClassBookScene::kLayout));
    CBookView* column = scene->GetBookView();
    ASSERT_EQ(CBookView::kScroll, column->GetLayoutMode());
    ASSERT_NE(nullptr, board()) << "the column has its drawing layer";
    column->GoToPage(3);
    harness.step();
    ASSERT_TRUE(scene->DoCommand(CClassBookScene::kTools));
    ASSERT_NO_FATAL_FAILURE(strokeOn(3));
    EXPECT_EQ(std::vector<int>{3}, pagesOfStrokes());

    column->GoToPage(0);
    harness.step();
    EXPECT_EQ(std::vector<int>{-1}, pagesOfStrokes()) << "the stroke scrolls away with its page";
    column->GoToPage(3);
    harness.step();
    EXPECT_EQ(std::vector<int>{3}, pagesOfStrokes());

    ASSERT_TRUE(scene->DoCommand(CClassBookScene::kTools));
    ASSERT_TRUE(scene->DoCommand(CClassBookScene::kLayoutToo));
    CBookView* paged = scene->GetBookView();
    ASSERT_EQ(CBookView::kTwoPages, paged->GetLayoutMode());
    paged->GoToPage(3);
    harness.step();
    EXPECT_EQ(std::vector<int>{3}, pagesOfStrokes()) << "on the same page in two-page layout";

    paged->GoToPage(4);
    harness.step();
    const int shown = paged->CurrentPageIndex();
    ASSERT_TRUE(scene->DoCommand(CClassBookScene::kTools));
    ASSERT_NO_FATAL_FAILURE(strokeOn(shown));
    ASSERT_TRUE(scene->DoCommand(CClassBookScene::kTools));

    ASSERT_TRUE(scene->DoCommand(CClassBookScene::kLayout));
    ASSERT_EQ(column, scene->GetBookView());
    column->GoToPage(3);
    harness.step();
    std::vector<int> onThree = pagesOfStrokes();
    EXPECT_EQ(2u, onThree.size()) << "both strokes came back to the column";
    EXPECT_EQ(1, std::count(onThree.begin(), onThree.end(), 3));
    column->GoToPage(shown);
    harness.step();
    std::vector<int> onShown = pagesOfStrokes();
    EXPECT_EQ(1, std::count(onShown.begin(), onShown.end(), shown));

    // What reaches the disk is the one form both layouts read.
    scene->GetBookView()->StoreDrawings();
    vqJson* drawings = scene->GetBook()->GetDrawings();
    ASSERT_NE(nullptr, drawings);
    ASSERT_NE(nullptr, drawings->getArray("draws"));
    EXPECT_EQ(2u, drawings->getArray("draws")->size());
    const float width = column->GetPageSize().width;
    for (vqJsonNode* node : *drawings->getArray("draws")) {
        const int page = static_cast<int>(node->getObject()->getFloat("x", -1) / width);
        EXPECT_TRUE(page == 3 || page == shown) << page;
        EXPECT_LT(node->getObject()->getFloat("y", -1), column->GetPageSize().height);
    }
}

// A stroke keeps its place on its page, as a share of the page, through the column and back, though the
// paged layout's page has other proportions than the column's, and in a column of pages of two heights.
TEST_F(BookDrawings, AStrokeKeepsItsPlaceOnThePageAcrossTheLayouts) {
    const std::string mixed = "[" + ebooktest::Page(1, "") + R"(,{"no":2,"img":"p.png","w":600,"h":400},)" +
                              ebooktest::Page(3, "") + R"(,{"no":4,"img":"p.png","w":600,"h":300}])";
    struct Case {
        const char* what;
        std::string pages;
        int page;
    } cases[] = {
        {"pages of one size", Pages(4), 0},
        {"a short page", mixed, 1},
        {"below a short page", mixed, 2},
        {"the last, shortest page", mixed, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        scene = open(book(c.pages));
        ASSERT_NE(nullptr, scene);
        scene->GetBookView()->GoToPage(c.page);
        harness.step();
        ASSERT_TRUE(scene->DoCommand(CClassBookScene::kTools));
        ASSERT_NO_FATAL_FAILURE(strokeOn(c.page));
        ASSERT_TRUE(scene->DoCommand(CClassBookScene::kTools));
        const cocos2d::CCPoint drawn = shareOfFirstStroke(c.page);
        for (int layout :
             {static_cast<int>(CClassBookScene::kLayout), static_cast<int>(CClassBookScene::kLayoutToo)}) {
            ASSERT_TRUE(scene->DoCommand(layout));
            scene->GetBookView()->GoToPage(c.page);
            harness.step();
            const cocos2d::CCPoint now = shareOfFirstStroke(c.page);
            EXPECT_NEAR(drawn.x, now.x, 0.01f) << layout;
            EXPECT_NEAR(drawn.y, now.y, 0.01f) << layout;
        }
        scene->DoCommand(CClassBookScene::kClose);
        harness.step();
    }
}

// While a drawing tool is chosen the column holds still under the pen; the mouse lets it scroll again.
TEST_F(BookDrawings, ADrawingToolStopsTheColumnScrollingUntilTheMouseComesBack) {
    scene = open(book(Pages(4)));
    ASSERT_NE(nullptr, scene);
    ASSERT_TRUE(scene->DoCommand(CClassBookScene::kLayout));
    CListView* list = scene->GetBookView()->GetPageList();
    ASSERT_NE(nullptr, list);
    EXPECT_TRUE(list->isTouchEnabled());
    ASSERT_TRUE(scene->DoCommand(CClassBookScene::kTools));
    EXPECT_EQ(vqBookViewOwner::kPopupTool, scene->GetToolMask());
    EXPECT_FALSE(list->isTouchEnabled());
    const cocos2d::CCPoint before = list->getContentOffset();
    CLCBookPage* first = scene->GetBookView()->PageControlAt(0);
    drag(OnPageInWorld(first, 0.5f, 0.8f), OnPageInWorld(first, 0.5f, 0.1f));
    EXPECT_TRUE(before.equals(list->getContentOffset())) << "the drag drew instead of scrolling";
    EXPECT_EQ(1u, board()->GetStrokePanels().size());

    ASSERT_TRUE(scene->DoCommand(CClassBookScene::kTools));
    EXPECT_EQ(vqBookViewOwner::kNoTool, scene->GetToolMask());
    EXPECT_TRUE(list->isTouchEnabled());
}

// The pen chosen again over an Enlarge clip left open: the clip goes and lets Enlarge go, so the pen draws;
// the mouse then asks the keyboard back for the book's paging keys. In both layouts.
TEST_F(BookDrawings, APenClosesAnOpenClipAndTheMouseTakesTheKeyboardBack) {
    scene = open(book(Pages(4)));
    ASSERT_NE(nullptr, scene);
    CSideBarMenu* bar = scene->GetSideBar(false);
    ASSERT_TRUE(scene->DoCommand(CClassBookScene::kTools));
    CClassBookToolLayer* tools = scene->GetToolLayer();
    ASSERT_NE(nullptr, tools);
    for (int command : {0, static_cast<int>(CClassBookScene::kLayout)}) {
        if (command) {
            ASSERT_TRUE(scene->DoCommand(command));
        }
        CBookView* view = scene->GetBookView();
        const int asked = harness.view().keyboardFocusTaken();
        tools->OnToolButton(tools->FindButton(1));
        EXPECT_EQ(asked + 1, harness.view().keyboardFocusTaken()) << command;
        tap(bar->FindItem(CClassBookScene::kFocus)->sprite);
        ASSERT_NE(nullptr, view->GetClipView()) << command;
        ASSERT_EQ(CBarMenuItemInfo::kPressed, bar->FindItem(CClassBookScene::kFocus)->state);

        tools->OnToolButton(tools->FindButton(2));
        EXPECT_EQ(nullptr, view->GetClipView()) << command;
        EXPECT_EQ(CBarMenuItemInfo::kNormal, bar->FindItem(CClassBookScene::kFocus)->state) << command;
        const size_t strokes = board()->GetStrokePanels().size();
        ASSERT_NO_FATAL_FAILURE(strokeOn(view->CurrentPageIndex()));
        EXPECT_EQ(strokes + 1, board()->GetStrokePanels().size()) << "the pen drew, layout " << command;
    }
}

// An Enlarge clip waits for its drag over the whole book, tool bar included; once it shows the enlarged
// picture it lets taps through, so the bar's pen is tapped over it and closes it.
TEST_F(BookDrawings, TheToolBarTakesTapsOnceAnEnlargeClipShowsItsPicture) {
    scene = open(book(Pages(4)));
    ASSERT_NE(nullptr, scene);
    ASSERT_TRUE(scene->DoCommand(CClassBookScene::kTools));
    CClassBookToolLayer* tools = scene->GetToolLayer();
    ASSERT_NE(nullptr, tools);
    tools->OnToolButton(tools->FindButton(1));
    harness.advance(1);
    CBookView* view = scene->GetBookView();
    ASSERT_TRUE(scene->DoCommand(CClassBookScene::kFocus));
    ASSERT_NE(nullptr, view->GetClipView());
    CClassBookToolButton* pen = tools->FindButton(2);
    ASSERT_NE(nullptr, pen);
    const cocos2d::CCPoint onPen = pen->convertToWorldSpace(
        cocos2d::CCPoint(pen->getContentSize().width / 2, pen->getContentSize().height / 2));
    harness.tap(onPen);
    harness.step();
    EXPECT_NE(nullptr, view->GetClipView()) << "the tap was the clip's";

    CLCBookPage* page = view->PageControlAt(view->CurrentPageIndex());
    ASSERT_NE(nullptr, page);
    drag(OnPageInWorld(page, 0.2f, 0.2f), OnPageInWorld(page, 0.5f, 0.4f));
    ASSERT_NE(nullptr, view->GetClipView());
    ASSERT_TRUE(view->GetClipView()->IsDone());
    harness.tap(onPen);
    harness.step();
    EXPECT_EQ(nullptr, view->GetClipView()) << "the pen closed the clip";
    const size_t strokes = board()->GetStrokePanels().size();
    ASSERT_NO_FATAL_FAILURE(strokeOn(view->CurrentPageIndex()));
    EXPECT_EQ(strokes + 1, board()->GetStrokePanels().size());
}

// The area rubber: the rectangle dragged over a page rubs the middle out of a stroke, as one undo step, and
// the tool bar comes back with the rubber it had; the rub keeps its share of the page through the drawings
// file and in the other layout, whose pages are of another size. A rectangle over nothing drawn changes
// nothing.
TEST_F(BookDrawings, TheAreaRubberRubsOutADraggedRectangleThatStaysThroughTheDrawingsFile) {
    vqtest::RecordingTeachToolMenu menu;
    CBookInfo* shown = book(Pages(4));
    std::unique_ptr<CBookInfo, void (*)(CBookInfo*)> held(shown, [](CBookInfo* b) { b->release(); });
    shown->retain();
    scene = open(shown);
    ASSERT_NE(nullptr, scene);
    ASSERT_TRUE(scene->DoCommand(CClassBookScene::kTools));
    CClassBookToolLayer* tools = scene->GetToolLayer();
    ASSERT_NE(nullptr, tools);
    tap(tools->FindButton(2));
    const int page = scene->GetBookView()->CurrentPageIndex();
    ASSERT_NO_FATAL_FAILURE(strokeOn(page));
    ASSERT_EQ(1u, board()->GetStrokePanels().size());
    CDrawPanel* stroke = board()->GetStrokePanels()[0];
    const unsigned linesBefore = stroke->Strokes()->count();
    const size_t undoBefore = board()->GetUndoCount();

    // The rub's centre and size in shares of the page.
    auto rubOnPage = [&](CLCBookPage* control) {
        CDrawPanel* panel = board()->GetStrokePanels().at(0);
        auto* rub = static_cast<CDrawLine*>(panel->Strokes()->lastObject());
        EXPECT_TRUE(rub->IsAreaEraser());
        const cocos2d::CCPoint drawn = *rub->PointAt(0) - panel->MinCorner();
        const cocos2d::CCPoint local = control->convertToNodeSpace(panel->convertToWorldSpace(drawn));
        const cocos2d::CCSize size = control->getContentSize();
        return cocos2d::CCRect(local.x / size.width, 1 - local.y / size.height,
                               rub->m_eraserSize.width / size.width, rub->m_eraserSize.height / size.height);
    };
    auto expectRub = [&](const char* where) {
        CLCBookPage* control = scene->GetBookView()->PageControlAt(page);
        ASSERT_NE(nullptr, control) << where;
        const cocos2d::CCRect rub = rubOnPage(control);
        EXPECT_NEAR(0.5f, rub.origin.x, 0.01f) << where;
        EXPECT_NEAR(0.35f, rub.origin.y, 0.01f) << where;
        EXPECT_NEAR(0.1f, rub.size.width, 0.01f) << where;
        EXPECT_NEAR(0.2f, rub.size.height, 0.01f) << where;
    };

    CLCBookPage* control = scene->GetBookView()->PageControlAt(page);
    tap(tools->FindButton(43));
    ASSERT_NE(nullptr, scene->GetBookView()->GetClipView());
    EXPECT_EQ(nullptr, scene->GetToolLayer()) << "the tool bar makes way for the drag";
    drag(OnPageInWorld(control, 0.45f, 0.25f), OnPageInWorld(control, 0.55f, 0.45f));
    EXPECT_EQ(nullptr, scene->GetBookView()->GetClipView());
    ASSERT_EQ(linesBefore + 1, stroke->Strokes()->count());
    ASSERT_NO_FATAL_FAILURE(expectRub("drawn"));
    EXPECT_EQ(undoBefore + 1, board()->GetUndoCount());
    ASSERT_NE(nullptr, scene->GetToolLayer()) << "the tool bar is back";
    EXPECT_EQ(3, scene->GetToolLayer()->CurrentTool());
    EXPECT_EQ(CTTWhiteBoardView::kEraserTool, board()->GetTool());

    tap(scene->GetToolLayer()->FindButton(43));
    drag(OnPageInWorld(control, 0.05f, 0.8f), OnPageInWorld(control, 0.2f, 0.95f));
    EXPECT_EQ(linesBefore + 1, stroke->Strokes()->count()) << "nothing drawn there";
    EXPECT_EQ(undoBefore + 1, board()->GetUndoCount());

    // Leaving the scene writes the drawings file; the book reads it back.
    runScene(cocos2d::CCScene::create());
    harness.step();
    std::string path;
    shown->GetDrawingsPath(path);
    ASSERT_TRUE(vq_file_exists(path.c_str()));
    ASSERT_TRUE(shown->LoadDrawings());
    scene = open(shown);
    ASSERT_NE(nullptr, scene);
    scene->GetBookView()->GoToPage(page);
    harness.step();
    ASSERT_EQ(1u, board()->GetStrokePanels().size()) << "read from the file";
    ASSERT_NO_FATAL_FAILURE(expectRub("read from the file"));
    ASSERT_TRUE(scene->DoCommand(CClassBookScene::kLayout));
    scene->GetBookView()->GoToPage(page);
    harness.step();
    ASSERT_EQ(1u, board()->GetStrokePanels().size());
    ASSERT_NO_FATAL_FAILURE(expectRub("in the column"));
}

// A highlighter's stroke is translucent on the page, in the drawings file and in the other layout.
TEST_F(BookDrawings, AHighlightersStrokeStaysTranslucentOnDiskAndInTheOtherLayout) {
    scene = open(book(Pages(4)));
    ASSERT_NE(nullptr, scene);
    ASSERT_TRUE(scene->DoCommand(CClassBookScene::kTools));
    CClassBookToolLayer* tools = scene->GetToolLayer();
    ASSERT_NE(nullptr, tools);
    tools->OnToolButton(tools->FindButton(30));
    ASSERT_NO_FATAL_FAILURE(strokeOn(scene->GetBookView()->CurrentPageIndex()));
    ASSERT_EQ(1u, board()->GetStrokePanels().size());
    EXPECT_EQ(200, board()->GetStrokePanels()[0]->Opacity());

    scene->GetBookView()->StoreDrawings();
    vqJson* drawings = scene->GetBook()->GetDrawings();
    ASSERT_NE(nullptr, drawings);
    std::string text;
    ASSERT_TRUE(drawings->toString(&text));
    EXPECT_NE(std::string::npos, text.find("\"a\":200")) << text;

    tools->OnToolButton(tools->FindButton(1));
    ASSERT_TRUE(scene->DoCommand(CClassBookScene::kLayout));
    ASSERT_EQ(1u, board()->GetStrokePanels().size());
    EXPECT_EQ(200, board()->GetStrokePanels()[0]->Opacity()) << "in the column";
}

// Without a drawing tool the board lies over the pages without taking their taps, in either layout.
TEST_F(BookDrawings, WithoutAToolTapsGoThroughTheBoardToThePage) {
    cache("a.mp3");
    scene = open(book(Pages(2, ebooktest::Chant(1000, "a.mp3", 0, 3000))));
    ASSERT_NE(nullptr, scene);
    for (int command : {0, static_cast<int>(CClassBookScene::kLayout)}) {
        if (command) {
            ASSERT_TRUE(scene->DoCommand(command));
        }
        CBookView* view = scene->GetBookView();
        ASSERT_NE(nullptr, board()) << command;
        view->StopPlayback();
        view->HideFixRscHighlight();
        harness.tap(OnPageInWorld(view->PageControlAt(0), 0.5f, 0.14f));
        harness.advance(1);
        EXPECT_NE(nullptr, view->GetHighlighted()) << "the chant under the tap answers, layout " << command;
    }
}

}  // namespace
