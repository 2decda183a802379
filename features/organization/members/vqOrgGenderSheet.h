#pragma once

#include "engine/core/CCObject.h"

#include <functional>

class CBottomListView;

// The member page's gender sheet: "not set", male and female over a closing row. The chosen value (0, 1
// or 2) reaches the caller once the sheet has gone; its closing row, a tap beside it and the back key only
// close it. UI thread only.
class vqOrgGenderSheet : public cocos2d::CCObject {
public:
    static constexpr int kPriority = -203;
    static constexpr int kButtonWidth = 300;
    static constexpr int kButtonStyle = 4;

    static vqOrgGenderSheet* create();
    ~vqOrgGenderSheet() override;

    // Shows the sheet in place of one still open; false when it cannot show.
    bool Open(std::function<void(int)> chosen);
    // False when no sheet was open.
    bool Close();
    bool IsOpen() const { return m_pSheet != nullptr; }
    CBottomListView* GetSheet() const { return m_pSheet; }

private:
    vqOrgGenderSheet() = default;
    bool onButton(int id, void* sender, void* p2, void* userData);

    CBottomListView* m_pSheet = nullptr;  // retained while open
    std::function<void(int)> m_chosen;
};
