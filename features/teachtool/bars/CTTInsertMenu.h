#pragma once

#include "features/teachtool/bars/CTTPinnedMenu.h"

#include <vector>

class CTTDrawInfo;

// The pop-up of objects to insert on a board: tabs of the recently used kinds (100001), plane figures
// (100002), solids (100003), protractor and sector (100005, 100006), each showing its objects (8001 to
// 8800) or, with none, the "building" note (8999). A line or the labelled angle pins the menu, so that
// several can be drawn; every choice goes on as its command.
class CTTInsertMenu : public CTTPinnedMenu {
public:
    static constexpr int kRecentTab = 100001;
    static constexpr int kPlaneTab = 100002;
    static constexpr int kSolidTab = 100003;
    static constexpr int kBuilding = 8999;

    static CTTInsertMenu* create(CTTDrawInfo* settings, float scale);
    // The object item of a drawing-object kind, or 0 when the menu has none.
    static int ItemForKind(int kind);

    void Layout() override;
    void Show() override;
    void Hide() override;
    bool OnItemClick(int id) override;
    void ShowTab(int tab);
    int GetTab() const { return m_nTab; }
    int GetChoice() const { return m_nChoice; }

private:
    explicit CTTInsertMenu(CTTDrawInfo* settings) : m_pSettings(settings) {}
    bool Build(float scale);
    std::vector<int> TabObjects(int tab) const;
    void MarkStates();

    CTTDrawInfo* m_pSettings;
    int m_nTab = kPlaneTab;
    int m_nChoice = 0;
};
