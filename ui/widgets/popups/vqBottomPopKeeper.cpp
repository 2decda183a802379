/*
 * Gives bottom menus their sheet, their button bar and a lifetime tied to the sheet's time on the
 * screen. CreateSheet has to come before PlaceButtonBar, which uses listView unchecked, and
 * HoldWhileShown belongs after the sheet has a parent. From then on WatchSheet looks at the parent
 * every frame and calls OnSheetGone once it is missing; CloseSheet ends the watch without that
 * call.
 */
#include "ui/widgets/popups/vqBottomPopKeeper.h"

#include "engine/core/CCArray.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCEGLView.h"
#include "engine/core/CCScheduler.h"
#include "runtime/vqScreenStateServices.h"
#include "ui/widgets/controls/CLCMultiNodeButton.h"
#include "ui/widgets/controls/CStdButtonNode.h"
#include "ui/widgets/popups/CBottomListView.h"

using namespace cocos2d;

namespace {

constexpr ccColor3B kListColor{255, 255, 255};
constexpr ccColor3B kButtonText{255, 255, 255};
constexpr float kBarBottomGap = 40;

}  // namespace

vqBottomPopKeeper::~vqBottomPopKeeper() {
    CC_SAFE_RELEASE(listView);
}

CBottomListView* vqBottomPopKeeper::CreateSheet() {
    CBottomListView* sheet = CBottomListView::create();
    if (!sheet)
        return nullptr;
    sheet->CreateListView(sheet->separatorHeight, kListColor);
    sheet->retain();
    CC_SAFE_RELEASE(listView);
    listView = sheet;
    return sheet;
}

CLCMultiNodeButton* vqBottomPopKeeper::CreateButtonBar(SEL_EventHandler handler) {
    CLCMultiNodeButton* bar = CLCMultiNodeButton::create();
    CCEGLView* view = CCDirector::sharedDirector()->getOpenGLView();
    bar->layoutWidth = view ? view->getFrameSize().width : 0;
    bar->event.SetHandler(this, handler, nullptr);
    return bar;
}

void vqBottomPopKeeper::AddStockButtons(CLCMultiNodeButton* bar, const BarButton* buttons, int count, int flags) {
    for (int i = 0; i < count; ++i) {
        // The flags are bits: with flags 5, buttons of flag 1 and 4 are added and one of flag 2 is
        // left out.
        if (flags & buttons[i].flag)
            bar->AddNode(MakeStdButtonNode(kButtonWidth, buttons[i].title, kButtonText, kButtonStyle,
                                           bar->getScale()),
                         buttons[i].id);
    }
}

void vqBottomPopKeeper::PlaceButtonBar(CLCMultiNodeButton* bar) {
    bar->tbBorderGap = kBarBottomGap * GetScreenStateServices().GetDesignScale();
    bar->setTouchMode(kCCTouchesOneByOne);
    bar->setTouchPriority(kBarTouchPriority);
    bar->Build();
    listView->bottomItems->addObject(bar);
}

// The scheduler holds its targets: the watch is the hold.
void vqBottomPopKeeper::HoldWhileShown() {
    if (held)
        return;
    held = true;
    // An interval of 0 runs the watch every frame.
    CCDirector::sharedDirector()->getScheduler()->scheduleSelector(
        schedule_selector(vqBottomPopKeeper::WatchSheet), this, 0, false);
}

void vqBottomPopKeeper::DropHold() {
    if (!held)
        return;
    held = false;
    CCDirector::sharedDirector()->getScheduler()->unscheduleSelector(
        schedule_selector(vqBottomPopKeeper::WatchSheet), this);
}

void vqBottomPopKeeper::CloseSheet() {
    if (listView)
        listView->removeFromParent();
    // Last, because unscheduling gives up the scheduler's reference, which may be the only one
    // left to this object.
    DropHold();
}

void vqBottomPopKeeper::WatchSheet(float) {
    if (listView && listView->getParent())
        return;
    // Keeps the object alive through OnSheetGone after the scheduler lets go. The hold is dropped
    // before that call, so OnSheetGone can show a new sheet and hold again.
    retain();
    DropHold();
    OnSheetGone();
    release();
}
