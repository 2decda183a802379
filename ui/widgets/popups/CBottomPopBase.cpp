/*
 * Runs a question sheet from its buttons to the answer its owner receives. Show creates the sheet,
 * lets a subclass fill it through BuildContent, and adds a separator and the button bar before
 * showing it. Taps return through OnBarEvent to OnButton, whose result decides whether the sheet
 * closes. OK and Cancel fire their event while the sheet is still open, whereas Delete goes
 * through a confirmation box first.
 */
#include "ui/widgets/popups/CBottomPopBase.h"

#include "engine/core/CCArray.h"
#include "engine/core/CCDirector.h"
#include "runtime/vqScreenStateServices.h"
#include "ui/layers/CTouchClearMsg.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/base/CLCEmpty.h"
#include "ui/widgets/controls/CLCMultiNodeButton.h"
#include "ui/widgets/popups/CBottomListView.h"

#include <algorithm>

using namespace cocos2d;

namespace {

constexpr ccColor3B kSeparatorColor{236, 236, 236};
constexpr ccColor3B kWhite{255, 255, 255};
constexpr ccColor3B kConfirmBackground{3, 157, 149};

}  // namespace

CBottomPopBase* CBottomPopBase::create() {
    auto* pop = new CBottomPopBase();
    pop->autorelease();
    return pop;
}

float CBottomPopBase::SizeScale() const {
    return GetScreenStateServices().GetDesignScale();
}

// The flags are stored first because AddButtons reads them. CreateSheet has to precede
// BuildContent, which needs the list to add rows to. A failed step returns false, and
// HoldWhileShown runs only once the sheet is really up.
bool CBottomPopBase::Show(int shownFlags) {
    flags = shownFlags;
    if (!CreateSheet() || !BuildContent())
        return false;
    const float s = SizeScale();
    CLCEmpty* separator = CLCEmpty::CreateSeparator(std::max(1.0f, 2 * s), kSeparatorColor);
    separator->Build();
    listView->GetListView()->AddNode(separator);

    CLCMultiNodeButton* bar = CreateButtonBar(event_selector(CBottomPopBase::OnBarEvent));
    AddButtons(bar);
    PlaceButtonBar(bar);
    // A narrow window stands the buttons one above the other: the rows keep their share above them.
    listView->maxHeight += bar->getContentSize().height * bar->getScaleY();

    listView->setKeypadEnabled(true);
    if (!listView->Show())
        return false;
    HoldWhileShown();
    return AfterShow();
}

bool CBottomPopBase::AddButtons(CLCMultiNodeButton* bar) {
    const BarButton buttons[] = {{kOkFlag, "@btntxt_ok", kOk},
                                 {kDeleteFlag, "@btntxt_delete", kDelete},
                                 {kCancelFlag, "@btntxt_cancel", kCancel}};
    // The buttons are listed as OK, Delete, Cancel, independent of their flag values. The 3 is the
    // length of the array above and has to change with it.
    AddStockButtons(bar, buttons, 3, flags);
    return true;
}

bool CBottomPopBase::OnBarEvent(int id, void* p1, void* p2, void*) {
    if (id != CLCMultiNodeButton::kEventTapped)
        return false;
    auto* bar = static_cast<CLCMultiNodeButton*>(p1);
    // p2 carries a number, not an object: the index of the tapped item, which the bar turns into
    // the button's id.
    const int button = bar->GetItemValue(static_cast<int>(reinterpret_cast<intptr_t>(p2)));
    // A handler may drop us; the bar that called is ours.
    retain();
    // Balances the retain when the autorelease pool is next drained, so this object outlives both
    // the handler and CloseSheet below.
    autorelease();
    if (OnButton(button))
        CloseSheet();
    // The tap counts as handled even when the sheet stays open.
    return true;
}

// True means the sheet may close. An override can return false to keep it open, and an unknown id
// does the same.
bool CBottomPopBase::OnButton(int id) {
    switch (id) {
    case kOk:
        return OnOk();
    case kCancel:
        return OnCancel();
    case kDelete:
        return OnDelete();
    default:
        return false;
    }
}

bool CBottomPopBase::OnOk() {
    Fire(kOk, this, nullptr);
    return true;
}

bool CBottomPopBase::OnCancel() {
    Fire(kCancel, this, nullptr);
    return true;
}

// Fires nothing itself: returning true closes the sheet while the question is still open, and the
// event is left to OnDeleteConfirmed.
bool CBottomPopBase::OnDelete() {
    CTouchClearMsg* box =
        ShowTouchClearMsgBox(kDeleteQuestion, CTouchClearMsg::kOk | CTouchClearMsg::kCancel, this,
                             event_selector(CBottomPopBase::OnDeleteConfirmed), kWhite, kConfirmBackground);
    // The box answers after the sheet has closed: it holds us until then, and reports only while our
    // screen still holds us too.
    if (box)
        box->SetHandlerRetained(this, event_selector(CBottomPopBase::OnDeleteConfirmed), nullptr);
    return true;
}

bool CBottomPopBase::OnDeleteConfirmed(int id, void*, void*, void*) {
    // Any other answer ends without an event, so an owner cannot count on hearing back after
    // Delete was tapped.
    if (id == 1000)
        Fire(kDelete, this, nullptr);
    return true;
}
