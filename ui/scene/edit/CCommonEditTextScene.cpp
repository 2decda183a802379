/*
 * Edits one rich text: an editor above a tool bar, with pop-ups for the colour and for a link. The
 * tool flags and icons mirror the style at the caret, and a style chosen there is either applied
 * by the editor at once or kept for the text typed next. The caret position noted with it keeps a
 * mere layout from undoing that choice. One pop-up at most is held, and ClosePopup is the way it
 * goes while the screen lives. Confirming writes the editor's markup to the record and leaves.
 */
#include "ui/scene/edit/CCommonEditTextScene.h"

#include "base/vqJson.h"
#include "engine/core/CCLayerColor.h"
#include "engine/core/CCScene.h"
#include "engine/core/CCSprite.h"
#include "engine/core/CCTextureCache.h"
#include "runtime/vqTextTables.h"
#include "ui/scene/CCommonEditParamInfo.h"
#include "ui/scene/CInputVideoLink.h"
#include "ui/scene/vqEditSourceMenu.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/base/CLCEmpty.h"
#include "ui/widgets/content/CLCEdit.h"
#include "ui/widgets/richtext/CRichEdit.h"
#include "ui/widgets/controls/CLCMultiNodeButton.h"
#include "ui/widgets/popups/CBottomListView.h"
#include "ui/widgets/popups/CBottomPopEdit.h"
#include "ui/widgets/richtext/CRichEdit.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>

using namespace cocos2d;

namespace {

constexpr ccColor3B kToolBarColor{0xF0, 0xF0, 0xF0};
constexpr ccColor3B kDividerColor{0xDC, 0xDC, 0xDC};
constexpr ccColor3B kTextColor{0x21, 0x21, 0x21};
constexpr ccColor3B kWhite{255, 255, 255};
constexpr ccColor3B kMenuSeparatorColor{0xD3, 0xD3, 0xD3};
constexpr ccColor3B kEditSeparatorColor{0xEC, 0xEC, 0xEC};
constexpr int kEditorStyle = 33;
constexpr float kWideSpacing = 2.5f;
constexpr float kSwatchWidth = 250, kSwatchHeight = 130;
constexpr float kButtonGap = 40;
const char* const kCloseIcon = "images/ico/delete.png";

constexpr ccColor3B kSwatches[CCommonEditTextScene::kColorCount] = {
    {68, 68, 68},   {120, 120, 120}, {254, 101, 83}, {214, 59, 63},  {0, 191, 243},  {41, 127, 184},
    {39, 174, 97},  {53, 200, 122},  {174, 93, 92},  {172, 93, 159}, {190, 119, 99}, {247, 139, 38},
};

// One tool bar entry with its two icons. Tools that open a pop-up use the same picture for both,
// as they have no on state.
struct Tool {
    int id;
    const char* off;
    const char* on;
};
// The order here is the order in the bar; icons are later found by id, not by position.
constexpr Tool kTools[] = {
    {CCommonEditTextScene::kBold, "images/ico/bold.png", "images/ico/bold1.png"},
    {CCommonEditTextScene::kItalic, "images/ico/italic.png", "images/ico/italic1.png"},
    {CCommonEditTextScene::kColor, "images/ico/color.png", "images/ico/color.png"},
    {CCommonEditTextScene::kCentre, "images/ico/center.png", "images/ico/center1.png"},
    {CCommonEditTextScene::kLink, "images/ico/link.png", "images/ico/link.png"},
};

CCLayerColor* Line(float width, float height, ccColor3B color) {
    return CCLayerColor::create(ccc4(color.r, color.g, color.b, 255), width, height);
}

// Cuts blanks, tabs and line ends from both ends and keeps those inside. In two blanks, "a b" and
// a line end, the first kept index is 2 and the last 4, so 3 characters remain. Null gives an
// empty string.
std::string Trimmed(const char* text) {
    std::string value = text ? text : "";
    const size_t first = value.find_first_not_of(" \t\r\n");
    // Text of blanks alone has to leave here: substr throws when its start lies beyond the end.
    if (first == std::string::npos)
        return std::string();
    return value.substr(first, value.find_last_not_of(" \t\r\n") - first + 1);
}

}  // namespace

CCScene* CCommonEditTextScene::scene() {
    return HoldInScene(create());
}

// The handler is cleared before the pop-up is removed, so that its closing does not call back into
// a screen being destroyed. The editor is disconnected for the same reason; its pointer is not a
// reference to release.
CCommonEditTextScene::~CCommonEditTextScene() {
    if (m_pPopup) {
        m_pPopup->SetHandler(nullptr, nullptr, nullptr);
        m_pPopup->removeFromParent();
        m_pPopup->release();
    }
    if (m_pEditor)
        m_pEditor->ClearHandler();
}

// Packs red, green and blue into one number that serves as the swatch's button value: {0, 191,
// 243} becomes 191 * 256 + 243 = 49139. OnColourChosen unpacks it. The index is not checked and
// must lie below kColorCount.
int CCommonEditTextScene::ColorId(int index) {
    const ccColor3B& c = kSwatches[index];
    return c.r << 16 | c.g << 8 | c.b;
}

// The base class's buttons are left out on purpose of the row's content: confirming is the one
// action here.
void CCommonEditTextScene::AddButtons(CLCMultiNodeButton* row) {
    AddButton(row, "@btntxt_ok", 3, kConfirm);
}

// The tool bar and the divider are built first, since the editor gets the height they leave, but
// they are added after it and so come below. The style is taken last, when both the loaded text
// and the tool icons exist.
void CCommonEditTextScene::BuildPage() {
    BuildToolBar();
    CLCEmpty* divider = CLCEmpty::CreateSeparator(std::max(2.0f, 4 * m_fScale), kDividerColor);
    CListView* list = GetListView();
    divider->layoutWidth = list->getViewSize().width;
    divider->Build();
    const float height = list->getViewSize().height - divider->getContentSize().height -
                         m_pToolBar->getContentSize().height;
    list->AddNode(BuildEditor(height));
    list->AddNode(divider);
    list->AddNode(m_pToolBar);
    list->Reload();
    SetKindTitle("@lc_uploadtype_text");
    TakeEditorStyle();
    FocusEditor();
}

void CCommonEditTextScene::BuildToolBar() {
    m_pToolBar = CLCMultiNodeButton::create();
    m_pToolBar->layoutWidth = GetListView()->getViewSize().width;
    m_pToolBar->layerColor = kToolBarColor;
    m_pToolBar->setOpacity(255);
    for (const Tool& tool : kTools)
        m_pToolBar->AddImage(tool.off, tool.id);
    m_pToolBar->event.SetHandler(this, event_selector(CCommonEditFrameScene::OnButtonEvent), nullptr);
    m_pToolBar->Build();
}

// Makes a white panel with the editor inside, a gap away from each edge. For a height of 500 and a
// gap of 20 the editor is 460 high; it never gets lower than one font size, and the panel then
// grows beyond the height asked for.
CCNode* CCommonEditTextScene::BuildEditor(float height) {
    CListView* list = GetListView();
    const float width = list->getViewSize().width;
    const float gap = CLCBase::GetDefaultGap();
    const float editorHeight = std::max(m_fFontSize, height - 2 * gap);
    CCLayerColor* holder = Line(width, editorHeight + 2 * gap, kWhite);
    m_pEditor = CRichEdit::create();
    if (!m_pEditor || !m_pEditor->InitWithStyle(CCSize(width - 2 * gap, editorHeight), kEditorStyle)) {
        // Without an editor the page still opens with the bare panel. This null is what the other
        // methods test before they touch the editor.
        m_pEditor = nullptr;
        return holder;
    }
    m_pEditor->defaultFontSize = m_pEditor->fontSize = m_pEditor->inputFontSize = m_fFontSize;
    CCommonEditParamInfo* record = GetRecord();
    if (record->flags & CCommonEditParamInfo::kFlagWideSpacing)
        m_pEditor->paragraphSpacingFactor = kWideSpacing;
    // Called after the font sizes and the paragraph factor are set, so that the spacing is worked
    // out from them.
    m_pEditor->UpdateSpacing();
    m_pEditor->textColor = m_pEditor->inputColor = kTextColor;
    // What the user edits is the user's own: its pictures may be files of this computer.
    m_pEditor->SetOwnContent(true);
    m_pEditor->SetPlaceHolder(GetRscString("@hints_text"), m_pEditor->placeHolderColor);
    // The first text found wins: the item's markup, then its plain text. Without an item it is the
    // blank to fill in, if the record asks for that, or else the placeholder.
    if (vqJson* input = record->inputJson) {
        if (const char* markup = input->getString("content", nullptr); markup && *markup)
            m_pEditor->ParseRichText(markup, static_cast<int>(std::strlen(markup)));
        else
            m_pEditor->SetText(InputText(input, "text"));
    } else if (record->flags & CCommonEditParamInfo::kFlagFullBlank) {
        m_pEditor->SetText(GetRscString("@full_blank"));
    } else {
        m_pEditor->ShowPlaceHolder();
    }
    // Connected once the first text is in, so events raised by loading it do not reach
    // OnEditorEvent.
    m_pEditor->SetHandler(this, event_selector(CCommonEditTextScene::OnEditorEvent), nullptr);
    m_pEditor->setPosition(CCPoint(gap, gap));
    holder->addChild(m_pEditor);
    return holder;
}

// Reads the style at the caret into the flags, the icons and the editor's input style, so that
// typing goes on in the style of the text around it.
void CCommonEditTextScene::TakeEditorStyle() {
    if (!m_pEditor)
        return;
    ccColor3B color{0, 0, 0};
    const int style = m_pEditor->GetStyleAtCaret(&color);
    KeepStyleAtCaret();
    m_bBold = (style & CRichEditBase::kStyleBold) != 0;
    m_bItalic = (style & CRichEditBase::kStyleItalic) != 0;
    m_bCentred = (style & CRichEditBase::kStyleCentred) != 0;
    SetToolIcon(kBold, m_bBold);
    SetToolIcon(kItalic, m_bItalic);
    SetToolIcon(kCentre, m_bCentred);
    m_pEditor->inputBold = m_bBold;
    m_pEditor->inputItalic = m_bItalic;
    // The colour counts only when the style comes from an item; otherwise the black set above
    // would replace the input colour.
    if (style & CRichEditBase::kStyleFromItem)
        m_pEditor->inputColor = color;
}

// Notes the caret position the present style belongs to. OnEditorEvent compares against it and
// reads the style again only after the caret has moved. Callers make sure that there is an editor.
void CCommonEditTextScene::KeepStyleAtCaret() {
    m_nStyleLine = m_pEditor->GetCaretLine();
    m_nStyleIndex = m_pEditor->GetCaretIndex();
}

// Finds the button by its value and swaps the texture in place, so the bar need not be built
// again. If the picture cannot be loaded, the old icon stays.
void CCommonEditTextScene::SetToolIcon(int id, bool on) {
    for (int i = 0; i < m_pToolBar->GetItemCount(); ++i) {
        auto* sprite = dynamic_cast<CCSprite*>(m_pToolBar->GetItem(i));
        if (m_pToolBar->GetItemValue(i) != id || !sprite)
            continue;
        for (const Tool& tool : kTools) {
            if (tool.id != id)
                continue;
            CCTexture2D* texture = CCTextureCache::sharedTextureCache()->addImage(on ? tool.on : tool.off);
            if (!texture)
                return;
            sprite->setTexture(texture);
            // A new texture does not change the part of it the sprite shows, so that is set to the
            // whole picture.
            sprite->setTextureRect(CCRect(0, 0, texture->getContentSize().width, texture->getContentSize().height));
        }
    }
}

// Reached from the tool bar and from the editor's own key event. When ApplyStyle returns false,
// the choice goes into the input style for the text typed next, and the caret is noted so that the
// next layout does not take it back.
void CCommonEditTextScene::ToggleBold() {
    m_bBold = !m_bBold;
    SetToolIcon(kBold, m_bBold);
    if (m_pEditor && !m_pEditor->ApplyStyle(CRichEditBase::kStyleBold, m_bBold, nullptr)) {
        m_pEditor->inputBold = m_bBold;
        KeepStyleAtCaret();
    }
}

// Works as ToggleBold does, including the noted caret.
void CCommonEditTextScene::ToggleItalic() {
    m_bItalic = !m_bItalic;
    SetToolIcon(kItalic, m_bItalic);
    if (m_pEditor && !m_pEditor->ApplyStyle(CRichEditBase::kStyleItalic, m_bItalic, nullptr)) {
        m_pEditor->inputItalic = m_bItalic;
        KeepStyleAtCaret();
    }
}

// The style tools give the focus back to the editor so that typing can go on; the pop-up tools
// leave that to the handlers that close them. An unknown id is reported as not handled and does
// not go to the base class.
bool CCommonEditTextScene::OnButton(int id) {
    switch (id) {
        case kConfirm:
            OnConfirm();
            return true;
        case kBold:
            ToggleBold();
            FocusEditor();
            return true;
        case kItalic:
            ToggleItalic();
            FocusEditor();
            return true;
        case kCentre:
            // Centring has no input style to fall back on as bold has: the flag goes straight to
            // the editor.
            m_bCentred = !m_bCentred;
            SetToolIcon(kCentre, m_bCentred);
            if (m_pEditor)
                m_pEditor->SetCentred(m_bCentred, true);
            FocusEditor();
            return true;
        case kColor:
            ShowColourPopup();
            return true;
        case kLink:
            ShowLinkPopup();
            return true;
        default:
            return false;
    }
}

// Shows the pop-up and takes a reference only when that worked, so after a failure m_pPopup stays
// null. An earlier pop-up must be closed first, or its reference would be lost; both callers do
// so.
bool CCommonEditTextScene::ShowPopup(CBottomListView* popup) {
    popup->panelColor = kWhite;
    popup->setKeypadEnabled(true);
    if (!popup->Show())
        return false;
    popup->retain();
    m_pPopup = popup;
    return true;
}

// Takes the pointer out before anything else, so a second call made while the pop-up is being
// removed returns at once. The final autorelease balances the retain in ShowPopup.
void CCommonEditTextScene::ClosePopup() {
    CBottomListView* popup = m_pPopup;
    if (!popup)
        return;
    m_pPopup = nullptr;
    // The two edits belong to the pop-up, so their pointers must not outlast it.
    m_pLinkAddress = m_pLinkName = nullptr;
    popup->SetHandler(nullptr, nullptr, nullptr);
    if (popup->getParent())
        popup->removeFromParent();
    // The pop-up may be delivering the tap that closes it: it goes when the frame ends.
    popup->autorelease();
}

// The swatches, the close button and the pop-up itself share one handler, which tells them apart
// by event and value. Each swatch carries its packed colour as its value, so kColorClose must
// differ from every one of those numbers.
void CCommonEditTextScene::ShowColourPopup() {
    ClosePopup();
    CBottomListView* popup = CBottomListView::create();
    if (!popup)
        return;
    const float width = GetListView()->getViewSize().width;
    const SEL_EventHandler handler = event_selector(CCommonEditTextScene::OnColourChosen);
    CLCMultiNodeButton* swatches = MakeEditMenuRow(width, this, handler);
    for (int i = 0; i < kColorCount; ++i) {
        const ccColor3B& c = kSwatches[i];
        swatches->AddNode(CCLayerColor::create(ccc4(c.r, c.g, c.b, 255), kSwatchWidth * m_fScale,
                                               kSwatchHeight * m_fScale),
                          ColorId(i));
    }
    swatches->Build();
    popup->AddItem(swatches, false);
    popup->AddItem(Line(width, std::max(1.0f, 2 * m_fScale), kMenuSeparatorColor), false);
    CLCMultiNodeButton* close = MakeEditMenuRow(width, this, handler);
    close->AddImage(kCloseIcon, kColorClose);
    close->Build();
    popup->AddItem(close, false);
    popup->SetHandler(this, handler, nullptr);
    ShowPopup(popup);
}

bool CCommonEditTextScene::OnColourChosen(int event, void* sender, void* value, void*) {
    if (event == CPopLayer::kClosed) {
        ClosePopup();
        return true;
    }
    if (event != CLCMultiNodeButton::kEventTapped)
        return false;
    // Read before ClosePopup, while the row that sent the tap is still in place.
    const int id = TappedItemValue(sender, value);
    ClosePopup();
    if (id != kColorClose && m_pEditor) {
        // Undoes ColorId: 49139 gives 0, 191 and 243 again.
        const ccColor3B color{static_cast<GLubyte>(id >> 16 & 0xFF), static_cast<GLubyte>(id >> 8 & 0xFF),
                              static_cast<GLubyte>(id & 0xFF)};
        // As with bold, a colour not applied to existing text becomes the one for the text typed
        // next.
        if (!m_pEditor->ApplyStyle(CRichEditBase::kStyleColor, true, &color)) {
            m_pEditor->inputColor = color;
            KeepStyleAtCaret();
        }
    }
    FocusEditor();
    return true;
}

// Builds an address edit, a name edit and a row of two buttons. Tab and Enter in the edits go to
// OnLinkEditEvent, the buttons and the pop-up's closing to OnLinkButton.
void CCommonEditTextScene::ShowLinkPopup() {
    ClosePopup();
    CBottomListView* popup = CBottomListView::create();
    if (!popup)
        return;
    const float width = GetListView()->getViewSize().width;
    const float line = std::max(1.0f, 2 * m_fScale);
    CLCEdit* address = CreateInputEdit("@hints_url_link", "", width, kLinkMaxLength);
    CLCEdit* name = CreateInputEdit("@hints_url_name", "", width, kLinkNameMaxLength);
    for (CLCEdit* edit : {address, name}) {
        edit->fontSize = m_fFontSize;
        // The same value for all three keeps an edit at three font sizes, however much is typed.
        edit->height = edit->minHeight = edit->maxHeight = 3 * m_fFontSize;
        edit->SetTouchPriority(kPopupTouchPriority);
        // The handler's value tells which edit reported.
        edit->event.SetHandler(this, event_selector(CCommonEditTextScene::OnLinkEditEvent), edit);
        edit->Build();
    }
    popup->AddItem(address, false);
    popup->AddItem(Line(width, line, kEditSeparatorColor), false);
    popup->AddItem(name, false);
    popup->AddItem(Line(width, line, kMenuSeparatorColor), false);
    const SEL_EventHandler handler = event_selector(CCommonEditTextScene::OnLinkButton);
    CLCMultiNodeButton* buttons = MakeEditMenuRow(width, this, handler);
    buttons->tbBorderGap = kButtonGap * m_fScale;
    AddButton(buttons, "@btntxt_ok", 3, kLinkOk);
    AddButton(buttons, "@btntxt_cancel", 3, kLinkCancel);
    buttons->Build();
    popup->AddItem(buttons, false);
    popup->SetHandler(this, handler, nullptr);
    if (!ShowPopup(popup))
        return;
    // Set only once the pop-up is up. If showing fails they stay null, and nothing points at edits
    // that are about to go.
    m_pLinkAddress = address;
    m_pLinkName = name;
    address->Focus();
}

// Moves the focus to the other edit: from the address to the name and from the name back to the
// address. Other events are left to the edit. With the pop-up closed both pointers are null and
// nothing is focused.
bool CCommonEditTextScene::OnLinkEditEvent(int id, void*, void*, void* edit) {
    if (id != CRichEdit::kEventTab && id != CRichEdit::kEventEnter)
        return false;
    auto* from = static_cast<CLCEdit*>(edit);
    CLCEdit* to = from == m_pLinkAddress ? m_pLinkName : m_pLinkAddress;
    if (to)
        to->Focus();
    return true;
}

// Cancel and a finished OK both end in ClosePopup. A refused entry returns earlier, so the pop-up
// stays open with what was typed.
bool CCommonEditTextScene::OnLinkButton(int event, void* sender, void* value, void*) {
    if (event == CPopLayer::kClosed) {
        ClosePopup();
        return true;
    }
    if (event != CLCMultiNodeButton::kEventTapped)
        return false;
    if (TappedItemValue(sender, value) == kLinkOk && m_pLinkAddress && m_pLinkName) {
        const std::string address = Trimmed(m_pLinkAddress->GetText());
        const std::string name = Trimmed(m_pLinkName->GetText());
        // The address is checked before the name, so with both wrong only the address is reported.
        if (!CInputVideoLink::IsAcceptedLink(address.c_str())) {
            ShowWarning("invalid_edit_url");
            return true;
        }
        if (name.empty()) {
            ShowWarning("invalid_edit_urlname");
            return true;
        }
        if (m_pEditor) {
            // The name is typed under the link, so that it is the name that carries it.
            m_pEditor->SetCurrentLink(address.c_str());
            m_pEditor->InsertText(name.c_str());
            // Ends the link, so that what is typed after the name is plain text again.
            m_pEditor->SetCurrentLink(nullptr);
        }
    }
    ClosePopup();
    FocusEditor();
    return true;
}

// Has the editor's delegate expect the address before the page is fetched, so the answer finds it
// prepared. The delegate is made on the first pasted link and used again after that. The result
// says whether the fetch was started, and OnEditorEvent passes it to the editor.
bool CCommonEditTextScene::CapturePastedLink(const char* address) {
    if (!address || !m_pEditor)
        return false;
    if (!m_pEditorInserts)
        m_pEditorInserts = std::make_unique<vqRichEditLinkDelegate>(m_pEditor);
    m_pEditorInserts->ExpectLink(address);
    SetInsertDelegate(m_pEditorInserts.get());
    return FetchWebPageInfo(address);
}

// True tells the editor that the event was dealt with here. The key events run the same toggles as
// the tool bar, so the icons stay in step.
bool CCommonEditTextScene::OnEditorEvent(int id, void*, void* data, void*) {
    switch (id) {
        case CRichEdit::kEventDetached:
            return true;
        case CRichEdit::kEventPasteLink:
            return CapturePastedLink(static_cast<const char*>(data));
        case CRichEdit::kEventBold:
            ToggleBold();
            return true;
        case CRichEdit::kEventCtrlTab:
            ToggleItalic();
            return true;
        case CRichEdit::kEventLayout:
            // A layout that left the caret where it was keeps a style chosen for the text typed next.
            if (m_pEditor && (m_pEditor->GetCaretLine() != m_nStyleLine || m_pEditor->GetCaretIndex() != m_nStyleIndex))
                TakeEditorStyle();
            return true;
        default:
            return false;
    }
}

// Refuses an empty text with a warning. Otherwise the markup becomes the record's result, which
// has to be stored before the screen is left.
bool CCommonEditTextScene::OnConfirm() {
    if (!m_pEditor || m_pEditor->IsEmpty()) {
        ShowWarning("msg_cmn_empty");
        return false;
    }
    const std::string markup = m_pEditor->GetRichTextString(false);
    if (markup.empty())
        return false;
    auto* json = new vqJson();
    json->setInt("type", CCommonEditParamInfo::kText);
    json->setStdString("content", markup);
    // The record is handed the new object; nothing here frees it.
    GetRecord()->SetResult(json);
    // Leaves as a completed press of the back button would, with 2 as its event.
    OnBackButton(nullptr, 2);
    return true;
}

// Does nothing when the editor could not be made.
void CCommonEditTextScene::FocusEditor() {
    if (m_pEditor)
        m_pEditor->attachWithIME();
}
