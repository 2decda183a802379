/*
 * Drives the class book scene and its book view through the engine harness and checks paging, page
 * controls, highlights, chant and word editing, tools, stored options and the page memory. Most
 * tests prepare server replies, settings or replacement services first, then open a book made from
 * JSON text and act on it by commands, keys or touches. Results are read back from the view, from
 * the book's own data, from the settings and from the requests the server received. Much of the
 * work finishes in a later frame, so a step or a wait stands between an action and its check.
 * Positions on a page are fractions from its top left, while book data counts them in
 * ten-thousandths.
 */
#include "app/public/vqAppFolders.h"
#include "app/public/vqAppSettings.h"
#include "app/public/vqWhiteBoardPageServices.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCEGLView.h"
#include "features/ebook/scene/CSideBarMenu.h"
#include "features/ebook/book/CPageFixRscKinds.h"
#include "ui/widgets/content/CLCEdit.h"
#include "ui/widgets/popups/CBottomPopEdit.h"
#include "ui/widgets/popups/CNodeSelect.h"
#include "ui/widgets/popups/CLabelSelect.h"
#include "features/ebook/tools/CClassBookRscLayer.h"
#include "features/ebook/tools/CClassBookToolButton.h"
#include "features/ebook/tools/CClassBookToolLayer.h"
#include "features/ebook/view/CBookTableView.h"
#include "features/ebook/view/CBookView.h"
#include "features/ebook/view/CClipFromView.h"
#include "features/ebook/view/CLCBookPage.h"
#include "runtime/CGlobalEvent.h"
#include "testing/FakeDownloadImageNodes.h"
#include "testing/RecordingTeachToolMenu.h"
#include "testing/ScopedService.h"
#include "ui/layers/CCLayerMultiRectangle.h"
#include "ui/layers/CTouchLayer.h"
#include "tests/features/ebook/EbookFixture.h"
#include "tests/ui/UiTestClock.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

using ebooktest::Chant;
using ebooktest::Page;
using ebooktest::Pages;
using ebooktest::ShownMessage;

constexpr int kKeyDown = 256;

class ClassBook : public ebooktest::EbookScreen {
protected:
    // Call it before opening the book. The key "b77" is made of the book id 77 that the tests'
    // book carries; the page is counted from 0.
    void storePage(int index) { vqApp::GetShareSettings()->getObject("curpage", true)->setInt("b77", index); }
};

// Keeps the ids of the events it receives, in order, so a test can compare the whole sequence and
// notice an extra event as well as a missing one.
class EventLog : public cocos2d::CCObject {
public:
    bool On(int id, void*, void*, void*) {
        ids.push_back(id);
        return true;
    }
    std::vector<int> ids;
};

TEST(BookTableView, PagingStopsAtTheLastFullViewAndAVisibleIndexDoesNotMove) {
    vqtest::EngineHarness harness;
    CBookTableView* table = CBookTableView::create();
    EventLog log;
    table->SetHandler(&log, event_selector(EventLog::On), nullptr);
    // Ten cells of width 100 in a view of width 300 leave three visible at a time.
    ASSERT_TRUE(table->Init(cocos2d::CCSize(300, 100), cocos2d::CCSize(100, 100), 10));
    EXPECT_EQ(3, table->GetVisibleCells());
    // Index 7 shows cells 7, 8 and 9, the last view that is still full (10 - 3 = 7), so there is
    // nothing further to page to.
    table->GoToIndex(7, false);
    EXPECT_EQ(7, table->GetCurrentIndex());
    // Cleared so that only the events of the refused page turn are compared.
    log.ids.clear();
    EXPECT_FALSE(table->PageNext());
    EXPECT_EQ((std::vector<int>{CBookTableView::kEventEnd}), log.ids);
    EXPECT_EQ(7, table->GetCurrentIndex());

    // Cell 8 is already among the visible 7 to 9, so showing it must neither scroll nor report
    // anything, even with animation asked for.
    const cocos2d::CCPoint before = table->getContentOffset();
    log.ids.clear();
    EXPECT_TRUE(table->ShowIndex(8, true));
    EXPECT_TRUE(log.ids.empty());
    EXPECT_EQ(before.x, table->getContentOffset().x);

    // From cells 0 to 2, index 5 is brought in as the rightmost cell, which puts the first one at
    // 5 - 3 + 1 = 3.
    table->GoToIndex(0, false);
    table->ShowIndex(5, false);
    EXPECT_EQ(3, table->GetCurrentIndex()) << "a later index becomes the last visible cell";
}

TEST_F(ClassBook, APageControlDrawsTheBlankSheetAProportionalHeightAndAlternatingTints) {
    // The fourth chant returns to a.mp3 after b.mp3, which shows what the tint does when an audio
    // comes back. The second page has an empty picture name and is dropped on reading.
    CBookInfo* shown =
        book("[" +
             Page(1, Chant(1000, "a.mp3", 0, 1000) + "," + Chant(2000, "a.mp3", 1000, 2000) + "," +
                         Chant(3000, "b.mp3", 0, 1000) + "," + Chant(4000, "a.mp3", 2000, 3000)) +
             "," + Page(2, "", "") + "]");
    ASSERT_EQ(1u, shown->GetPages().size()) << "a page without its picture does not read";
    // Page info without any content, made by hand because a page lacking a picture cannot come
    // from the book's text.
    CBookPageInfo* blank = CBookPageInfo::create();
    blank->Set(shown, 5, nullptr, 0, 0);

    CLCBookPage* page = CLCBookPage::create();
    page->SetPage(nullptr, blank, 300, 400, 0);
    page->Build();
    EXPECT_NE(nullptr, page->GetBlankSheet());
    EXPECT_EQ(nullptr, page->GetPicture());
    // A control given no page at all must still build its blank sheet, and asking for chant areas
    // must not make it reach into the missing page.
    CLCBookPage* none = CLCBookPage::create();
    none->SetPage(nullptr, nullptr, 300, 400, CLCBookPage::kShowChantAreas);
    EXPECT_TRUE(none->Build()) << "a control without its page still builds";
    EXPECT_NE(nullptr, none->GetBlankSheet());
    EXPECT_TRUE(none->GetChantAreas().empty());
    EXPECT_TRUE(none->GetMarks().empty());

    // A height of 0 asks the control to work it out from the page's picture: width 300 gives 400
    // here.
    page->SetPage(nullptr, shown->GetPages()[0], 300, 0, CLCBookPage::kShowChantAreas);
    page->Build();
    EXPECT_TRUE(page->HasDerivedHeight());
    EXPECT_FLOAT_EQ(400, page->getContentSize().height);
    ASSERT_NE(nullptr, page->GetShade());
    EXPECT_FLOAT_EQ(90, page->GetShade()->getRotation()) << "the shade lies along the bottom";
    // The shade is turned by 90 degrees, so its own width and height do not tell where it lies;
    // the bounding box takes the rotation into account.
    const cocos2d::CCRect shade = page->GetShade()->boundingBox();
    EXPECT_NEAR(0, shade.getMinX(), 0.5f) << "from edge to edge";
    EXPECT_NEAR(300, shade.getMaxX(), 0.5f);
    EXPECT_NEAR(0, shade.getMinY(), 0.5f);
    // The red part tells the two tints apart. The audios run a, a, b, a and the tints 0, 0, 255,
    // 0: neighbours on the same audio share a tint and a change of audio switches it.
    std::vector<int> tints;
    for (cocos2d::CCNode* area : page->GetChantAreas())
        tints.push_back(static_cast<CCLayerMultiRectangle*>(area)->fillColor.r);
    EXPECT_EQ((std::vector<int>{0, 0, 255, 0}), tints);
}

// A page control's picture node, its picture come, shows the page turned to; one whose picture is still
// on its way (the place serving it slowly) is let go for a new node, so that picture, arriving late, never
// shows on the page that took the control.
TEST_F(ClassBook, APicturesNodeGoesToTheNextPageOnlyOnceItsOwnPictureHasCome) {
    // Registered before the book opens, so that the pictures of its pages are fake nodes whose
    // arrival the test decides.
    vqtest::FakeDownloadImageNodes pictures;
    vqtest::ScopedService<vqDownloadImageNodeServices> picturesRegistered{pictures};
    CClassBookScene* scene = open(book("[" + Page(1, "") + "," + Page(2, "", "q.png") + "]"));
    ASSERT_NE(nullptr, scene);
    CBookView* view = scene->GetBookView();
    view->GoToPage(0);
    harness.step();
    CLCBookPage* control = view->PageControlAt(0);
    ASSERT_NE(nullptr, control);
    auto* first = dynamic_cast<vqtest::FakeDownloadImageNode*>(control->GetPicture());
    ASSERT_NE(nullptr, first);
    // Arriving before the turn is what allows this node to be used again for the next page.
    first->Arrive();

    view->GoToPage(1);
    harness.step();
    // Both pages are shown through the same control, without which comparing its picture nodes
    // would prove nothing.
    ASSERT_EQ(control, view->PageControlAt(1));
    EXPECT_EQ(first, control->GetPicture()) << "the node whose picture came shows the next page's";
    EXPECT_EQ("q.png", first->initPath);
    EXPECT_FALSE(first->HasArrived());
    // One start for p.png and a second for q.png; the node counts as not arrived again until the
    // new picture comes.
    EXPECT_EQ(2, first->starts);

    // Turned back while q.png is still being fetched, the case in which the node must not be kept.
    view->GoToPage(0);
    harness.step();
    ASSERT_EQ(control, view->PageControlAt(0));
    auto* again = dynamic_cast<vqtest::FakeDownloadImageNode*>(control->GetPicture());
    ASSERT_NE(nullptr, again);
    EXPECT_NE(first, again) << "a node still fetching is let go";
    EXPECT_EQ("p.png", again->initPath);
    EXPECT_EQ(nullptr, first->getParent());
    // The old node finishes only now, after its control has a new one, and must stay off the page.
    first->Arrive();
    harness.step();
    EXPECT_EQ(again, control->GetPicture()) << "the late picture does not come back onto the page";
    EXPECT_EQ(nullptr, first->getParent());
}

// Portrait, the two-page view shows one page a slot: the page turned to takes the control of the one
// that left.
TEST_F(ClassBook, AControlGivenToAnotherPageShowsOnlyThatPagesPictureAreasMarksAndTaps) {
    vqtest::FakeDownloadImageNodes pictures;
    vqtest::ScopedService<vqDownloadImageNodeServices> picturesRegistered{pictures};
    // With the audio already in the cache, the tap further down can play at once without a
    // download.
    cache("b.mp3");
    // A dictation mark has a single point and a list of words, unlike a chant, which has an area
    // and an audio.
    const std::string mark =
        R"({"type":4,"ptlist":[8000,500],"list":[{"words":"cat","voice":"cat.mp3","d":1}]})";
    CBookInfo* shown = book(
        "[" + Page(1, Chant(1000, "a.mp3", 0, 1000) + "," + Chant(5000, "a.mp3", 1000, 2000) + "," + mark) +
        "," + Page(2, Chant(3000, "b.mp3", 0, 1000), "q.png") + "]");
    CClassBookScene* scene = open(shown);
    ASSERT_NE(nullptr, scene);
    CBookView* view = scene->GetBookView();
    view->SetOptions(false, false, true, false);
    view->GoToPage(0);
    view->ApplyPageMarks();
    harness.step();
    CLCBookPage* control = view->PageControlAt(0);
    ASSERT_NE(nullptr, control);
    // The page's three resources split into one mark and two chant areas.
    ASSERT_EQ(1u, control->GetMarks().size());
    ASSERT_EQ(2u, control->GetChantAreas().size());
    cocos2d::CCNode* firstPicture = control->GetPicture();
    ASSERT_NE(nullptr, firstPicture);
    // Held to see them gone from the page: one area is more than the second page needs.
    cocos2d::CCNode* firstMark = control->GetMarks()[0];
    cocos2d::CCNode* spareArea = control->GetChantAreas()[1];
    // Both nodes are taken off the control by the page turn. Without a reference of its own the
    // test would read freed memory when it asks for their parent; the releases follow after those
    // checks.
    firstMark->retain();
    spareArea->retain();
    // Puts a highlight on the first page, so that the turn has one to take away.
    view->ShowFixRscHighlight(chants(shown)[1]);
    ASSERT_NE(nullptr, view->GetHighlightNode());
    cocos2d::CCNode* highlight = view->GetHighlightNode();

    view->GoToPage(1);
    harness.step();
    ASSERT_EQ(control, view->PageControlAt(1)) << "the page that left gave its control to the one coming in";
    CBookPageInfo* second = shown->GetPages()[1];
    EXPECT_EQ(second, control->GetPage());
    auto* picture = dynamic_cast<vqtest::FakeDownloadImageNode*>(control->GetPicture());
    ASSERT_NE(nullptr, picture);
    EXPECT_EQ("q.png", picture->initPath);
    EXPECT_EQ(nullptr, firstPicture->getParent()) << "the first page's picture went with it";
    EXPECT_TRUE(control->GetMarks().empty()) << "the first page's dictation mark stays on its page";
    EXPECT_EQ(nullptr, firstMark->getParent());
    EXPECT_EQ(nullptr, spareArea->getParent());
    firstMark->release();
    spareArea->release();
    ASSERT_EQ(1u, control->GetChantAreas().size());
    auto* area = static_cast<CCLayerMultiRectangle*>(control->GetChantAreas()[0]);
    // The second page's own chant gives the area to compare with. Position and height show that
    // the area was moved to the new chant, and the number of polygons that the old outline was
    // dropped and not added to.
    cocos2d::CCNode* expected = second->GetFixRsc()[0]->CreateAreaNode(control->getContentSize(), 20);
    ASSERT_NE(nullptr, expected);
    EXPECT_NEAR(expected->getPositionY(), area->getPositionY(), 0.5f);
    EXPECT_NEAR(expected->getContentSize().height, area->getContentSize().height, 0.5f);
    EXPECT_EQ(static_cast<CCLayerMultiRectangle*>(expected)->GetPolygons().size(), area->GetPolygons().size())
        << "no outline of the first page's chant is left in it";
    EXPECT_EQ(255, area->fillColor.b) << "the page's first audio takes the first tint";
    EXPECT_NE(control, highlight->getParent()) << "the first page's highlight is not shown on the second";

    // The chant starts at 3000 ten-thousandths, three tenths down the page, so a tap at 0.34 lands
    // in it. A page still answering with the first page's areas would play a.mp3 or nothing.
    harness.tap(OnPageInWorld(control, 0.5f, 0.34f));
    harness.step();
    ASSERT_EQ(1u, player.played.size()) << "a tap on the second page's chant plays it";
    EXPECT_NE(std::string::npos, player.played[0].find("b.mp3")) << player.played[0];
    // Playback ends here, so the page turns that follow are the test's own.
    view->StopPlayback();

    view->GoToPage(0);
    harness.step();
    ASSERT_EQ(control, view->PageControlAt(0));
    EXPECT_EQ(shown->GetPages()[0], control->GetPage());
    ASSERT_EQ(1u, control->GetMarks().size()) << "back on the first page, its mark is there again";
    // The mark is the third resource in the page's list, after the two chants, and its node
    // carries that resource as user data.
    EXPECT_EQ(shown->GetPages()[0]->GetFixRsc()[2], control->GetMarks()[0]->getUserData());
    EXPECT_EQ(2u, control->GetChantAreas().size());

    // Shown again and then turned away from and back to without a step between, so the highlight
    // has to be put back by the turn itself.
    view->ShowFixRscHighlight(chants(shown)[1]);
    view->GoToPage(1);
    view->GoToPage(0);
    ASSERT_NE(nullptr, view->GetHighlightNode()) << "a page turned back to shows its chant's highlight again";
    EXPECT_EQ(control, view->GetHighlightNode()->getParent());
}

TEST_F(ClassBook, TheStoredPageIsShownWhenTheBookHasIt) {
    // The chapter begins on page "3", counted from 1, which is index 2.
    const std::string chapters = R"([{"index_id":1,"name":"Unit","page":"3"}])";
    // An index the book does not have, 9 or -1, falls back to the first chapter's page, index 2.
    // The stored 0 is the case that proves the memory wins over the chapter, as it differs from
    // that fallback.
    const struct {
        int stored;
        int shown;
    } cases[] = {{2, 2}, {9, 2}, {-1, 2}, {0, 0}};
    for (const auto& c : cases) {
        storePage(c.stored);
        CClassBookScene* scene = open(book(Pages(4), chapters));
        ASSERT_NE(nullptr, scene);
        EXPECT_EQ(c.shown, scene->GetBookView()->CurrentPageIndex()) << c.stored;
    }
}

TEST_F(ClassBook, TheShownPageTellsTheIndexIdOfItsChapter) {
    const std::string chapters =
        R"([{"index_id":11,"name":"One","page":"1"},{"index_id":12,"name":"Two","page":"3"}])";
    // Starts from the first page whatever an earlier opening has remembered.
    storePage(0);
    CClassBookScene* scene = open(book(Pages(4), chapters));
    ASSERT_NE(nullptr, scene);
    // Pages count to the chapter that began last at or before them: index 1 still belongs to 11,
    // and index 2, the page named "3", is where 12 starts.
    const struct {
        int page;
        uint64_t chapter;
    } cases[] = {{0, 11}, {1, 11}, {2, 12}, {3, 12}};
    for (const auto& c : cases) {
        scene->GetBookView()->GoToPage(c.page);
        EXPECT_EQ(c.chapter, scene->GetCurrentIndexId()) << c.page;
    }
    EXPECT_EQ(0u, open(book(Pages(2)))->GetCurrentIndexId()) << "a book without chapters";
}

TEST_F(ClassBook, KeysPageTheBookUnlessAToolHoldsThem) {
    CClassBookScene* scene = open(book(Pages(5)));
    ASSERT_NE(nullptr, scene);
    CBookView* view = scene->GetBookView();
    // Each row goes on from the page the row above left, starting at index 0 of five pages: 35
    // jumps to the last page, 36 to the first, 33 and 37 go back one, 34 and 39 go on one. Key 38
    // is taken without turning the page, and 65 is left for others.
    const struct {
        int key;
        bool taken;
        int page;
    } keys[] = {{35, true, 4}, {33, true, 3}, {37, true, 2}, {36, true, 0},
                {34, true, 1}, {39, true, 2}, {38, true, 2}, {65, false, 2}};
    for (const auto& k : keys) {
        EXPECT_EQ(k.taken, scene->OnKey(kKeyDown, k.key)) << k.key;
        EXPECT_EQ(k.page, view->CurrentPageIndex()) << k.key;
    }
    // With this mask set, key 34 is refused; otherwise it would move the book on to index 3.
    scene->SetToolMask(4351);
    EXPECT_FALSE(scene->OnKey(kKeyDown, 34));
    EXPECT_EQ(2, view->CurrentPageIndex());
    // Passing false means the object is not created by asking, so finding it shows that paging
    // wrote it. The refused key left the remembered page at 2.
    vqJson* memory = vqApp::GetShareSettings()->getObject("curpage", false);
    ASSERT_NE(nullptr, memory);
    EXPECT_EQ(2, memory->getInt("b77", -1));
}

TEST_F(ClassBook, TheMouseOverAnAreaHighlightsItFaintlyUntilItLeavesOrAToolHoldsHover) {
    CBookInfo* shown = book(Pages(2, Chant(1000, "a.mp3", 0, 1000) + "," + Chant(5000, "a.mp3", 1000, 2000)));
    CClassBookScene* scene = open(shown);
    ASSERT_NE(nullptr, scene);
    CBookView* view = scene->GetBookView();
    CLCBookPage* page = view->PageControlAt(0);
    ASSERT_NE(nullptr, page);
    const std::vector<CPageFixRscChant*> areas = chants(shown);
    ASSERT_EQ(2u, areas.size());
    // The window's mouse at a point of the page given as fractions from its top left.
    auto move = [&](float x, float y) {
        // Goes from page fractions to world points to window pixels. The engine counts y upwards
        // and the window downwards, so y is turned over twice: 0.14 from the top is 0.86 of the
        // page's height from its bottom, and the world height is then subtracted from the
        // window's. Scale and viewport origin account for a window that differs from the design
        // size.
        const cocos2d::CCSize size = page->getContentSize();
        const cocos2d::CCPoint world = page->convertToWorldSpace(ccp(x * size.width, (1 - y) * size.height));
        cocos2d::CCEGLView& window = harness.view();
        const float height = cocos2d::CCDirector::sharedDirector()->getWinSize().height;
        window.handleHover(
            static_cast<int>(world.x * window.getScaleX() + window.getViewPortRect().origin.x),
            static_cast<int>((height - world.y) * window.getScaleY() + window.getViewPortRect().origin.y));
    };
    // The chants start at 0.1 and 0.5 of the page's height, so 0.14 and 0.54 fall in one each,
    // while 0.95 is below both.
    move(0.5f, 0.14f);
    EXPECT_EQ(areas[0], view->GetHovered());
    cocos2d::CCNode* node = view->GetHoverNode();
    ASSERT_NE(nullptr, node);
    EXPECT_EQ(page, node->getParent());
    move(0.6f, 0.15f);
    // The node is compared and not just the chant, because making a new highlight for every mouse
    // move would also leave the right chant hovered.
    EXPECT_EQ(node, view->GetHoverNode()) << "moving within the area keeps its highlight";
    move(0.5f, 0.54f);
    EXPECT_EQ(areas[1], view->GetHovered());
    EXPECT_EQ(nullptr, node->getParent());
    move(0.5f, 0.95f);
    EXPECT_EQ(nullptr, view->GetHovered());
    EXPECT_EQ(nullptr, view->GetHoverNode());

    scene->SetToolMask(4351);
    move(0.5f, 0.14f);
    EXPECT_EQ(nullptr, view->GetHovered()) << "an open tool holds hover";
    // Closing the tool lets hover work again at the very point that was refused a moment before.
    scene->CloseTool();
    move(0.5f, 0.14f);
    EXPECT_EQ(areas[0], view->GetHovered());
    // The step lets the director switch to the pushed scene. The mouse then moves over the other
    // chant: had the covered scene heard it, the hovered area would have changed to the second
    // one.
    cocos2d::CCDirector::sharedDirector()->pushScene(cocos2d::CCScene::create());
    harness.step();
    move(0.5f, 0.54f);
    EXPECT_EQ(areas[0], view->GetHovered()) << "a scene covered by another no longer hears the mouse";
}

TEST_F(ClassBook, AHiddenHighlightFadesOnItsPageForATenthOfASecondWhileANewOneStartsAfresh) {
    CBookInfo* shown = book(Pages(2, Chant(1000, "a.mp3", 0, 1000) + "," + Chant(5000, "a.mp3", 1000, 2000)));
    CClassBookScene* scene = open(shown);
    ASSERT_NE(nullptr, scene);
    CBookView* view = scene->GetBookView();
    const std::vector<CPageFixRscChant*> areas = chants(shown);
    view->ShowFixRscHighlight(areas[0]);
    auto* old = dynamic_cast<CCLayerMultiRectangle*>(view->GetHighlightNode());
    ASSERT_NE(nullptr, old);
    // Kept alive by the test, since the view lets go of the node when the fade ends and its parent
    // is still to be read.
    old->retain();
    cocos2d::CCNode* page = old->getParent();
    const int fill = old->fillAlpha;
    // A highlight that starts out invisible would make the comparison at half strength
    // meaningless.
    ASSERT_GT(fill, 0);

    view->HideFixRscHighlight();
    // The view gives up the node at once although it is still drawn, so a fading highlight never
    // counts as the current one.
    EXPECT_EQ(nullptr, view->GetHighlightNode());
    // Half the fade time should leave about half the fill, with 2 allowed for rounding.
    harness.step(CBookView::kHighlightFadeSeconds / 2);
    EXPECT_EQ(page, old->getParent());
    EXPECT_NEAR(fill / 2.0, old->fillAlpha, 2);
    // Shown in the middle of the fade, the new highlight must be a node of its own at full
    // strength and not the old one with its fade turned round.
    view->ShowFixRscHighlight(areas[1]);
    ASSERT_NE(nullptr, view->GetHighlightNode());
    EXPECT_NE(old, view->GetHighlightNode());
    EXPECT_EQ(fill, dynamic_cast<CCLayerMultiRectangle*>(view->GetHighlightNode())->fillAlpha);
    // Time runs past the end of the fade, and one more frame lets the removal take place.
    harness.step(CBookView::kHighlightFadeSeconds);
    harness.step();
    EXPECT_EQ(nullptr, old->getParent());
    old->release();
}

TEST_F(ClassBook, DeletingThePagesChantsAsksFirstAndOnOkSavesTheBookWithoutThem) {
    server.on("POST", "/ebook/add_book", vqtest::jsonReply(R"({"result":0,"data":0})"));
    CBookInfo* shown = book(Pages(2, Chant(1000, "a.mp3", 0, 1000) + "," + Chant(5000, "a.mp3", 1000, 2000)));
    CClassBookScene* scene = open(shown);
    ASSERT_NE(nullptr, scene);
    CBookView* view = scene->GetBookView();
    view->GoToPage(0);
    // The first round answers with something other than OK, the second with OK. Both go through
    // the same steps, and the single request counted at the end shows that the first one changed
    // nothing.
    for (int answer : {0, CBookView::kDeleteChantsOk}) {
        SCOPED_TRACE(answer);
        view->AskDeleteChantsOfPage();
        ASSERT_FALSE(dialogs.boxes.empty());
        EXPECT_EQ("do you realy want to delete all chants of page 1 ?", dialogs.boxes.back().text);
        dialogs.press(answer);
        harness.step();
    }
    EXPECT_TRUE(chants(shown).empty());
    ASSERT_NE(nullptr, view->PageControlAt(0));
    EXPECT_TRUE(view->PageControlAt(0)->GetChantAreas().empty()) << "the page shows them gone";
    // The save is sent in the background, so the test waits for the request before counting.
    ASSERT_TRUE(server.waitForRequests(1));
    ASSERT_EQ(1u, server.requestsTo("/ebook/add_book").size()) << "cancel sent nothing";
    EXPECT_NE(std::string::npos, server.requestsTo("/ebook/add_book")[0].body.find(R"("is_voice":0)"))
        << "no chant left in the book";
}

// A new word area is dragged over one page: too small a rectangle is refused, corners on two pages do
// nothing, and a named one lands on its page and the book is saved.
TEST_F(ClassBook, ANewWordAreaIsDraggedOverOnePageAndNamed) {
    server.on("POST", "/ebook/add_book", vqtest::jsonReply(R"({"result":0,"data":0})"));
    CBookInfo* shown = book(Pages(4));
    CClassBookScene* scene = open(shown);
    ASSERT_NE(nullptr, scene);
    CBookView* view = scene->GetBookView();
    view->GoToPage(0);
    harness.step();
    CLCBookPage* page = view->PageControlAt(0);
    ASSERT_NE(nullptr, page);
    auto at = [](CLCBookPage* control, float x, float y) { return OnPageInWorld(control, x, y); };
    view->EditWordRegion(nullptr);
    EXPECT_EQ(4351, scene->GetToolMask()) << "keys and paging wait while the area is drawn";
    // Three hundredths of the page each way is too small for a new area, and the refusal must also
    // end the drawing and free the keys.
    drag(at(page, 0.2f, 0.2f), at(page, 0.23f, 0.23f));
    EXPECT_EQ("invalid region", ShownMessage());
    EXPECT_EQ(nullptr, view->GetWordEditor());
    EXPECT_EQ(0, scene->GetToolMask() & CClassBookScene::kKeysBlocked);

    // The column shows the first page whole and the top of the second.
    ASSERT_TRUE(scene->DoCommand(CClassBookScene::kLayout));
    CBookView* column = scene->GetBookView();
    column->GoToPage(0);
    harness.step();
    CLCBookPage* first = column->PageControlAt(0);
    CLCBookPage* second = column->PageControlAt(1);
    ASSERT_NE(nullptr, first);
    ASSERT_NE(nullptr, second);
    column->EditWordRegion(nullptr);
    // Begins near the foot of the first page and ends just inside the top of the second.
    drag(at(first, 0.5f, 0.9f), at(second, 0.6f, 0.02f));
    EXPECT_EQ(nullptr, column->GetWordEditor()) << "corners on two pages";
    ASSERT_TRUE(scene->DoCommand(CClassBookScene::kLayout));
    ASSERT_EQ(view, scene->GetBookView());

    view->EditWordRegion(nullptr);
    // Twenty by ten hundredths is large enough, so the name editor opens. The area goes into the
    // book only after the text is set and confirmed.
    drag(at(page, 0.2f, 0.2f), at(page, 0.4f, 0.3f));
    ASSERT_NE(nullptr, view->GetWordEditor());
    ASSERT_NE(nullptr, view->GetWordEditor()->GetEdit());
    view->GetWordEditor()->GetEdit()->SetText("cat");
    EXPECT_TRUE(view->GetWordEditor()->OnOk());
    harness.step();
    std::vector<CPageFixRscWord*> words;
    // The page's resources are of mixed types, so the word areas are picked out by their class.
    for (CPageFixRscBase* rsc : shown->GetPages()[0]->GetFixRsc())
        if (auto* word = dynamic_cast<CPageFixRscWord*>(rsc))
            words.push_back(word);
    ASSERT_EQ(1u, words.size());
    EXPECT_EQ("cat", words[0]->word);
    // The drawn area covers 0.2 to 0.4 across and 0.2 to 0.3 down: the first point lies in it, the
    // second to its right.
    EXPECT_TRUE(words[0]->ContainsPoint(cocos2d::CCPoint(0.3f, 0.25f)));
    EXPECT_FALSE(words[0]->ContainsPoint(cocos2d::CCPoint(0.5f, 0.25f)));
    ASSERT_TRUE(server.waitForRequests(1));
    // One save in all, so neither the refused rectangle nor the one over two pages was sent.
    ASSERT_EQ(1u, server.requestsTo("/ebook/add_book").size());
    EXPECT_NE(std::string::npos, server.requestsTo("/ebook/add_book")[0].body.find("cat"));
}

// A long press on a word area lets a textbook administrator draw it again and rename it; anyone else's
// long press edits nothing.
TEST_F(ClassBook, ALongPressOnAWordAreaEditsItForAnAdministratorOnly) {
    server.on("POST", "/ebook/add_book", vqtest::jsonReply(R"({"result":0,"data":0})"));
    // The area runs from 0.1 to 0.3 across and from 0.1 to 0.2 down, so the press at 0.15, 0.15 is
    // on the word.
    CBookInfo* shown = book(Pages(2, R"({"type":3,"word":"sun","ptlist":[1000,1000,3000,2000]})"));
    CClassBookScene* scene = open(shown);
    ASSERT_NE(nullptr, scene);
    CBookView* view = scene->GetBookView();
    CLCBookPage* page = view->PageControlAt(0);
    ASSERT_NE(nullptr, page);
    auto at = [&](float x, float y) { return OnPageInWorld(page, x, y); };
    // OnPageClick takes a point in the page's own space, whereas the drags need world points,
    // hence the two different helpers.
    const cocos2d::CCPoint onWord = OnPage(page, 0.15f, 0.15f);

    view->OnPageClick(page, true, onWord);
    EXPECT_EQ(nullptr, view->GetClipView()) << "not an administrator";

    // Gives the session the right that the view looks up at the press; the same press that did
    // nothing before now starts the drawing.
    session.powers[1175].zones = {0};
    view->OnPageClick(page, true, onWord);
    ASSERT_NE(nullptr, view->GetClipView());
    // Drawing comes first and the editor opens after it, already filled with the old word.
    drag(at(0.5f, 0.5f), at(0.7f, 0.6f));
    ASSERT_NE(nullptr, view->GetWordEditor());
    EXPECT_NE(0, view->GetWordEditor()->GetFlags() & CBottomPopBase::kDeleteFlag) << "a named area may go";
    ASSERT_NE(nullptr, view->GetWordEditor()->GetEdit());
    EXPECT_STREQ("sun", view->GetWordEditor()->GetEdit()->GetText());
    view->GetWordEditor()->GetEdit()->SetText("moon");
    EXPECT_TRUE(view->GetWordEditor()->OnOk());
    // The resource is found again in the page and not held from before, so the check also covers
    // what the book now contains.
    auto* word = dynamic_cast<CPageFixRscWord*>(shown->GetPages()[0]->GetFixRsc().at(0));
    ASSERT_NE(nullptr, word);
    EXPECT_EQ(1u, shown->GetPages()[0]->GetFixRsc().size()) << "the area itself changed";
    EXPECT_EQ("moon", word->word);
    // The area has moved to 0.5 to 0.7 across and 0.5 to 0.6 down, so the old place no longer
    // answers.
    EXPECT_TRUE(word->ContainsPoint(cocos2d::CCPoint(0.6f, 0.55f)));
    EXPECT_FALSE(word->ContainsPoint(cocos2d::CCPoint(0.15f, 0.15f)));
    ASSERT_TRUE(server.waitForRequests(1));
}

// A page held long reports the long press alone: its release is no click, which would play the chant
// under the finger behind the menu the long press opened.
TEST_F(ClassBook, APageHeldLongReportsNoClickOnItsRelease) {
    // Lets the test move the time for the long press forward by hand, so it need not really wait
    // that long.
    UiTestClock clock;
    cocos2d::CCScene* screen = runScene();
    CBookInfo* shown = book(Pages(1));
    CLCBookPage* page = CLCBookPage::create();
    ASSERT_TRUE(page->SetPage(nullptr, shown->GetPages()[0], 300, 400, 0));
    ASSERT_TRUE(page->Build());
    // The control has to stand in the running scene for the harness's touches to reach it.
    screen->addChild(page);
    EventLog log;
    page->SetHandler(&log, event_selector(EventLog::On), nullptr);
    harness.step();
    const cocos2d::CCPoint centre = page->convertToWorldSpace(ccp(150, 200));
    harness.touchBegin(centre);
    harness.step();
    // Just past the limit, and still held: the step after it is where the control can notice how
    // long the touch has lasted.
    clock.advance(CTouchLayer::kLongPressMs + 100);
    harness.step();
    harness.touchEnd(centre);
    // Two frames after the release give a click that is reported late the chance to show up in the
    // log.
    harness.step();
    harness.step();
    EXPECT_EQ((std::vector<int>{CLCBookPage::kEventLongPress}), log.ids);
    log.ids.clear();
    tap(page);
    EXPECT_EQ((std::vector<int>{CLCBookPage::kEventClick}), log.ids) << "a tap is still a click";
}

// A chant takes the audio of its neighbour in the book's order, across pages without chants; the first and
// the last have no neighbour on one side and stay as they are.
TEST_F(ClassBook, AChantTakesTheAudioOfTheChantBeforeOrAfterItInTheBook) {
    server.on("POST", "/ebook/add_book", vqtest::jsonReply(R"({"result":0,"data":0})"));
    // The order is a, b, c, with the empty page between b and c. Chant 2 therefore takes b.mp3
    // from two pages back, while chant 0 has nothing before it and chant 2 nothing after it.
    const struct {
        int chant;  // 0 and 1 on page 1, 2 on page 3
        bool previous;
        const char* audio;  // null: unchanged
    } cases[] = {
        {0, true, nullptr}, {0, false, "b.mp3"}, {2, true, "b.mp3"}, {2, false, nullptr}, {1, true, "a.mp3"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.chant << (c.previous ? " previous" : " next"));
        // A new book for each case, because a successful call changes the chant's audio and would
        // alter what the next case finds.
        CBookInfo* shown =
            book("[" + Page(1, Chant(1000, "a.mp3", 0, 1000) + "," + Chant(3000, "b.mp3", 0, 1000)) + "," +
                 Page(2, "") + "," + Page(3, Chant(1000, "c.mp3", 0, 1000)) + "]");
        CClassBookScene* scene = open(shown);
        ASSERT_NE(nullptr, scene);
        CPageFixRscChant* chant = chants(shown).at(static_cast<size_t>(c.chant));
        const std::string before = chant->rsc;
        // The return value tells whether a neighbour was found; without one, the audio must be the
        // same as before the call.
        EXPECT_EQ(c.audio != nullptr, scene->GetBookView()->UseAdjacentChantAudio(chant, c.previous));
        EXPECT_EQ(c.audio ? c.audio : before, chant->rsc);
    }
}

// A textbook administrator's long press on a chant opens its menu; the menu removes the chant, draws its
// area again or adds a rectangle smaller than a new area may be.
TEST_F(ClassBook, TheChantMenuRemovesAChantOrRedrawsOrExtendsItsArea) {
    server.on("POST", "/ebook/add_book", vqtest::jsonReply(R"({"result":0,"data":0})"));
    CBookInfo* shown = book(Pages(2, Chant(1000, "a.mp3", 0, 1000) + "," + Chant(5000, "a.mp3", 1000, 2000)));
    CClassBookScene* scene = open(shown);
    ASSERT_NE(nullptr, scene);
    CBookView* view = scene->GetBookView();
    CLCBookPage* page = view->PageControlAt(0);
    ASSERT_NE(nullptr, page);
    auto local = [&](float x, float y) { return OnPage(page, x, y); };
    auto world = [&](float x, float y) { return OnPageInWorld(page, x, y); };
    // Long presses at the middle of the page at height y, then taps the menu row that stands for
    // the item. A failed assertion leaves only this lambda, so callers wrap it in
    // ASSERT_NO_FATAL_FAILURE to stop the test as well.
    auto choose = [&](float y, int item) {
        view->OnPageClick(page, true, local(0.5f, y));
        CLabelSelect* menu = view->GetChantMenu();
        ASSERT_NE(nullptr, menu);
        cocos2d::CCNode* row = nullptr;
        // A row's user data holds the item's number itself in place of a pointer, so it is turned
        // back into an integer and never followed.
        for (int i = 0; i < menu->GetNodeCount(); ++i)
            if (static_cast<int>(reinterpret_cast<intptr_t>(menu->GetNode(i)->getUserData())) == item)
                row = menu->GetNode(i);
        ASSERT_NE(nullptr, row);
        tap(row);
        harness.step();
        EXPECT_EQ(nullptr, view->GetChantMenu()) << "the menu closed";
    };

    view->OnPageClick(page, true, local(0.5f, 0.14f));
    EXPECT_EQ(nullptr, view->GetChantMenu()) << "not an administrator";
    session.powers[1175].zones = {0};

    // The press at 0.54 hits the second chant, so the first one is the chant left for the next
    // steps.
    ASSERT_NO_FATAL_FAILURE(choose(0.54f, CBookView::kChantDelete));
    ASSERT_EQ(1u, chants(shown).size());
    // The menu held the keys while it was open and must give them back once it closes.
    EXPECT_EQ(0, scene->GetToolMask() & CClassBookScene::kKeysBlocked);

    CPageFixRscChant* left = chants(shown)[0];
    ASSERT_NO_FATAL_FAILURE(choose(0.14f, CBookView::kChantResetArea));
    ASSERT_NE(nullptr, view->GetClipView());
    // The new rectangle replaces the old area, so two points remain: its opposite corners.
    drag(world(0.2f, 0.6f), world(0.5f, 0.7f));
    ASSERT_EQ(2u, left->GetPoints().size());
    EXPECT_TRUE(left->ContainsPoint(cocos2d::CCPoint(0.3f, 0.65f)));
    EXPECT_FALSE(left->ContainsPoint(cocos2d::CCPoint(0.5f, 0.14f))) << "the old area went";

    // Pressed at 0.65, as the chant now lies between 0.6 and 0.7 and a press at its former place
    // would miss it.
    ASSERT_NO_FATAL_FAILURE(choose(0.65f, CBookView::kChantAddArea));
    drag(world(0.7f, 0.2f), world(0.73f, 0.23f));
    // Two corners for each rectangle: the redrawn one and the added one make four points.
    EXPECT_EQ(4u, left->GetPoints().size())
        << "three hundredths each way make 9, enough for an added rectangle";
    EXPECT_TRUE(left->ContainsPoint(cocos2d::CCPoint(0.715f, 0.215f)));
    // The saves went one after another; the last holds the extended area.
    ASSERT_TRUE(harness.stepUntil([&] { return !shown->IsSaving(); }));
    const auto saves = server.requestsTo("/ebook/add_book");
    ASSERT_FALSE(saves.empty());
    // Points are saved as x and y in ten-thousandths, bottom left corner first and then top right.
    // The drag from 0.2, 0.6 to 0.5, 0.7 thus becomes 2000,7000,5000,6000, and the added rectangle
    // follows with 7000,2300,7300.
    EXPECT_NE(std::string::npos, saves.back().body.find("[2000,7000,5000,6000,7000,2300,7300,"))
        << saves.back().body;
}

TEST_F(ClassBook, TheHighlightGlidesToTheNextChantUnlessItMovesLessThanAPixel) {
    // The second and third chants lie at the same place with different audio, which gives a change
    // of chant without any distance to cover.
    CBookInfo* shown = book(Pages(2, Chant(1000, "a.mp3", 0, 1000) + "," + Chant(5000, "a.mp3", 1000, 2000) +
                                         "," + Chant(5000, "b.mp3", 0, 1000)));
    CClassBookScene* scene = open(shown);
    ASSERT_NE(nullptr, scene);
    CBookView* view = scene->GetBookView();
    const std::vector<CPageFixRscChant*> areas = chants(shown);
    ASSERT_EQ(3u, areas.size());
    const cocos2d::CCSize size = view->PageControlAt(0)->getContentSize();
    // Works out where a chant's highlight has to stand by making an area node for it at the page's
    // size.
    auto target = [&](CPageFixRscChant* chant) { return chant->CreateAreaNode(size, 70)->getPosition(); };
    const cocos2d::CCPoint first = target(areas[0]), second = target(areas[1]);

    // Positions go through the page's space and back: equal to a thousandth of a pixel.
    auto at = [](cocos2d::CCNode* node, const cocos2d::CCPoint& point) {
        return std::abs(node->getPositionX() - point.x) < 1e-3f &&
               std::abs(node->getPositionY() - point.y) < 1e-3f;
    };
    view->ShowFixRscHighlight(areas[0]);
    ASSERT_NE(nullptr, view->GetHighlightNode());
    EXPECT_TRUE(at(view->GetHighlightNode(), first)) << "nothing to glide from";
    view->ShowFixRscHighlight(areas[1]);
    cocos2d::CCNode* gliding = view->GetHighlightNode();
    // Already the second chant's highlight, but it starts from the first one's position.
    EXPECT_TRUE(at(gliding, first));
    // After half the time it should be halfway between the two, to within one pixel.
    harness.step(CBookView::kGlideSeconds / 2);
    EXPECT_NEAR((first.y + second.y) / 2, gliding->getPosition().y, 1);
    // Another full glide time takes it well past the end, where it must rest on the target at its
    // normal scale.
    harness.step(CBookView::kGlideSeconds);
    EXPECT_TRUE(at(gliding, second));
    EXPECT_FLOAT_EQ(1, gliding->getScaleY());

    // The same place on another audio: no glide.
    view->ShowFixRscHighlight(areas[2]);
    // Checked with no step after the call, so it is at its goal from the start.
    EXPECT_TRUE(at(view->GetHighlightNode(), second));
    EXPECT_FLOAT_EQ(1, view->GetHighlightNode()->getScaleY());
}

TEST_F(ClassBook, ToolMaskZeroMeansNoToolAndTheSameMaskChangesNothing) {
    // Cached audio lets the click start playback without a download, so the playlist is filled
    // right away.
    cache("a.mp3");
    CClassBookScene* scene = open(book("[" + Page(1, Chant(1000, "a.mp3", 0, 3000)) + "]"));
    ASSERT_NE(nullptr, scene);
    // Zero is not kept as it is but read back as kPopupTool, the value that stands for no tool.
    scene->SetToolMask(0);
    EXPECT_EQ(CClassBookScene::kPopupTool, scene->GetToolMask());
    CBookView* view = scene->GetBookView();
    CLCBookPage* control = view->PageControlAt(0);
    // The point is in the page's own space with y upwards: 0.86 of the height is 0.14 from the
    // top, inside the chant that starts at 0.1.
    view->OnPageClick(control, false, cocos2d::CCPoint(150, control->getContentSize().height * 0.86f));
    ASSERT_FALSE(view->GetPlaylist().Empty());
    scene->SetToolMask(CClassBookScene::kPopupTool);
    EXPECT_FALSE(view->GetPlaylist().Empty()) << "an unchanged mask leaves playback alone";
    // A mask that really changes ends playback and empties the playlist.
    scene->SetToolMask(4351);
    EXPECT_TRUE(view->GetPlaylist().Empty());
}

TEST_F(ClassBook, OptionsToggleFromTheBarAndPersistForTheUser) {
    CClassBookScene* scene = open(book(Pages(2)));
    ASSERT_NE(nullptr, scene);
    ASSERT_NE(nullptr, scene->GetSideBar(false));
    // Each command switches its option over. All three go from off to on, while continuity, which
    // is not touched, has to be stored as 0.
    for (int command : {CClassBookScene::kRepeat, CClassBookScene::kRect, CClassBookScene::kTranslate})
        EXPECT_TRUE(scene->DoCommand(command));
    vqJson* options = vqApp::GetUserSettings()->getObject("classtool", false);
    ASSERT_NE(nullptr, options);
    EXPECT_EQ(1, options->getInt("repeat", -1));
    EXPECT_EQ(0, options->getInt("continuity", -1));
    EXPECT_EQ(1, options->getInt("rect", -1));
    EXPECT_EQ(1, options->getInt("translate", -1));
    // Both side bars carry the item, so a toggle must be shown on the two of them.
    for (bool right : {false, true})
        EXPECT_TRUE(scene->GetSideBar(right)->IsItemToggled(CClassBookScene::kRepeat)) << right;

    // A second opening takes the options from the user's settings, which shows that they were read
    // back as well as written.
    CClassBookScene* again = open(book(Pages(2)));
    ASSERT_NE(nullptr, again);
    EXPECT_TRUE(again->GetBookView()->IsRepeat());
    EXPECT_TRUE(again->GetBookView()->IsRect());
    EXPECT_FALSE(again->GetBookView()->IsContinuity());
}

TEST_F(ClassBook, WithTheMenuRunningTheBookTakesTheWholeWidthAndTheMenuHidesWhatTheBookCannotServe) {
    // Has to exist before the book opens, as the scene chooses between its own side bars and the
    // running menu while it is set up.
    vqtest::RecordingTeachToolMenu menu;
    CClassBookScene* scene = open(book(Pages(2)));
    ASSERT_NE(nullptr, scene);
    EXPECT_EQ(nullptr, scene->GetSideBar(false));
    EXPECT_EQ(nullptr, scene->GetSideBar(true));
    EXPECT_FLOAT_EQ(scene->mainSize.width, scene->GetBookView()->getContentSize().width);
    // The menu is given the engine scene that holds the book's layer, not the layer itself.
    EXPECT_EQ((std::vector<cocos2d::CCScene*>{static_cast<cocos2d::CCScene*>(scene->getParent())}),
              menu.entered);
    EXPECT_EQ(77u, menu.lastBookId);
    EXPECT_EQ((std::vector<int>{3013, 3014, 3015, 3017, 3012, 3016}), menu.hidden)
        << "no chants, no dictation marks, no translations";
}

TEST_F(ClassBook, ClosingTheBookTellsTheMenuToLetItsSceneGo) {
    vqtest::RecordingTeachToolMenu menu;
    cocos2d::CCScene* under = runScene();
    // The book is handed to scene() through a global parameter, so it must be set before the call;
    // it is taken away right after so that no later scene finds it. The test does this by hand
    // because it needs a scene beneath to return to.
    SetGlobalParam("BookInfo", book(Pages(2)));
    cocos2d::CCScene* scene = CClassBookScene::scene();
    RemoveGlobalParam("BookInfo");
    ASSERT_NE(nullptr, scene);
    harness.director().pushScene(scene);
    harness.step();
    // The scene carries the book's layer as its user object, which is how the command reaches it.
    EXPECT_TRUE(static_cast<CClassBookScene*>(scene->getUserObject())->DoCommand(CClassBookScene::kClose));
    EXPECT_EQ((std::vector<cocos2d::CCScene*>{scene}), menu.left);
    // The menu is told during the command itself, whereas the director goes back to the scene
    // beneath only in the next frame.
    harness.step();
    EXPECT_EQ(under, harness.director().getRunningScene());
}

TEST_F(ClassBook, TheAuditPostsItsVerdictAndTellsTheListsTheyChanged) {
    server.on("POST", "/ebook/audit_book", vqtest::jsonReply(R"({"result":0})"));
    int changes = 0;
    struct Listener : cocos2d::CCObject {
        int* count;
        void On(int, void*, void*, void*) { ++*count; }
    } listener;
    listener.count = &changes;
    // The listener lives on the stack and is known to the global event by address, so it is
    // removed below before the function returns.
    CGlobalEvent::AddListener(CClassBookScene::kBooksChanged, 0, &listener,
                              globalevent_selector(Listener::On), nullptr);
    CClassBookScene* scene = open(book(Pages(1)));
    ASSERT_NE(nullptr, scene);
    scene->AuditBook(false);
    // The event comes after the server's answer, so frames are run until it has been counted.
    ASSERT_TRUE(harness.stepUntil([&] { return changes == 1; }));
    CGlobalEvent::RemoveListenersOf(&listener);
    ASSERT_EQ(1u, server.requestsTo("/ebook/audit_book").size());
    // Refusing sends 2, and the book in memory takes the same value as its status.
    EXPECT_EQ(R"({"index_id":77,"audit":2})", server.requestsTo("/ebook/audit_book")[0].body);
    EXPECT_EQ(2, scene->GetBook()->status);
}

// The tools the page's drawing layer was given, in order.
class RecordingBoard : public vqWhiteBoardPageServices {
public:
    struct Tool {
        int tool;
        int blue;
        float width;
        int opacity;
    };
    bool SetBoardTool(cocos2d::CCNode*, int tool, cocos2d::ccColor3B colour, float width, int opacity,
                      int) override {
        tools.push_back({tool, colour.b, width, opacity});
        // Reports the tool as accepted.
        return true;
    }
    std::vector<Tool> tools;
};

TEST_F(ClassBook, ThePenCommandBringsTheToolBarWhoseToolsReachThePagesDrawing) {
    RecordingBoard board;
    // Registered before the book opens and for the length of the test, so every tool choice from
    // the bar ends up in the recorder.
    vqtest::ScopedService<vqWhiteBoardPageServices> boardRegistered{board};
    CClassBookScene* scene = open(book(Pages(1)));
    ASSERT_NE(nullptr, scene);
    ASSERT_TRUE(scene->DoCommand(CClassBookScene::kTools));
    CClassBookToolLayer* bar = scene->GetToolLayer();
    ASSERT_NE(nullptr, bar);
    ASSERT_EQ(1u, board.tools.size()) << "the bar comes up with the pen";
    EXPECT_EQ(2, board.tools[0].tool);
    // A width of 4 divided by 40 is handed on as 0.1.
    EXPECT_FLOAT_EQ(4.0f / 40, board.tools[0].width) << "the middle width, in the board's units";

    tap(bar->FindButton(32));
    ASSERT_EQ(2u, board.tools.size());
    EXPECT_EQ(200, board.tools[1].opacity);
    EXPECT_EQ(255, board.tools[1].blue);

    EXPECT_EQ(nullptr, bar->FindButton(70)) << "board colours belong to the board";
    // The same command puts the bar away again, and doing so sends one last tool to the page.
    ASSERT_TRUE(scene->DoCommand(CClassBookScene::kTools));
    EXPECT_EQ(nullptr, scene->GetToolLayer());
    ASSERT_EQ(3u, board.tools.size());
    EXPECT_EQ(1, board.tools[2].tool) << "putting the bar away leaves the page to the mouse";
}

TEST_F(ClassBook, PublishingFromTheToolBarAsksFirst) {
    server.on("POST", "/ebook/audit_book", vqtest::jsonReply(R"({"result":0})"));
    session.powers[1175].zones = {0};
    CBookInfo* unpublished = book(Pages(1));
    // Set before opening, so the tool bar is built for a book that is still to be published.
    unpublished->status = 0;
    CClassBookScene* scene = open(unpublished);
    ASSERT_NE(nullptr, scene);
    ASSERT_TRUE(scene->DoCommand(CClassBookScene::kTools));
    // The tap only raises the question; the request list is checked before the answer, so a
    // verdict sent too early would show.
    tap(scene->GetToolLayer()->FindButton(65));
    ASSERT_FALSE(dialogs.boxes.empty());
    EXPECT_EQ("@ctb_auditbook", dialogs.boxes.back().text);
    EXPECT_TRUE(server.requestsTo("/ebook/audit_book").empty()) << "nothing is sent before the answer";
    dialogs.boxes.back().press(65);
    // The verdict goes to the server and back, so the status is waited for over several frames.
    ASSERT_TRUE(harness.stepUntil([&] { return scene->GetBook()->status == 200; }));
    EXPECT_EQ(R"({"index_id":77,"audit":200})", server.requestsTo("/ebook/audit_book")[0].body);
}

TEST_F(ClassBook, TheLocalCopyKeepsTheBookUnderTheSharedFolder) {
    CClassBookScene* scene = open(book(Pages(2)));
    ASSERT_NE(nullptr, scene);
    ASSERT_TRUE(scene->SaveLocalCopy());
    const std::string path = CClassBookScene::LocalCopyPath(scene->GetBook());
    EXPECT_NE(std::string::npos, path.find("books/ctbrsc77.json"));
    // Read with a plain file stream and not through the scene, so the check rests on what was
    // really written.
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    vqJson copy;
    ASSERT_TRUE(copy.parse(text.str().c_str()));
    EXPECT_EQ(77, copy.getInt("index_id", 0));
    // The book's content is a JSON text stored as a string within the copy, so it has to be parsed
    // a second time.
    vqJson content;
    ASSERT_TRUE(content.parse(copy.getString("content", "")));
    ASSERT_NE(nullptr, content.getArray("pagelist"));
    EXPECT_EQ(2u, content.getArray("pagelist")->size());
}

TEST_F(ClassBook, TheClassBooksEnlargeCommandHoldsOffPagingUntilTheClipEnds) {
    CClassBookScene* scene = open(book(Pages(4)));
    ASSERT_NE(nullptr, scene);
    CBookView* view = scene->GetBookView();
    ASSERT_TRUE(scene->DoCommand(CClassBookScene::kFocus));
    CClipFromView* clip = view->GetClipView();
    ASSERT_NE(nullptr, clip);
    // The command's result is not looked at; what counts is that the page stays at 0 while the
    // clip is open.
    scene->DoCommand(CClassBookScene::kNextPage);
    EXPECT_EQ(0, view->CurrentPageIndex());
    // Five points to the left of the clip's own left edge. Touching there ends the clip, and the
    // steps let it go away before the next page command.
    const cocos2d::CCPoint outside = clip->convertToWorldSpace(cocos2d::CCPoint(-5, 5));
    harness.touchBegin(outside);
    harness.step();
    harness.touchEnd(outside);
    harness.step();
    EXPECT_EQ(nullptr, view->GetClipView());
    scene->DoCommand(CClassBookScene::kNextPage);
    EXPECT_EQ(1, view->CurrentPageIndex());
}

}  // namespace

namespace {

TEST_F(ClassBook, TheFootBarsRiseFromBelowTheBookAndSinkAwayDeaf) {
    // Both bars follow the same rules, so each row pairs a command with the getter of its bar. The
    // lambdas capture nothing, which lets them be stored as plain function pointers.
    const struct {
        int command;
        cocos2d::CCNode* (*bar)(CClassBookScene*);
    } bars[] = {
        {CClassBookScene::kTools, [](CClassBookScene* s) -> cocos2d::CCNode* { return s->GetToolLayer(); }},
        {CClassBookScene::kResources,
         [](CClassBookScene* s) -> cocos2d::CCNode* { return s->GetResourceLayer(); }},
    };
    for (const auto& c : bars) {
        CClassBookScene* scene = open(book(Pages(2, Chant(1000, "a.mp3", 0, 1000))));
        ASSERT_NE(nullptr, scene);
        ASSERT_TRUE(scene->DoCommand(c.command));
        cocos2d::CCNode* bar = c.bar(scene);
        ASSERT_NE(nullptr, bar) << c.command;
        // Held by the test, because the bar is asked for its parent after the scene has let it go.
        bar->retain();
        EXPECT_LT(bar->getPositionY(), scene->mainPosition.y) << "it starts below the book";
        // Long enough for the slide to finish in either direction.
        harness.advance(0.4f);
        EXPECT_FLOAT_EQ(scene->mainPosition.y, bar->getPositionY()) << c.command;

        ASSERT_TRUE(scene->DoCommand(c.command));
        // The scene forgets the bar as soon as the command is given, while the node remains its
        // child until it has sunk. Touches must be off in that time, or a bar on its way out could
        // still be used.
        EXPECT_EQ(nullptr, c.bar(scene));
        EXPECT_EQ(scene, bar->getParent()) << "it is still on its way down";
        EXPECT_FALSE(static_cast<cocos2d::CCLayer*>(bar)->isTouchEnabled()) << "and takes no touch";
        harness.advance(0.4f);
        EXPECT_EQ(nullptr, bar->getParent()) << c.command;
        bar->release();
    }
}

}  // namespace

namespace {

// The page memory as the settings file on disk holds it, -1 when it holds none.
int StoredPageOnDisk() {
    // Loads the file into an object of its own, since the shared settings in memory already hold
    // the new page before it is written. A missing file, a missing page memory and a missing entry
    // for the book give -1 alike.
    vqJson settings;
    if (!settings.loadFromFile((vqApp::GetShareDir() + "ShareSettings.json").c_str()))
        return -1;
    vqJson* memory = settings.getObject("curpage", false);
    return memory ? memory->getInt("b77", -1) : -1;
}

TEST_F(ClassBook, ThePageShownLastReachesTheDiskOncePagingRestsOrTheBookCloses) {
    CClassBookScene* scene = open(book(Pages(6)));
    ASSERT_NE(nullptr, scene);
    // Three turns 0.2 seconds apart, closer together than the delay before a write.
    for (int i = 0; i < 3; ++i) {
        scene->DoCommand(CClassBookScene::kNextPage);
        harness.advance(0.2f);
    }
    // The settings in memory follow each turn at once; only the file waits.
    EXPECT_EQ(3, vqApp::GetShareSettings()->getObject("curpage", false)->getInt("b77", -1));
    EXPECT_NE(3, StoredPageOnDisk()) << "not written while the pages still turn";
    // With the 0.2 seconds already passed since the last turn this makes 1.3, enough for the
    // delayed write.
    harness.advance(1.1f);
    EXPECT_EQ(3, StoredPageOnDisk());

    // This turn is followed by a single frame and then by another scene taking over, so the delay
    // cannot have run out and the write must come from closing the book.
    scene->DoCommand(CClassBookScene::kNextPage);
    harness.step();
    runScene();
    EXPECT_EQ(4, StoredPageOnDisk()) << "closing the book writes what is due";
}

TEST_F(ClassBook, ThePageMemoryWaitsForPagingToRestHoweverLongItLasts) {
    // Twelve pages leave room for ten turns from index 0 to 10, so each command really turns a
    // page and none is stopped by the end of the book.
    CClassBookScene* scene = open(book(Pages(12)));
    ASSERT_NE(nullptr, scene);
    // Turning for twice the memory's delay: each turn puts the write off again.
    for (int i = 0; i < 10; ++i) {
        scene->DoCommand(CClassBookScene::kNextPage);
        harness.advance(0.2f);
        // Checked after every turn: a timer that ran on from the first turn would have written
        // about halfway through the two seconds.
        EXPECT_EQ(-1, StoredPageOnDisk()) << "turn " << i;
    }
    // Together with the 0.2 seconds after the last turn this is 0.9, just short of the delay; the
    // next 0.6 make it 1.5 and the page is on the disk.
    harness.advance(0.7f);
    EXPECT_EQ(-1, StoredPageOnDisk()) << "not a second after the last turn";
    harness.advance(0.6f);
    EXPECT_EQ(scene->GetBookView()->CurrentPageIndex(), StoredPageOnDisk());
}

}  // namespace
