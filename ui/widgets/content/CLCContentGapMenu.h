#pragma once

#include "ui/widgets/content/CLCGapMenu.h"

class CBottomListView;
class CLCEdit;

// The gap menu of a content editor: one icon per kind of item the mask allows (bits of the lowest byte:
// 0x1 text, 0x2 picture, 0x4 voice, 0x8 video, 0x10 document, 0x20 vote, 0x40 separator line, 0x80 web
// link). Events: 4001 (the mask) before the rows are filled, where a true answer means the owner filled
// them; 4003 (the content type) when a kind was chosen; 4002 (the address) when a web address was
// confirmed in the link row's box.
class CLCContentGapMenu : public CLCGapMenu {
public:
    static constexpr int kTypeCode = 301;
    enum Event { kEventFillRows = 4001, kEventWebAddress = 4002, kEventKindChosen = 4003 };
    // The row data of the web link row.
    static constexpr int kWebLinkType = -1;
    static constexpr int kMaxAddressLength = 256;
    static constexpr int kBoxTouchPriority = -203;
    static constexpr int kWarningTouchPriority = -204;
    enum Button { kOk = 997, kCancel = 998 };

    CREATE_FUNC(CLCContentGapMenu);
    CLCContentGapMenu();
    ~CLCContentGapMenu() override;

    virtual bool SetUp(int mask, bool open, float width);
    bool OnRowClicked(int index) override;

    CLCEdit* GetLinkEdit() const { return linkEdit; }
    CBottomListView* GetLinkBox() const { return linkBox; }

    int itemMask = 127;

private:
    bool ShowLinkInput();
    bool OnLinkButton(int id, void* sender, void* value, void* userData);
    void ConfirmAddress();
    void CloseLinkInput();

    CBottomListView* linkBox = nullptr;  // retained while shown
    CLCEdit* linkEdit = nullptr;         // an item of the box
};
