#pragma once

#include "features/teachtool/bars/CTTPinnedMenu.h"

class CTTDrawInfo;

// The pen's pop-up: kinds 6000 to 6002 ("style" 1 to 3), widths 6003 to 6006 ("thick" 1 to 4) and
// colours 6007 to 6013 ("cr" 1 to 7, the last the custom colour), each row marking the setting's item.
// A change is saved and announced with 2000 and 6100.
class CTTPenMenu : public CTTPinnedMenu {
public:
    static constexpr int kPenChanged = 6100;

    static CTTPenMenu* create(CTTDrawInfo* settings, float scale);
    ~CTTPenMenu() override;
    // The pen menu of the process while it exists.
    static CTTPenMenu* GetCurrent();

    void Layout() override;
    bool OnItemClick(int id) override;

private:
    explicit CTTPenMenu(CTTDrawInfo* settings) : m_pSettings(settings) {}
    bool Build(float scale);
    void MarkRows();

    CTTDrawInfo* m_pSettings;
};
