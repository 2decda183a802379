#pragma once

#include "ui/widgets/base/CLCBase.h"

#include <string>

class CLCEdit;
class CReasonMng;

// One reason row of the reason manager: the reason's editor, then delete, move-up and move-down icons
// whose taps the manager carries out. Its group and order are the control's sort fields.
class CLCReasonEditCell : public CLCBase {
public:
    static constexpr int kMaxReasonChars = 18;
    enum Command { kDelete = 1, kMoveUp = 2, kMoveDown = 4 };

    CREATE_FUNC(CLCReasonEditCell);
    CLCReasonEditCell();
    ~CLCReasonEditCell() override;

    virtual bool InitWithText(CReasonMng* owner, const char* text, int value, float width);
    bool BuildContent() override;
    void OnIconTouched(cocos2d::CCNode* node, int phase);

    // The text as edited, or as the row was made while it has not been built.
    std::string GetReason();
    int GetOrder() const { return layoutSubOrder; }
    void SetOrder(int order) { layoutSubOrder = order; }
    CLCEdit* GetEditor() const { return reasonEdit; }

    CReasonMng* manager = nullptr;
    std::string reasonText;
    CLCEdit* reasonEdit = nullptr;  // retained
    float fontSize = 0;
};
