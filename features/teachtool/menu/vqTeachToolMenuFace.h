#pragma once

#include "app/public/vqTeachToolMenuServices.h"

// The current teaching-tool menu as the textbook and the classroom tools reach it; without a menu every
// answer is the one of no menu.
class vqTeachToolMenuFace : public vqTeachToolMenuServices {
public:
    bool IsRunning() override;
    bool IsDrawingAutosaveOn() override;
    uint64_t GetLastBookId() override;
    bool IsShowingBook(uint64_t bookId) override;
    void EnterClassBook(cocos2d::CCScene* scene) override;
    void LeaveClassBook(cocos2d::CCScene* scene) override;
    void SetItemState(int itemId, int state) override;
    void HideItems(const std::vector<int>& itemIds) override;
    bool DoCommand(int command) override;
    void SelectMouseTool() override;
};
