/*
 * Drives the teaching-tool menu on a virtual display and checks how it and the class book keep in
 * step. Commands and item events go in through the menu, the running scene shows which screen came
 * up, and the menu mode shows which items it offers. Both tests take the same path first: sign in,
 * launch the tools, wait for the book list, tap its first row.
 */
#include "app/public/vqAppSettings.h"
#include "base/vqJson.h"
#include "engine/core/CCScene.h"
#include "features/ebook/list/CBookListScene.h"
#include "features/ebook/list/CLCBookRow.h"
#include "features/ebook/scene/CClassBookScene.h"
#include "features/ebook/view/CBookView.h"
#include "features/ebook/vqEbookRegistration.h"
#include "features/teachtool/bars/CTTMenuBar.h"
#include "features/teachtool/board/view/CTTWhiteBoardView.h"
#include "features/teachtool/launcher/CTeachTool.h"
#include "features/teachtool/menu/CTeachToolMenu.h"
#include "features/teachtool/vqTeachToolRegistration.h"
#include "os/gtk/GtkSession.h"
#include "runtime/vqGlobalParams.h"
#include "testing/VirtualDisplay.h"
#include "tests/e2e/DemoNoticesShell.h"
#include "ui/widgets/CListView.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace {

// A teacher at the classroom PC opens her textbook from the teaching-tool menu and, after the whiteboard,
// comes back to the same class book; once she closed it, the book item brings the list instead.
class DemoTeachToolBook : public vqtest::DemoNoticesShell {
protected:
    void SetUp() override {
        std::string why;
        if (!vqtest::VirtualDisplay::ensure(&why, "1920x1080x24"))
            GTEST_SKIP() << why;
        // GTK needs a display when it starts, so the virtual one is ensured first. A skip leaves
        // SetUp before the base SetUp has run, yet gtest still calls TearDown.
        if (!os::GtkSession::start())
            GTEST_SKIP() << "an earlier test of this run started without a display, so GTK is not there";
        DemoNoticesShell::SetUp();
    }
    void TearDown() override {
        // The menu is closed while the shell of the base fixture still stands; the base TearDown
        // comes last.
        CTeachTool::CloseMenu();
        RemoveGlobalParam("special_item_uri");
        DemoNoticesShell::TearDown();
    }
    CTeachToolMenu* openMenu() {
        harness.director().runWithScene(cocos2d::CCScene::create());
        harness.step();
        // The parameter is global to the process, so it is set before Launch and removed again in
        // TearDown. The cast only drops const from a literal, which nobody may write to.
        SetGlobalParam("special_item_uri", const_cast<char*>(""));
        // EXPECT rather than ASSERT, because ASSERT returns without a value and this method
        // returns a pointer. Callers therefore check the result for null.
        EXPECT_TRUE(CTeachTool::Launch());
        harness.step();
        return CTeachToolMenu::GetCurrent();
    }
    CBookListScene* list() { return running<CBookListScene>(); }
    CClassBookScene* classBook() { return running<CClassBookScene>(); }

    vqEbookRegistration ebook;
    vqTeachToolRegistration teachTools;
};

TEST_F(DemoTeachToolBook, TheBookItemOpensTheListAndBringsTheClassBookBackAfterTheWhiteboard) {
    ASSERT_TRUE(signIn("teacher.li", "teach123"));
    CTeachToolMenu* menu = openMenu();
    ASSERT_NE(menu, nullptr);
    ASSERT_TRUE(menu->DoCommand(1003));
    // The scene is looked up anew on every step and tested for null first, so the wait may begin
    // before the list is running.
    ASSERT_TRUE(harness.stepUntil([&] { return list() && !list()->IsLoading() && !dialogs.waitingShown; }));
    EXPECT_EQ(menu->GetMenuMode(), 7) << "the book list";
    ASSERT_FALSE(list()->GetRows().empty());
    tapNode(static_cast<cocos2d::CCNode*>(list()->GetRows()[0]->getChildren()->objectAtIndex(0)));
    ASSERT_TRUE(harness.stepUntil([&] { return classBook() != nullptr; }));
    CClassBookScene* book = classBook();
    EXPECT_EQ(book->GetBookIndexId(), 901u);
    EXPECT_EQ(menu->GetMenuMode(), 3) << "the class book's items";
    EXPECT_TRUE(menu->IsShowingBook(901));
    vqJson* settings = vqApp::GetUserSettings();
    ASSERT_NE(settings, nullptr);
    vqJson* tools = settings->getObject("classtool", false);
    ASSERT_NE(tools, nullptr);
    EXPECT_EQ(tools->getChildInt64("draws", "bookid", 0), 901) << "kept in the teacher's settings";

    // The book is left without being closed. It stops being the running scene, but the menu must
    // still be able to bring it back.
    ASSERT_TRUE(menu->DoCommand(1002));
    harness.step();
    EXPECT_EQ(classBook(), nullptr) << "the whiteboard is up";
    ASSERT_TRUE(menu->DoCommand(1003));
    harness.step();
    // Compares the scene itself, not its book id: a second scene opened for book 901 would pass an
    // id check but lose the state of the first.
    EXPECT_EQ(classBook(), book);
    EXPECT_EQ(menu->GetMenuMode(), 3);

    ASSERT_TRUE(book->DoCommand(CClassBookScene::kClose));
    ASSERT_TRUE(harness.stepUntil([&] { return classBook() == nullptr; }));
    // The modes seen so far are 7 for the list, 3 for the class book, 3 again after the
    // whiteboard, and now 1.
    EXPECT_EQ(menu->GetMenuMode(), 1) << "the book lay over the desktop";
    EXPECT_FALSE(menu->IsShowingBook(901));
    ASSERT_TRUE(menu->DoCommand(1003));
    harness.step();
    EXPECT_EQ(classBook(), nullptr) << "the closed book stays closed";
    EXPECT_NE(list(), nullptr);
    // The last book id outlives the closing, while IsShowingBook(901) is already false. The id
    // alone therefore can't tell the book item whether there is a book to return to.
    EXPECT_EQ(menu->GetLastBookId(), 901u);
}

// The menu's items reach the class book through its page's drawing layer: the layout switch, the resource
// bar, then the pen, which takes the bar away and holds the column still, and the mouse, which lets it
// scroll again.
TEST_F(DemoTeachToolBook, TheMenusItemsReachTheClassBookAndItsDrawingLayer) {
    ASSERT_TRUE(signIn("teacher.li", "teach123"));
    CTeachToolMenu* menu = openMenu();
    ASSERT_NE(menu, nullptr);
    ASSERT_TRUE(menu->DoCommand(1003));
    ASSERT_TRUE(harness.stepUntil([&] { return list() && !list()->IsLoading() && !dialogs.waitingShown; }));
    ASSERT_FALSE(list()->GetRows().empty());
    tapNode(static_cast<cocos2d::CCNode*>(list()->GetRows()[0]->getChildren()->objectAtIndex(0)));
    ASSERT_TRUE(harness.stepUntil([&] { return classBook() != nullptr; }));
    CClassBookScene* book = classBook();
    // Hands the menu the event of a clicked item, with the id packed into the first pointer
    // argument, then runs one frame so the effects can be checked. The result is the menu's own
    // answer, taken before that frame.
    const auto click = [&](int item) {
        const bool done = menu->OnMenuEvent(
            CTTMenuBar::kItemClicked, reinterpret_cast<void*>(static_cast<intptr_t>(item)), nullptr, nullptr);
        harness.step();
        return done;
    };

    ASSERT_TRUE(click(CClassBookScene::kLayout));
    ASSERT_EQ(book->GetBookView()->GetLayoutMode(), CBookView::kScroll);
    CListView* column = book->GetBookView()->GetPageList();
    auto* board = dynamic_cast<CTTWhiteBoardView*>(book->GetBookView()->GetDrawingLayer());
    ASSERT_NE(board, nullptr);
    // The resource bar has to be open before the pen is chosen; otherwise the later check that it
    // is gone would pass without proving anything.
    ASSERT_TRUE(click(CClassBookScene::kResources));
    ASSERT_NE(book->GetResourceLayer(), nullptr);
    ASSERT_TRUE(click(2001));
    EXPECT_EQ(board->GetTool(), CTTWhiteBoardView::kPenTool);
    EXPECT_EQ(book->GetResourceLayer(), nullptr) << "the resource bar makes way for the pen";
    EXPECT_FALSE(column->isTouchEnabled()) << "the pages hold still under the pen";
    ASSERT_TRUE(click(2000));
    EXPECT_EQ(board->GetTool(), CTTWhiteBoardView::kMouseTool);
    EXPECT_TRUE(column->isTouchEnabled());
}

}  // namespace
