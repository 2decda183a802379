#pragma once

#include "features/teachtool/bars/CTTMenuBar.h"

class CTTDrawInfo;

// The eraser's pop-up: five sizes (7000 to 7004, the settings' "erase" 1 to 5), undo 7005, redo 7006,
// clear 7007 and clear all 7008. Choosing another size saves it and fires 2000 with 6100; every item also
// goes on as its command.
class CTTEraseMenu : public CTTMenuBar {
public:
    static constexpr int kPenChanged = 6100;

    // The settings outlive the menu.
    static CTTEraseMenu* create(CTTDrawInfo* settings, float scale);
    void Layout() override;
    bool OnItemClick(int id) override;

private:
    explicit CTTEraseMenu(CTTDrawInfo* settings) : m_pSettings(settings) {}
    bool Build(float scale);
    void MarkSize();

    CTTDrawInfo* m_pSettings;
};
