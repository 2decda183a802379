/*
 * Collects rows first and turns them into a bottom sheet only when Show runs, which lays out
 * title, rows and button bar in that order. Rows must be added before Show, because later ones do
 * not reach the list. Afterwards row taps, bar events and the sheet's closing each pass an IsHeld
 * check, and then go out as one of the three menu events through Fire. An id travels as a
 * pointer-sized number in a node's user data or an event parameter.
 */
#include "ui/widgets/popups/CEasyBottomPopLayer.h"

#include "engine/core/CCArray.h"
#include "engine/core/CCLayerColor.h"
#include "runtime/vqScreenStateServices.h"
#include "ui/common/vqStdFontSize.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/base/CLCEmpty.h"
#include "ui/widgets/controls/CLCMultiNodeButton.h"
#include "ui/widgets/controls/CLCText.h"
#include "ui/widgets/controls/CLCTitle.h"
#include "ui/widgets/popups/CBottomListView.h"

#include <algorithm>
#include <cstdint>

using namespace cocos2d;

namespace {

constexpr ccColor3B kDefaultTextColor{33, 33, 33};

// The number is carried in the pointer itself and must never be dereferenced; casting back through
// intptr_t restores it, negative ids included.
void* IdParam(int id) {
    return reinterpret_cast<void*>(static_cast<intptr_t>(id));
}

}  // namespace

CEasyBottomPopLayer* CEasyBottomPopLayer::create() {
    auto* menu = new CEasyBottomPopLayer();
    menu->autorelease();
    return menu;
}

CEasyBottomPopLayer::CEasyBottomPopLayer() {
    scale = GetScreenStateServices().GetDesignScale();
    itemFontSize = titleFontSize = static_cast<float>(StdFontSize(35));
    // The lower bound keeps the line visible on small scales: at 0.3 the product is 0.6 and the
    // height becomes 1.
    separatorHeight = std::max(1.0f, 2 * scale);
}

// Balances the retain in AddNode, whether or not the rows were ever shown.
CEasyBottomPopLayer::~CEasyBottomPopLayer() {
    for (Row& row : rows)
        row.node->release();
}

// The node's user data is overwritten with the id, which OnRowTouch reads back, so a caller cannot
// keep data of its own there. A null node is refused and adds no row.
bool CEasyBottomPopLayer::AddNode(CCNode* node, int id, bool separatorAfter) {
    if (!node)
        return false;
    node->setAnchorPoint(CCPointZero);
    node->ignoreAnchorPointForPosition(false);
    node->setUserData(IdParam(id));
    node->retain();
    rows.push_back({node, id, separatorAfter});
    return true;
}

void CEasyBottomPopLayer::AddTextItem(const char* text, float fontSize, ccColor3B colour, int id) {
    CLCText* control = CLCText::create();
    control->InitText(text, fontSize, 1, kDefaultTextColor, 0);
    control->SetTextColor(colour);
    control->Build();
    AddNode(control, id, true);
}

void CEasyBottomPopLayer::AppendSeparator() {
    CLCEmpty* line = CLCEmpty::CreateSeparator(separatorHeight, separatorColor);
    line->Build();
    listView->GetListView()->AddNode(line);
}

// Fills the list's spacing with an opaque strip in the row colour, so the gap looks like part of
// the row above it.
void CEasyBottomPopLayer::AppendSpacer() {
    CListView* list = listView->GetListView();
    const ccColor3B colour = list->rowColor;
    list->AddNode(CCLayerColor::create(ccc4(colour.r, colour.g, colour.b, 255), list->getViewSize().width,
                                       list->spacing));
}

bool CEasyBottomPopLayer::Show(int flags) {
    if (!CreateSheet())
        return false;
    CListView* list = listView->GetListView();
    if (!title.empty()) {
        CLCTitle* heading = CLCTitle::create();
        heading->InitText(title.c_str(), titleFontSize, 1, kDefaultTextColor, list->getViewSize().width);
        heading->tbBorderGap *= 2;
        heading->Build();
        list->AddNode(heading);
        AppendSpacer();
        AppendSeparator();
    }
    for (const Row& row : rows) {
        list->AddNode(row.node);
        AppendSpacer();
        if (row.separatorAfter)
            AppendSeparator();
    }
    // With flags 0 the sheet gets neither the line nor the bar. A value of 3 asks for OK and
    // Cancel.
    if (flags & (kOkFlag | kCancelFlag | kCloseFlag)) {
        CLCEmpty* line = CLCEmpty::CreateSeparator(separatorHeight, separatorColor);
        line->Build();
        listView->bottomItems->addObject(line);
        CLCMultiNodeButton* bar = CreateButtonBar(event_selector(CEasyBottomPopLayer::OnBarEvent));
        const BarButton buttons[] = {{kOkFlag, "@btntxt_ok", kOk},
                                     {kCancelFlag, "@btntxt_cancel", kCancel},
                                     {kCloseFlag, "@btntxt_close", kClose}};
        AddStockButtons(bar, buttons, 3, flags);
        PlaceButtonBar(bar);
    }
    listView->setKeypadEnabled(true);
    listView->SetHandler(this, event_selector(CEasyBottomPopLayer::OnSheetEvent), nullptr);
    if (!listView->Show())
        return false;
    // The hold is taken only once the sheet is really up; a failed Show returns earlier and leaves
    // the menu to its caller.
    HoldWhileShown();
    for (const Row& row : rows) {
        // A row with id 0 is not registered for touches, which is what makes it a plain caption.
        if (row.id != 0)
            listView->AddTouchNode(row.node, this, touchnode_selector(CEasyBottomPopLayer::OnRowTouch), false);
    }
    return true;
}

// The handler's answer decides: true closes the sheet, while false leaves it open so that another
// row or button can be chosen.
void CEasyBottomPopLayer::Choose(int event, int id) {
    // The control that called is ours; we live on until the frame ends.
    retain();
    autorelease();
    if (Fire(event, IdParam(id), this))
        CloseSheet();
}

void CEasyBottomPopLayer::OnRowTouch(CCNode* node, int phase) {
    if (phase == kTouchNodeTapped && IsHeld())
        Choose(kRowTapped, static_cast<int>(reinterpret_cast<intptr_t>(node->getUserData())));
}

bool CEasyBottomPopLayer::OnBarEvent(int id, void* p1, void* p2, void*) {
    if (id != CLCMultiNodeButton::kEventTapped || !IsHeld())
        return false;
    // p1 is the bar and p2 the position of the tapped button. GetItemValue turns that position
    // into the button's value, which goes out as the id.
    auto* bar = static_cast<CLCMultiNodeButton*>(p1);
    Choose(kButtonChosen, bar->GetItemValue(static_cast<int>(reinterpret_cast<intptr_t>(p2))));
    return true;
}

bool CEasyBottomPopLayer::OnSheetEvent(int id, void*, void*, void*) {
    if (id != CPopLayer::kClosed || !IsHeld())
        return false;
    // DropHold may give up the last reference, and Fire still needs the object, so its end is put
    // off to the autorelease pool.
    retain();
    autorelease();
    DropHold();
    Fire(kClosedWithoutChoice, nullptr, this);
    return true;
}
