#pragma once

#include "features/teachtool/bars/CTTMenuBar.h"

class CTTDrawInfo;

// The pen's pop-up: kinds 6000 to 6002 ("style" 1 to 3), widths 6003 to 6006 ("thick" 1 to 4) and
// colours 6007 to 6013 ("cr" 1 to 7, the last the custom colour), each row marking the setting's item.
// A change is saved and announced with 2000 and 6100. The pin (99997) keeps the menu open until it is
// unpinned or closed (99998).
class CTTPenMenu : public CTTMenuBar {
public:
    static constexpr int kPin = 99997;
    static constexpr int kClose = 99998;
    static constexpr int kPenChanged = 6100;

    static CTTPenMenu* create(CTTDrawInfo* settings, float scale);
    ~CTTPenMenu() override;
    // The pen menu of the process while it exists.
    static CTTPenMenu* GetCurrent();

    void Layout() override;
    bool OnItemClick(int id) override;
    void OnItemReleased(int id) override;
    void Hide() override;
    bool IsPinned() const { return m_bPinned; }

private:
    explicit CTTPenMenu(CTTDrawInfo* settings) : m_pSettings(settings) {}
    bool Build(float scale);
    void MarkRows();
    void SetPinned(bool pinned);

    CTTDrawInfo* m_pSettings;
    bool m_bPinned = false;
};
