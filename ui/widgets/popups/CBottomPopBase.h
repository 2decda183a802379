#pragma once

#include "ui/widgets/popups/vqBottomPopKeeper.h"

class CLCMultiNodeButton;

// A question asked from the bottom of the window with OK, Delete and Cancel buttons (flags 1, 4, 2).
// OK fires 1 and Cancel 2; Delete closes at once and fires 4 only after the user confirms. Subclasses add
// controls above the buttons.
class CBottomPopBase : public vqBottomPopKeeper {
public:
    enum Flag { kOkFlag = 1, kCancelFlag = 2, kDeleteFlag = 4 };
    enum Button { kOk = 1, kCancel = 2, kDelete = 4 };
    static constexpr const char* kDeleteQuestion = "do you really want to delete this rsc ?";

    static CBottomPopBase* create();

    virtual bool Show(int flags);
    virtual bool BuildContent() { return true; }
    virtual bool AddButtons(CLCMultiNodeButton* bar);
    virtual bool AfterShow() { return true; }
    virtual bool OnButton(int id);
    virtual bool OnOk();
    virtual bool OnCancel();
    virtual bool OnDelete();

    int GetFlags() const { return flags; }

protected:
    float SizeScale() const;

private:
    bool OnBarEvent(int id, void* p1, void* p2, void* userData);
    bool OnDeleteConfirmed(int id, void* p1, void* p2, void* userData);

    int flags = 0;
};
