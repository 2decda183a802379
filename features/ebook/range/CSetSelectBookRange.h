#pragma once

#include "ui/scene/CCommonScene.h"

class CBookListParam;
class CBookRangeSelection;
class CLCMultiNodeButton;
class CLCSwitchs;
class CListView;

// Narrows the catalogue to one stage, subject and volume before books are picked: three choice rows
// filled step by step, the choice kept for the next visit, and OK that opens the books of the range (or
// sends the waiting selection list back to reload with it). Needs "BookListParam" when made.
class CSetSelectBookRange : public CCommonScene {
public:
    static constexpr int kOkItem = 3;
    static CSetSelectBookRange* create();
    ~CSetSelectBookRange() override;
    bool init() override;
    void onEnter() override;

    // Chooses the choice of that id in the row of that kind, as a tap on it does.
    void Choose(int kind, int id);
    void OnOk();
    CLCSwitchs* GetChoices(int kind) const { return m_pControls[kind]; }
    const CBookRangeSelection* GetSelection() const { return m_pSelection; }

private:
    CSetSelectBookRange() = default;
    bool OnSelectionEvent(int id, void* p1, void* p2, void* userData);
    void RebuildSoon(float);
    void BuildChoices();
    CLCSwitchs* MakeChoices(int kind, const char* caption);
    bool OnChoice(int id, void* p1, void* p2, void* userData);
    bool OnHeaderTap(int id, void* p1, void* p2, void* userData);

    CBookListParam* m_pCaller = nullptr;          // retained; the calling list's parameter
    CBookRangeSelection* m_pSelection = nullptr;  // retained
    CLCSwitchs* m_pControls[3] = {};
    CLCMultiNodeButton* m_pHeader = nullptr;
    CListView* m_pList = nullptr;
    float m_fScale = 1;
    float m_fFontSize = 30;
    bool m_bLoaded = false;
};
