#include "app/public/CAppInfo.h"
#include "app/public/vqClassLogServices.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCEGLView.h"
#include "engine/core/CCScene.h"
#include "engine/core/CCSprite.h"
#include "features/teachtool/bars/CTTMenuItem.h"
#include "features/teachtool/bars/CTTSideMenuBar.h"
#include "features/teachtool/board/objects/CTTDrawObjectBase.h"
#include "features/teachtool/board/scene/CTTWhiteBoardParam.h"
#include "features/teachtool/board/scene/CTTWhiteBoardScene.h"
#include "features/teachtool/board/view/CTTWhiteBoardView.h"
#include "features/teachtool/desktop/CWinForDraw.h"
#include "features/teachtool/menu/CTeachToolMenu.h"
#include "os/gtk/GtkLayeredWindow.h"
#include "runtime/CGlobalEvent.h"
#include "runtime/vqEventIds.h"
#include "features/teachtool/settings/CTTDrawInfo.h"
#include "testing/RecordingClassroomTools.h"
#include "testing/RecordingNotices.h"
#include "testing/RecordingShell.h"
#include "testing/ScopedService.h"
#include "tests/features/teachtool/bars/DesktopBarFixture.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The floating menu on a virtual display: its three side bars, their items and the modes.
class TeachToolMenuBars : public vqtest::StartedMenuFixture {
protected:
    CTTMenuBar* bottom() { return menu->GetSideBar(4)->GetInner(); }
    // Where the window stands among the screen's top-level windows, bottom first; -1 when not there.
    int stackIndex(unsigned long window) {
        Display* display = XOpenDisplay(nullptr);
        Window root = 0, parent = 0;
        Window* children = nullptr;
        unsigned count = 0;
        int index = -1;
        if (display && XQueryTree(display, DefaultRootWindow(display), &root, &parent, &children, &count)) {
            for (unsigned i = 0; i < count; ++i)
                if (children[i] == window)
                    index = static_cast<int>(i);
            XFree(children);
        }
        if (display)
            XCloseDisplay(display);
        return index;
    }
    std::vector<int> shownBottomItems() {
        std::vector<int> ids;
        for (CTTMenuItem* item : bottom()->GetItems())
            if (item->m_nState != CTTMenuItem::kHidden)
                ids.push_back(item->m_nId);
        return ids;
    }
};

TEST_F(TeachToolMenuBars, TheMenuStartsWithItsThreeBarsInModeOne) {
    ASSERT_NE(menu->GetSideBar(1), nullptr);
    EXPECT_FALSE(menu->GetSideBar(1)->IsOpen());
    EXPECT_TRUE(menu->GetSideBar(2)->IsOpen());
    EXPECT_FALSE(menu->GetSideBar(4)->IsOpen());
    for (int side : {1, 2, 4})
        EXPECT_FALSE(menu->GetSideBar(side)->IsHidden()) << side;
    EXPECT_EQ(menu->GetMenuMode(), 1);
    EXPECT_EQ(shownBottomItems(), (std::vector<int>{99999, 2000, 2001, 2002, 7007, 2006, 99999}));
    EXPECT_EQ(menu->FindItem(2006)->m_nState, CTTMenuItem::kDisabled) << "nothing drawn, nothing to save";
    EXPECT_EQ(menu->FindItem(5013)->m_nState, CTTMenuItem::kHidden);
    vqBarRect work = CTTMenuBar::WorkArea();
    EXPECT_EQ(menu->GetSideBar(2)->GetInner()->GetRect().right, work.right);
    EXPECT_EQ(menu->GetSideBar(4)->GetRect().bottom, work.bottom);
}

// Other programs find the menu's windows by their class, and a launcher the running menu by its left
// toggle's title; both as the X server holds them.
TEST_F(TeachToolMenuBars, TheMenuWindowsCarryTheirClassAndTheLeftToggleItsTitle) {
    Display* display = XOpenDisplay(nullptr);
    ASSERT_NE(display, nullptr);
    const struct {
        int side;
        bool inner;
        const char* title;
    } cases[] = {{1, false, "ttmsg"},    {1, true, "VQTopMenu"},  {2, false, "VQTopMenu"},
                 {2, true, "VQTopMenu"}, {4, false, "VQTopMenu"}, {4, true, "VQTopMenu"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "side " << c.side << (c.inner ? " inner" : " toggle"));
        CTTSideMenuBar* side = menu->GetSideBar(c.side);
        const unsigned long window =
            c.inner ? side->GetInner()->GetWindow()->x11Window() : side->GetWindow()->x11Window();
        ASSERT_NE(window, 0ul);
        char* name = nullptr;
        XFetchName(display, window, &name);
        EXPECT_EQ(name ? std::string(name) : std::string(), c.title);
        if (name)
            XFree(name);
        XClassHint hint{};
        ASSERT_NE(XGetClassHint(display, window, &hint), 0);
        EXPECT_STREQ(hint.res_class, "_VQWNDMENU_");
        EXPECT_STREQ(hint.res_name, "_VQWNDMENU_");
        XFree(hint.res_name);
        XFree(hint.res_class);
    }
    XCloseDisplay(display);
}

TEST_F(TeachToolMenuBars, ModesChangeTheBottomBar) {
    ASSERT_TRUE(menu->SetMenuMode(2, true));
    EXPECT_TRUE(menu->GetSideBar(4)->IsOpen());
    std::vector<int> whiteboard = shownBottomItems();
    EXPECT_NE(std::find(whiteboard.begin(), whiteboard.end(), 2003), whiteboard.end());
    EXPECT_FALSE(menu->SetMenuMode(12, false));
    EXPECT_EQ(menu->GetMenuMode(), 12);
    EXPECT_EQ(shownBottomItems(), whiteboard) << "mode 12 changes no bar";
    EXPECT_FALSE(menu->SetMenuMode(14, false));
    ASSERT_TRUE(menu->SetMenuMode(7, false));
    EXPECT_TRUE(menu->GetSideBar(4)->IsHidden());
}

// The pen item runs the desktop pen and shows selected; the left and right bars are never open together.
TEST_F(TeachToolMenuBars, ItemsRunTheirCommands) {
    menu->GetSideBar(4)->Open();
    click(bottom(), 2001);
    ASSERT_NE(menu->GetDrawWindow(), nullptr);
    EXPECT_TRUE(menu->GetDrawWindow()->IsDrawing());
    EXPECT_EQ(bottom()->FindItem(2001)->m_nState, CTTMenuItem::kSelected);
    EXPECT_EQ(bottom()->FindItem(2000)->m_nState, CTTMenuItem::kNormal);
    EXPECT_TRUE(gtkUntil([&] {
        return stackIndex(bottom()->GetWindow()->x11Window()) >
               stackIndex(menu->GetDrawWindow()->GetWindow()->x11Window());
    })) << "the bar stays above the window the pen writes on";
    click(bottom(), 2000);
    EXPECT_FALSE(menu->GetDrawWindow()->IsDrawing());

    CTTSideMenuBar* left = menu->GetSideBar(1);
    click(left, CTTSideMenuBar::kOpenItem);
    EXPECT_TRUE(left->IsOpen());
    EXPECT_FALSE(menu->GetSideBar(2)->IsOpen());
}

// A web page's window that comes on screen after the switch, over the bars, goes under them again.
TEST_F(TeachToolMenuBars, AWebWindowShownLaterGoesUnderTheBars) {
    Display* display = XOpenDisplay(nullptr);
    ASSERT_NE(display, nullptr);
    const Window page = XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, 400, 300, 0, 0, 0);
    XMapRaised(display, page);
    XSync(display, False);
    const unsigned long bar = menu->GetSideBar(2)->GetInner()->GetWindow()->x11Window();
    ASSERT_GT(stackIndex(page), stackIndex(bar));
    CGlobalEvent::Fire(vqEvents::kWebWindowShown, reinterpret_cast<void*>(intptr_t{1}), nullptr);
    EXPECT_TRUE(gtkUntil([&] { return stackIndex(bar) > stackIndex(page); }));
    XDestroyWindow(display, page);
    XCloseDisplay(display);
}

// The desktop is drawn on only in the desktop modes with the bottom bar shown.
TEST_F(TeachToolMenuBars, DrawingWorksOnlyInTheDesktopModes) {
    const struct Case {
        int mode;
        bool draws;
    } cases[] = {{2, false}, {3, false}, {7, false}, {8, false}, {4, true}, {11, true}, {1, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        menu->SetMenuMode(c.mode, false);
        EXPECT_EQ(menu->DoCommand(2001), c.draws);
        EXPECT_EQ(menu->DoCommand(7005), c.draws);
    }
    EXPECT_TRUE(menu->DoCommand(7007));
    for (int id : {7005, 7006, 7007, 2006})
        EXPECT_EQ(menu->FindItem(id)->m_nState, CTTMenuItem::kDisabled) << id;
}

// The view options of the more menu switch their setting and show it.
TEST_F(TeachToolMenuBars, ViewOptionsSwitchTheirSetting) {
    CTTDrawInfo& settings = menu->GetDrawInfo();
    settings.m_bHighContrast = false;
    settings.m_bAutoSave = false;
    ASSERT_TRUE(menu->DoCommand(5001));
    EXPECT_TRUE(settings.m_bLargeScreen);
    EXPECT_EQ(menu->FindItem(5001)->m_nState, CTTMenuItem::kHidden);
    EXPECT_EQ(menu->FindItem(5002)->m_nState, CTTMenuItem::kNormal);
    ASSERT_TRUE(menu->DoCommand(5002));
    EXPECT_FALSE(settings.m_bLargeScreen);
    EXPECT_EQ(menu->FindItem(5001)->m_nState, CTTMenuItem::kNormal);
    EXPECT_EQ(menu->FindItem(5002)->m_nState, CTTMenuItem::kHidden);
    ASSERT_TRUE(menu->DoCommand(5007));
    EXPECT_TRUE(settings.m_bHighContrast);
    EXPECT_EQ(menu->FindItem(5007)->m_nState, CTTMenuItem::kSelected);
    ASSERT_TRUE(menu->DoCommand(3032));
    EXPECT_TRUE(settings.m_bAutoSave);
    EXPECT_EQ(menu->FindItem(3032)->m_nState, CTTMenuItem::kSelected);
    ASSERT_TRUE(menu->DoCommand(5007));
    EXPECT_EQ(menu->FindItem(5007)->m_nState, CTTMenuItem::kNormal);
}

// Another process's class test arrives as a click of the left bar on the class test from the resource
// centre; the same item from the exam menu opens it without.
TEST_F(TeachToolMenuBars, AHandedOverClassTestOpensFromTheResourceCentre) {
    vqtest::RecordingClassroomTools tools;
    vqtest::ScopedService<vqClassroomToolServices> toolsSlot{tools};
    session.schoolZoneId = 100;
    menu->OnClassTestRequest();
    EXPECT_EQ(GetGlobalParam("from_resource"), nullptr);
    EXPECT_EQ(menu->GetMenuMode(), 6);
    // Back on the desktop the class test opens afresh.
    menu->OnMenuEvent(10000, nullptr, nullptr, nullptr);
    EXPECT_TRUE(menu->DoCommand(3102));
    EXPECT_EQ(tools.calls, (std::vector<std::string>{"class test 0 from resources", "class test 0"}));
}

// The spotlight freezes the desktop without the bars on it; leaving it brings them back.
TEST_F(TeachToolMenuBars, TheSpotlightHidesTheBars) {
    vqtest::RecordingClassroomTools tools;
    vqtest::ScopedService<vqClassroomToolServices> toolsSlot{tools};
    tools.desktop = cocos2d::CCSprite::create();
    tools.desktop->retain();
    ASSERT_TRUE(menu->DoCommand(1006));
    harness.step();
    for (int side : {1, 2, 4})
        EXPECT_TRUE(menu->GetSideBar(side)->IsHidden()) << side;
    harness.director().popScene();
    harness.step();
    for (int side : {1, 2, 4})
        EXPECT_FALSE(menu->GetSideBar(side)->IsHidden()) << side;
    tools.desktop->release();
}

// Entering the root screen hides the program's window and brings the bars back in mode 1; a screen over it
// shows the window.
TEST_F(TeachToolMenuBars, TheRootScreenHidesAndShowsTheProgramWindow) {
    ASSERT_TRUE(menu->SetMenuMode(2, true));
    cocos2d::CCDirector& director = harness.director();
    director.pushScene(cocos2d::CCScene::create());
    ASSERT_TRUE(harness.stepUntil([&] { return harness.view().isWindowShown(); }));
    director.popScene();
    ASSERT_TRUE(harness.stepUntil([&] { return !harness.view().isWindowShown(); }));
    EXPECT_EQ(menu->GetMenuMode(), 1);
    EXPECT_FALSE(menu->GetSideBar(4)->IsOpen());
}

// Half-screen mode closes the side bars' open sub-menus before it moves the desktop, and ends on the next
// toggle.
TEST_F(TeachToolMenuBars, HalfScreenModeClosesTheOpenSubMenus) {
    CTTMenuBar* right = menu->GetSideBar(2)->GetInner();
    ASSERT_TRUE(right->OpenSubMenu(1009));
    ASSERT_NE(right->GetOpenSubMenu(), nullptr);
    EXPECT_TRUE(menu->DoCommand(5004));
    EXPECT_EQ(right->GetOpenSubMenu(), nullptr);
    EXPECT_TRUE(menu->DoCommand(5004));
}

// What the menu does not run reaches the screen listening on it; what it runs does not, except the new pen
// size of the view options.
TEST_F(TeachToolMenuBars, UnhandledCommandsReachTheListeningScreen) {
    vqtest::BarEventLog screen;
    screen.listen(menu);
    CTTMenuBar* bar = bottom();
    const auto click = [&](int id) {
        return menu->OnMenuEvent(CTTMenuBar::kItemClicked, reinterpret_cast<void*>(static_cast<intptr_t>(id)),
                                 bar, nullptr);
    };
    EXPECT_TRUE(click(6100));
    EXPECT_TRUE(click(2500));
    EXPECT_TRUE(click(2000));
    EXPECT_EQ(screen.events, (std::vector<std::string>{"2000:6100", "2000:2500"}));
    screen.events.clear();
    EXPECT_TRUE(menu->DoCommand(5002));
    EXPECT_EQ(screen.events, (std::vector<std::string>{"2000:6100"}));
    menu->ClearHandler();
    EXPECT_FALSE(click(2500)) << "nobody listens";
}

// The menu's modes with screens of their own, over the root screen.
class TeachToolScreenModes : public TeachToolMenuBars {
protected:
    cocos2d::CCDirector& director() { return harness.director(); }
    cocos2d::CCScene* pushScreen() {
        cocos2d::CCScene* scene = cocos2d::CCScene::create();
        director().pushScene(scene);
        harness.step();
        return scene;
    }
    std::vector<cocos2d::CCScene*> screensAboveRoot() {
        std::vector<cocos2d::CCScene*> screens;
        for (int level = 1; level < director().getSceneStackCount(); ++level)
            screens.push_back(director().getSceneStackLevelScene(level));
        return screens;
    }

    vqtest::RecordingShell shell;
    vqtest::ActionTypes log;
    vqtest::ScopedService<vqShellServices> shellSlot{shell};
    vqtest::ScopedService<vqClassLogServices> logSlot{log};
};

// The whiteboard item twice opens the whiteboard once and logs one action.
TEST_F(TeachToolScreenModes, TheWhiteboardOpensOnce) {
    EXPECT_TRUE(menu->DoCommand(1002));
    harness.step();
    ASSERT_EQ(director().getSceneStackCount(), 2);
    cocos2d::CCScene* board = director().getSceneStackTopScene();
    EXPECT_EQ(menu->GetMenuMode(), 2);
    EXPECT_TRUE(menu->DoCommand(1002));
    harness.step();
    EXPECT_EQ(director().getSceneStackCount(), 2);
    EXPECT_EQ(director().getSceneStackTopScene(), board);
    EXPECT_EQ(log.types, (std::vector<int>{1002}));
}

// While the whiteboard is on screen its board takes the tools the menu hands on; off screen nobody does.
TEST_F(TeachToolScreenModes, TheWhiteboardOnScreenTakesTheMenusTools) {
    ASSERT_TRUE(menu->DoCommand(1002));
    harness.step();
    CTTWhiteBoardScene* whiteboard = CTTWhiteBoardScene::GetNormalScene();
    ASSERT_NE(whiteboard, nullptr);
    const auto click = [&](int id) {
        return menu->OnMenuEvent(CTTMenuBar::kItemClicked, reinterpret_cast<void*>(static_cast<intptr_t>(id)),
                                 bottom(), nullptr);
    };
    struct Case {
        int item;
        CTTWhiteBoardView::Tool tool;
    } cases[] = {{2002, CTTWhiteBoardView::kEraserTool},
                 {2001, CTTWhiteBoardView::kPenTool},
                 {2000, CTTWhiteBoardView::kMouseTool}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.item);
        EXPECT_TRUE(click(c.item));
        ASSERT_NE(whiteboard->GetCurrentBoard(), nullptr);
        EXPECT_EQ(whiteboard->GetCurrentBoard()->GetTool(), c.tool);
    }
    // Another board of the set takes them from now on.
    EXPECT_TRUE(click(2501));
    CTTWhiteBoardView* second = whiteboard->GetCurrentBoard();
    EXPECT_EQ(whiteboard->GetCurrentIndex(), 1);
    EXPECT_TRUE(click(2001));
    EXPECT_EQ(second->GetTool(), CTTWhiteBoardView::kPenTool);
    pushScreen();
    EXPECT_FALSE(click(2001)) << "a screen over the whiteboard";
    director().popScene();
    harness.step();
    EXPECT_TRUE(click(2002));
    EXPECT_EQ(second->GetTool(), CTTWhiteBoardView::kEraserTool);
}

// Pictures handed to the whiteboard set the bottom bar: paging only when there is more than one.
TEST_F(TeachToolScreenModes, PicturesPageOnlyWhenThereAreSeveral) {
    const struct Case {
        int pictures;
        int mode;
    } cases[] = {{1, 8}, {2, 9}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pictures);
        CTTWhiteBoardParam* param = CTTWhiteBoardParam::create();
        for (int i = 0; i < c.pictures; ++i)
            param->AddPicture(cocos2d::CCNode::create());
        SetGlobalParam(CTTWhiteBoardScene::kParamName, param);
        CTTWhiteBoardScene* scene = CTTWhiteBoardScene::create();
        RemoveGlobalParam(CTTWhiteBoardScene::kParamName);
        ASSERT_NE(scene, nullptr);
        scene->retain();
        EXPECT_EQ(menu->GetMenuMode(), c.mode);
        scene->release();
    }
}

// With the insert menu open each kind of line is drawn again on the next drag; once the menu is closed the
// line tool ends with the line drawn.
TEST_F(TeachToolScreenModes, LinesKeepCreatingWhileTheInsertMenuIsOpen) {
    ASSERT_TRUE(menu->DoCommand(1002));
    harness.step();
    CTTWhiteBoardScene* whiteboard = CTTWhiteBoardScene::GetNormalScene();
    ASSERT_NE(whiteboard, nullptr);
    CTTWhiteBoardView* view = whiteboard->GetCurrentBoard();
    ASSERT_NE(view, nullptr);
    CTTMenuItem* insert = menu->FindItem(2003);
    ASSERT_TRUE(insert && insert->m_pSubMenu);
    const auto drawLine = [&](float y) {
        harness.touchBegin(cocos2d::CCPoint(300, y));
        harness.touchMove(cocos2d::CCPoint(400, y + 10));
        harness.touchMove(cocos2d::CCPoint(500, y + 20));
        harness.touchEnd(cocos2d::CCPoint(500, y + 20));
    };
    for (int type : {100, 101, 102, 103}) {
        SCOPED_TRACE(type);
        insert->m_pSubMenu->Show();
        const size_t before = view->GetObjects().size();
        ASSERT_TRUE(view->OnCommand(2000, reinterpret_cast<void*>(static_cast<intptr_t>(8000 + type)), nullptr,
                                    nullptr));
        drawLine(200);
        ASSERT_EQ(view->GetObjects().size(), before + 1);
        EXPECT_EQ(view->GetObjects().back()->type, type);
        EXPECT_EQ(view->GetCreationType(), type) << "the menu is open: the next drag draws another";
        drawLine(300);
        EXPECT_EQ(view->GetObjects().size(), before + 2);
        insert->m_pSubMenu->Hide();
        drawLine(400);
        EXPECT_EQ(view->GetCreationType(), 0) << "the menu is closed: the tool ends";
    }
}

// Homework opens its app the first time; its screens come back exactly after the whiteboard, and go
// once the teacher is back on the desktop.
TEST_F(TeachToolScreenModes, HomeworkScreensComeBackAfterTheWhiteboard) {
    const std::string homework = "vqshell://vqapp?appid=1166&_reactParam=/?from_teach_tool=1";
    EXPECT_TRUE(menu->DoCommand(1008));
    EXPECT_EQ(shell.uris, (std::vector<std::string>{homework}));
    EXPECT_EQ(menu->GetMenuMode(), 5);
    const std::vector<cocos2d::CCScene*> screens{pushScreen(), pushScreen()};

    EXPECT_TRUE(menu->DoCommand(1002));
    harness.step();
    EXPECT_EQ(menu->GetRememberedStackSize(5), 2);
    ASSERT_EQ(director().getSceneStackCount(), 2) << "the whiteboard alone over the root";

    EXPECT_TRUE(menu->DoCommand(1008));
    harness.step();
    EXPECT_EQ(screensAboveRoot(), screens);
    EXPECT_EQ(shell.uris.size(), 1u) << "the app is not opened again";

    EXPECT_TRUE(menu->DoCommand(2009));
    harness.step();
    menu->OnMenuEvent(10000, nullptr, nullptr, nullptr);
    EXPECT_EQ(menu->GetRememberedStackSize(5), 0) << "back on the desktop the homework screens go";
    EXPECT_TRUE(menu->DoCommand(1008));
    EXPECT_EQ(shell.uris.size(), 2u);
}

// Lesson preparation and the three exam tools open their homes from the desktop, signed in with a school;
// a second click in their mode opens nothing and logs nothing.
TEST_F(TeachToolScreenModes, LessonPreparationAndTheExamToolsOpenTheirHomes) {
    vqtest::RecordingClassroomTools tools;
    vqtest::ScopedService<vqClassroomToolServices> toolsSlot{tools};
    session.schoolZoneId = 100;
    const struct {
        int command;
        int mode;
        const char* call;  // of the classroom tools, or the link run
    } cases[] = {{3100, 10, "keypad app 0"},
                 {3101, 11, "keypad app 1"},
                 {3102, 6, "class test 0"},
                 {1004, 4, "vqshell://vqapp?appid=1069"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.command);
        menu->OnMenuEvent(10000, nullptr, nullptr, nullptr);
        tools.calls.clear();
        shell.uris.clear();
        log.types.clear();
        EXPECT_TRUE(menu->DoCommand(c.command));
        EXPECT_EQ(menu->GetMenuMode(), c.mode);
        std::vector<std::string> opened = tools.calls;
        opened.insert(opened.end(), shell.uris.begin(), shell.uris.end());
        EXPECT_EQ(opened, (std::vector<std::string>{c.call}));
        if (CTTMenuItem* item = menu->GetSideBar(1)->GetInner()->FindItem(c.command)) {
            EXPECT_EQ(item->m_nState, CTTMenuItem::kSelected);
        }
        EXPECT_EQ(log.types, (std::vector<int>{c.command}));
        EXPECT_TRUE(menu->DoCommand(c.command));
        EXPECT_EQ(tools.calls.size() + shell.uris.size(), 1u) << "already there";
        EXPECT_EQ(log.types.size(), 1u);
    }
}

// Without a school they say why and stay on the desktop; signed out they ask for a sign-in.
TEST_F(TeachToolScreenModes, WithoutASchoolTheExamToolsSayWhy) {
    vqtest::RecordingClassroomTools tools;
    vqtest::ScopedService<vqClassroomToolServices> toolsSlot{tools};
    vqtest::RecordingNotices notices;
    vqtest::ScopedService<vqNoticeWindowServices> noticesSlot{notices};
    installTextTables(R"({"MsgStrings":{"ct_noschool":"No school."}})");
    harness.view().showWindow(false);
    for (int command : {3100, 3101, 3102, 1004}) {
        SCOPED_TRACE(command);
        notices.texts.clear();
        EXPECT_TRUE(menu->DoCommand(command));
        EXPECT_EQ(notices.texts, (std::vector<std::string>{"No school."}));
        EXPECT_EQ(menu->GetMenuMode(), 1);
    }
    EXPECT_TRUE(tools.calls.empty());
    EXPECT_TRUE(shell.uris.empty());
    EXPECT_TRUE(log.types.empty());
}

// An exam tool whose home cannot open says why: its pages missing from the user's apps, or the tool refused.
TEST_F(TeachToolScreenModes, AnExamToolThatCannotOpenSaysWhy) {
    vqClassroomToolServices none;
    vqtest::ScopedService<vqClassroomToolServices> toolsSlot{none};
    vqtest::RecordingNotices notices;
    vqtest::ScopedService<vqNoticeWindowServices> noticesSlot{notices};
    installTextTables(
        R"({"MsgStrings":{"ct_tool_unavailable":"Not here.","ct_tool_app_missing":"No pages."}})");
    harness.view().showWindow(false);
    session.schoolZoneId = 100;
    struct Case {
        int command;
        int pageApp;  // listed among the user's apps, 0 for none
        const char* told;
    };
    const Case cases[] = {
        {3100, 0, "No pages."},    {3101, 0, "No pages."},    {3102, 0, "No pages."},
        {3100, 1289, "Not here."}, {3101, 1289, "Not here."}, {3102, 1205, "Not here."},
        {3102, 1289, "No pages."}, {3100, 1205, "No pages."},
    };
    CAppInfo page;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.command) + " with app " + std::to_string(c.pageApp));
        shell.apps.clear();
        if (c.pageApp)
            shell.apps[c.pageApp] = &page;
        menu->OnMenuEvent(10000, nullptr, nullptr, nullptr);
        notices.texts.clear();
        EXPECT_TRUE(menu->DoCommand(c.command));
        EXPECT_EQ(notices.texts, (std::vector<std::string>{c.told}));
    }
    shell.apps.clear();
}

// Lesson preparation and homework whose link the client refuses say why on the notice window, the client
// window being hidden under the tools: their pages missing from the user's apps, or refused here.
TEST_F(TeachToolScreenModes, ARefusedLessonOrHomeworkLinkSaysWhy) {
    vqtest::RecordingNotices notices;
    vqtest::ScopedService<vqNoticeWindowServices> noticesSlot{notices};
    installTextTables(
        R"({"MsgStrings":{"ct_tool_unavailable":"Not here.","ct_tool_app_missing":"No pages."}})");
    harness.view().showWindow(false);
    session.schoolZoneId = 100;
    struct Case {
        int command;
        int app;  // listed among the user's apps, 0 for none
        bool runs;
        std::vector<std::string> told;
    };
    const Case cases[] = {
        {1004, 0, false, {"No pages."}}, {1004, 1069, false, {"Not here."}}, {1004, 1069, true, {}},
        {1008, 0, false, {"No pages."}}, {1008, 1166, false, {"Not here."}}, {1008, 1166, true, {}},
        {1008, 1069, false, {"No pages."}},
    };
    CAppInfo page;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.command) + " with app " + std::to_string(c.app));
        shell.apps.clear();
        if (c.app)
            shell.apps[c.app] = &page;
        shell.runsUris = c.runs;
        menu->OnMenuEvent(10000, nullptr, nullptr, nullptr);
        notices.texts.clear();
        shell.uris.clear();
        EXPECT_TRUE(menu->DoCommand(c.command));
        EXPECT_EQ(shell.uris.size(), 1u);
        EXPECT_EQ(notices.texts, c.told);
    }
    shell.apps.clear();
    shell.runsUris = true;
}

// Lesson preparation, the exam and lesson preparation again: the lesson-preparation screens come back as
// they were. The exam tools keep one of their modes' screens: the report forgets the exam's.
TEST_F(TeachToolScreenModes, TheModesKeepTheirScreens) {
    vqtest::RecordingClassroomTools tools;
    vqtest::ScopedService<vqClassroomToolServices> toolsSlot{tools};
    session.schoolZoneId = 100;
    EXPECT_TRUE(menu->DoCommand(1004));
    const std::vector<cocos2d::CCScene*> lessons{pushScreen(), pushScreen()};
    // The exam's home comes up in the same frame.
    EXPECT_TRUE(menu->DoCommand(3101));
    const std::vector<cocos2d::CCScene*> exam{pushScreen()};
    EXPECT_EQ(menu->GetRememberedStackSize(4), 2);
    EXPECT_TRUE(menu->DoCommand(1004));
    harness.step();
    EXPECT_EQ(screensAboveRoot(), lessons);
    EXPECT_EQ(shell.uris.size(), 1u) << "the app is not opened again";
    EXPECT_EQ(menu->GetRememberedStackSize(11), 1);

    EXPECT_TRUE(menu->DoCommand(3101));
    harness.step();
    EXPECT_EQ(screensAboveRoot(), exam);
    EXPECT_TRUE(menu->DoCommand(3100));
    harness.step();
    EXPECT_EQ(menu->GetRememberedStackSize(11), 0);
    EXPECT_TRUE(menu->DoCommand(3101));
    EXPECT_EQ(tools.calls, (std::vector<std::string>{"keypad app 1", "keypad app 0", "keypad app 1"}));
}

}  // namespace
