/*
 * Adds a pin and a close button to a menu and holds back the base class's release handling while
 * the pin is set. OnItemClick changes the flag and OnItemReleased reads it. SetPinned is the one
 * place that writes the flag after construction, so the pin's picture keeps in step with it.
 */
#include "features/teachtool/bars/CTTPinnedMenu.h"

#include "features/teachtool/bars/CTTMenuItem.h"

bool CTTPinnedMenu::AddPinAndClose() {
    if (!AddItem(kPin, "ui/teachtool/new/ding1.png", "ui/teachtool/new/ding2.png", "") ||
        !AddItem(kClose, "ui/teachtool/new/closemenu1.png", "", ""))
        return false;
    KeepOpenOnClick(kPin);
    return true;
}

void CTTPinnedMenu::PlacePinAndClose(std::vector<FixedPlace>& places, int x, int y) const {
    places.push_back({kPin, x, y});
    // Mirrors the pin: with x = 8 the button's right edge ends 8 design pixels from the
    // background's right edge.
    if (CTTMenuItem* close = FindItem(kClose))
        places.push_back(
            {kClose, static_cast<int>((GetPictureWidth() - close->m_nWidth) / GetScale()) - x, y});
}

bool CTTPinnedMenu::OnItemClick(int id) {
    const bool used = CTTMenuBar::OnItemClick(id);
    if (id == kPin)
        SetPinned(!m_bPinned);
    else if (id == kClose)
        SetPinned(false);
    return used;
}

// While pinned only the close button asks for the menu to close.
void CTTPinnedMenu::OnItemReleased(int id) {
    if (m_bPinned && id != kClose)
        return;
    CTTMenuBar::OnItemReleased(id);
}

void CTTPinnedMenu::Hide() {
    SetPinned(false);
    CTTMenuBar::Hide();
}

void CTTPinnedMenu::SetPinned(bool pinned) {
    m_bPinned = pinned;
    SetItemState(kPin, pinned ? CTTMenuItem::kSelected : CTTMenuItem::kNormal);
}
