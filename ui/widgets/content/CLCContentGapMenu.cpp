/*
 * Offers a row of icons for the kinds of content that can be inserted, and reports the chosen one
 * to the owner. SetUp fills the rows from a bit mask unless the owner does so itself, and each row
 * carries its content type as its data. OnRowClicked passes that type on, except for the web link,
 * which first opens a box with an address field. OnLinkButton handles that box's events,
 * ConfirmAddress checks the text, and CloseLinkInput is the shared way to take the box down.
 */
#include "ui/widgets/content/CLCContentGapMenu.h"

#include "engine/core/CCArray.h"
#include "runtime/vqScreenStateServices.h"
#include "runtime/vqUrlKinds.h"
#include "ui/widgets/content/CLCEdit.h"
#include "ui/widgets/controls/CLCMultiNodeButton.h"
#include "ui/widgets/popups/CBottomListView.h"
#include "ui/widgets/popups/CMsgBox.h"

#include <cstdint>
#include <string>

using namespace cocos2d;

namespace {

// Ties a mask bit to the content type reported to the owner and to the row's icon. The table's
// order is the order of the rows.
struct Kind {
    int bit;
    int type;
    const char* icon;
};
const Kind kKinds[] = {
    {0x1, 10, "images/multicontent/gaptext.png"},   {0x2, 23, "images/multicontent/gapimage.png"},
    {0x4, 22, "images/multicontent/gapvoice.png"},  {0x8, 30, "images/multicontent/gapvideo.png"},
    {0x10, 51, "images/multicontent/gapdoc.png"},   {0x20, 53, "images/multicontent/gapvote.png"},
    {0x40, 55, "images/multicontent/gapline.png"},  {0x80, CLCContentGapMenu::kWebLinkType, "images/ico/link.png"},
};

constexpr float kStandardFontSize = 35;
constexpr int kButtonWidth = 300;
constexpr int kButtonStyle = 3;
constexpr float kButtonBarGap = 40;
constexpr ccColor3B kWhite = {255, 255, 255};
constexpr ccColor3B kButtonText = {0, 0, 0};

// The number is stored in the pointer itself; widening through intptr_t lets the -1 of the web
// link survive the way there and back.
void* TypeData(int type) {
    return reinterpret_cast<void*>(static_cast<intptr_t>(type));
}

}  // namespace

CLCContentGapMenu::CLCContentGapMenu() {
    typeCode = kTypeCode;
}

// The box is retained by this menu and reports to it, so both ties are undone here.
CLCContentGapMenu::~CLCContentGapMenu() {
    CloseLinkInput();
}

bool CLCContentGapMenu::SetUp(int mask, bool isOpen, float width) {
    itemMask = mask;
    if (!SetState(isOpen, width))
        return false;
    // The owner is asked before any row is added; a true answer skips the standard rows, which
    // would otherwise be appended to its own.
    if (event.Fire(kEventFillRows, TypeData(mask), nullptr))
        return true;
    for (const Kind& kind : kKinds) {
        // Bits above the lowest byte are ignored. A mask of 0x5 gives two rows, text with type 10
        // and voice with type 22.
        if (!(mask & 0xFF & kind.bit))
            continue;
        AddItem(nullptr, nullptr, 1, TypeData(kind.type));
        SetItemIcon(GetItemCount() - 1, kind.icon, true);
    }
    return true;
}

// The web link type stays inside the menu and opens the address box. An index outside the rows
// still fires the event, with null as its type.
bool CLCContentGapMenu::OnRowClicked(int index) {
    const bool valid = index >= 0 && index < GetItemCount();
    const auto type = valid ? static_cast<int>(reinterpret_cast<intptr_t>(GetItemData(index))) : 0;
    if (valid && type == kWebLinkType)
        return ShowLinkInput();
    return event.Fire(kEventKindChosen, valid ? TypeData(type) : nullptr, nullptr);
}

bool CLCContentGapMenu::ShowLinkInput() {
    // Takes down an earlier box, so one at most is open and linkBox never loses a box it still
    // retains.
    CloseLinkInput();
    CBottomListView* box = CBottomListView::create();
    const float width = std::max(0.0f, layoutWidth);
    const float size = kStandardFontSize * GetScreenStateServices().GetFontScale();
    box->panelColor = kWhite;
    box->closeOnOutsideTap = false;
    box->width = width;
    CLCEdit* edit = CLCEdit::create();
    edit->editable = true;
    edit->editorOption = true;
    edit->squareFrame = true;
    edit->frameMargin = 0;
    edit->editFlags = 1;
    edit->minHeight = 0;
    // Room for about three lines: 105 at a font scale of 1.
    edit->height = 3 * size;
    edit->fontSize = size;
    edit->InitWithContent(nullptr, width);
    edit->SetHint("@hints_fetch_url");
    edit->SetMaxLength(kMaxAddressLength);
    edit->Build();
    box->AddItem(edit, false);
    CLCMultiNodeButton* buttons = CLCMultiNodeButton::create();
    buttons->SetLayoutWidth(width);
    buttons->tbBorderGap = kButtonBarGap * designScale;
    buttons->AddStdButton("@btntxt_ok", kButtonText, kButtonWidth, kButtonStyle, kOk);
    buttons->AddStdButton("@btntxt_cancel", kButtonText, kButtonWidth, kButtonStyle, kCancel);
    buttons->event.SetHandler(this, event_selector(CLCContentGapMenu::OnLinkButton), nullptr);
    buttons->Build();
    buttons->EnsureTouchPriority(kBoxTouchPriority);
    box->bottomItems->addObject(buttons);
    // The box and its buttons share one handler, which tells them apart by the event id.
    box->SetHandler(this, event_selector(CLCContentGapMenu::OnLinkButton), nullptr);
    box->setKeypadEnabled(true);
    // The box is retained and remembered only once it shows, so after a failure there is nothing
    // for CloseLinkInput to undo.
    if (!box->Show())
        return false;
    box->retain();
    linkBox = box;
    linkEdit = edit;
    edit->SetTouchPriority(kBoxTouchPriority);
    return true;
}

bool CLCContentGapMenu::OnLinkButton(int id, void* sender, void* value, void*) {
    if (id == CPopLayer::kClosed) {
        CloseLinkInput();
        return true;
    }
    if (id != CLCMultiNodeButton::kEventTapped || !sender)
        return false;
    // The event brings the index of the tapped button, which is turned into the value given to
    // AddStdButton, kOk or kCancel.
    const int button =
        static_cast<CLCMultiNodeButton*>(sender)->GetItemValue(static_cast<int>(reinterpret_cast<intptr_t>(value)));
    if (button == kOk)
        ConfirmAddress();
    else if (button == kCancel)
        CloseLinkInput();
    return true;
}

void CLCContentGapMenu::ConfirmAddress() {
    // Copied, because closing the box may free the edit field and its text before the event below
    // is fired.
    const std::string address = linkEdit && linkEdit->GetText() ? linkEdit->GetText() : "";
    if (!IsOpenableUrl(address.c_str())) {
        // Above the box, which keeps its touches from -203 on.
        if (CMsgBox* box = ShowMsgBoxNoTitle("@invalid_edit_url", MsgBoxFlag::ExclamationIcon, nullptr, nullptr,
                                             nullptr, {0, 0, 0}))
            box->EnsureTouchPriority(kWarningTouchPriority);
        // The address box stays open with its text, so the user can correct it.
        return;
    }
    CloseLinkInput();
    // The pointer is good for the duration of this call; a handler that needs the address later
    // has to copy it.
    event.Fire(kEventWebAddress, const_cast<char*>(address.c_str()), nullptr);
}

void CLCContentGapMenu::CloseLinkInput() {
    CBottomListView* box = linkBox;
    if (!box)
        return;
    // Cleared before the box is touched, so a close event arriving during the removal finds
    // nothing left to do.
    linkBox = nullptr;
    linkEdit = nullptr;
    box->SetHandler(nullptr, nullptr, nullptr);
    if (box->getParent())
        box->removeFromParent();
    // The box may be delivering the tap that closes it: it goes when the frame ends.
    box->autorelease();
}
