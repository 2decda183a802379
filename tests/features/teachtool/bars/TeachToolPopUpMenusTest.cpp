#include "features/teachtool/bars/CTTEraseMenu.h"
#include "features/teachtool/bars/CTTExitMenu.h"
#include "features/teachtool/bars/CTTSaveMenus.h"
#include "features/teachtool/bars/CTTSideMenuBar.h"
#include "features/teachtool/settings/CTTDrawInfo.h"
#include "tests/features/teachtool/bars/DesktopBarFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using vqtest::BarEventLog;

class TeachToolPopUpMenus : public vqtest::DesktopBarFixture {};

// A new size is stored, marked and announced with 6100; the same size again changes nothing; every item
// still goes on as its command, and undo and redo keep the menu open.
TEST_F(TeachToolPopUpMenus, TheEraserMenuKeepsTheChosenSize) {
    CTTDrawInfo& settings = menu->GetDrawInfo();
    const struct Case {
        int erase;
        int marked;
    } marks[] = {{1, 7000}, {5, 7004}, {0, 7001}, {9, 7001}};
    CTTEraseMenu* erase = keep(CTTEraseMenu::create(&settings, 1.0f));
    ASSERT_NE(erase, nullptr);
    for (const Case& c : marks) {
        SCOPED_TRACE(c.erase);
        settings.m_nErase = c.erase;
        erase->Layout();
        for (int id = 7000; id <= 7004; ++id)
            EXPECT_EQ(erase->FindItem(id)->m_nState, id == c.marked ? 2 : 1) << id;
    }
    settings.m_nErase = 2;
    erase->Layout();
    BarEventLog log;
    log.listen(erase);
    click(erase, 7003);
    EXPECT_EQ(settings.m_nErase, 4);
    EXPECT_EQ(erase->FindItem(7003)->m_nState, CTTMenuItem::kSelected);
    EXPECT_EQ(log.events, (std::vector<std::string>{"2000:6100", "2000:7003", "2001:7003"}));
    log.events.clear();
    click(erase, 7003);
    EXPECT_EQ(log.events, (std::vector<std::string>{"2000:7003", "2001:7003"}));
    log.events.clear();
    click(erase, 7005);
    click(erase, 7006);
    EXPECT_EQ(log.events, (std::vector<std::string>{"2000:7005", "2000:7006"}));
}

TEST_F(TeachToolPopUpMenus, TheClassSpaceSaveNeedsAClass) {
    CTTSaveMenuNoNetdisk* save = keep(CTTSaveMenuNoNetdisk::create(1.0f));
    ASSERT_NE(save, nullptr);
    EXPECT_EQ(save->FindItem(9002), nullptr) << "no network disk here";
    menu->SetClass(0);
    save->Layout();
    EXPECT_EQ(save->FindItem(9001)->m_nState, CTTMenuItem::kDisabled);
    EXPECT_EQ(save->FindItem(9003)->m_nState, CTTMenuItem::kNormal);
    menu->SetClass(500);
    save->Layout();
    EXPECT_EQ(save->FindItem(9001)->m_nState, CTTMenuItem::kNormal);
    CTTSaveWBMenu* board = keep(CTTSaveWBMenu::create(1.0f));
    ASSERT_NE(board, nullptr);
    EXPECT_NE(board->FindItem(9012), nullptr);
    EXPECT_NE(board->FindItem(9013), nullptr);
}

// The quit item of the left bar opens the confirmation in the middle of the screen; "keep me signed in"
// flips the setting and stays open, cancel closes it.
TEST_F(TeachToolPopUpMenus, QuitAsksFirst) {
    ASSERT_TRUE(menu->Init());
    CTTDrawInfo& settings = menu->GetDrawInfo();
    settings.m_bAutoLogin = true;
    CTTSideMenuBar* left = menu->GetSideBar(1);
    click(left, CTTSideMenuBar::kOpenItem);
    click(left->GetInner(), 5005);
    CTTMenuItem* autoLogin = menu->FindItem(CTTExitMenu::kAutoLogin);
    ASSERT_NE(autoLogin, nullptr) << "the confirmation is made on first use";
    CTTMenuBar* exit = menu->BarAt(640, 512);
    ASSERT_NE(exit, nullptr) << "in the middle of the screen";
    EXPECT_NE(exit->FindItem(CTTExitMenu::kQuit), nullptr);
    EXPECT_EQ(autoLogin->m_nState, CTTMenuItem::kSelected);
    click(exit, CTTExitMenu::kAutoLogin);
    EXPECT_FALSE(settings.m_bAutoLogin);
    EXPECT_EQ(autoLogin->m_nState, CTTMenuItem::kNormal);
    EXPECT_FALSE(exit->IsHidden());
    click(exit, CTTExitMenu::kCancel);
    EXPECT_TRUE(exit->IsHidden());
}

}  // namespace
