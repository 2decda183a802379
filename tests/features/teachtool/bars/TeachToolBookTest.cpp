#include "app/public/vqAppEntry.h"
#include "app/public/vqClassBookScreen.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCLayer.h"
#include "engine/core/CCScene.h"
#include "features/teachtool/bars/CTTMenuItem.h"
#include "features/teachtool/bars/CTTSideMenuBar.h"
#include "features/teachtool/menu/CTeachToolMenu.h"
#include "features/teachtool/settings/CTTDrawInfo.h"
#include "runtime/CGlobalEvent.h"
#include "runtime/vqEventIds.h"
#include "testing/RecordingClassroomTools.h"
#include "testing/RecordingShell.h"
#include "testing/ScopedService.h"
#include "tests/features/teachtool/bars/DesktopBarFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct BookScreen : cocos2d::CCLayer, vqClassBookScreen {
    uint64_t GetBookIndexId() override { return book; }
    uint64_t GetCurrentIndexId() override { return chapter; }
    uint64_t book = 42;
    uint64_t chapter = 0;
};

// The menu with its bars beside the textbook: a class book screen that enters and a book list the
// textbook's entry makes.
class TeachToolBook : public vqtest::StartedMenuFixture {
protected:
    ~TeachToolBook() override { screen->release(); }
    cocos2d::CCDirector& director() { return harness.director(); }
    cocos2d::CCScene* top() { return director().getSceneStackTopScene(); }
    // The class book's scene pushed and entered, as the textbook opens it.
    cocos2d::CCScene* openClassBook() {
        cocos2d::CCScene* scene = cocos2d::CCScene::create();
        scene->addChild(screen);
        scene->setUserObject(screen);
        director().pushScene(scene);
        harness.step();
        menu->EnterClassBook(scene);
        return scene;
    }
    bool selected(int id) {
        CTTMenuItem* item = menu->FindItem(id);
        return item && item->m_nState == CTTMenuItem::kSelected;
    }
    void backToDesktop() {
        director().popToRootScene();
        harness.step();
        menu->OnMenuEvent(10000, nullptr, nullptr, nullptr);
    }

    BookScreen* screen = new BookScreen();  // held by the test
    int listsMade = 0;
    vqAppEntryRegistration textbook{1209, [this](const vqAppEntry&) {
                                        ++listsMade;
                                        return cocos2d::CCScene::create();
                                    }};
    vqtest::RecordingShell shell;
    vqtest::ActionTypes log;
    vqtest::ScopedService<vqShellServices> shellSlot{shell};
    vqtest::ScopedService<vqClassLogServices> logSlot{log};
};

// Entering the class book keeps it: the book's items show, its id is saved, and the book item brings it
// back over another mode's screen.
TEST_F(TeachToolBook, TheEnteredClassBookIsKeptAndTheBookItemBringsItBack) {
    cocos2d::CCScene* book = openClassBook();
    EXPECT_EQ(menu->GetMenuMode(), 3);
    EXPECT_TRUE(selected(1003));
    EXPECT_TRUE(selected(2000));
    EXPECT_EQ(menu->GetLastBookId(), 42u);
    EXPECT_TRUE(menu->IsShowingBook(42));
    EXPECT_FALSE(menu->IsShowingBook(43));
    auto* stored = new CTTDrawInfo(1920, false, 96);
    EXPECT_EQ(stored->m_nBookId, 42) << "the settings' book id";
    stored->release();

    EXPECT_TRUE(menu->DoCommand(1003));
    EXPECT_TRUE(log.types.empty()) << "in the book already: nothing more";

    EXPECT_TRUE(menu->DoCommand(1002));
    harness.step();
    ASSERT_NE(top(), book);
    EXPECT_TRUE(menu->DoCommand(1003));
    harness.step();
    EXPECT_EQ(top(), book);
    EXPECT_EQ(director().getSceneStackCount(), 2);
    EXPECT_EQ(menu->GetMenuMode(), 3);
    EXPECT_EQ(log.types, (std::vector<int>{1002, 1003}));
    EXPECT_EQ(listsMade, 0);
}

// A closed class book is let go: the menu takes the mode of what the book lay over, and the book item shows
// the list instead of the closed book. Another scene's close leaves the kept book alone.
TEST_F(TeachToolBook, AClosedClassBookIsLetGoAndTheBookItemShowsTheList) {
    const struct {
        bool overList;
        int modeAfter;
    } cases[] = {{true, 7}, {false, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.overList);
        backToDesktop();
        if (c.overList) {
            EXPECT_TRUE(menu->DoCommand(3000));
            harness.step();
        }
        cocos2d::CCScene* under = top();
        cocos2d::CCScene* book = openClassBook();
        menu->LeaveClassBook(cocos2d::CCScene::create());
        EXPECT_TRUE(menu->IsShowingBook(42));

        menu->LeaveClassBook(book);
        director().popScene();
        harness.step();
        EXPECT_FALSE(menu->IsShowingBook(42));
        EXPECT_EQ(menu->GetLastBookId(), 42u) << "the book id stays for the next list";
        EXPECT_EQ(menu->GetMenuMode(), c.modeAfter);
        EXPECT_EQ(top(), under);
    }
    backToDesktop();
    EXPECT_TRUE(menu->DoCommand(1003));
    harness.step();
    EXPECT_EQ(menu->GetMenuMode(), 7);
    EXPECT_EQ(listsMade, 1);
}

// Without a class book the book item and the bookshelf show the book list, made once and kept.
TEST_F(TeachToolBook, WithoutAClassBookTheBookListIsMadeOnceAndShown) {
    const struct {
        int command;
        bool logged;
    } cases[] = {{1003, true}, {3000, false}, {1003, true}};
    cocos2d::CCScene* list = nullptr;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.command);
        backToDesktop();
        log.types.clear();
        EXPECT_TRUE(menu->DoCommand(c.command));
        harness.step();
        if (!list)
            list = top();
        EXPECT_EQ(top(), list);
        EXPECT_EQ(director().getSceneStackCount(), 2);
        EXPECT_EQ(menu->GetMenuMode(), 7);
        EXPECT_TRUE(selected(1003));
        EXPECT_EQ(log.types, c.logged ? std::vector<int>{c.command} : std::vector<int>{});
    }
    EXPECT_EQ(listsMade, 1);
}

// The textbook moves its one list into every host it makes: after the app dispatcher opened it, the book
// item and the bookshelf show the list in a host of their own instead of the emptied one.
TEST_F(TeachToolBook, AListMovedToAnotherHostIsShownInANewOne) {
    cocos2d::CCLayer* kept = new cocos2d::CCLayer();
    int hosts = 0;
    vqAppEntryRegistration movingList{1209, [&](const vqAppEntry&) {
                                          ++hosts;
                                          cocos2d::CCScene* host = cocos2d::CCScene::create();
                                          if (kept->getParent())
                                              kept->removeFromParentAndCleanup(false);
                                          host->addChild(kept);
                                          host->setUserObject(kept);
                                          return host;
                                      }};
    vqAppEntry dispatched;
    dispatched.appId = 1209;
    for (int command : {3000, 1003}) {
        SCOPED_TRACE(command);
        EXPECT_TRUE(menu->DoCommand(3000));
        harness.step();
        backToDesktop();
        director().pushScene(vqAppEntryFactories::Create(dispatched));
        harness.step();
        backToDesktop();
        EXPECT_TRUE(menu->DoCommand(command));
        harness.step();
        EXPECT_EQ(kept->getParent(), top());
        EXPECT_EQ(menu->GetMenuMode(), 7);
        backToDesktop();
    }
    EXPECT_EQ(hosts, 5) << "the menu's host is kept while it holds the list";
    kept->release();
}

TEST_F(TeachToolBook, WithoutTheTextbookTheBookCommandsFail) {
    vqAppEntryRegistration none{1209, nullptr};
    for (int command : {1003, 3000}) {
        SCOPED_TRACE(command);
        EXPECT_FALSE(menu->DoCommand(command));
        EXPECT_EQ(director().getSceneStackCount(), 1);
    }
    EXPECT_TRUE(log.types.empty());
}

// A sign-out lets go of the login's book screens: the next teacher gets a list of their own.
TEST_F(TeachToolBook, SigningOutForgetsTheBookScreens) {
    openClassBook();
    backToDesktop();
    CGlobalEvent::Fire(vqEvents::kLoggingOut, nullptr, nullptr);
    EXPECT_FALSE(menu->IsShowingBook(42));
    EXPECT_EQ(menu->GetCurrentIndexId(), 0u);
    EXPECT_EQ(menu->GetLastBookId(), 42u) << "the book id stays for the next list";
}

// Lesson preparation and the class test open on the chapter the kept class book shows.
TEST_F(TeachToolBook, LessonPreparationAndTheClassTestOpenOnTheShownChapter) {
    vqtest::RecordingClassroomTools tools;
    vqtest::ScopedService<vqClassroomToolServices> toolsSlot{tools};
    session.schoolZoneId = 100;
    openClassBook();
    const struct {
        uint64_t chapter;
        std::vector<std::string> opened;
    } cases[] = {
        {12, {"class test 0 on 12", "vqshell://vqapp?appid=1069&_reactParam=/home/12"}},
        {0, {"class test 0", "vqshell://vqapp?appid=1069"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.chapter);
        screen->chapter = c.chapter;
        tools.calls.clear();
        shell.uris.clear();
        for (int command : {3102, 1004}) {
            backToDesktop();
            EXPECT_TRUE(menu->DoCommand(command));
        }
        std::vector<std::string> opened = tools.calls;
        opened.insert(opened.end(), shell.uris.begin(), shell.uris.end());
        EXPECT_EQ(opened, c.opened);
    }
}

}  // namespace
