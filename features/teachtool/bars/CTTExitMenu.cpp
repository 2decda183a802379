/*
 * Builds a one-column bar with a fixed picture and three items, and on each Layout takes the
 * sign-in item's state from the settings before placing all three at design coordinates.
 */
#include "features/teachtool/bars/CTTExitMenu.h"

#include "features/teachtool/bars/CTTMenuItem.h"
#include "features/teachtool/settings/CTTDrawInfo.h"

CTTExitMenu* CTTExitMenu::create(CTTDrawInfo* settings, float scale) {
    auto* menu = new CTTExitMenu(settings);
    menu->autorelease();
    return menu->Build(scale) ? menu : nullptr;
}

bool CTTExitMenu::Build(float scale) {
    if (!m_pSettings || !Create(1, scale) || !SetPicture("ui/teachtool/new/exit/bg.png"))
        return false;
    const bool added = AddItem(kQuit, "ui/teachtool/new/exit/ok.png", "", "") &&
                       AddItem(kCancel, "ui/teachtool/new/exit/no.png", "", "") &&
                       AddItem(kAutoLogin, "ui/teachtool/new/exit/autologin1.png",
                               "ui/teachtool/new/exit/autologin2.png", "");
    // Still reached when an AddItem fails: the chain stops there, and KeepOpenOnClick just returns
    // false for an id it cannot find.
    KeepOpenOnClick(kAutoLogin);
    return added;
}

void CTTExitMenu::Layout() {
    SetItemState(kAutoLogin, m_pSettings->m_bAutoLogin ? CTTMenuItem::kSelected : CTTMenuItem::kNormal);
    PlaceItems({{kQuit, 100, 165}, {kCancel, 221, 165}, {kAutoLogin, 140, 215}});
}
