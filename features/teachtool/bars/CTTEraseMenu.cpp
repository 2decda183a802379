/*
 * Builds the eraser pop-up and keeps its size marks in step with m_nErase in the settings. Layout
 * sets the marks before the base class arranges the items; a click goes through the base class
 * first and then stores, saves and announces a new size.
 */
#include "features/teachtool/bars/CTTEraseMenu.h"

#include "features/teachtool/bars/CTTMenuItem.h"
#include "features/teachtool/settings/CTTDrawInfo.h"

#include <cstdint>
#include <string>

namespace {

constexpr int kFirstSize = 7000;
constexpr int kSizes = 5;
constexpr int kPerRow = 5;
constexpr int kMargin = 15;

std::string ErasePicture(const std::string& name) {
    return name.empty() ? name : "ui/teachtool/new/erase/" + name + ".png";
}

// "erase" outside 1 to 5 marks the second size.
int SizeItem(int erase) {
    // Erase 3 gives 7000 + 2 = 7002, while 0 or 9 gives 7001.
    return kFirstSize + (erase >= 1 && erase <= kSizes ? erase - 1 : 1);
}

}  // namespace

CTTEraseMenu* CTTEraseMenu::create(CTTDrawInfo* settings, float scale) {
    auto* menu = new CTTEraseMenu(settings);
    // The pool already owns the menu here, so one whose Build fails needs no release of its own.
    menu->autorelease();
    return menu->Build(scale) ? menu : nullptr;
}

bool CTTEraseMenu::Build(float scale) {
    if (!m_pSettings || !Create(kPerRow, scale))
        return false;
    SetBackground("ui/teachtool/new/bg9.png");
    SetSpacing(kMargin);
    for (int size = 1; size <= kSizes; ++size) {
        const std::string name = "erase" + std::to_string(size);
        AddItem(kFirstSize + size - 1, ErasePicture(name + "1"), ErasePicture(name + "2"), "");
    }
    AddItem(7005, ErasePicture("undo1"), "", ErasePicture("undo3"));
    AddItem(7006, ErasePicture("redo1"), "", ErasePicture("redo3"));
    AddItem(7007, ErasePicture("clear1"), "", "");
    AddItem(7008, ErasePicture("clearall1"), "", "");
    // Undo and redo stay open so that several steps can follow each other.
    KeepOpenOnClick(7005);
    KeepOpenOnClick(7006);
    return true;
}

void CTTEraseMenu::MarkSize() {
    const int chosen = SizeItem(m_pSettings->m_nErase);
    for (int id = kFirstSize; id < kFirstSize + kSizes; ++id)
        SetItemState(id, id == chosen ? CTTMenuItem::kSelected : CTTMenuItem::kNormal);
}

void CTTEraseMenu::Layout() {
    MarkSize();
    CTTMenuBar::Layout();
}

bool CTTEraseMenu::OnItemClick(int id) {
    const bool used = CTTMenuBar::OnItemClick(id);
    const int size = id - kFirstSize + 1;
    // Item 7003 gives size 4; undo, 7005, gives 6 and is passed over. The size already set is
    // neither saved nor announced again.
    if (size >= 1 && size <= kSizes && size != m_pSettings->m_nErase) {
        m_pSettings->m_nErase = size;
        MarkSize();
        m_pSettings->Save(false);
        Fire(kItemClicked, reinterpret_cast<void*>(static_cast<intptr_t>(kPenChanged)), this);
    }
    return used;
}
