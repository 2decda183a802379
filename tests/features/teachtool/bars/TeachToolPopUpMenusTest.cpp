/*
 * Drives the drawing tools' pop-up menus with simulated clicks and checks what they mark, store
 * and report. The menus under test share one CTTDrawInfo, owned by the fixture's menu: a test
 * writes a setting, calls Layout or Show so that the items take it up, then reads the item states.
 * In the other direction a click changes the setting and sends events, which BarEventLog keeps in
 * order as "event:id" strings. The last test starts from the side bar instead and follows a click
 * through to the confirmation it opens.
 */
#include "features/teachtool/bars/CTTEraseMenu.h"
#include "features/teachtool/bars/CTTExitMenu.h"
#include "features/teachtool/bars/CTTInsertMenu.h"
#include "features/teachtool/bars/CTTPenMenu.h"
#include "features/teachtool/bars/CTTSaveMenus.h"
#include "features/teachtool/bars/CTTSideMenuBar.h"
#include "features/teachtool/settings/CTTDrawInfo.h"
#include "tests/features/teachtool/bars/DesktopBarFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using vqtest::BarEventLog;

class TeachToolPopUpMenus : public vqtest::DesktopBarFixture {};

// A new size is stored, marked and announced with 6100; the same size again changes nothing; every item
// still goes on as its command, and undo and redo keep the menu open.
TEST_F(TeachToolPopUpMenus, TheEraserMenuKeepsTheChosenSize) {
    CTTDrawInfo& settings = menu->GetDrawInfo();
    // Sizes 1 to 5 belong to items 7000 to 7004, so size 5 marks 7000 + 5 - 1 = 7004. Sizes 0 and
    // 9 lie outside that range and fall back to the second item, 7001.
    const struct Case {
        int erase;
        int marked;
    } marks[] = {{1, 7000}, {5, 7004}, {0, 7001}, {9, 7001}};
    CTTEraseMenu* erase = keep(CTTEraseMenu::create(&settings, 1.0f));
    ASSERT_NE(erase, nullptr);
    for (const Case& c : marks) {
        SCOPED_TRACE(c.erase);
        settings.m_nErase = c.erase;
        // The marks follow the setting only when the menu is laid out, so a direct write to
        // m_nErase needs this call before the states are read.
        erase->Layout();
        for (int id = 7000; id <= 7004; ++id)
            EXPECT_EQ(erase->FindItem(id)->m_nState, id == c.marked ? 2 : 1) << id;
    }
    // Starting from size 2 makes the click on 7003, which stands for size 4, a real change;
    // otherwise the 6100 entry would not appear.
    settings.m_nErase = 2;
    erase->Layout();
    BarEventLog log;
    log.listen(erase);
    click(erase, 7003);
    EXPECT_EQ(settings.m_nErase, 4);
    EXPECT_EQ(erase->FindItem(7003)->m_nState, CTTMenuItem::kSelected);
    // The order is part of the check: the changed setting is announced first, then the item's
    // command, and 2001, the sign that the menu may close, comes last.
    EXPECT_EQ(log.events, (std::vector<std::string>{"2000:6100", "2000:7003", "2001:7003"}));
    log.events.clear();
    click(erase, 7003);
    EXPECT_EQ(log.events, (std::vector<std::string>{"2000:7003", "2001:7003"}));
    log.events.clear();
    click(erase, 7005);
    click(erase, 7006);
    // Neither click leaves a 2001 entry, which is how the log shows that the menu was not asked to
    // close.
    EXPECT_EQ(log.events, (std::vector<std::string>{"2000:7005", "2000:7006"}));
}

// Each row marks its setting's item (the second one for a setting out of range); a change is saved and
// announced with 6100.
TEST_F(TeachToolPopUpMenus, ThePenMenuMarksAndChangesThePen) {
    CTTDrawInfo& settings = menu->GetDrawInfo();
    CTTPenMenu* pen = keep(CTTPenMenu::create(&settings, 1.0f));
    ASSERT_NE(pen, nullptr);
    EXPECT_EQ(CTTPenMenu::GetCurrent(), pen);
    // The items form three runs: styles from 6000, thicknesses from 6003 and colours from 6007,
    // each counted from 1. The first row therefore marks 6000 + 0, 6003 + 3 and 6007 + 6. The last
    // row has values outside the runs and marks the second item of each: 6001, 6004 and 6008.
    const struct Case {
        int style, thick, colour;
        int marked[3];
    } cases[] = {
        {1, 4, 7, {6000, 6006, 6013}}, {3, 1, 1, {6002, 6003, 6007}}, {0, 9, -2, {6001, 6004, 6008}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.style);
        settings.m_nStyle = c.style;
        settings.m_nThick = c.thick;
        settings.m_nColour = c.colour;
        pen->Layout();
        // The loop walks through the three runs together, so a mark left over from the previous
        // row would fail just as a missing one does.
        for (int id = 6000; id <= 6013; ++id) {
            const bool marked = id == c.marked[0] || id == c.marked[1] || id == c.marked[2];
            EXPECT_EQ(pen->FindItem(id)->m_nState, marked ? 2 : 1) << id;
        }
    }
    BarEventLog log;
    log.listen(pen);
    // The last row left the colour at -2, so choosing 6009, the third colour, is a change and has
    // to produce the 6100 entry.
    click(pen, 6009);
    EXPECT_EQ(settings.m_nColour, 3);
    EXPECT_EQ(log.events, (std::vector<std::string>{"2000:6100", "2000:6009", "2001:6009"}));
    log.events.clear();
    click(pen, 6009);
    EXPECT_EQ(log.events, (std::vector<std::string>{"2000:6009", "2001:6009"})) << "no change, no 6100";
}

// Pinned, the menu stays open after every choice until its close button.
TEST_F(TeachToolPopUpMenus, APinnedPenMenuStaysOpen) {
    CTTPenMenu* pen = keep(CTTPenMenu::create(&menu->GetDrawInfo(), 1.0f));
    ASSERT_NE(pen, nullptr);
    pen->Layout();
    BarEventLog log;
    log.listen(pen);
    click(pen, CTTPenMenu::kPin);
    EXPECT_TRUE(pen->IsPinned());
    EXPECT_EQ(pen->FindItem(CTTPenMenu::kPin)->m_nState, CTTMenuItem::kSelected);
    click(pen, 6004);
    // Only the closing entry is looked for, because whether a 6100 is logged here depends on the
    // thickness the settings held before the click.
    EXPECT_EQ(std::count(log.events.begin(), log.events.end(), "2001:6004"), 0);
    click(pen, CTTPenMenu::kClose);
    EXPECT_FALSE(pen->IsPinned());
    EXPECT_EQ(log.events.back(), "2001:99998");
    // The close button has just released the pin, so the menu is pinned afresh to show that Hide
    // releases it too.
    click(pen, CTTPenMenu::kPin);
    pen->Hide();
    EXPECT_FALSE(pen->IsPinned()) << "hiding unpins";
}

// The menu opens on the recently used kinds that have an item, else on the plane figures; a tab with
// nothing to show says so with the "building" note.
TEST_F(TeachToolPopUpMenus, TheInsertMenuOpensOnWhatWasUsedLast) {
    CTTDrawInfo& settings = menu->GetDrawInfo();
    // Kinds and items are numbered differently: kind 300 has item 8300, but kind 501 has item
    // 8503. In the last row neither 400 nor 999 has an item, so the list counts as empty although
    // it holds two entries, and the plane tab opens.
    const struct Case {
        std::vector<int> recent;
        int tab;
        std::vector<int> shown;
        std::vector<int> hidden;
    } cases[] = {
        {{300, 501}, CTTInsertMenu::kRecentTab, {8300, 8503}, {8100, CTTInsertMenu::kBuilding}},
        {{}, CTTInsertMenu::kPlaneTab, {8001, 8100, 8604, 8800}, {8700, CTTInsertMenu::kBuilding}},
        {{400, 999}, CTTInsertMenu::kPlaneTab, {8300}, {8700}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.recent.size());
        settings.m_recentTypes = c.recent;
        // A new menu for each row keeps the tab chosen for the row before from influencing this
        // one.
        CTTInsertMenu* insert = keep(CTTInsertMenu::create(&settings, 1.0f));
        ASSERT_NE(insert, nullptr);
        insert->Show();
        EXPECT_EQ(insert->GetTab(), c.tab);
        EXPECT_EQ(insert->FindItem(c.tab)->m_nState, CTTMenuItem::kSelected);
        for (int id : c.shown)
            EXPECT_NE(insert->FindItem(id)->m_nState, CTTMenuItem::kHidden) << id;
        for (int id : c.hidden)
            EXPECT_EQ(insert->FindItem(id)->m_nState, CTTMenuItem::kHidden) << id;
        insert->Hide();
    }
    settings.m_recentTypes = {400, 999};
    CTTInsertMenu* insert = keep(CTTInsertMenu::create(&settings, 1.0f));
    // The same list made the menu avoid this tab when it opened; asking for the tab directly is
    // what brings up its empty state and the note.
    insert->ShowTab(CTTInsertMenu::kRecentTab);
    EXPECT_NE(insert->FindItem(CTTInsertMenu::kBuilding)->m_nState, CTTMenuItem::kHidden)
        << "kinds without an item leave the tab empty";
}

// A tab click only switches the tab; a line pins the menu open, a triangle lets it close.
TEST_F(TeachToolPopUpMenus, ALineKeepsTheInsertMenuOpen) {
    CTTInsertMenu* insert = keep(CTTInsertMenu::create(&menu->GetDrawInfo(), 1.0f));
    ASSERT_NE(insert, nullptr);
    insert->Show();
    BarEventLog log;
    log.listen(insert);
    click(insert, CTTInsertMenu::kSolidTab);
    // A tab click is handled inside the menu, so a listener gets no entry at all, not even the
    // 2000 that other items send.
    EXPECT_TRUE(log.events.empty());
    EXPECT_NE(insert->FindItem(8700)->m_nState, CTTMenuItem::kHidden);
    click(insert, CTTInsertMenu::kPlaneTab);
    click(insert, 8101);
    EXPECT_TRUE(insert->IsPinned());
    EXPECT_EQ(insert->GetChoice(), 8101);
    EXPECT_EQ(insert->FindItem(8101)->m_nState, CTTMenuItem::kSelected);
    EXPECT_EQ(log.events, std::vector<std::string>{"2000:8101"});
    // Closing ends the pinning that the line started, and the log is emptied afterwards, so the
    // triangle is judged on its own entries.
    click(insert, CTTInsertMenu::kClose);
    log.events.clear();
    click(insert, 8300);
    EXPECT_FALSE(insert->IsPinned());
    EXPECT_EQ(log.events, (std::vector<std::string>{"2000:8300", "2001:8300"}));
    insert->Hide();
    // The choice does not outlast the menu's being shown: hiding puts it back to 0, which stands
    // for no choice.
    EXPECT_EQ(insert->GetChoice(), 0);
}

// Item 9001 depends on a class and is disabled while the class id is 0, whereas 9003 stays usable
// without one. The state is worked out in Layout, so each SetClass is followed by a new layout
// before the check.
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
    // Set before the confirmation is opened, since its sign-in item is expected to show the
    // setting as selected from the start.
    settings.m_bAutoLogin = true;
    CTTSideMenuBar* left = menu->GetSideBar(1);
    click(left, CTTSideMenuBar::kOpenItem);
    click(left->GetInner(), 5005);
    CTTMenuItem* autoLogin = menu->FindItem(CTTExitMenu::kAutoLogin);
    ASSERT_NE(autoLogin, nullptr) << "the confirmation is made on first use";
    // The bar is looked up by position rather than by name: (640, 512) is the centre of a 1280 by
    // 1024 screen, so finding the quit item there also proves where the confirmation was placed.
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
