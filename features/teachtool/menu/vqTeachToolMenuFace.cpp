/*
 * Passes calls from other features on to the current CTeachToolMenu. The menu is looked up anew on
 * each call and no pointer is kept, so a menu that has come or gone between two calls is noticed.
 * Without one, the questions answer false or 0 and the actions do nothing.
 */
#include "features/teachtool/menu/vqTeachToolMenuFace.h"

#include "features/teachtool/menu/CTeachToolMenu.h"
#include "features/teachtool/settings/CTTDrawInfo.h"

bool vqTeachToolMenuFace::IsRunning() {
    return CTeachToolMenu::GetCurrent() != nullptr;
}

bool vqTeachToolMenuFace::IsDrawingAutosaveOn() {
    CTeachToolMenu* menu = CTeachToolMenu::GetCurrent();
    return menu && menu->GetDrawInfo().m_bAutoSave;
}

// 0 stands for no menu, so callers must not take it for a book.
uint64_t vqTeachToolMenuFace::GetLastBookId() {
    CTeachToolMenu* menu = CTeachToolMenu::GetCurrent();
    return menu ? menu->GetLastBookId() : 0;
}

bool vqTeachToolMenuFace::IsShowingBook(uint64_t bookId) {
    CTeachToolMenu* menu = CTeachToolMenu::GetCurrent();
    return menu && menu->IsShowingBook(bookId);
}

void vqTeachToolMenuFace::EnterClassBook(cocos2d::CCScene* scene) {
    if (CTeachToolMenu* menu = CTeachToolMenu::GetCurrent())
        menu->EnterClassBook(scene);
}

void vqTeachToolMenuFace::LeaveClassBook(cocos2d::CCScene* scene) {
    if (CTeachToolMenu* menu = CTeachToolMenu::GetCurrent())
        menu->LeaveClassBook(scene);
}

void vqTeachToolMenuFace::SetItemState(int itemId, int state) {
    if (CTeachToolMenu* menu = CTeachToolMenu::GetCurrent())
        menu->SetItemState(itemId, state);
}

void vqTeachToolMenuFace::HideItems(const std::vector<int>& itemIds) {
    if (CTeachToolMenu* menu = CTeachToolMenu::GetCurrent())
        menu->HideItems(itemIds);
}

// False covers two cases, no menu and a menu that returned false itself; IsRunning tells them
// apart.
bool vqTeachToolMenuFace::DoCommand(int command) {
    CTeachToolMenu* menu = CTeachToolMenu::GetCurrent();
    return menu && menu->DoCommand(command);
}

// Goes through SelectMouseToolQuietly and not through DoCommand.
void vqTeachToolMenuFace::SelectMouseTool() {
    if (CTeachToolMenu* menu = CTeachToolMenu::GetCurrent())
        menu->SelectMouseToolQuietly();
}
