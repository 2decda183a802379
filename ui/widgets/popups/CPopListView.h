#pragma once

#include "ui/widgets/popups/CPopNode.h"

#include <string>

class CListView;

// A pop-up whose content is a scrolling list of nodes, never taller than 70 % of the scene, with standard
// buttons chosen by flag bits. The back key answers 1001 and closes it.
class CPopListView : public CPopNode {
public:
    // Button flag bits of InitList, in the order the buttons are added.
    enum ButtonFlag {
        kFlagOk = 0x1,
        kFlagFinish = 0x10,
        kFlagContinue = 0x8,
        kFlagBack = 0x4,
        kFlagCancel = 0x2,
        kFlagNext = 0x20,
        kFlagQuit = 0x40,
    };
    // Slots of the custom button texts.
    enum TextSlot { kTextOk, kTextFinish, kTextContinue, kTextBack, kTextCancel, kTextNext, kTextQuit, kTextCount };
    static constexpr float kMaxHeightShare = 0.7f;
    static constexpr cocos2d::ccColor3B kListColor = {245, 245, 245};

    CREATE_FUNC(CPopListView);
    CPopListView();
    ~CPopListView() override;

    // Adds the buttons of the flags; the list is widthPercent of the scene wide.
    bool InitList(int buttonFlags, int widthPercent);
    // False before InitList.
    bool AddItem(cocos2d::CCNode* node);
    bool Show() override;
    void keyBackClicked() override;

    CListView* GetList() const { return list; }

    // Custom texts of the standard buttons ("@key" for RscStrings); empty ones take the standard text.
    std::string buttonTexts[kTextCount];
    int buttonFlags = 0;
    int widthPercent = 0;
    float listWidth = 0;
    float itemSpacing = 1;

private:
    CListView* list = nullptr;  // retained
};
